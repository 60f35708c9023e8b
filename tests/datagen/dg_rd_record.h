// RD graphic records: the images of the graphic data files.
//
// A record is a 16-byte header ("RD", flags, a reserved byte, width, height,
// the record length counted from the magic), a palette-length field when the
// record carries its own palette, then the data. The decoded content is the
// image's palette indexes with the bottom row first, each row left to right,
// followed by the own palette (blue, green, red triplets) when there is one.
// Without run-length coding the data are that content as it stands; with it
// the content is coded as literal and fill runs (see the run functions).
#pragma once

#include "datagen/dg_bytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum {
    DG_RD_RUN_LENGTH = 0x01,   // the data are runs
    DG_RD_OWN_PALETTE = 0x02,  // a palette follows the pixels
    DG_RD_HEADER_SIZE = 16,    // header without the palette-length field
};

// Longest run each control-byte form can carry.
enum : uint32_t {
    DG_RUN_NIBBLE_MAX = 0x0F,     // length in the control byte's low 4 bits
    DG_RUN_BYTE_MAX = 0xFFF,      // 4 bits and one byte (flag 0x10)
    DG_RUN_WORD_MAX = 0xFFFFF,    // 4 bits and two bytes (flag 0x20, fill runs only)
};

// Where a picture has printed a label (its number, a button's digits): a
// box of the picture, left and top included, width by height.
struct DgPrinted {
    int x = 0, y = 0, width = 0, height = 0;
};

// An 8-bit palette-indexed picture as it appears on screen: rows top first,
// width x height indexes, index 0 transparent. `printed` records where the
// generator printed digits on it (dgDrawNumber), so that checks can keep the
// client's texts off a picture's own label; it is not part of the record.
struct DgImage {
    int width = 0;
    int height = 0;
    DgBytes pixels;
    std::vector<DgPrinted> printed;
};

// A width x height picture filled with one index.
DgImage dgMakeImage(int width, int height, uint8_t fill);

// How a run's length is written: the shortest form that holds it, or one
// form on purpose (a decoder must read every form, whatever the length).
enum class DgRunForm { Shortest, Nibble, Byte, Word };

// Appends one literal run: control byte (with the byte form, flag 0x10 and
// the length's high 4 bits, then its low byte), then the count bytes as they
// are. Literal runs have no word form. Throws std::invalid_argument when the
// count does not fit the form.
void dgAppendLiteralRun(DgBytes& out, const uint8_t* bytes, size_t count,
                        DgRunForm form = DgRunForm::Shortest);

// Appends one fill run of count copies of value: control byte with 0x80;
// value 0 is written as flag 0x40 with no value byte unless zeroByFlag is
// false, any other value as a value byte after the control byte; then the
// length in the control byte (nibble), one more byte (flag 0x10) or two more
// bytes, high first (flag 0x20). Throws std::invalid_argument when the count
// does not fit the form.
void dgAppendFillRun(DgBytes& out, uint8_t value, size_t count,
                     DgRunForm form = DgRunForm::Shortest, bool zeroByFlag = true);

// Codes count bytes as runs: fills for repeats (zeros from two in a row,
// other values from three), literal runs for the rest, each in its shortest
// form. Decoding the result gives back exactly the input.
DgBytes dgRunLengthEncode(const uint8_t* data, size_t count);

// The decoded content of a record: the picture's rows bottom first, then the
// own palette bytes (empty: none). Throws std::invalid_argument when the
// picture's pixel count is not width x height.
DgBytes dgRdContent(const DgImage& image, const DgBytes& ownPalette);

// A record from ready data: the header with the given flags, width and
// height, the palette-length field when flags hold DG_RD_OWN_PALETTE, and
// the data; the length field is the record's own length. Nothing checks
// that the data suit the flags, so tests can build damaged records.
DgBytes dgRdRecordFromData(uint32_t width, uint32_t height, uint8_t flags,
                           uint32_t paletteLength, const DgBytes& data);

// The record of a picture: raw or run-length coded, with the own palette
// (blue, green, red bytes, usually 768) when ownPalette is not empty.
DgBytes dgEncodeRdRecord(const DgImage& image, bool runLength, const DgBytes& ownPalette = DgBytes());
