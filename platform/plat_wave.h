// RIFF wave files: the format, the sample data and the first loop of the
// sampler ("smpl") chunk.
//
// The parser walks the file's chunks and checks every size against the file
// before it reads anything; a damaged file is refused with a reason, never
// read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The PCM format of a wave file or a sound buffer.
struct PlatWaveFormat {
    int formatTag;       // 1 = PCM
    int channels;        // 1 or 2
    int sampleRate;      // samples per second
    int bytesPerSecond;
    int blockAlign;      // bytes of one sample frame (all channels)
    int bitsPerSample;   // 8 (unsigned) or 16 (signed)
};

struct PlatWaveInfo {
    PlatWaveFormat format;
    uint32_t dataOffset;   // the sample data's offset in the file
    uint32_t dataSize;     // its size in bytes as the chunk gives it (inside the file)
    // The first loop of the sampler chunk as stored, in sample frames
    // (hasLoop 0 when the file has no usable sampler chunk or no loop).
    int hasLoop;
    uint32_t loopStartSample;
    uint32_t loopEndSample;
    // The loop to play, as byte offsets into the sample data, already
    // checked: playback wraps from loopEnd back to loopStart. loopEnd is
    // loopEndSample x blockAlign cut to the whole frames of the data; a start
    // at or beyond the end, or no loop at all, loops the whole data
    // (0 .. whole frames).
    uint32_t loopStart;
    uint32_t loopEnd;
};

enum PlatWaveResult {
    PLAT_WAVE_OK = 1,
    PLAT_WAVE_TRUNCATED = -1,     // a header or chunk reaches past the end of the file
    PLAT_WAVE_NOT_WAVE = -2,      // no RIFF header of form "WAVE"
    PLAT_WAVE_NO_FORMAT = -3,     // no "fmt " chunk, or one shorter than 16 bytes
    PLAT_WAVE_NOT_PCM = -4,       // a format tag other than 1
    PLAT_WAVE_BAD_FORMAT = -5,    // channels, bits, block align or rate unusable
    PLAT_WAVE_NO_DATA = -6,       // no "data" chunk, or one without a whole frame
    PLAT_WAVE_UNREADABLE = -7,    // the file could not be read (or is over PLAT_WAVE_MAX_FILE)
};

// Largest wave file platWaveLoad takes (256 MB).
static const uint32_t PLAT_WAVE_MAX_FILE = 256u * 1024u * 1024u;

// Checks a PCM format the mixer can play: tag 1, 1 or 2 channels, 8 or 16
// bits, block align = channels x bits / 8, a rate of 100 to 192000 and
// bytes per second = rate x block align.
// Returns 1 or 0.
int platWaveFormatUsable(const PlatWaveFormat* format);

// Parses a whole wave file image. Returns PLAT_WAVE_OK with *out filled, or
// a negative PlatWaveResult (*out then zeroed).
int platWaveParse(const void* file, size_t size, PlatWaveInfo* out);

// A wave file read into memory.
struct PlatWave {
    uint8_t* file;          // the whole file image (malloc'd)
    size_t fileSize;
    const uint8_t* data;    // its sample data (file + info.dataOffset)
    PlatWaveInfo info;
};

// Reads the open file from its start to its end and parses it. Returns
// PLAT_WAVE_OK, or a negative PlatWaveResult with *out empty. The caller
// keeps the file open or closes it as before.
int platWaveLoad(FILE* f, PlatWave* out);
// Frees the image; safe on an empty or freed PlatWave.
void platWaveFree(PlatWave* wave);
