/*
 * Holds the expected version count and newest size of each data file, in a flat table that
 * binSizeRow indexes by slot and kind. loadBinFileSizes starts from the built-in release and
 * replaces the table as a whole if the TOVI_DATA_SIZES setting names a file in which every line
 * parses. Parsing fills a separate table first, so one bad line leaves the built-in sizes in
 * force.
 */
#include "gfx/graphic_data.h"

#include "plat_core.h"
#include "plat_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Holds only zeros until loadBinFileSizes has run.
BinFileSizeRow BinFileSizes[BIN_SIZE_ROWS];

// The data release this client was made for: per row the newest version
// (the number of versions it has had) and that version's size.
const BinFileSizeRow ReleaseBinFileSizes[BIN_SIZE_ROWS] = {
    {32, 627391746u}, {32, 10055960u}, {7, 27863072u}, {7, 38220u},     // 0-3: slot 0
    {0, 0}, {0, 0}, {0, 0}, {0, 0},                                     // 4-7: unused
    {0, 0}, {0, 0},                                                     // 8-9: slot 0 coordinates
    {2, 939952972u}, {2, 13740320u}, {4, 10318010u}, {4, 10164u},       // 10-13: slot 1
    {0, 0}, {0, 0},
    {6, 940296094u}, {6, 13741200u}, {1, 10086394u}, {1, 9924u},        // 16-19: slot 2
    {0, 0}, {0, 0},
    {22, 68115446u}, {22, 781680u}, {11, 823430u}, {11, 4080u},         // 22-25: slot 3
    {2, 5118688u}, {2, 15191u},
    {2, 250880199u}, {2, 441320u}, {3, 1471930u}, {3, 4116u},           // 28-31: slot 4
    {0, 0}, {0, 0},
    {1, 48504488u}, {1, 183680u}, {2, 710550u}, {2, 1860u},             // 34-37: slot 5
    {0, 0}, {0, 0},
    {1, 17979758u}, {1, 213200u}, {0, 0}, {0, 0},                       // 40-43: slot 6
    {0, 0}, {0, 0},
};

int binSizeRow(int slot, int kind)
{
    if (slot < 0 || slot >= BIN_SLOT_COUNT || kind < 0 || kind >= BIN_KIND_COUNT)
        return -1;
    // Slot 0 is laid out differently from the others: its kinds 0 to 3 are rows 0 to 3, and kinds
    // 4 and up start at row 8, past the unused rows. The other slots follow in blocks of six, so
    // slot 1 kind 0 is row 10 and slot 3 kind 2 is 4 + 18 + 2 = 24.
    if (slot == 0)
        return kind < 4 ? kind : kind + 4;
    return 4 + 6 * slot + kind;
}

namespace {

int isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One unsigned decimal number of at most max at text[*pos].
int readNumber(const char* text, long length, long* pos, unsigned long long max, unsigned long long* out)
{
    long p = *pos;
    unsigned long long v = 0;
    if (p >= length || text[p] < '0' || text[p] > '9')
        return 0;
    while (p < length && text[p] >= '0' && text[p] <= '9') {
        v = v * 10 + (unsigned)(text[p] - '0');
        // Testing after each digit keeps v no larger than max, so the next multiplication cannot
        // overflow however long the number is. With max 65535, "70000" fails at its fifth digit.
        // On failure, pos and out stay unchanged.
        if (v > max)
            return 0;
        p++;
    }
    *pos = p;
    *out = v;
    return 1;
}

// One line (without its end): 1 when blank, a comment or a good row.
int parseLine(const char* line, long length, BinFileSizeRow rows[BIN_SIZE_ROWS], int seen[BIN_SIZE_ROWS])
{
    // Accepts files with CR LF line ends, as the caller splits at the line feed only.
    if (length > 0 && line[length - 1] == '\r')
        length--;
    long pos = 0;
    while (pos < length && isBlank(line[pos]))
        pos++;
    if (pos == length || line[pos] == '#')
        return 1;
    static const unsigned long long Limits[4] = {BIN_SLOT_COUNT - 1, BIN_KIND_COUNT - 1, 65535, 0xFFFFFFFFull};
    unsigned long long v[4];
    for (int i = 0; i < 4; i++) {
        if (i > 0) {
            long before = pos;
            while (pos < length && isBlank(line[pos]))
                pos++;
            // Numbers must be separated by at least one space or tab, so "3,2" is refused.
            if (pos == before)
                return 0;
        }
        if (!readNumber(line, length, &pos, Limits[i], &v[i]))
            return 0;
    }
    while (pos < length && isBlank(line[pos]))
        pos++;
    // Nothing but blanks may follow the size, not even a comment, and a version count of 0 is
    // refused, while a size of 0 is allowed.
    if (pos != length || v[2] == 0)
        return 0;
    // The limits on the first two numbers keep the row from being -1. The line "3 2 11 823430"
    // sets row 24 to 11 versions and size 823430.
    int row = binSizeRow((int)v[0], (int)v[1]);
    // A second line for the same slot and kind makes the file bad instead of replacing the first.
    if (seen[row])
        return 0;
    seen[row] = 1;
    rows[row].versions = (int)v[2];
    rows[row].newestSize = (uint32_t)v[3];
    return 1;
}

} // namespace

int parseBinFileSizes(const char* text, long length, BinFileSizeRow rows[BIN_SIZE_ROWS], int* badLine)
{
    // Starts from zeros, so a slot and kind that the text does not list ends up as 0 versions and
    // size 0, not with its built-in values.
    BinFileSizeRow found[BIN_SIZE_ROWS] = {};
    int seen[BIN_SIZE_ROWS] = {};
    long start = 0;
    int lineNo = 0;
    while (start < length) {
        long end = start;
        while (end < length && text[end] != '\n')
            end++;
        lineNo++;
        if (!parseLine(text + start, end - start, found, seen)) {
            if (badLine)
                *badLine = lineNo;
            return 0;
        }
        // Steps over the line feed; a last line without one is parsed as well.
        start = end + 1;
    }
    // Reached only when every line was good; until then the caller's rows are untouched.
    memcpy(rows, found, sizeof found);
    return 1;
}

int loadBinFileSizes(void)
{
    // Done first, so each return of 0 below leaves the built-in sizes in place; 1 means that the
    // file's sizes replaced them.
    memcpy(BinFileSizes, ReleaseBinFileSizes, sizeof BinFileSizes);
    const char* name = platSetting("TOVI_DATA_SIZES", nullptr);
    if (name == nullptr)
        return 0;
    FILE* f = platOpenFile(name, "rb");
    if (!f) {
        fprintf(stderr, "TOVI_DATA_SIZES: cannot read %s; the built-in sizes hold\n", name);
        return 0;
    }
    std::vector<char> text;
    char chunk[4096];
    size_t n;
    // A sizes file has at most 42 rows; anything far longer is not one.
    const size_t longest = 1u << 16;
    // Stops soon after the limit is passed, so a huge file costs at most one chunk more than 65536
    // bytes and is then refused by its length.
    while (text.size() <= longest && (n = fread(chunk, 1, sizeof chunk, f)) > 0)
        text.insert(text.end(), chunk, chunk + n);
    fclose(f);
    int badLine = 0;
    BinFileSizeRow rows[BIN_SIZE_ROWS];
    if (text.size() > longest) {
        fprintf(stderr, "TOVI_DATA_SIZES: %s is too long; the built-in sizes hold\n", name);
        return 0;
    }
    if (!parseBinFileSizes(text.data(), (long)text.size(), rows, &badLine)) {
        fprintf(stderr, "TOVI_DATA_SIZES: %s line %d is not \"slot kind version size\"; the built-in sizes hold\n",
                name, badLine);
        return 0;
    }
    memcpy(BinFileSizes, rows, sizeof BinFileSizes);
    return 1;
}
