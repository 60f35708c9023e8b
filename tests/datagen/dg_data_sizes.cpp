/*
 * Converts the size table to text and back. The parser works line by line with a cursor that its
 * helpers move past blanks and digits, and stops at the first fault. Rows gather in a local vector
 * and reach the caller only after the last line has passed, so a failed parse leaves *rows as it
 * was.
 */
#include "datagen/dg_data_sizes.h"

#include "datagen/dg_data_files.h"

#include <cstdio>

// Rows are written as given, without range or duplicate checks; dgParseDataSizes accepts the text
// only if they keep its rules.
std::string dgFormatDataSizes(const std::vector<DgDataSize>& rows)
{
    std::string text =
        "# Known data-file sizes: slot kind version size\n"
        "# kind 0 graphic, 1 graphic information, 2 animation, 3 animation information,\n"
        "# 4 coordinates, 5 coordinate information. Files not listed are not checked.\n";
    // Three ints of up to 11 characters, a 10-digit size, three blanks and the line end come to 47
    // characters plus the terminator.
    char line[96];
    for (const DgDataSize& r : rows) {
        snprintf(line, sizeof line, "%d %d %d %u\n", r.slot, r.kind, r.version, r.size);
        text += line;
    }
    return text;
}

// Reads one unsigned decimal number at text[*pos]; false when there is none
// or it exceeds max.
static bool readNumber(const std::string& text, size_t* pos, uint64_t max, uint64_t* out)
{
    size_t p = *pos;
    uint64_t v = 0;
    if (p >= text.size() || text[p] < '0' || text[p] > '9')
        return false;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        v = v * 10 + static_cast<uint64_t>(text[p] - '0');
        // Checking after each digit keeps v at or below max before the next multiplication, so
        // with limits up to UINT32_MAX the 64-bit value cannot overflow. On failure *pos and *out
        // stay unchanged.
        if (v > max)
            return false;
        p++;
    }
    *pos = p;
    *out = v;
    return true;
}

static void skipBlanks(const std::string& text, size_t* pos)
{
    while (*pos < text.size() && (text[*pos] == ' ' || text[*pos] == '\t'))
        (*pos)++;
}

// Returns false so that a caller can report and leave in one statement.
static bool fail(std::string* error, int lineNo, const char* why)
{
    if (error)
        *error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
}

bool dgParseDataSizes(const std::string& text, std::vector<DgDataSize>* rows, std::string* error)
{
    std::vector<DgDataSize> found;
    bool seen[DG_SLOTS][DG_KINDS] = {};
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Without a final newline this becomes text.size() + 1, which still ends the loop.
        start = end + 1;
        lineNo++;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t pos = 0;
        skipBlanks(line, &pos);
        if (pos == line.size() || line[pos] == '#')
            continue;
        // The first two limits also keep v[0] and v[1] valid as indices into seen.
        static const uint64_t LIMITS[4] = {DG_SLOTS - 1, DG_KINDS - 1, 65535, UINT32_MAX};
        uint64_t v[4];
        for (int i = 0; i < 4; i++) {
            if (i > 0) {
                // At least one blank must follow each number but the last: "3 0 22,500" stops at
                // the comma and fails here.
                size_t before = pos;
                skipBlanks(line, &pos);
                if (pos == before)
                    return fail(error, lineNo, "expected slot kind version size");
            }
            if (!readNumber(line, &pos, LIMITS[i], &v[i]))
                return fail(error, lineNo, "expected slot 0-6, kind 0-5, version 1-65535, size 0-4294967295");
        }
        skipBlanks(line, &pos);
        if (pos != line.size())
            return fail(error, lineNo, "unexpected text after the size");
        // readNumber checks only an upper limit, so the lower bound of the version needs its own
        // test.
        if (v[2] == 0)
            return fail(error, lineNo, "version 0: versions start at 1");
        if (seen[v[0]][v[1]])
            return fail(error, lineNo, "this slot and kind are listed twice");
        seen[v[0]][v[1]] = true;
        found.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                         static_cast<uint32_t>(v[3])});
    }
    if (rows)
        *rows = found;
    return true;
}
