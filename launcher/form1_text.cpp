// Captions on Form1. Big5 text is measured and drawn through the platform's
// fonts.
#include "launcher/form1_text.h"

#include "launcher/form1.h"

#include <cstring>

void captionToShow(const char* stored, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return;
    int used = 0;
    for (int i = 0; stored != nullptr && stored[i] != '\0';) {
        unsigned char c = (unsigned char)stored[i];
        int len = c >= 0x80 && stored[i + 1] != '\0' ? 2 : 1;
        if (c == '&') {
            if (stored[i + 1] != '&') {
                ++i;  // an access-key mark shows nothing
                continue;
            }
            len = 2;  // "&&": one '&' shows
            if (used + 1 >= outSize)
                break;
            out[used++] = '&';
            i += len;
            continue;
        }
        if (used + len >= outSize)
            break;
        memcpy(out + used, stored + i, (size_t)len);
        used += len;
        i += len;
    }
    out[used] = '\0';
}

// Until the platform's fonts are there, captions measure nothing and draw
// nothing.
int formTextWidth(const char*, int)
{
    return 0;
}

void drawFormText(uint32_t*, int, int, const char*, int, uint32_t, int, int) {}

void releaseFormText(void) {}
