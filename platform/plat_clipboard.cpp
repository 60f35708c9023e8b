// The clipboard's text, in a code page, as the desktop's plain-text
// clipboard gives it.
#include "plat_headless.h"
#include "plat_input.h"
#include "plat_input_internal.h"
#include "plat_internal.h"

#include <cstdlib>
#include <cstring>

// Headless: the text a test or script put there (UTF-8), none at start.
static char* headlessClipboard;

void platHeadlessSetClipboardText(const char* utf8)
{
    free(headlessClipboard);
    headlessClipboard = utf8 ? strdup(utf8) : nullptr;
}

int platGetClipboardText(int codePage, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    if (platCurrentBackend == PLAT_BACKEND_SDL) {
        char* text = sdlClipboardText();
        int n = platUtf8ToCodePageEach(text, -1, codePage, 1, out, outSize, nullptr, 0);
        sdlFreeText(text);
        return n;
    }
    return platUtf8ToCodePageEach(headlessClipboard, -1, codePage, 1, out, outSize, nullptr, 0);
}
