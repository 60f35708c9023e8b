// The data files of the seven version slots: their paths, their versions and
// the check of their versions and sizes against the known sizes at start.
#pragma once

#include "base/options.h"

#include <cstdint>

enum { BIN_PATH_SIZE = 256 };
typedef char BinPath[BIN_PATH_SIZE];
// Full path per kind and slot: the bin folder, a backslash and the name.
extern BinPath BinFilePaths[BIN_KIND_COUNT][BIN_SLOT_COUNT];

// The known sizes: one row per slot and kind (rows 4 to 7 unused). A row
// holds the number of versions of its file (the newest version) and the
// newest version's size; a row of 0 versions is not checked.
enum { BIN_SIZE_ROWS = 46 };
struct BinFileSizeRow {
    int versions;
    uint32_t newestSize;
};
// The rows in use: the built-in table of the data release the client was
// made for, or the file named by TOVI_DATA_SIZES (loadBinFileSizes).
extern BinFileSizeRow BinFileSizes[BIN_SIZE_ROWS];
// The built-in rows.
extern const BinFileSizeRow ReleaseBinFileSizes[BIN_SIZE_ROWS];

// The row of a slot's file of a kind (slot 0: kinds 0-3 rows 0-3, kinds 4-5
// rows 8-9; slot s from 1 on: 4 + 6 s + kind); -1 out of range.
int binSizeRow(int slot, int kind);

// Fills BinFileSizes: from the file named by TOVI_DATA_SIZES when it is set
// and can be read (rows it does not list stay empty), else from the built-in
// table. A file that cannot be read or holds a malformed line is reported on
// the standard error stream and the built-in table holds. Returns 1 when the
// file was taken, 0 otherwise.
int loadBinFileSizes(void);
// Parses the known-sizes text ("slot kind version size" a line, blank and
// '#' lines ignored) into rows; 1, or 0 with the 1-based line of the first
// fault in *badLine.
int parseBinFileSizes(const char* text, long length, BinFileSizeRow rows[BIN_SIZE_ROWS], int* badLine);

// Builds the 42 paths from BinFileNames and BinFolder.
void buildBinFilePaths(void);
// The decimal number right after the path's last underscore (the whole path
// when it has none); 0 when no number stands there.
int getBinFileVersion(const char* path);
// 1 when the file passes (or cannot be opened), 0 after its box.
int checkBinFile(const char* path, int row);
// Loads the known sizes and checks all 42 files, each one even after a
// failure; 1 when every one passed.
int checkBinFiles(void);
