// Shared inside the platform layer's picture code: the surface record and
// pixel helpers. Nothing outside platform/ includes this.
#pragma once

#include "plat_video.h"

#include <cstdint>
#include <cstring>

struct PlatSurface {
    int width, height;
    int pitch;            // bytes per row
    int bytesPerPixel;
    PlatPixelFormat format;
    uint8_t* pixels;
    int memory;           // PLAT_MEM_*
    int flags;            // PLAT_SURF_*
    int keyEnabled;
    uint32_t key;
    int locked;
    int ownedByDisplay;   // the display releases it, platReleaseSurface ignores it
    int lost;             // marked lost by a test
    // Made by platCreateSurfaces: the surface, its pixels and those of the
    // others of its set share one allocation, freed with the last of them.
    struct PlatSurfaceSet* set;
    // Counts every change of the pixels or the colour key: everything that
    // writes into the surface calls videoSurfaceWritten. What was found out
    // about the pixels at another generation (the keyed-blit spans) is stale.
    uint64_t generation;
    struct VideoKeySpans* keySpans;   // null until found (key_spans.cpp)
    uint64_t keyedBlitSeen;           // generation + 1 of the last keyed blit from it, 0: none
};

// Every writer of a surface's pixels or key calls this before or while it
// writes (locks, fills, blits and draws into it, key changes, restores).
inline void videoSurfaceWritten(PlatSurface* s)
{
    ++s->generation;
}

struct PlatSurfaceSet {
    int live;   // surfaces of the set not yet released
};

// Creates a surface the way platCreateSurface does, without the texture rules.
PlatSurface* videoCreateSurface(int width, int height, const PlatPixelFormat* format, int memory,
                                int flags);
void videoDestroySurface(PlatSurface* surface);

inline uint8_t* videoRow(const PlatSurface* s, int y)
{
    return s->pixels + (size_t)y * (size_t)s->pitch;
}

inline uint32_t videoGetPixel(const uint8_t* p, int bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1: return p[0];
    case 2: { uint16_t v; memcpy(&v, p, 2); return v; }
    case 3: return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16);
    default: { uint32_t v; memcpy(&v, p, 4); return v; }
    }
}

inline void videoPutPixel(uint8_t* p, int bytesPerPixel, uint32_t v)
{
    switch (bytesPerPixel) {
    case 1: p[0] = (uint8_t)v; break;
    case 2: { uint16_t w = (uint16_t)v; memcpy(p, &w, 2); break; }
    case 3: p[0] = (uint8_t)v; p[1] = (uint8_t)(v >> 8); p[2] = (uint8_t)(v >> 16); break;
    default: memcpy(p, &v, 4); break;
    }
}

// The value range of a pixel of the given size (24 bits: 0xFFFFFF).
inline uint32_t videoPixelMask(int bytesPerPixel)
{
    return bytesPerPixel >= 4 ? 0xFFFFFFFFu : ((1u << (8 * bytesPerPixel)) - 1u);
}

// Channel packing of one format, precomputed for fast conversion.
struct VideoChannels {
    int shift[3];   // red, green, blue: position of the mask's lowest bit
    int bits[3];    // set bits in the mask (at most 8 are used)
};
void videoChannelsOf(const PlatPixelFormat* format, VideoChannels* out);

// n pixels from s over d, leaving d where s has the key (16 bytes at a time
// where the machine can).
void videoCopyRowKeyed16(uint16_t* d, const uint16_t* s, int n, uint16_t key);
void videoCopyRowKeyed32(uint32_t* d, const uint32_t* s, int n, uint32_t key);

// Keyed blits from spans of opaque pixels found once per generation of
// the source (key_spans.cpp). videoKeySpansFor returns the source's spans
// when they are current, finds them on the second keyed blit from the same
// generation, and returns null before that (or for depths other than 16
// and 32 bits): the caller then blits comparing pixels as it goes.
const struct VideoKeySpans* videoKeySpansFor(PlatSurface* src);
// Copies the source's w x h block at (sl, st) to d through the spans.
void videoBlitKeySpans(uint8_t* d, int dPitch, const PlatSurface* src, const struct VideoKeySpans* spans, int sl,
                       int st, int w, int h);
// Frees the spans (a surface being released).
void videoForgetKeySpans(PlatSurface* surface);

// The display palette (red, green, blue) for 8-bit pictures.
const uint8_t* videoDisplayPalette(void);

// The 3D device forgets a surface that is being released.
void soft3dForgetSurface(PlatSurface* surface);
