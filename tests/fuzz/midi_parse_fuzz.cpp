// Any bytes given to the MIDI file checker are refused or walked without
// reading past them.
#include "plat_midi.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> file(data, data + size);
    PlatMidiInfo info;
    int r = platMidiParse(file.empty() ? nullptr : file.data(), file.size(), &info);
    if (r == PLAT_MIDI_OK && (info.format < 0 || info.format > 1 || info.tracks < 1))
        abort();
    return 0;
}
