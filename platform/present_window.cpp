// Showing presented pictures in the SDL window: the picture goes into a
// streaming texture (in its own format where SDL has one, else converted to
// 32 bits), which the renderer scales to the window. The renderer keeps the
// logical size of 640 by 480 with nearest-neighbour scaling, so the picture
// is letter-boxed.
#include "present_window.h"
#include "plat_core.h"
#include "plat_video.h"
#include "sdl_internal.h"
#include "video_internal.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

SDL_Texture* gTexture;
SDL_Renderer* gTextureRenderer;   // the renderer gTexture belongs to
Uint32 gTextureFormat;
int gVsync = -1;                  // the renderer's vsync as last set (-1 unknown)
int gStale = 1;                   // the window must be drawn again
int gOutputW = -1, gOutputH = -1; // the renderer's output size at the last drawing
int gReadBack;
std::vector<uint8_t> gWindowFrame;
int gWindowFrameW, gWindowFrameH;
int gShows;                       // times the window was drawn and shown
SDL_Renderer* gCheckedRenderer;   // the renderer gSoftwareRenderer was read of
int gSoftwareRenderer;            // it is SDL's software renderer

// The SDL format that holds the picture's pixels as they are, or 0 when
// the picture is converted to 32 bits first. 16-bit pictures are converted
// too, so the window shows them alike on every renderer: each channel's top
// bits repeated into its low bits (565 white is 255, 255, 255).
Uint32 directFormat(const PlatPixelFormat& f)
{
    if (f.flags & (PLAT_PF_NOT_PLAIN_RGB | PLAT_PF_PALETTE_INDEXED))
        return 0;
    if (f.bitsPerPixel == 24 && f.redMask == 0xFF0000 && f.greenMask == 0xFF00 && f.blueMask == 0xFF)
        return SDL_PIXELFORMAT_BGR24;   // bytes blue, green, red
    if (f.bitsPerPixel == 32 && f.redMask == 0xFF0000 && f.greenMask == 0xFF00 && f.blueMask == 0xFF)
        return SDL_PIXELFORMAT_RGB888;
    return 0;
}

// 0x00RRGGBB of every 16-bit value of one format, built when the format changes.
std::vector<uint32_t> gLookup16;
PlatPixelFormat gLookupFormat;

uint8_t widen(uint32_t value, int bits)
{
    if (bits >= 8)
        return (uint8_t)(value >> (bits - 8));
    uint32_t out = value << (8 - bits);
    for (int have = bits; have < 8; have += bits)
        out |= out >> have;
    return (uint8_t)out;
}

void buildLookup16(const PlatPixelFormat& f)
{
    if (!gLookup16.empty() && platPixelFormatEqual(&gLookupFormat, &f))
        return;
    VideoChannels ch;
    videoChannelsOf(&f, &ch);
    gLookup16.resize(65536);
    for (uint32_t p = 0; p < 65536; ++p) {
        uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c) {
            uint32_t v = (p >> ch.shift[c]) & ((1u << ch.bits[c]) - 1u);
            rgb |= (uint32_t)widen(v, ch.bits[c]) << (16 - 8 * c);
        }
        gLookup16[p] = rgb;
    }
    gLookupFormat = f;
}

void dropTexture()
{
    if (gTexture != nullptr)
        SDL_DestroyTexture(gTexture);
    gTexture = nullptr;
    gTextureRenderer = nullptr;
    gTextureFormat = 0;
}

// Converts rows first to last of the picture into the texture (their band
// locked alone); 0 when the texture cannot be locked.
int uploadRows(const PlatSurface* picture, Uint32 format, int first, int last)
{
    SDL_Rect band = {0, first, picture->width, last - first + 1};
    void* texturePixels = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(gTexture, &band, &texturePixels, &texturePitch) != 0)
        return 0;
    if (format != 0) {
        size_t rowBytes = (size_t)picture->width * (size_t)picture->bytesPerPixel;
        for (int y = first; y <= last; ++y)
            memcpy((uint8_t*)texturePixels + (size_t)(y - first) * texturePitch, videoRow(picture, y), rowBytes);
    } else {
        int is16 = picture->bytesPerPixel == 2;
        if (is16)
            buildLookup16(picture->format);
        const uint32_t* lookup = gLookup16.data();
        const uint8_t* palette = videoDisplayPalette();
        for (int y = first; y <= last; ++y) {
            const uint8_t* row = videoRow(picture, y);
            uint32_t* out = (uint32_t*)((uint8_t*)texturePixels + (size_t)(y - first) * texturePitch);
            if (is16) {
                const uint16_t* p16 = (const uint16_t*)row;
                for (int x = 0; x < picture->width; ++x)
                    out[x] = lookup[p16[x]];
            } else if (picture->bytesPerPixel == 1) {
                for (int x = 0; x < picture->width; ++x) {
                    const uint8_t* c = palette + 3 * row[x];
                    out[x] = ((uint32_t)c[0] << 16) | ((uint32_t)c[1] << 8) | c[2];
                }
            } else {
                for (int x = 0; x < picture->width; ++x) {
                    uint8_t r, g, b;
                    platUnmapPixel(&picture->format,
                                   videoGetPixel(row + (size_t)x * picture->bytesPerPixel, picture->bytesPerPixel),
                                   &r, &g, &b);
                    out[x] = ((uint32_t)r << 16) | ((uint32_t)g << 8) | b;
                }
            }
        }
    }
    SDL_UnlockTexture(gTexture);
    return 1;
}

// 1 when the renderer is SDL's software renderer and the window's output is
// the picture's size.
int keepsWindowSurface(SDL_Renderer* renderer, const PlatSurface* picture, int outputW, int outputH)
{
    if (renderer != gCheckedRenderer) {
        SDL_RendererInfo info;
        gSoftwareRenderer = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr && strcmp(info.name, "software") == 0;
        gCheckedRenderer = renderer;
    }
    return gSoftwareRenderer && outputW == picture->width && outputH == picture->height;
}

} // namespace

int presentWindowOpen(void)
{
    if (platBackend() == PLAT_BACKEND_SDL && platSdlRenderer() == nullptr)
        return PLAT_ERR_NO_DISPLAY;
    return PLAT_OK;
}

void presentWindowRendererGone(void)
{
    // The renderer frees its textures itself.
    gTexture = nullptr;
    gTextureRenderer = nullptr;
    gTextureFormat = 0;
    gVsync = -1;
    gStale = 1;
    gCheckedRenderer = nullptr;
}

void presentWindowClose(void)
{
    dropTexture();
    gVsync = -1;
    gStale = 1;
}

void presentWindowInvalidate(void)
{
    gStale = 1;
}

int presentWindowShowCount(void)
{
    return gShows;
}

void presentWindowShow(const PlatSurface* picture, int waitForVerticalBlank, int firstRow, int lastRow)
{
    SDL_Renderer* renderer = platSdlRenderer();
    if (renderer == nullptr || picture == nullptr)
        return;
    int outputW = 0, outputH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputW, &outputH) != 0)
        outputW = outputH = -1;
    Uint32 format = directFormat(picture->format);
    Uint32 textureFormat = format != 0 ? format : (Uint32)SDL_PIXELFORMAT_RGB888;
    int sameTexture = gTexture != nullptr && gTextureRenderer == renderer && gTextureFormat == textureFormat;
    // The window already shows this picture: nothing to convert, upload or
    // present.
    if (firstRow < 0)
        firstRow = 0;
    if (lastRow > picture->height - 1)
        lastRow = picture->height - 1;
    int whole = gStale || !sameTexture;
    if (!whole && firstRow > lastRow && outputW == gOutputW && outputH == gOutputH &&
        (!gReadBack || gWindowFrameW > 0))
        return;
    if (whole) {
        firstRow = 0;
        lastRow = picture->height - 1;
    }
    if (!sameTexture) {
        if (gTextureRenderer != renderer)
            gVsync = -1;
        dropTexture();
        gTexture = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_STREAMING, picture->width,
                                     picture->height);
        if (gTexture == nullptr)
            return;
        SDL_SetTextureScaleMode(gTexture, SDL_ScaleModeNearest);
        gTextureRenderer = renderer;
        gTextureFormat = textureFormat;
    }
    gStale = 0;
    gOutputW = outputW;
    gOutputH = outputH;
    // The changed rows go straight into the texture's memory; the rest of
    // the texture keeps the rows uploaded before.
    if (firstRow <= lastRow && !uploadRows(picture, format, firstRow, lastRow)) {
        gStale = 1;
        return;
    }
    int vsync = waitForVerticalBlank ? 1 : 0;
    if (vsync != gVsync) {
        SDL_RenderSetVSync(renderer, vsync);
        gVsync = vsync;
    }
    // SDL's own software renderer draws into the window's surface, which
    // keeps what it showed until the window is exposed or resized (that
    // marks the picture stale): at one picture pixel per window pixel only
    // the changed band is copied there. Other renderers draw it all.
    if (whole || !keepsWindowSurface(renderer, picture, outputW, outputH)) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, gTexture, nullptr, nullptr);
    } else if (firstRow <= lastRow) {
        SDL_Rect band = {0, firstRow, picture->width, lastRow - firstRow + 1};
        SDL_RenderCopy(renderer, gTexture, &band, &band);
    }
    if (gReadBack) {
        // The picture area of the window, in output pixels.
        SDL_Rect viewport;
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetViewport(renderer, &viewport);
        SDL_RenderGetScale(renderer, &sx, &sy);
        int w = (int)(viewport.w * sx + 0.5f), h = (int)(viewport.h * sy + 0.5f);
        if (w > 0 && h > 0 && w <= 16384 && h <= 16384) {
            gWindowFrame.resize((size_t)w * (size_t)h * 3);
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, gWindowFrame.data(), w * 3) == 0) {
                gWindowFrameW = w;
                gWindowFrameH = h;
            } else {
                gWindowFrameW = gWindowFrameH = 0;
            }
        }
    }
    SDL_RenderPresent(renderer);
    ++gShows;
}

void platSetWindowReadBack(int on)
{
    gReadBack = on ? 1 : 0;
    if (!gReadBack) {
        gWindowFrame.clear();
        gWindowFrame.shrink_to_fit();
        gWindowFrameW = gWindowFrameH = 0;
    }
}

int platReadWindowFrame(uint8_t* out, int outSize, int* width, int* height)
{
    if (gWindowFrameW <= 0 || out == nullptr)
        return 0;
    size_t bytes = (size_t)gWindowFrameW * (size_t)gWindowFrameH * 3;
    if (outSize < 0 || (size_t)outSize < bytes)
        return 0;
    memcpy(out, gWindowFrame.data(), bytes);
    if (width)
        *width = gWindowFrameW;
    if (height)
        *height = gWindowFrameH;
    return 1;
}
