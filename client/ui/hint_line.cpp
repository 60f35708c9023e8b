#include "ui/hint_line.h"

#include "base/dbcs_text.h"

#include <cstring>

void setHintText(const char* text, int codePage)
{
    copyTextField(HintText, HINT_TEXT_SIZE, text != nullptr ? text : "", HINT_TEXT_SIZE);
    HintCodePage = codePage;
}

int takeHintMarker(char* text)
{
    int colour = -1;
    if (strstr(text, "[han]") != nullptr)
        colour = HINT_COLOUR_HAN;
    else if (strstr(text, "[kok]") != nullptr)
        colour = HINT_COLOUR_KOK;
    if (colour < 0)
        return -1;
    // Only a marker that ends the text is cut: cutting the last five bytes of
    // a text whose marker stands elsewhere could split its last character.
    size_t length = strlen(text);
    if (length >= HINT_MARKER_BYTES) {
        const char* tail = text + length - HINT_MARKER_BYTES;
        if (strcmp(tail, "[han]") == 0 || strcmp(tail, "[kok]") == 0)
            text[length - HINT_MARKER_BYTES] = '\0';
    }
    return colour;
}
