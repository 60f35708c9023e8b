// Standard MIDI File checking: every chunk, event and variable-length
// number is checked against the bytes that are there, and the song's length
// is measured with its tempo changes. The synthesizer is only ever handed a
// file that passed.
#include "plat_midi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

uint32_t read32(const uint8_t* p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

uint16_t read16(const uint8_t* p)
{
    return (uint16_t)((p[0] << 8) | p[1]);
}

struct TempoChange {
    uint64_t tick;
    uint32_t microsPerQuarter;
};

// Reads a variable-length number (at most four bytes). Returns 1, or a
// negative PlatMidiResult.
int readNumber(const uint8_t* p, size_t end, size_t* at, uint32_t* value)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (*at >= end)
            return PLAT_MIDI_TRUNCATED;
        uint8_t b = p[(*at)++];
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            *value = v;
            return 1;
        }
    }
    return PLAT_MIDI_BAD_EVENT;
}

// A length in variable-length form and the check that that many bytes follow
// it in the track.
int readDataLength(const uint8_t* p, size_t end, size_t* at, uint32_t* length)
{
    int r = readNumber(p, end, at, length);
    if (r != 1)
        return r;
    if (*length > end - *at)
        return PLAT_MIDI_TRUNCATED;
    return 1;
}

// Data bytes of a channel message by its status's high nibble.
int channelDataBytes(uint8_t status)
{
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 1;
    default:
        return 2;
    }
}

int walkTrack(const uint8_t* p, size_t start, size_t end, std::vector<TempoChange>* tempos,
              uint64_t* endTick, int* noteOns)
{
    size_t at = start;
    uint64_t tick = 0;
    uint8_t running = 0;
    while (at < end) {
        uint32_t delta;
        int r = readNumber(p, end, &at, &delta);
        if (r != 1)
            return r;
        tick += delta;
        if (at >= end)
            return PLAT_MIDI_TRUNCATED;
        uint8_t status = p[at];
        if (status & 0x80) {
            ++at;
        } else if (running) {
            status = running;   // running status: this byte is the first data byte
        } else {
            return PLAT_MIDI_BAD_EVENT;
        }

        if (status < 0xF0) {
            running = status;
            int n = channelDataBytes(status);
            if (end - at < (size_t)n)
                return PLAT_MIDI_TRUNCATED;
            for (int i = 0; i < n; ++i) {
                if (p[at + i] & 0x80)
                    return PLAT_MIDI_BAD_EVENT;
            }
            if ((status & 0xF0) == 0x90 && p[at + 1] != 0)
                ++*noteOns;
            at += (size_t)n;
        } else if (status == 0xF0 || status == 0xF7) {
            running = 0;
            uint32_t length;
            r = readDataLength(p, end, &at, &length);
            if (r != 1)
                return r;
            at += length;
        } else if (status == 0xFF) {
            running = 0;
            if (at >= end)
                return PLAT_MIDI_TRUNCATED;
            uint8_t type = p[at++];
            if (type & 0x80)
                return PLAT_MIDI_BAD_EVENT;
            uint32_t length;
            r = readDataLength(p, end, &at, &length);
            if (r != 1)
                return r;
            if (type == 0x51) {
                if (length != 3)
                    return PLAT_MIDI_BAD_EVENT;
                uint32_t micros = ((uint32_t)p[at] << 16) | ((uint32_t)p[at + 1] << 8) | p[at + 2];
                if (micros == 0)
                    return PLAT_MIDI_BAD_EVENT;
                tempos->push_back({tick, micros});
            }
            at += length;
            if (type == 0x2F)
                break;   // end of track; anything after it is not played
        } else {
            // System common and real-time messages have no place in a file.
            return PLAT_MIDI_BAD_EVENT;
        }
    }
    *endTick = tick;
    return 1;
}

} // namespace

int platMidiParse(const void* file, size_t size, PlatMidiInfo* out)
{
    if (out == nullptr)
        return PLAT_MIDI_NOT_SMF;
    memset(out, 0, sizeof *out);
    const uint8_t* p = (const uint8_t*)file;
    if (p == nullptr || size < 8 || memcmp(p, "MThd", 4) != 0)
        return PLAT_MIDI_NOT_SMF;
    if (size > PLAT_MIDI_MAX_FILE)
        return PLAT_MIDI_BAD_HEADER;
    uint32_t headerSize = read32(p + 4);
    if (headerSize < 6)
        return PLAT_MIDI_NOT_SMF;
    if (headerSize > size - 8)
        return PLAT_MIDI_TRUNCATED;
    int format = read16(p + 8);
    int tracks = read16(p + 10);
    int division = read16(p + 12);
    if (format > 1 || tracks < 1 || tracks > PLAT_MIDI_MAX_TRACKS || (format == 0 && tracks != 1))
        return PLAT_MIDI_BAD_HEADER;
    double microsPerTick = 0;   // SMPTE timing; 0 for quarter-note timing
    if (division & 0x8000) {
        int fps = -(int8_t)(division >> 8);
        int perFrame = division & 0xFF;
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || perFrame == 0)
            return PLAT_MIDI_BAD_HEADER;
        microsPerTick = 1e6 / ((fps == 29 ? 29.97 : fps) * perFrame);
    } else if (division == 0) {
        return PLAT_MIDI_BAD_HEADER;
    }

    std::vector<TempoChange> tempos;
    uint64_t longest = 0;
    int noteOns = 0;
    int found = 0;
    size_t at = 8 + (size_t)headerSize;
    while (found < tracks) {
        if (at >= size)
            return PLAT_MIDI_MISSING_TRACK;
        if (size - at < 8)
            return PLAT_MIDI_TRUNCATED;
        uint32_t chunkSize = read32(p + at + 4);
        size_t body = at + 8;
        if (chunkSize > size - body)
            return PLAT_MIDI_TRUNCATED;
        if (memcmp(p + at, "MTrk", 4) == 0) {
            uint64_t endTick = 0;
            int r = walkTrack(p, body, body + chunkSize, &tempos, &endTick, &noteOns);
            if (r != 1)
                return r;
            longest = std::max(longest, endTick);
            ++found;
        }
        // Chunks of other kinds are skipped, as the format asks.
        at = body + chunkSize;
    }

    uint64_t micros = 0;
    if (microsPerTick > 0) {
        micros = (uint64_t)((double)longest * microsPerTick);
    } else {
        // Tempo changes hold from their tick on; 120 beats a minute before the first.
        std::stable_sort(tempos.begin(), tempos.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        uint64_t tick = 0;
        uint32_t tempo = 500000;
        double total = 0;
        for (const TempoChange& t : tempos) {
            if (t.tick >= longest)
                break;
            total += (double)(t.tick - tick) * tempo / division;
            tick = t.tick;
            tempo = t.microsPerQuarter;
        }
        total += (double)(longest - tick) * tempo / division;
        micros = (uint64_t)total;
    }

    out->format = format;
    out->tracks = tracks;
    out->division = division;
    out->lengthTicks = longest > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)longest;
    out->lengthMicros = micros;
    out->noteOns = noteOns;
    return PLAT_MIDI_OK;
}
