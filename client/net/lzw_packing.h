// LZW packing of long call lines: 9-bit codes written least significant bit
// first; codes 0 to 255 are the bytes, 256 ends the data, 257 to 511 are
// dictionary entries in the order they are added. The dictionary stops
// growing at 511 and is never reset within a line; every line starts afresh.
// All tables are fixed arrays; nothing is allocated.
#pragma once

enum {
    LZW_CODE_BITS = 9,
    LZW_END_CODE = 256,
    LZW_FIRST_FREE_CODE = 257,
    LZW_TABLE_SIZE = 512,
};

// Packs n bytes into dst (capacity bytes). Returns the packed byte count, or
// -1 when n is 0 or less or the codes do not fit. The last byte of the
// capacity is never used.
int lzwPack(unsigned char* dst, int capacity, const unsigned char* src, int n);
// Unpacks n packed bytes into dst. Returns the byte count produced (no
// terminator is written), or -1 for empty input, a broken code chain, or
// output beyond capacity.
int lzwUnpack(unsigned char* dst, int capacity, const unsigned char* src, int n);

// The bit writer and reader the coder works with.
// beginBitWrite zero-fills capacity bytes and starts at bit 0.
void beginBitWrite(unsigned char* buffer, int capacity);
// Writes the low count bits (1 to 32) of value, low byte first. Returns the
// last byte count reported by writeByteBits, or -1.
int writeBits(int count, unsigned int value);
// Writes the low count bits (1 to 8) at the current bit position, spilling
// into the next byte. Writes only while the byte after the current one lies
// inside the capacity; returns the current byte's index + 1 (the bytes in
// use so far), or -1 (nothing changes).
int writeByteBits(int count, unsigned int value);
void beginBitRead(const unsigned char* buffer, int length);
// Reads count bits (1 to 32), least significant first; 0 for a count
// outside that range. Bits past the end read as 0.
unsigned int readBits(int count);
// Reads 1 to 8 bits; 0 (and the position stays) at or past the end.
unsigned int readByteBits(int count);
