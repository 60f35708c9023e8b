// The album's server messages through the real dispatcher and handlers: an
// AL bit list, then an ALI record, then the bit list again. Input: four
// parts (fuzz_harness.h): the bit list text, the record's description, its
// name, and bytes giving the stamp, the record's number and its fifteen
// numbers (four bytes each, little-endian; missing ones are 0).
#include "fuzz_harness.h"

#include "base/options.h"
#include "model/album_records.h"
#include "net/line_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The line as the server sends it: the name, integers in base 62, texts
// escaped for the line, each followed by a blank; then encoded.
static void dispatch(const char* name, const std::vector<int>& ints, const std::vector<std::string>& texts)
{
    std::string plain = std::string(name) + " ";
    for (int value : ints)
        plain += formatIntArg(value);
    for (const std::string& text : texts) {
        const char* piece = formatStringArg(text.c_str());
        if (piece == nullptr)
            return;
        plain += piece;
    }
    fuzzDispatchPlainLine(plain);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 4);
    int numbers[16] = {};
    memcpy(numbers, p[3].data(), p[3].size() < sizeof numbers ? p[3].size() : sizeof numbers);
    CurrentCharacterSlot = (int16_t)(numbers[0] & 1);
    initAlbumStartUp();
    std::string bits = p[0].c_str();
    dispatch("AL", {numbers[0]}, {bits});
    std::vector<int> record(numbers + 1, numbers + 16);
    dispatch("ALI", record, {p[1].c_str(), p[2].c_str()});
    // The next announcement differs from the first; wraps instead of overflowing.
    dispatch("AL", {(int)((unsigned)numbers[0] + 1u)}, {bits});
    for (int i = 0; i < ALBUM_RECORDS; ++i) {
        const AlbumRecord* r = currentAlbumRecord(i);
        if (r == nullptr || strlen(r->name) >= ALBUM_NAME_SIZE || strlen(r->line1) >= ALBUM_LINE_SIZE ||
            strlen(r->line2) >= ALBUM_LINE_SIZE)
            abort();
    }
    return 0;
}
