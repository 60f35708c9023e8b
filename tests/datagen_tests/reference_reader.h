// A strict reader of the generator's output, written from the file formats
// alone, so that the tests check the writer against the formats rather than
// against itself. It refuses anything a careful writer would not produce.
#pragma once

#include "datagen/datagen.h"

#include <cstdint>
#include <string>
#include <vector>

struct RefRecord {
    bool ok = false;
    std::string error;
    uint8_t flags = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t paletteLength = 0;
    DgBytes content;   // decoded: rows bottom first, then the palette
};

// Decodes one RD record of exactly size bytes: the magic, the length field
// equal to size, runs that never pass width x height plus the palette
// length and that fill it exactly, ending exactly at the record's end.
RefRecord refDecodeRecord(const uint8_t* record, size_t size);

// The picture's rows top first, from decoded content.
DgImage refImageOf(const RefRecord& record);

struct RefInfo {
    int32_t index, xOffset, yOffset, width, height, graphicNo;
    uint32_t offset, length, reserved;
    uint8_t tilesEast, tilesNorth;
    uint16_t attribute;
};

// The 40-byte records of a graphic-information file; false when its size is
// not a multiple of 40.
bool refReadInfoFile(const DgBytes& file, std::vector<RefInfo>* records);

// A temporary folder of the test's own, removed with everything in it when
// the object goes.
class RefTempFolder {
public:
    RefTempFolder();
    ~RefTempFolder();
    RefTempFolder(const RefTempFolder&) = delete;
    RefTempFolder& operator=(const RefTempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Whole file, or an empty buffer with *ok false.
DgBytes refReadFile(const std::string& path, bool* ok);
