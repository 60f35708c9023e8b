// Decoding RD graphics, raw and run-length coded, beside a plain copy of the
// same number of bytes in the same run. Read bytes per second of decoded
// content from the bytes rate. The pictures are 640 x 480 screens of the
// kind the client shows: large fills, framed panels, drawn figures and a
// noisy band that only literal runs can carry, plus a small 64 x 48 sprite
// of mostly transparent pixels with an own palette.
#include "datagen/datagen.h"
#include "gfx/rd_decode.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

DgImage screenPicture(void)
{
    DgImage image = dgMakeImage(640, 480, 0);
    dgFillRect(image, 0, 0, 640, 480, 40);
    dgFillRect(image, 120, 140, 400, 200, 90);
    dgFrameRect(image, 120, 140, 400, 200, 6, 231);
    dgDrawNumber(image, 180, 200, 8, 245158, 231);
    // A noisy band: no two neighbours alike.
    uint32_t seed = 12345;
    for (int y = 400; y < 440; ++y)
        for (int x = 0; x < 640; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.pixels[(size_t)y * 640 + (size_t)x] = (uint8_t)(16 + (seed >> 16) % 200);
        }
    return image;
}

DgImage spritePicture(void)
{
    DgImage image = dgMakeImage(64, 48, 0);
    dgFillRect(image, 16, 4, 32, 40, 120);
    dgFrameRect(image, 16, 4, 32, 40, 2, 231);
    for (int y = 10; y < 38; y += 3)
        for (int x = 20; x < 44; x += 2)
            image.pixels[(size_t)y * 64 + (size_t)x] = (uint8_t)(x + y);
    return image;
}

struct Record {
    DgBytes bytes;
    long content;
};

Record makeRecord(const DgImage& image, bool runLength, const DgBytes& palette)
{
    Record r;
    r.bytes = dgEncodeRdRecord(image, runLength, palette);
    r.content = (long)image.pixels.size() + (long)palette.size();
    return r;
}

std::vector<uint8_t>& decodeBuffer(void)
{
    static std::vector<uint8_t> buffer(RD_BUFFER_SIZE);
    return buffer;
}

void decodeRecord(benchmark::State& state, const Record& record)
{
    std::vector<uint8_t>& out = decodeBuffer();
    int w, h, pal;
    long length;
    for (auto _ : state) {
        uint8_t* p = decodeRdGraphic(record.bytes.data(), (long)record.bytes.size(), out.data(), (long)out.size(), &w,
                                     &h, &length, &pal);
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)record.content);
    state.counters["record_bytes"] = (double)record.bytes.size();
}

void plainCopy(benchmark::State& state, long bytes)
{
    std::vector<uint8_t> src(bytes, 7);
    std::vector<uint8_t>& out = decodeBuffer();
    for (auto _ : state) {
        memcpy(out.data(), src.data(), (size_t)bytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes);
}

const Record& screenRaw(void)
{
    static Record r = makeRecord(screenPicture(), false, DgBytes());
    return r;
}

const Record& screenRunLength(void)
{
    static Record r = makeRecord(screenPicture(), true, DgBytes());
    return r;
}

const Record& spriteRunLength(void)
{
    static Record r = makeRecord(spritePicture(), true, DgBytes(768, 90));
    return r;
}

void BM_DecodeScreenRaw(benchmark::State& state)
{
    decodeRecord(state, screenRaw());
}

void BM_DecodeScreenRunLength(benchmark::State& state)
{
    decodeRecord(state, screenRunLength());
}

void BM_CopyScreenBytes(benchmark::State& state)
{
    plainCopy(state, screenRaw().content);
}

void BM_DecodeSpriteRunLength(benchmark::State& state)
{
    decodeRecord(state, spriteRunLength());
}

void BM_CopySpriteBytes(benchmark::State& state)
{
    plainCopy(state, spriteRunLength().content);
}

BENCHMARK(BM_DecodeScreenRaw);
BENCHMARK(BM_DecodeScreenRunLength);
BENCHMARK(BM_CopyScreenBytes);
BENCHMARK(BM_DecodeSpriteRunLength);
BENCHMARK(BM_CopySpriteBytes);

} // namespace

BENCHMARK_MAIN();
