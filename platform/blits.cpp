// Fills and blits between software surfaces: plain and colour-keyed copies,
// stretched and mirrored copies, all clipped to the destination.
#include "plat_video.h"
#include "video_internal.h"

#include <cstdlib>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies and fills rectangles of pixels between surfaces of the same format. A blit first checks
// both surfaces and the source rectangle, then clips to the destination. Same-size copies go
// through platBltFast, by opaque spans or row by row, while platBlt itself handles stretching and
// mirroring by looking up a source pixel for each visible destination pixel. Rows with a colour
// key use SSE2 where the build has it. A copy within one surface reads from a snapshot, so it
// never reads pixels it has already overwritten.
int checkSourceRect(const PlatSurface* src, const PlatRect* in, PlatRect* out)
{
    if (in == nullptr) {
        *out = PlatRect{0, 0, src->width, src->height};
        return PLAT_OK;
    }
    // A source rectangle is refused, not clipped, if it is empty or reaches outside the surface.
    if (in->left < 0 || in->top < 0 || in->right > src->width || in->bottom > src->height ||
        in->left >= in->right || in->top >= in->bottom)
        return PLAT_ERR_INVALID_RECT;
    *out = *in;
    return PLAT_OK;
}

// The first failing test decides the code: null, then lost, then locked, then format. Formats must
// match because pixels are moved as raw values without conversion.
int checkPair(const PlatSurface* dst, const PlatSurface* src)
{
    if (dst == nullptr || src == nullptr)
        return PLAT_ERR_INVALID_PARAMS;
    if (dst->lost || src->lost)
        return PLAT_ERR_SURFACE_LOST;
    if (dst->locked || src->locked)
        return PLAT_ERR_BUSY;
    if (!platPixelFormatEqual(&dst->format, &src->format))
        return PLAT_ERR_FORMAT;
    return PLAT_OK;
}

// Leaves the destination alone wherever the source has the key. It also finishes the few pixels
// left over by the SSE2 rows.
template <typename T>
void copyRowKeyed(T* d, const T* s, int n, T key)
{
    for (int i = 0; i < n; ++i)
        if (s[i] != key)
            d[i] = s[i];
}

} // namespace

#if defined(__SSE2__)
// Keyed rows of 16 and 32 bits, 16 bytes at a time: a block without a
// keyed pixel is stored whole, a block of keyed pixels only is skipped, a
// mixed one keeps the destination's pixels where the source has the key.
// The leftover pixels of the row go one by one.
// 16 bytes of source v over the destination at d, keyed pixels marked in
// keyed (all bits set).
static inline void storeKeyed(uint8_t* d, __m128i v, __m128i keyed)
{
    // One bit per byte, so a keyed 16-bit pixel sets two: only the first pixel keyed gives 0x0003
    // and takes the mixed path, while 0xFFFF means all are keyed and nothing is stored.
    int mask = _mm_movemask_epi8(keyed);
    if (mask == 0) {
        _mm_storeu_si128((__m128i*)d, v);
    } else if (mask != 0xFFFF) {
        __m128i old = _mm_loadu_si128((const __m128i*)d);
        _mm_storeu_si128((__m128i*)d, _mm_or_si128(_mm_and_si128(keyed, old), _mm_andnot_si128(keyed, v)));
    }
}

void videoCopyRowKeyed16(uint16_t* d, const uint16_t* s, int n, uint16_t key)
{
    const __m128i keys = _mm_set1_epi16((short)key);
    int i = 0;
    // Two registers a turn. A row of 45 pixels takes 32 here, 8 in the single step below and the
    // last 5 one by one.
    for (; i + 16 <= n; i += 16) {
        // Unaligned loads, since a clipped row can begin at any pixel.
        __m128i a = _mm_loadu_si128((const __m128i*)(s + i));
        __m128i b = _mm_loadu_si128((const __m128i*)(s + i + 8));
        __m128i keyedA = _mm_cmpeq_epi16(a, keys), keyedB = _mm_cmpeq_epi16(b, keys);
        storeKeyed((uint8_t*)(d + i), a, keyedA);
        storeKeyed((uint8_t*)(d + i + 8), b, keyedB);
    }
    if (i + 8 <= n) {
        __m128i a = _mm_loadu_si128((const __m128i*)(s + i));
        storeKeyed((uint8_t*)(d + i), a, _mm_cmpeq_epi16(a, keys));
        i += 8;
    }
    copyRowKeyed(d + i, s + i, n - i, key);
}

void videoCopyRowKeyed32(uint32_t* d, const uint32_t* s, int n, uint32_t key)
{
    const __m128i keys = _mm_set1_epi32((int)key);
    int i = 0;
    // Four pixels to a register here: a row of 15 takes 8 in this loop, 4 in the next step and 3
    // one by one.
    for (; i + 8 <= n; i += 8) {
        __m128i a = _mm_loadu_si128((const __m128i*)(s + i));
        __m128i b = _mm_loadu_si128((const __m128i*)(s + i + 4));
        __m128i keyedA = _mm_cmpeq_epi32(a, keys), keyedB = _mm_cmpeq_epi32(b, keys);
        storeKeyed((uint8_t*)(d + i), a, keyedA);
        storeKeyed((uint8_t*)(d + i + 4), b, keyedB);
    }
    if (i + 4 <= n) {
        __m128i a = _mm_loadu_si128((const __m128i*)(s + i));
        storeKeyed((uint8_t*)(d + i), a, _mm_cmpeq_epi32(a, keys));
        i += 4;
    }
    copyRowKeyed(d + i, s + i, n - i, key);
}
#else
// Machines without SSE2: the plain loop.
void videoCopyRowKeyed16(uint16_t* d, const uint16_t* s, int n, uint16_t key)
{
    copyRowKeyed(d, s, n, key);
}

void videoCopyRowKeyed32(uint32_t* d, const uint32_t* s, int n, uint32_t key)
{
    copyRowKeyed(d, s, n, key);
}
#endif

namespace {

// Copies a w x h block between row pointers, keyed or not.
void copyBlock(uint8_t* d, int dPitch, const uint8_t* s, int sPitch, int w, int h, int bpp, int keyed,
               uint32_t key)
{
    // Bytes of pixels only; the pitch may be larger, and the padding between rows is not touched.
    size_t rowBytes = (size_t)w * (size_t)bpp;
    for (int y = 0; y < h; ++y, d += dPitch, s += sPitch) {
        if (!keyed) {
            memmove(d, s, rowBytes);
            continue;
        }
        switch (bpp) {
        // The key is cut to the pixel's width so that it compares with the stored value.
        case 1: copyRowKeyed(d, s, w, (uint8_t)key); break;
        case 2: videoCopyRowKeyed16((uint16_t*)d, (const uint16_t*)s, w, (uint16_t)key); break;
        case 4: videoCopyRowKeyed32((uint32_t*)d, (const uint32_t*)s, w, key); break;
        // Three-byte pixels have no matching integer type, so each is read and copied bytewise.
        default:
            for (int x = 0; x < w; ++x)
                if (videoGetPixel(s + 3 * x, 3) != key)
                    memcpy(d + 3 * x, s + 3 * x, 3);
            break;
        }
    }
}

// A private copy of a rectangle, for copies within one surface.
struct Snapshot {
    // Rows packed without padding; the rectangle's top left pixel is at byte 0.
    std::vector<uint8_t> bytes;
    int pitch = 0;
};

// Copies the rectangle row by row into tight storage: 10 pixels of 2 bytes give a pitch of 20
// whatever the surface's own pitch. Callers must switch to this pitch along with the pointer. The
// rectangle must already lie inside the surface.
void takeSnapshot(const PlatSurface* s, const PlatRect& r, Snapshot* out)
{
    out->pitch = (r.right - r.left) * s->bytesPerPixel;
    out->bytes.resize((size_t)out->pitch * (size_t)(r.bottom - r.top));
    for (int y = r.top; y < r.bottom; ++y)
        memcpy(out->bytes.data() + (size_t)(y - r.top) * out->pitch,
               videoRow(s, y) + (size_t)r.left * s->bytesPerPixel, (size_t)out->pitch);
}

} // namespace

// A null rectangle fills the whole surface. Unlike a source rectangle, this one is clipped, and if
// nothing is left the call succeeds without touching the surface.
int platFillRect(PlatSurface* s, const PlatRect* rect, uint32_t pixel)
{
    if (s == nullptr)
        return PLAT_ERR_INVALID_PARAMS;
    if (s->lost)
        return PLAT_ERR_SURFACE_LOST;
    if (s->locked)
        return PLAT_ERR_BUSY;
    PlatRect r = rect ? *rect : PlatRect{0, 0, s->width, s->height};
    if (r.left < 0) r.left = 0;
    if (r.top < 0) r.top = 0;
    if (r.right > s->width) r.right = s->width;
    if (r.bottom > s->height) r.bottom = s->height;
    if (r.left >= r.right || r.top >= r.bottom)
        return PLAT_OK;
    videoSurfaceWritten(s);
    int bpp = s->bytesPerPixel;
    int w = r.right - r.left;
    pixel &= videoPixelMask(bpp);
    // The first row pixel by pixel, the others copies of it.
    const uint8_t* first = videoRow(s, r.top) + (size_t)r.left * bpp;
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* row = videoRow(s, y) + (size_t)r.left * bpp;
        // Rows of one surface do not overlap, so memcpy from the finished first row will do.
        if (y > r.top) {
            memcpy(row, first, (size_t)w * (size_t)bpp);
            continue;
        }
        switch (bpp) {
        // memset writes single bytes, so it suits only this depth.
        case 1: memset(row, (int)pixel, (size_t)w); break;
        case 2: {
            uint16_t* p = (uint16_t*)row;
            for (int x = 0; x < w; ++x) p[x] = (uint16_t)pixel;
            break;
        }
        case 4: {
            uint32_t* p = (uint32_t*)row;
            for (int x = 0; x < w; ++x) p[x] = pixel;
            break;
        }
        default:
            for (int x = 0; x < w; ++x) videoPutPixel(row + 3 * x, 3, pixel);
            break;
        }
    }
    return PLAT_OK;
}

// Copies without scaling, with the source's top left going to x, y. Parts outside the destination
// are cut off, and a copy wholly outside counts as a success.
int platBltFast(PlatSurface* dst, int x, int y, PlatSurface* src, const PlatRect* srcRect, int flags)
{
    int rc = checkPair(dst, src);
    if (rc != PLAT_OK)
        return rc;
    PlatRect r;
    rc = checkSourceRect(src, srcRect, &r);
    if (rc != PLAT_OK)
        return rc;
    // Clip against the destination, moving the source edges with it. The
    // arithmetic is done in 64 bits so far-off positions cannot overflow.
    long long dx = x, dy = y;
    long long sl = r.left, st = r.top, sr = r.right, sb = r.bottom;
    // With x = -5 and a source from 0 to 20, the source now starts at 5 and 15 columns land at 0.
    // Left and top are cut first because the right and bottom tests use the moved edges.
    if (dx < 0) { sl -= dx; dx = 0; }
    if (dy < 0) { st -= dy; dy = 0; }
    // On a 100 wide destination with dx 90 and 20 columns, sr becomes sl + 10. A position past the
    // edge makes sr no greater than sl, which the test below catches.
    if (dx + (sr - sl) > dst->width) sr = sl + (dst->width - dx);
    if (dy + (sb - st) > dst->height) sb = st + (dst->height - dy);
    if (sl >= sr || st >= sb)
        return PLAT_OK;
    int w = (int)(sr - sl), h = (int)(sb - st);
    int bpp = dst->bytesPerPixel;
    // The key needs both the caller's flag and a key enabled on the source; otherwise the copy is
    // plain.
    int keyed = (flags & PLAT_BLT_SRCKEY) && src->keyEnabled;
    videoSurfaceWritten(dst);
    uint8_t* d = videoRow(dst, (int)dy) + (size_t)dx * bpp;
    if (keyed && src != dst) {
        // A source blitted keyed again and again goes by its opaque spans.
        const VideoKeySpans* spans = videoKeySpansFor(src);
        // No spans for this source: go on to the row copy, which gives keyed pixels the same
        // treatment.
        if (spans != nullptr) {
            videoBlitKeySpans(d, dst->pitch, src, spans, (int)sl, (int)st, w, h);
            return PLAT_OK;
        }
    }
    const uint8_t* s = videoRow(src, (int)st) + (size_t)sl * bpp;
    int sPitch = src->pitch;
    Snapshot snap;
    // Source and destination may overlap, and copying downwards would then read rows already
    // written. The snapshot holds the clipped part only, so s starts at its first byte.
    if (src == dst) {
        takeSnapshot(src, PlatRect{(int)sl, (int)st, (int)sr, (int)sb}, &snap);
        s = snap.bytes.data();
        sPitch = snap.pitch;
    }
    copyBlock(d, dst->pitch, s, sPitch, w, h, bpp, keyed, src->key);
    return PLAT_OK;
}

// Stretches the source rectangle over the destination rectangle, mirrored if asked, taking the
// nearest source pixel without blending. A null rectangle means the whole surface.
int platBlt(PlatSurface* dst, const PlatRect* dstRect, PlatSurface* src, const PlatRect* srcRect, int flags)
{
    int rc = checkPair(dst, src);
    if (rc != PLAT_OK)
        return rc;
    PlatRect sr;
    rc = checkSourceRect(src, srcRect, &sr);
    if (rc != PLAT_OK)
        return rc;
    PlatRect dr = dstRect ? *dstRect : PlatRect{0, 0, dst->width, dst->height};
    // An empty destination is an error here, unlike one that merely lies outside the surface.
    if (dr.left >= dr.right || dr.top >= dr.bottom)
        return PLAT_ERR_INVALID_RECT;
    int mirrorX = flags & PLAT_BLT_MIRROR_LR, mirrorY = flags & PLAT_BLT_MIRROR_UD;
    // Widened before subtracting, as the caller's edges may lie further apart than an int can
    // hold.
    long long dw = (long long)dr.right - dr.left, dh = (long long)dr.bottom - dr.top;
    long long sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    // Neither scaled nor mirrored: the faster copy does its own clipping and keying.
    if (!mirrorX && !mirrorY && dw == sw && dh == sh)
        return platBltFast(dst, dr.left, dr.top, src, &sr, flags);

    // The visible part of the destination rectangle.
    int x0 = dr.left < 0 ? 0 : dr.left, y0 = dr.top < 0 ? 0 : dr.top;
    int x1 = dr.right > dst->width ? dst->width : dr.right;
    int y1 = dr.bottom > dst->height ? dst->height : dr.bottom;
    if (x0 >= x1 || y0 >= y1)
        return PLAT_OK;
    videoSurfaceWritten(dst);

    const PlatSurface* from = src;
    Snapshot snap;
    int bpp = dst->bytesPerPixel;
    const uint8_t* base;
    int sPitch;
    if (src == dst) {
        // The whole source rectangle is saved, because the column and row lookups count from its
        // top left corner.
        takeSnapshot(src, sr, &snap);
        base = snap.bytes.data();
        sPitch = snap.pitch;
    } else {
        base = videoRow(from, sr.top) + (size_t)sr.left * bpp;
        sPitch = from->pitch;
    }
    // Source column of every visible destination column, relative to sr.left.
    std::vector<int> columns((size_t)(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        // Counted from the unclipped left edge, so clipping does not shift or rescale the picture:
        // with dr.left at -10, the first visible column is number 10.
        long long i = x - (long long)dr.left;
        // Takes the source pixel under the middle of the destination pixel. Stretching 2 columns
        // to 4 gives 0, 0, 1, 1; shrinking 4 to 2 picks 1 and 3. The result stays below sw, since
        // 2 * i + 1 is less than 2 * dw.
        long long c = (2 * i + 1) * sw / (2 * dw);
        // Mirroring counts from the other end: of 8 columns, 0 becomes 7.
        columns[(size_t)(x - x0)] = (int)(mirrorX ? sw - 1 - c : c);
    }
    int keyed = (flags & PLAT_BLT_SRCKEY) && src->keyEnabled;
    uint32_t key = src->key;
    for (int y = y0; y < y1; ++y) {
        long long j = y - (long long)dr.top;
        // The same middle-of-pixel rule for rows, worked out once per row, while the columns come
        // from the table built above.
        long long r = (2 * j + 1) * sh / (2 * dh);
        if (mirrorY)
            r = sh - 1 - r;
        const uint8_t* srow = base + (size_t)r * sPitch;
        uint8_t* drow = videoRow(dst, y) + (size_t)x0 * bpp;
        int n = x1 - x0;
        switch (bpp) {
        case 2: {
            const uint16_t* s16 = (const uint16_t*)srow;
            uint16_t* d16 = (uint16_t*)drow;
            for (int i = 0; i < n; ++i) {
                uint16_t v = s16[columns[(size_t)i]];
                if (!keyed || v != key) d16[i] = v;
            }
            break;
        }
        case 4: {
            const uint32_t* s32 = (const uint32_t*)srow;
            uint32_t* d32 = (uint32_t*)drow;
            for (int i = 0; i < n; ++i) {
                uint32_t v = s32[columns[(size_t)i]];
                if (!keyed || v != key) d32[i] = v;
            }
            break;
        }
        // One-byte and three-byte pixels share this slower path, which reads and writes each pixel
        // by its size.
        default:
            for (int i = 0; i < n; ++i) {
                uint32_t v = videoGetPixel(srow + (size_t)columns[(size_t)i] * bpp, bpp);
                if (!keyed || v != key) videoPutPixel(drow + (size_t)i * bpp, bpp, v);
            }
            break;
        }
    }
    return PLAT_OK;
}
