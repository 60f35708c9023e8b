// Any bytes given to the wave parser are refused or give a format, data and
// loop that lie inside them.
#include "plat_wave.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly size bytes, so that any read past them is caught.
    std::vector<uint8_t> file(data, data + size);
    PlatWaveInfo info;
    if (platWaveParse(file.empty() ? nullptr : file.data(), file.size(), &info) != PLAT_WAVE_OK)
        return 0;
    if (!platWaveFormatUsable(&info.format))
        abort();
    if ((uint64_t)info.dataOffset + info.dataSize > size)
        abort();
    if (info.loopStart >= info.loopEnd || info.loopEnd > info.dataSize)
        abort();
    if (info.loopStart % (uint32_t)info.format.blockAlign || info.loopEnd % (uint32_t)info.format.blockAlign)
        abort();
    // Touch the first and the last byte of the data as a player would.
    volatile uint8_t first = file[info.dataOffset];
    volatile uint8_t last = file[info.dataOffset + info.dataSize - 1];
    (void)first;
    (void)last;
    return 0;
}
