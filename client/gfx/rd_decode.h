// Decoding of "RD" graphic records: the 8-bit palette-indexed images of the
// graphic data files.
//
// A record: "RD", flags (0x01 run-length coded, 0x02 an own palette follows
// the pixels), a reserved byte, width, height and the record length (4 bytes
// each, little-endian, the length counted from the magic), with flag 0x02 the
// palette length, then the data. The decoded content is width x height
// palette indexes, bottom row first, then the own palette's bytes.
#pragma once

#include <cstdint>

enum {
    RD_RUN_LENGTH = 0x01,
    RD_OWN_PALETTE = 0x02,
    RD_HEADER_SIZE = 16,
    RD_BUFFER_SIZE = 1000000,   // the read and decode buffers
};

// Decodes the record held in the recordSize bytes at record into buffer
// (bufferSize bytes). Returns buffer, or null when either pointer is null,
// the magic is not "RD", the header does not fit in recordSize, or the
// width or height is negative, or the record length or palette length is
// negative or above RD_BUFFER_SIZE.
//
// Nothing is read past the record: the data end at the smaller of the
// record's length field and recordSize. Nothing is written past the decoded
// content (width x height plus the palette length) nor past bufferSize. A
// run that would cross either bound ends the decoding there; the buffer
// beyond what was written stays as it was, as it does when the runs end
// early. Raw data are copied as far as they reach within the same bounds.
//
// Outputs (each may be null): width and height as the header gives them,
// the decoded content's length (width x height plus the palette length) and
// the palette length (0 without an own palette).
uint8_t* decodeRdGraphic(const uint8_t* record, long recordSize, uint8_t* buffer, long bufferSize,
                         int* width, int* height, long* decodedLength, int* paletteLength);
