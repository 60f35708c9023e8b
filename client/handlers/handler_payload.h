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

// Cells entering from the server (CC, XYD, C, CA, PME): a cell outside
// 0..width-1 and 0..height-1 of its map is refused, so that no later product
// of a cell (64 map units each) can overflow. Sides beyond what a map file
// holds (MAP_MAX_SIDE) bound no cell past it. Returns 1 for a cell on the
// map; otherwise writes one system-log line naming the message and returns 0.
int acceptMapCell(const char* message, int x, int y, int width, int height);
// The same on the current map (CurrentMap).
int acceptCurrentMapCell(const char* message, int x, int y);
