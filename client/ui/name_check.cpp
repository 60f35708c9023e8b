/*
 * Walks the text by characters, not bytes, so a two-byte character whose second byte equals '|' or
 * '\' is not refused.
 */
#include "ui/name_check.h"

int isValidName(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return 0;
    int somethingShown = 0;
    const unsigned char* p = (const unsigned char*)text;
    while (*p != '\0') {
        // A first byte followed directly by the end stops the scan, since stepping two bytes would
        // pass the terminator.
        if (*p >= 0x80) {
            // The two-byte blank is 0x81 0x40.
            if (p[1] == '\0')
                return somethingShown;
            if (!(p[0] == 0x81 && p[1] == 0x40))
                somethingShown = 1;
            p += 2;
            continue;
        }
        if (*p == ',' || *p == '|' || *p == '\\')
            return 0;
        if (*p != ' ')
            somethingShown = 1;
        ++p;
    }
    return somethingShown;
}
