#include "handlers/handler_payload.h"

#include "net/payload_fields.h"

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
    if ((p->mask & 1) == 0 && (p->mask & (int)(1u << k)) == 0)
        return 0;
    return p->nextField++;
}
