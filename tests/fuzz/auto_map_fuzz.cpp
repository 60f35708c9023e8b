// auto.dat through its reader. The input is the file; the three
// graphic-information files it is checked against are written with the
// sizes its header names (each cut to 4,096 bytes), so that inputs reach the
// table as well as every refusal. Slot 2's file is left missing when its
// size is 0 and the input's last byte is odd.
#include "fuzz_harness.h"

#include "field/auto_map.h"
#include "gfx/graphic_data.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

uint32_t sizeAt(const uint8_t* data, size_t size, size_t at)
{
    uint32_t v = 0;
    for (size_t b = 0; b < 4; b++)
        v |= (uint32_t)(at + b < size ? data[at + b] : 0) << (8 * b);
    return v % 4097;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartClient();
    static BinPath infoPaths[BIN_SLOT_COUNT];
    for (int slot = 0; slot < BIN_SLOT_COUNT; slot++)
        snprintf(infoPaths[slot], BIN_PATH_SIZE, "info%d.bin", slot);
    for (int slot = 0; slot < 3; slot++) {
        uint32_t length = sizeAt(data, size, 2 + 4 * (size_t)slot);
        if (slot == 2 && length == 0 && size > 0 && (data[size - 1] & 1))
            fuzzRemoveFile(infoPaths[slot]);
        else
            fuzzWriteFile(infoPaths[slot], std::string(length, '\0'));
    }
    fuzzWriteFile("auto.dat", std::string((const char*)data, size));

    static uint8_t before[AUTO_MAP_TABLE_SIZE];
    memcpy(before, AutoMapColors, sizeof before);
    int valid = readAutoMapColors("auto.dat", infoPaths);
    if (!valid && memcmp(before, AutoMapColors, sizeof before) != 0)
        abort();   // a refused file must leave the table as it was
    if (valid && (size < AUTO_MAP_HEADER_SIZE + AUTO_MAP_TABLE_SIZE ||
                  memcmp(AutoMapColors, data + AUTO_MAP_HEADER_SIZE, AUTO_MAP_TABLE_SIZE) != 0))
        abort();
    return 0;
}
