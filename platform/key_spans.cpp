// Colour-keyed blits from opaque spans found once: for each row of a 16- or
// 32-bit source, a bit per pixel that is not the key, found on the second
// keyed blit from the same picture and kept until anything writes into the
// surface or changes its key (its generation moves on). A blit from them
// stores each block of pixels with its row's bits as the store mask: no
// pixel is compared and no destination pixel read. It needs the processor's
// masked stores of 16- and 32-bit lanes; without them the blit compares
// pixels as it goes (blits.cpp).
#include "plat_video.h"
#include "video_internal.h"

#include <cstdint>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TOVI_MASKED_STORES 1
#include <immintrin.h>
#endif

struct VideoKeySpans {
    uint64_t generation;          // the source's generation they were found at
    int unitsPerRow;              // 16 pixels a unit, and two zero units after the last
    std::vector<uint16_t> bits;   // rows x unitsPerRow, bit x % 16 of unit x / 16 set: pixel x is opaque
};

namespace {

template <typename T>
void findSpans(const PlatSurface* s, VideoKeySpans* k)
{
    k->generation = s->generation;
    k->unitsPerRow = (s->width + 15) / 16 + 2;
    k->bits.assign((size_t)k->unitsPerRow * (size_t)s->height, 0);
    const T key = (T)s->key;
    for (int y = 0; y < s->height; ++y) {
        const T* row = (const T*)videoRow(s, y);
        uint16_t* units = k->bits.data() + (size_t)y * (size_t)k->unitsPerRow;
        for (int x = 0; x < s->width; ++x)
            units[x >> 4] = (uint16_t)(units[x >> 4] | (unsigned)(row[x] != key) << (x & 15));
    }
}

// The bits of the 16 pixels from start on (past the row's end they are 0:
// the two units after the row's last one are zero).
inline uint32_t bitsAt(const uint16_t* units, int start)
{
    const uint16_t* u = units + (start >> 4);
    return (((uint32_t)u[1] << 16 | u[0]) >> (start & 15)) & 0xFFFFu;
}

#if TOVI_MASKED_STORES
int haveMaskedStores(void)
{
    static const int have = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    return have;
}

// Rows of 16-bit pixels, 16 a step, each store masked with the step's bits:
// the last step's mask also stops at the block's right edge.
__attribute__((target("avx512bw,avx512vl"))) void blitRows16(uint8_t* d, int dPitch, const PlatSurface* src,
                                                             const VideoKeySpans* k, int sl, int st, int w, int h)
{
    const int full = w / 16;
    const uint32_t lastMask = (1u << (w % 16)) - 1u;
    const int shift = sl & 15;
    for (int y = st; y < st + h; ++y, d += dPitch) {
        const uint16_t* s = (const uint16_t*)videoRow(src, y) + sl;
        const uint16_t* u = k->bits.data() + (size_t)y * (size_t)k->unitsPerRow + (sl >> 4);
        uint16_t* to = (uint16_t*)d;
        int i = 0;
        for (; i < full; ++i) {
            __mmask16 m = (__mmask16)(((uint32_t)u[i + 1] << 16 | u[i]) >> shift);
            _mm256_mask_storeu_epi16(to + 16 * i, m, _mm256_maskz_loadu_epi16(m, s + 16 * i));
        }
        if (lastMask != 0) {
            __mmask16 m = (__mmask16)((((uint32_t)u[i + 1] << 16 | u[i]) >> shift) & lastMask);
            _mm256_mask_storeu_epi16(to + 16 * i, m, _mm256_maskz_loadu_epi16(m, s + 16 * i));
        }
    }
}

// Rows of 32-bit pixels, 8 a step, the same way.
__attribute__((target("avx512f,avx512vl"))) void blitRows32(uint8_t* d, int dPitch, const PlatSurface* src,
                                                            const VideoKeySpans* k, int sl, int st, int w, int h)
{
    const int full = w / 8;
    const uint32_t lastMask = (1u << (w % 8)) - 1u;
    for (int y = st; y < st + h; ++y, d += dPitch) {
        const uint32_t* s = (const uint32_t*)videoRow(src, y) + sl;
        const uint16_t* units = k->bits.data() + (size_t)y * (size_t)k->unitsPerRow;
        uint32_t* to = (uint32_t*)d;
        int i = 0;
        for (; i < full; ++i) {
            __mmask8 m = (__mmask8)bitsAt(units, sl + 8 * i);
            _mm256_mask_storeu_epi32(to + 8 * i, m, _mm256_maskz_loadu_epi32(m, s + 8 * i));
        }
        if (lastMask != 0) {
            __mmask8 m = (__mmask8)(bitsAt(units, sl + 8 * i) & lastMask);
            _mm256_mask_storeu_epi32(to + 8 * i, m, _mm256_maskz_loadu_epi32(m, s + 8 * i));
        }
    }
}
#else
int haveMaskedStores(void)
{
    return 0;
}
#endif

} // namespace

const VideoKeySpans* videoKeySpansFor(PlatSurface* src)
{
    if (!src->keyEnabled || (src->bytesPerPixel != 2 && src->bytesPerPixel != 4) || !haveMaskedStores())
        return nullptr;
    if (src->keySpans != nullptr && src->keySpans->generation == src->generation)
        return src->keySpans;
    // A picture blitted once after each change is not worth the search.
    if (src->keyedBlitSeen != src->generation + 1) {
        src->keyedBlitSeen = src->generation + 1;
        return nullptr;
    }
    if (src->keySpans == nullptr)
        src->keySpans = new VideoKeySpans();
    if (src->bytesPerPixel == 2)
        findSpans<uint16_t>(src, src->keySpans);
    else
        findSpans<uint32_t>(src, src->keySpans);
    return src->keySpans;
}

void videoBlitKeySpans(uint8_t* d, int dPitch, const PlatSurface* src, const VideoKeySpans* spans, int sl, int st,
                       int w, int h)
{
#if TOVI_MASKED_STORES
    if (src->bytesPerPixel == 2)
        blitRows16(d, dPitch, src, spans, sl, st, w, h);
    else
        blitRows32(d, dPitch, src, spans, sl, st, w, h);
#else
    (void)d, (void)dPitch, (void)src, (void)spans, (void)sl, (void)st, (void)w, (void)h;
#endif
}

void videoForgetKeySpans(PlatSurface* surface)
{
    delete surface->keySpans;
    surface->keySpans = nullptr;
}

int platTestKeySpansAvailable(void)
{
    return haveMaskedStores();
}

int platTestSurfaceHasKeySpans(const PlatSurface* surface)
{
    return surface != nullptr && surface->keySpans != nullptr && surface->keySpans->generation == surface->generation
               ? 1
               : 0;
}
