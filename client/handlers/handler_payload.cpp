/*
 * Turns parts of a server message into values a handler can store: unescaped texts, names held to
 * a byte limit, field numbers of bit-masked payloads and checked map cells. beginMaskedPayload
 * sets the position that maskedField then moves on, so it must run first for each payload. The
 * cell checks only log and return 0; dropping the message is left to the caller.
 */
#include "handlers/handler_payload.h"

#include "base/system_log.h"
#include "field/map_files.h"
#include "net/payload_fields.h"

#include <cstdio>
#include <cstring>

char* readTextField(const char* data, int n, int size, char* out)
{
    getStringToken(data, '|', n, size, out);
    unescapeFieldText(out);
    return out;
}

void storeNameOrMark(char* field, int limit, const char* text)
{
    if ((int)strlen(text) > limit) {
        strcpy(field, "???");
        return;
    }
    strcpy(field, text);
}

void storeNameOrKeep(char* field, int limit, const char* text)
{
    if ((int)strlen(text) <= limit)
        strcpy(field, text);
}

void beginMaskedPayload(MaskedPayload* p, const char* data)
{
    p->data = data;
    p->mask = getBase62Token(data, '|', 1);
    p->nextField = 2;
}

int maskedField(MaskedPayload* p, int k)
{
    if (k < 1 || k > 31)
        return 0;
    // Mask 6 has bits 1 and 2: k = 1 gets field 2, k = 2 gets field 3 and k = 3 gets 0.
    if ((p->mask & 1) == 0 && (p->mask & (int)(1u << k)) == 0)
        return 0;
    return p->nextField++;
}

int acceptMapCell(const char* message, int x, int y, int width, int height)
{
    int w = width < MAP_MAX_SIDE ? width : MAP_MAX_SIDE;
    int h = height < MAP_MAX_SIDE ? height : MAP_MAX_SIDE;
    if (x >= 0 && x < w && y >= 0 && y < h)
        return 1;
    char line[160];
    snprintf(line, sizeof line, "%s: cell %d,%d off the map of %d x %d, refused", message, x, y, width, height);
    writeSystemLog(line);
    return 0;
}

int acceptCurrentMapCell(const char* message, int x, int y)
{
    return acceptMapCell(message, x, y, CurrentMap.width, CurrentMap.height);
}
