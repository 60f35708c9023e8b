// Software surfaces: creation in the client's pixel formats, colour keys,
// locking and the placement limits the tests use.
#include "plat_device3d.h"
#include "plat_video.h"
#include "present_window.h"
#include "video_internal.h"

#include <cstdlib>

namespace {

// Limits on live surfaces, checked when surfaces are created; -1 means no limit, while 0 refuses
// every new surface the limit covers.
int gVideoLimit = -1;
int gAllLimit = -1;
// Indexed by the PLAT_MEM_* value itself, so creation turns any other value into PLAT_MEM_SYSTEM
// before using it as an index.
int gLive[2];           // by placement
// Starts as all zeros, so until platSetDisplayPalette is called every entry is black and
// platMapRGB gives index 0 for any colour in an 8-bit format.
uint8_t gDisplayPalette[256 * 3];

int lowestBit(uint32_t mask)
{
    // A zero mask has no set bit to find, so the loop below would never end. Palette formats reach
    // this with their masks at zero.
    if (mask == 0)
        return 0;
    int n = 0;
    while ((mask & 1u) == 0) {
        mask >>= 1;
        ++n;
    }
    return n;
}

int isPowerOfTwo(int v)
{
    // Taking 1 away flips the lowest set bit and those below it: 64 & 63 is 0, but 96 & 95 is 64.
    // Zero would pass that test, hence v > 0.
    return v > 0 && (v & (v - 1)) == 0;
}

} // namespace

int platCountBits(uint32_t value)
{
    int n = 0;
    while (value) {
        // Clears the lowest set bit, so the loop runs once per set bit: 0xF800 takes five rounds.
        value &= value - 1;
        ++n;
    }
    return n;
}

int platDefaultPixelFormat(int bitsPerPixel, PlatPixelFormat* out)
{
    *out = PlatPixelFormat{};
    switch (bitsPerPixel) {
    case 8:
        out->bitsPerPixel = 8;
        out->flags = PLAT_PF_PALETTE_INDEXED;
        return 1;
    case 16:
        *out = PlatPixelFormat{16, 0xF800, 0x07E0, 0x001F, 0, 0};
        return 1;
    case 24:
        *out = PlatPixelFormat{24, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0};
        return 1;
    case 32:
        *out = PlatPixelFormat{32, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0};
        return 1;
    default:
        // The format was cleared on entry, so an unsupported depth leaves 0 bits per pixel, which
        // platPixelFormatValid rejects.
        return 0;
    }
}

void platPixelFormat555(PlatPixelFormat* out)
{
    *out = PlatPixelFormat{16, 0x7C00, 0x03E0, 0x001F, 0, 0};
}

int platPixelFormatValid(const PlatPixelFormat* f)
{
    if (f == nullptr)
        return 0;
    // Pixels of 8 bits are palette indices, so their masks are not looked at.
    if (f->bitsPerPixel == 8)
        return 1;
    if (f->bitsPerPixel != 16 && f->bitsPerPixel != 24 && f->bitsPerPixel != 32)
        return 0;
    uint32_t range = videoPixelMask(f->bitsPerPixel / 8);
    uint32_t masks[4] = {f->redMask, f->greenMask, f->blueMask, f->alphaMask};
    uint32_t seen = 0;
    for (int i = 0; i < 4; ++i) {
        // Red, green and blue must each have bits; only alpha, the fourth mask, may be empty.
        if (i < 3 && masks[i] == 0)
            return 0;
        // A mask may not reach beyond the pixel's size nor share a bit with a channel already
        // seen.
        if ((masks[i] & ~range) != 0 || (masks[i] & seen) != 0)
            return 0;
        // A channel's bits must be contiguous.
        if (masks[i] != 0) {
            uint32_t m = masks[i] >> lowestBit(masks[i]);
            // Shifted down, an unbroken run of ones has no bit in common with itself plus one:
            // 0x1F & 0x20 is 0, while a mask with a gap such as 5 gives 5 & 6 = 4.
            if ((m & (m + 1)) != 0)
                return 0;
        }
        seen |= masks[i];
    }
    return 1;
}

// Flags count too, so two 8-bit formats differ if only one has PLAT_PF_PALETTE_INDEXED. Neither
// pointer may be null.
int platPixelFormatEqual(const PlatPixelFormat* a, const PlatPixelFormat* b)
{
    return a->bitsPerPixel == b->bitsPerPixel && a->redMask == b->redMask &&
           a->greenMask == b->greenMask && a->blueMask == b->blueMask &&
           a->alphaMask == b->alphaMask && a->flags == b->flags;
}

void videoChannelsOf(const PlatPixelFormat* f, VideoChannels* out)
{
    uint32_t masks[3] = {f->redMask, f->greenMask, f->blueMask};
    for (int i = 0; i < 3; ++i) {
        out->shift[i] = lowestBit(masks[i]);
        out->bits[i] = platCountBits(masks[i]);
    }
}

uint32_t platMapRGB(const PlatPixelFormat* f, int r, int g, int b)
{
    // Values wrap rather than clamp: 256 becomes 0, not 255.
    r &= 0xFF;
    g &= 0xFF;
    b &= 0xFF;
    if (f->bitsPerPixel == 8) {
        // Nearest colour of the display palette.
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < 256; ++i) {
            const uint8_t* c = gDisplayPalette + 3 * i;
            long dr = c[0] - r, dg = c[1] - g, db = c[2] - b;
            long d = dr * dr + dg * dg + db * db;
            // Strictly less, so among equally near entries the lowest index wins; the negative
            // start value lets the first entry in.
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return (uint32_t)best;
    }
    VideoChannels ch;
    videoChannelsOf(f, &ch);
    int values[3] = {r, g, b};
    uint32_t pixel = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t v = (uint32_t)values[i];
        int bits = ch.bits[i];
        // Narrow channels keep the top bits: red 200 in a 5-bit channel is 200 >> 3 = 25, which at
        // shift 11 gives 0xC800. Alpha bits stay zero.
        v = bits >= 8 ? v << (bits - 8) : v >> (8 - bits);
        pixel |= v << ch.shift[i];
    }
    return pixel;
}

// Reverses platMapRGB apart from the low bits lost there. They come back as zeros, so full red in
// a 5-bit channel, 31, returns as 248 and not 255.
void platUnmapPixel(const PlatPixelFormat* f, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b)
{
    if (f->bitsPerPixel == 8) {
        const uint8_t* c = gDisplayPalette + 3 * (pixel & 0xFF);
        *r = c[0];
        *g = c[1];
        *b = c[2];
        return;
    }
    VideoChannels ch;
    videoChannelsOf(f, &ch);
    uint32_t masks[3] = {f->redMask, f->greenMask, f->blueMask};
    uint8_t* outs[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        uint32_t v = (pixel & masks[i]) >> ch.shift[i];
        int bits = ch.bits[i];
        *outs[i] = (uint8_t)(bits >= 8 ? v >> (bits - 8) : v << (8 - bits));
    }
}

const uint8_t* videoDisplayPalette(void)
{
    return gDisplayPalette;
}

void platSetDisplayPalette(const uint8_t rgb[256 * 3])
{
    // 8-bit pictures look different with new colours: the window shows the
    // next present again even when its pixels are the same.
    if (memcmp(gDisplayPalette, rgb, sizeof gDisplayPalette) != 0)
        presentWindowInvalidate();
    // Copied only after the comparison, which needs the old colours to tell whether anything
    // changed.
    memcpy(gDisplayPalette, rgb, sizeof gDisplayPalette);
}

void platGetDisplayPalette(uint8_t rgb[256 * 3])
{
    memcpy(rgb, gDisplayPalette, sizeof gDisplayPalette);
}

// ---------------------------------------------------------------- surfaces

PlatSurface* videoCreateSurface(int width, int height, const PlatPixelFormat* format, int memory,
                                int flags)
{
    if (width < 1 || height < 1 || width > 8192 || height > 8192 || !platPixelFormatValid(format))
        return nullptr;
    if (memory != PLAT_MEM_VIDEO)
        memory = PLAT_MEM_SYSTEM;
    // The overall limit counts both placements together; the video limit below applies only to
    // video surfaces.
    if (gAllLimit >= 0 && gLive[0] + gLive[1] >= gAllLimit)
        return nullptr;
    if (memory == PLAT_MEM_VIDEO && gVideoLimit >= 0 && gLive[PLAT_MEM_VIDEO] >= gVideoLimit)
        return nullptr;
    // Zeroed memory matters here: the null set tells videoDestroySurface that this surface has its
    // own allocations, and the key, lock and lost flags start off.
    PlatSurface* s = (PlatSurface*)calloc(1, sizeof(PlatSurface));
    if (s == nullptr)
        return nullptr;
    s->width = width;
    s->height = height;
    s->bytesPerPixel = format->bitsPerPixel / 8;
    // Rows are padded beyond the picture, so code that ignores the pitch
    // shows up at once.
    s->pitch = ((width * s->bytesPerPixel + 15) & ~15) + 16;
    s->format = *format;
    s->memory = memory;
    s->flags = flags;
    s->pixels = (uint8_t*)calloc((size_t)s->pitch, (size_t)height);
    if (s->pixels == nullptr) {
        free(s);
        return nullptr;
    }
    // Counted only once both allocations have succeeded, so a failure leaves the limits' room
    // unchanged.
    ++gLive[memory];
    return s;
}

void videoDestroySurface(PlatSurface* s)
{
    if (s == nullptr)
        return;
    // The 3D device and the key spans let go first, while the record still exists.
    soft3dForgetSurface(s);
    videoForgetKeySpans(s);
    --gLive[s->memory];
    // A set's header is the start of its one block, so freeing it frees every record and picture
    // in the set. Until the last surface goes, the memory of those already released stays
    // allocated.
    if (s->set != nullptr) {
        if (--s->set->live == 0)
            free(s->set);
        return;
    }
    free(s->pixels);
    free(s);
}

// Whether the device can make a surface of this size with these flags: a
// texture needs texture support, and a size its texture rules allow.
static bool textureRulesAllow(int width, int height, int flags)
{
    if (!(flags & PLAT_SURF_TEXTURE))
        return true;
    PlatDeviceRecord record;
    platGetDeviceRecord(&record);
    if (!record.textures)
        return false;
    if ((record.textureCaps & PLAT_TEXCAPS_POW2) && (!isPowerOfTwo(width) || !isPowerOfTwo(height)))
        return false;
    if ((record.textureCaps & PLAT_TEXCAPS_SQUAREONLY) && width != height)
        return false;
    return true;
}

PlatSurface* platCreateSurface(int width, int height, const PlatPixelFormat* format, int memory,
                               int flags)
{
    if (!textureRulesAllow(width, height, flags))
        return nullptr;
    return videoCreateSurface(width, height, format, memory, flags);
}

// Returns how many surfaces were made, which may be fewer than count; only that many entries of
// out are written. If the allocation fails, none are made.
int platCreateSurfaces(int count, int width, int height, const PlatPixelFormat* format, int memory, int flags,
                       PlatSurface** out)
{
    if (count <= 0 || out == nullptr)
        return 0;
    if (!textureRulesAllow(width, height, flags))
        return 0;
    if (width < 1 || height < 1 || width > 8192 || height > 8192 || !platPixelFormatValid(format))
        return 0;
    if (memory != PLAT_MEM_VIDEO)
        memory = PLAT_MEM_SYSTEM;
    // As many as the placement limits leave room for.
    int n = count;
    // With a limit of 10, 7 live and 5 asked for, n becomes 3. Room is negative when the limit was
    // lowered below the live count, which the n <= 0 test catches.
    if (gAllLimit >= 0 && gAllLimit - (gLive[0] + gLive[1]) < n)
        n = gAllLimit - (gLive[0] + gLive[1]);
    if (memory == PLAT_MEM_VIDEO && gVideoLimit >= 0 && gVideoLimit - gLive[PLAT_MEM_VIDEO] < n)
        n = gVideoLimit - gLive[PLAT_MEM_VIDEO];
    if (n <= 0)
        return 0;
    int bytesPerPixel = format->bitsPerPixel / 8;
    // At 100 pixels of 2 bytes, 200 rounds up to 208 and the padding makes 224.
    int pitch = ((width * bytesPerPixel + 15) & ~15) + 16;   // as videoCreateSurface pads
    // The block holds the header, then the records, then the pictures. Each part is rounded up to
    // 16 bytes, and the pitch is a multiple of 16, so every picture starts at a multiple of 16
    // from the block's start.
    size_t head = (sizeof(PlatSurfaceSet) + 15) & ~(size_t)15;
    size_t records = ((size_t)n * sizeof(PlatSurface) + 15) & ~(size_t)15;
    size_t picture = (size_t)pitch * (size_t)height;
    // One calloc: a large one comes as fresh zero pages from the system.
    uint8_t* block = (uint8_t*)calloc(1, head + records + picture * (size_t)n);
    if (block == nullptr)
        return 0;
    PlatSurfaceSet* set = (PlatSurfaceSet*)block;
    set->live = n;
    PlatSurface* surfaces = (PlatSurface*)(block + head);
    uint8_t* pixels = block + head + records;
    for (int i = 0; i < n; ++i) {
        PlatSurface* s = &surfaces[i];
        s->width = width;
        s->height = height;
        s->bytesPerPixel = bytesPerPixel;
        s->pitch = pitch;
        s->format = *format;
        s->memory = memory;
        s->flags = flags;
        s->pixels = pixels + picture * (size_t)i;
        s->set = set;
        out[i] = s;
    }
    gLive[memory] += n;
    return n;
}

void platReleaseSurface(PlatSurface* surface)
{
    if (surface == nullptr || surface->ownedByDisplay)
        return;
    videoDestroySurface(surface);
}

int platSurfaceWidth(const PlatSurface* s)
{
    return s ? s->width : 0;
}

int platSurfaceHeight(const PlatSurface* s)
{
    return s ? s->height : 0;
}

void platSurfaceFormat(const PlatSurface* s, PlatPixelFormat* out)
{
    *out = s ? s->format : PlatPixelFormat{};
}

int platSurfaceMemory(const PlatSurface* s)
{
    return s ? s->memory : PLAT_MEM_SYSTEM;
}

int platSurfaceIsTexture(const PlatSurface* s)
{
    return s && (s->flags & PLAT_SURF_TEXTURE) ? 1 : 0;
}

// Affects later creations only; surfaces already live stay, even above a new limit.
void platSetSurfaceLimits(int videoSurfaces, int allSurfaces)
{
    gVideoLimit = videoSurfaces < 0 ? -1 : videoSurfaces;
    gAllLimit = allSurfaces < 0 ? -1 : allSurfaces;
}

int platLiveSurfaceCount(int memory)
{
    return gLive[memory == PLAT_MEM_VIDEO ? PLAT_MEM_VIDEO : PLAT_MEM_SYSTEM];
}

void platSetColorKey(PlatSurface* s, int enabled, uint32_t key)
{
    if (s == nullptr)
        return;
    // Cut to the pixel's size so that it can equal a value read from the surface: 0x12345678 on a
    // 16-bit surface is kept as 0x5678.
    uint32_t masked = key & videoPixelMask(s->bytesPerPixel);
    // Another key leaves out other pixels: what was found for the old one is stale.
    if (s->keyEnabled != (enabled ? 1 : 0) || s->key != masked)
        videoSurfaceWritten(s);
    s->keyEnabled = enabled ? 1 : 0;
    s->key = masked;
}

int platGetColorKey(const PlatSurface* s, uint32_t* key)
{
    if (s == nullptr || !s->keyEnabled)
        return 0;
    if (key)
        *key = s->key;
    return 1;
}

int platLockSurface(PlatSurface* s, PlatSurfaceLock* out)
{
    if (s == nullptr || out == nullptr)
        return PLAT_ERR_INVALID_PARAMS;
    // Locks do not nest: a second one fails and leaves out untouched until platUnlockSurface is
    // called.
    if (s->locked)
        return PLAT_ERR_BUSY;
    // The holder of the lock may write anywhere in the surface.
    videoSurfaceWritten(s);
    s->locked = 1;
    out->pixels = s->pixels;
    out->pitch = s->pitch;
    out->width = s->width;
    out->height = s->height;
    out->format = s->format;
    return PLAT_OK;
}

int platUnlockSurface(PlatSurface* s)
{
    if (s == nullptr || !s->locked)
        return PLAT_ERR_INVALID_PARAMS;
    // Counted again at unlock, because anything found out about the pixels while the lock was held
    // may predate the holder's last writes.
    videoSurfaceWritten(s);
    s->locked = 0;
    return PLAT_OK;
}

int platIsSurfaceLost(const PlatSurface* s)
{
    return s != nullptr && s->lost ? 1 : 0;
}

// Clears the mark without touching the pixels or their memory, and succeeds on a surface that was
// not lost.
int platRestoreSurface(PlatSurface* s)
{
    if (s == nullptr)
        return PLAT_ERR_INVALID_PARAMS;
    // A restored surface's pixels count as new ones.
    videoSurfaceWritten(s);
    s->lost = 0;
    return PLAT_OK;
}

// Sets only the mark that platIsSurfaceLost reports; platLockSurface does not look at it.
void platTestSetSurfaceLost(PlatSurface* s, int lost)
{
    if (s != nullptr)
        s->lost = lost ? 1 : 0;
}
