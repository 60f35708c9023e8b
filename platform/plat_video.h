// The platform layer's pictures: pixel formats, software surfaces, fills and
// blits, the display (primary picture and back buffer) and presentation.
//
// Every surface lives in ordinary memory in one of the pixel formats the
// client draws in: 8 bits (palette indexes), 16 bits (565 or 555), 24 bits
// (blue, green, red bytes) or 32 bits (0x00RRGGBB). Blits copy between
// surfaces of the same format only; nothing here converts between formats
// except presentation and the frame read-back.
//
// Results: PLAT_OK (0) or a negative PLAT_ERR_ code. Surfaces are never
// "lost" here on their own; only a test can mark one lost
// (platTestSetSurfaceLost), so that the client's rebuild path can be run.
//
// Every blit and fill clips to the destination surface, so no call writes
// outside a surface whatever its coordinates; a source rectangle must lie
// inside its surface (PLAT_ERR_INVALID_RECT otherwise).
//
// The display is one 640 by 480 back buffer, which the client draws into and
// which keeps its picture from frame to frame, and the primary picture, which
// holds what the last present showed. platPresent copies the back buffer to
// the primary picture and, on the SDL backend, converts it into the window's
// streaming texture, scaled to the window with black bars (nearest
// neighbour). A picture equal to the one shown last is not converted or
// shown again unless the window needs it (exposed, resized, a new palette
// for 8 bits); the present still counts. The headless backend only keeps the presented picture, which
// tests read with platReadPresentedFrame16/RGB.
#pragma once

#include <cstdint>

enum {
    PLAT_OK = 0,
    PLAT_ERR_GENERIC = -1,
    PLAT_ERR_INVALID_PARAMS = -2,
    PLAT_ERR_INVALID_RECT = -3,   // an empty rectangle, or a source rectangle outside its surface
    PLAT_ERR_FORMAT = -4,         // source and destination formats differ, or a format is not supported
    PLAT_ERR_BUSY = -5,           // the surface is locked
    PLAT_ERR_SURFACE_LOST = -6,   // a blit or fill on a surface a test marked lost
    PLAT_ERR_OUT_OF_MEMORY = -7,  // creation failed (also a limit set with platSetSurfaceLimits)
    PLAT_ERR_UNSUPPORTED = -8,    // the device or texture rules refuse the request
    PLAT_ERR_NO_DISPLAY = -9,
};

enum {
    PLAT_SCREEN_WIDTH = 640,
    PLAT_SCREEN_HEIGHT = 480,
};

// ---------------------------------------------------------------- pixel formats

// Flags of a pixel format. A format with any of PLAT_PF_NOT_PLAIN_RGB is not
// a plain RGB format (the 3D device needs a plain one). Only test formats set
// by platTestSetDesktopFormat carry such flags.
enum {
    PLAT_PF_PALETTE_INDEXED = 0x1,  // 8 bits per pixel, indexes into the display palette
    PLAT_PF_ALPHA_PIXELS = 0x2,     // the format has an alpha channel (alphaMask)
    PLAT_PF_LUMINANCE = 0x4,
    PLAT_PF_BUMP = 0x8,
    PLAT_PF_FOURCC = 0x10,
    PLAT_PF_NOT_PLAIN_RGB = PLAT_PF_ALPHA_PIXELS | PLAT_PF_LUMINANCE | PLAT_PF_BUMP | PLAT_PF_FOURCC,
};

struct PlatPixelFormat {
    int bitsPerPixel;   // 8, 16, 24 or 32
    uint32_t redMask;   // 0 for 8 bits
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask; // 0 unless PLAT_PF_ALPHA_PIXELS
    uint32_t flags;     // PLAT_PF_*
};

// The usual formats: 8 bits indexed, 16 bits 565, 24 bits and 32 bits
// 0x00RRGGBB. Returns 0 for any other depth (out is then zeroed).
int platDefaultPixelFormat(int bitsPerPixel, PlatPixelFormat* out);
// 16 bits 555 (bit 15 unused).
void platPixelFormat555(PlatPixelFormat* out);
// 1 when the format is one this layer can hold (a supported depth, and for
// 16 to 32 bits non-zero, non-overlapping masks that fit the depth).
int platPixelFormatValid(const PlatPixelFormat* format);
int platPixelFormatEqual(const PlatPixelFormat* a, const PlatPixelFormat* b);
// Packs an 8-bit-per-channel colour into the format: each channel keeps its
// top bits, as many as its mask has. On 8 bits: the nearest colour of the
// display palette (platSetDisplayPalette).
uint32_t platMapRGB(const PlatPixelFormat* format, int r, int g, int b);
// Unpacks a pixel into 8-bit channels (the low bits of a short channel are
// 0; 8 bits: the display palette's colour of the index).
void platUnmapPixel(const PlatPixelFormat* format, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b);
// Number of set bits.
int platCountBits(uint32_t value);

// ---------------------------------------------------------------- surfaces

typedef struct PlatSurface PlatSurface;

struct PlatRect {
    int left, top, right, bottom;   // right and bottom exclusive
};

// Where a surface is placed. Memory is all the same here; the placement only
// counts against the limits of platSetSurfaceLimits.
enum {
    PLAT_MEM_SYSTEM = 0,
    PLAT_MEM_VIDEO = 1,
};

// Creation flags.
enum {
    PLAT_SURF_TEXTURE = 0x1,   // a texture for the 3D device: the current device record's
                               // texture rules apply (plat_device3d.h)
};

// Creates a surface, filled with 0, without colour key. Returns null when the
// size is not 1..8192 on each side, the format is not valid, a texture rule
// refuses it or a placement limit is reached.
PlatSurface* platCreateSurface(int width, int height, const PlatPixelFormat* format, int memory,
                               int flags);
void platReleaseSurface(PlatSurface* surface);   // null is ignored
// Creates up to count surfaces of one size and kind at once, in a single
// allocation whose pages are zeroed only when first touched (a set of a
// thousand tiles costs about as little as one surface). Each is a surface
// like any other: the placement limits count it, and platReleaseSurface
// releases it (the memory goes with the last of its set). Fills out with
// them and returns how many were made: fewer than count once a placement
// limit is reached, 0 when none could be (the same refusals as
// platCreateSurface).
int platCreateSurfaces(int count, int width, int height, const PlatPixelFormat* format, int memory, int flags,
                       PlatSurface** out);

int platSurfaceWidth(const PlatSurface* surface);
int platSurfaceHeight(const PlatSurface* surface);
void platSurfaceFormat(const PlatSurface* surface, PlatPixelFormat* out);
int platSurfaceMemory(const PlatSurface* surface);   // the placement it was created with
int platSurfaceIsTexture(const PlatSurface* surface);

// Limits for the tests of the client's fallbacks: how many surfaces may
// exist at once in video memory and in all (-1: no limit, the default). The
// display's back buffer and primary picture count as two video surfaces.
void platSetSurfaceLimits(int videoSurfaces, int allSurfaces);
int platLiveSurfaceCount(int memory);   // surfaces existing now in that placement

// The source colour key: pixels of exactly this value are left out by keyed
// blits and by the 3D device while colour keying is on.
void platSetColorKey(PlatSurface* surface, int enabled, uint32_t key);
// Returns 1 and the key when one is set.
int platGetColorKey(const PlatSurface* surface, uint32_t* key);

struct PlatSurfaceLock {
    void* pixels;   // top-left pixel
    int pitch;      // bytes from one row to the next (always more than width x bytes per pixel)
    int width, height;
    PlatPixelFormat format;
};
// Locks the whole surface for direct pixel access. PLAT_ERR_BUSY when it is
// already locked. Blits and fills refuse a locked surface.
int platLockSurface(PlatSurface* surface, PlatSurfaceLock* out);
int platUnlockSurface(PlatSurface* surface);

// 1 while the surface is marked lost (only tests mark one). Blits and fills
// from or onto a lost surface fail with PLAT_ERR_SURFACE_LOST; restoring
// clears the mark (the pixels stay as they were).
int platIsSurfaceLost(const PlatSurface* surface);
int platRestoreSurface(PlatSurface* surface);
// Tests only: marks a surface lost (1) or not (0).
void platTestSetSurfaceLost(PlatSurface* surface, int lost);
// Tests only: 1 while keyed blits from the surface go by opaque spans found
// from its current pixels and key (found on the second keyed blit after any
// change; every write into the surface or key change drops them).
int platTestSurfaceHasKeySpans(const PlatSurface* surface);
// Tests only: 1 where keyed blits can go by spans at all (the processor has
// masked stores of 16- and 32-bit lanes).
int platTestKeySpansAvailable(void);

// ---------------------------------------------------------------- fills and blits

// Fills the rectangle (null: the whole surface), clipped to the surface, with
// a pixel value of the surface's format.
int platFillRect(PlatSurface* surface, const PlatRect* rect, uint32_t pixel);

enum {
    PLAT_BLT_SRCKEY = 0x1,        // leave out source pixels equal to the source's colour key
    PLAT_BLT_MIRROR_LR = 0x2,     // platBlt: mirror left-right
    PLAT_BLT_MIRROR_UD = 0x4,     // platBlt: mirror top-bottom
};

// Copies the source rectangle (null: the whole source) to (x, y) without
// scaling. Parts outside the destination are cut off. Overlapping copies
// within one surface are allowed.
int platBltFast(PlatSurface* dst, int x, int y, PlatSurface* src, const PlatRect* srcRect, int flags);
// Copies the source rectangle onto the destination rectangle (null: the
// whole surface), stretched or shrunk to fit and mirrored as flagged.
// Destination pixel i of a row takes source pixel
//   left + (2 i + 1) x sourceWidth / (2 x destinationWidth)
// (from right - 1 downward when mirrored); rows likewise. Parts of the
// destination rectangle outside the surface are cut off without changing
// which source pixel lands where.
int platBlt(PlatSurface* dst, const PlatRect* dstRect, PlatSurface* src, const PlatRect* srcRect,
            int flags);

// ---------------------------------------------------------------- display

// Bits per pixel of the desktop: 16 unless a test set another format.
int platDesktopDepth(void);
void platDesktopPixelFormat(PlatPixelFormat* out);
// Tests only: the desktop format window mode takes (8, 16 555, 24, 32 or a
// non-RGB test format); null restores 16 bits 565.
void platTestSetDesktopFormat(const PlatPixelFormat* format);

// Opens the display: the 640 by 480 back buffer and primary picture, in the
// desktop's format in window mode and in 16 bits 565 in full screen. Opening
// an open display closes it first. Returns PLAT_OK or an error (a surface
// limit, or PLAT_ERR_NO_DISPLAY when the SDL backend has no window).
int platOpenDisplay(int windowMode);
void platCloseDisplay(void);
int platDisplayIsOpen(void);
PlatSurface* platDisplayBackBuffer(void);   // null while closed
// The picture the last present showed (black before the first), in the
// display's format; locking it reads the screen as the desktop shows it.
PlatSurface* platDisplayPrimary(void);

// The 256 colours (red, green, blue bytes) that 8-bit pictures are shown with.
void platSetDisplayPalette(const uint8_t rgb[256 * 3]);
void platGetDisplayPalette(uint8_t rgb[256 * 3]);

// Shows the back buffer. waitForVerticalBlank 1 waits for the screen's
// refresh (the renderer's vsync), 0 presents at once. The back buffer keeps
// its picture. Returns PLAT_OK, or PLAT_ERR_NO_DISPLAY while closed.
int platPresent(int waitForVerticalBlank);
// platPresent for a back buffer that nothing has drawn into since the last
// present (the caller knows): the picture shown last is shown again
// without comparing the two. Falls back to platPresent before the first
// present.
int platPresentUnchanged(int waitForVerticalBlank);
// Presents since the display layer started (kept across reopening).
int platPresentCount(void);
// Tests only: a function called after every present, while the picture just
// presented can be read (null: none). Lets a test look at chosen frames of a
// loop it cannot step itself.
void platSetPresentObserver(void (*observer)(void* user), void* user);
// An observer of the main window's renderer: called each time the SDL
// backend has made it, with SDL's name of the renderer ("opengl",
// "software", ...), while whatever libraries making it loaded (a GL driver)
// are still loaded (null: none).
void platSetRendererMadeObserver(void (*observer)(const char* rendererName, void* user), void* user);
// The presented picture, 640 x 480 pixels from the top row: as 16-bit 565
// values, or as red, green, blue bytes. Returns 1, or 0 before the first
// present.
int platReadPresentedFrame16(uint16_t* out);
int platReadPresentedFrameRGB(uint8_t* out);

// SDL backend: when on, every present also reads the finished window picture
// back before showing it (for the tests of the real presentation path).
// Reads the last one as red, green, blue bytes of the window's output size.
// Returns 1 and the size, or 0 when nothing was read.
void platSetWindowReadBack(int on);
int platReadWindowFrame(uint8_t* out, int outSize, int* width, int* height);
