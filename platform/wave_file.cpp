// RIFF wave parsing. Every chunk header and size is checked against the
// bytes that are really there before anything inside it is read.
#include "plat_wave.h"

#include <cstdlib>
#include <cstring>

namespace {

// Low byte first, whatever the host's byte order or p's alignment. Each byte is widened before its
// shift, since a top byte of 0x80 or more would otherwise reach the sign bit of an int.
uint32_t read32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint16_t read16(const uint8_t* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

// A rate above the int range becomes the largest int instead of a negative number;
// platWaveFormatUsable then refuses it.
int clampToInt(uint32_t v)
{
    return v > 0x7FFFFFFFu ? 0x7FFFFFFF : (int)v;
}

// smpl chunk layout: nine 32-bit header fields (the loop count is the
// eighth), then 24-byte loop records whose start and end are their third
// and fourth fields.
const uint32_t SMPL_HEADER_SIZE = 36;
const uint32_t SMPL_LOOP_COUNT_AT = 28;
const uint32_t SMPL_LOOP_SIZE = 24;
const uint32_t SMPL_LOOP_START_AT = 8;
const uint32_t SMPL_LOOP_END_AT = 12;

// Only the first loop record is used. A chunk that fails a check leaves hasLoop at 0, so
// platWaveParse still tries a later smpl chunk.
void readSamplerLoop(const uint8_t* chunk, uint32_t chunkSize, PlatWaveInfo* out)
{
    // Without this test the subtraction below would wrap for a short chunk. The product there is
    // 64-bit for a like reason: a count of 0x20000000 times 24 is 0 in 32 bits and would pass.
    if (chunkSize < SMPL_HEADER_SIZE)
        return;
    uint32_t loops = read32(chunk + SMPL_LOOP_COUNT_AT);
    // The loop records the count claims must all lie inside the chunk.
    if (loops == 0 || (uint64_t)loops * SMPL_LOOP_SIZE > chunkSize - SMPL_HEADER_SIZE)
        return;
    const uint8_t* loop = chunk + SMPL_HEADER_SIZE;
    out->hasLoop = 1;
    out->loopStartSample = read32(loop + SMPL_LOOP_START_AT);
    out->loopEndSample = read32(loop + SMPL_LOOP_END_AT);
}

// Turns the loop's sample frames into byte offsets within the data. It divides by blockAlign, so
// the format must have passed platWaveFormatUsable. With blockAlign 4 and 1002 data bytes, whole
// is 1000, and a loop from frame 100 to 300 gives 400 to 1200, cut to 400 to 1000.
void checkLoop(PlatWaveInfo* out)
{
    uint32_t align = (uint32_t)out->format.blockAlign;
    uint32_t whole = out->dataSize / align * align;
    out->loopStart = 0;
    out->loopEnd = whole;
    if (!out->hasLoop)
        return;
    uint64_t start = (uint64_t)out->loopStartSample * align;
    uint64_t end = (uint64_t)out->loopEndSample * align;
    if (end > whole)
        end = whole;
    if (start >= end)
        return;   // an empty or reversed loop plays the whole data
    out->loopStart = (uint32_t)start;
    out->loopEnd = (uint32_t)end;
}

} // namespace

int platWaveFormatUsable(const PlatWaveFormat* f)
{
    if (f == nullptr || f->formatTag != 1)
        return 0;
    if (f->channels < 1 || f->channels > 2)
        return 0;
    if (f->bitsPerSample != 8 && f->bitsPerSample != 16)
        return 0;
    if (f->blockAlign != f->channels * f->bitsPerSample / 8)
        return 0;
    if (f->sampleRate < 100 || f->sampleRate > 192000)
        return 0;
    if (f->bytesPerSecond != f->sampleRate * f->blockAlign)
        return 0;
    return 1;
}

// Takes the chunks in whatever order they come; the first usable format and the first data chunk
// count. Results gather in a local copy, so on failure a non-null out is left zeroed, not half
// filled.
int platWaveParse(const void* file, size_t size, PlatWaveInfo* out)
{
    if (out == nullptr)
        return PLAT_WAVE_NOT_WAVE;
    memset(out, 0, sizeof *out);
    const uint8_t* p = (const uint8_t*)file;
    if (p == nullptr)
        return PLAT_WAVE_NOT_WAVE;
    if (size < 12) {
        int riffStart = size >= 4 && memcmp(p, "RIFF", 4) == 0;
        return riffStart ? PLAT_WAVE_TRUNCATED : PLAT_WAVE_NOT_WAVE;
    }
    if (memcmp(p, "RIFF", 4) != 0 || memcmp(p + 8, "WAVE", 4) != 0)
        return PLAT_WAVE_NOT_WAVE;
    // 64-bit, since a size field near 0xFFFFFFFF plus 8 would wrap. The walk stops here, so bytes
    // after the RIFF chunk are ignored.
    uint64_t riffEnd = 8 + (uint64_t)read32(p + 4);
    if (riffEnd > size || riffEnd < 12)
        return PLAT_WAVE_TRUNCATED;

    PlatWaveInfo info;
    memset(&info, 0, sizeof info);
    int haveFormat = 0, haveData = 0;
    uint64_t at = 12;
    while (at < riffEnd) {
        if (riffEnd - at < 8)
            return PLAT_WAVE_TRUNCATED;
        const uint8_t* header = p + at;
        uint32_t chunkSize = read32(header + 4);
        uint64_t body = at + 8;
        if (chunkSize > riffEnd - body)
            return PLAT_WAVE_TRUNCATED;
        const uint8_t* chunk = p + body;
        if (memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            // Shorter than a PCM format record: not a usable format chunk.
            if (chunkSize >= 16) {
                info.format.formatTag = read16(chunk);
                info.format.channels = read16(chunk + 2);
                info.format.sampleRate = clampToInt(read32(chunk + 4));
                info.format.bytesPerSecond = clampToInt(read32(chunk + 8));
                info.format.blockAlign = read16(chunk + 12);
                info.format.bitsPerSample = read16(chunk + 14);
                haveFormat = 1;
            }
        } else if (memcmp(header, "data", 4) == 0 && !haveData) {
            info.dataOffset = (uint32_t)body;
            info.dataSize = chunkSize;
            haveData = 1;
        } else if (memcmp(header, "smpl", 4) == 0 && !info.hasLoop) {
            readSamplerLoop(chunk, chunkSize, &info);
        }
        // Chunks are padded to an even size; a missing pad at the very end is harmless.
        at = body + chunkSize + (chunkSize & 1);
    }

    if (!haveFormat)
        return PLAT_WAVE_NO_FORMAT;
    if (info.format.formatTag != 1)
        return PLAT_WAVE_NOT_PCM;
    if (!platWaveFormatUsable(&info.format))
        return PLAT_WAVE_BAD_FORMAT;
    if (!haveData || info.dataSize < (uint32_t)info.format.blockAlign)
        return PLAT_WAVE_NO_DATA;
    checkLoop(&info);
    *out = info;
    return PLAT_WAVE_OK;
}

// Reads from the start wherever f stands, and leaves f open. On success out owns the image until
// platWaveFree. An earlier wave in out is overwritten, not freed, so free it first.
int platWaveLoad(FILE* f, PlatWave* out)
{
    if (out == nullptr)
        return PLAT_WAVE_UNREADABLE;
    memset(out, 0, sizeof *out);
    if (f == nullptr || fseek(f, 0, SEEK_END) != 0)
        return PLAT_WAVE_UNREADABLE;
    long size = ftell(f);
    if (size < 0 || (unsigned long)size > PLAT_WAVE_MAX_FILE || fseek(f, 0, SEEK_SET) != 0)
        return PLAT_WAVE_UNREADABLE;
    // One byte for an empty file, because malloc(0) may return null and look like a failure; the
    // parser then answers PLAT_WAVE_NOT_WAVE.
    uint8_t* image = (uint8_t*)malloc(size > 0 ? (size_t)size : 1);
    if (image == nullptr)
        return PLAT_WAVE_UNREADABLE;
    if (size > 0 && fread(image, 1, (size_t)size, f) != (size_t)size) {
        free(image);
        return PLAT_WAVE_UNREADABLE;
    }
    int r = platWaveParse(image, (size_t)size, &out->info);
    if (r != PLAT_WAVE_OK) {
        free(image);
        memset(out, 0, sizeof *out);
        return r;
    }
    out->file = image;
    out->fileSize = (size_t)size;
    out->data = image + out->info.dataOffset;
    return PLAT_WAVE_OK;
}

// The data pointer lies inside the image and dies with it. Zeroing the struct makes a second call
// free a null pointer, which does nothing.
void platWaveFree(PlatWave* wave)
{
    if (wave == nullptr)
        return;
    free(wave->file);
    memset(wave, 0, sizeof *wave);
}
