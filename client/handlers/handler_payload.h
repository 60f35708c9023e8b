// Reading the '|'-separated payload of a server message: numbers, texts with
// their length limits, and the bit-mask messages whose fields are present
// by bit.
#pragma once

enum {
    PAYLOAD_TEXT_SIZE = 255,   // a plain text field, without the terminator
};

// Field n of data read as text into out (size + 1 bytes) and unescaped.
// Returns out.
char* readTextField(const char* data, int n, int size, char* out);

// The name rule for a text of at most limit bytes copied into a field of
// limit + 1 bytes: a longer text becomes "???".
void storeNameOrMark(char* field, int limit, const char* text);
// A longer text leaves the field as it was.
void storeNameOrKeep(char* field, int limit, const char* text);

// A bit-mask payload: field 1 holds the mask in base 62; field k (from 1)
// is present when the mask has bit k or bit 0, and the present fields
// follow each other from field 2. An empty mask (-1) carries every field.
struct MaskedPayload {
    const char* data;
    int mask;
    int nextField;
};
void beginMaskedPayload(MaskedPayload* p, const char* data);
// The payload field of value k, or 0 when the mask leaves it out. Values
// must be asked for in ascending k.
int maskedField(MaskedPayload* p, int k);
