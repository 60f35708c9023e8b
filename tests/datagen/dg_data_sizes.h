// The known data-file sizes file, named by the environment variable
// TOVI_DATA_SIZES: the rows of the size check for a data release other than
// the one the client has built in.
//
// Plain text, one file per line: four unsigned decimal numbers separated by
// blanks or tabs,
//     slot kind version size
// slot 0 to 6; kind 0 graphic, 1 graphic information, 2 animation,
// 3 animation information, 4 coordinates, 5 coordinate information; version
// 1 to 65535, the newest version of that file (the number its name carries
// after the last underscore); size the newest version's size in bytes
// (0 to 4294967295). Blank lines and lines whose first non-blank character
// is '#' are ignored; a line may end in CR LF. Each slot and kind appears at
// most once. The file replaces the built-in table whole: files it does not
// list are not checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DgDataSize {
    int slot = 0;
    int kind = 0;
    int version = 0;
    uint32_t size = 0;
};

// The file's text for these rows, after a comment header.
std::string dgFormatDataSizes(const std::vector<DgDataSize>& rows);

// Reads a file's text. Returns true with the rows in file order, or false
// with the line number and the fault in *error (when error is not null).
bool dgParseDataSizes(const std::string& text, std::vector<DgDataSize>* rows, std::string* error);
