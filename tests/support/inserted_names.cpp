/*
 * Converts UTF-8 to Big5 through a fixed buffer, giving "" when the conversion reports failure.
 */
#include "inserted_names.h"

#include "plat_text.h"

std::string big5Of(const char* utf8)
{
    char out[256];
    if (platConvertText(CP_UTF8, CP_BIG5, utf8, -1, out, (int)sizeof out) < 0)
        return "";
    return out;
}
