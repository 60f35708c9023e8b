// The display: desktop format, back buffer and primary picture, presenting
// and reading back what was presented.
#include "plat_video.h"
#include "present_window.h"
#include "video_internal.h"

namespace {

// Keeps two surfaces of screen size, the back buffer handed to callers and the primary, which
// holds the picture presented last. platPresent compares them row by row, copies what differs and
// passes the changed band on to presentWindowShow; the read-back functions convert the primary,
// not the back buffer. A present needs a successful platOpenDisplay first, and gPresented tells
// whether the primary holds a picture to compare with or to read. All of this state lies in file
// variables without a lock.
PlatPixelFormat gDesktop;
int gDesktopSet;
PlatSurface* gPrimary;
PlatSurface* gBackBuffer;
int gPresents;
int gPresented;   // the primary holds a presented picture
int gBackShown;   // the last present copied the back buffer (it was not busy)
void (*gPresentObserver)(void*);
void* gPresentObserverUser;

// The 16-bit default is filled in on first use, so a format set before that by
// platTestSetDesktopFormat stays.
const PlatPixelFormat& desktop()
{
    if (!gDesktopSet) {
        platDefaultPixelFormat(16, &gDesktop);
        gDesktopSet = 1;
    }
    return gDesktop;
}

} // namespace

int platDesktopDepth(void)
{
    return desktop().bitsPerPixel;
}

void platDesktopPixelFormat(PlatPixelFormat* out)
{
    *out = desktop();
}

// A null or invalid format brings the 16-bit default back. An open display keeps the format its
// surfaces were created with; the new one counts from the next platOpenDisplay with windowMode
// set.
void platTestSetDesktopFormat(const PlatPixelFormat* format)
{
    if (format != nullptr && platPixelFormatValid(format))
        gDesktop = *format;
    else
        platDefaultPixelFormat(16, &gDesktop);
    gDesktopSet = 1;
}

int platOpenDisplay(int windowMode)
{
    platCloseDisplay();
    PlatPixelFormat format;
    if (windowMode)
        format = desktop();
    else
        platDefaultPixelFormat(16, &format);
    // The window side comes before the surfaces, so a failure here returns with no surface to
    // destroy.
    int rc = presentWindowOpen();
    if (rc != PLAT_OK)
        return rc;
    gPrimary = videoCreateSurface(PLAT_SCREEN_WIDTH, PLAT_SCREEN_HEIGHT, &format, PLAT_MEM_VIDEO, 0);
    gBackBuffer = videoCreateSurface(PLAT_SCREEN_WIDTH, PLAT_SCREEN_HEIGHT, &format, PLAT_MEM_VIDEO, 0);
    if (gPrimary == nullptr || gBackBuffer == nullptr) {
        platCloseDisplay();
        return PLAT_ERR_OUT_OF_MEMORY;
    }
    gPrimary->ownedByDisplay = 1;
    gBackBuffer->ownedByDisplay = 1;
    gPresented = 0;
    return PLAT_OK;
}

void platCloseDisplay(void)
{
    presentWindowClose();
    videoDestroySurface(gPrimary);
    videoDestroySurface(gBackBuffer);
    gPrimary = nullptr;
    gBackBuffer = nullptr;
    gPresented = 0;
}

int platDisplayIsOpen(void)
{
    return gBackBuffer != nullptr;
}

PlatSurface* platDisplayBackBuffer(void)
{
    return gBackBuffer;
}

PlatSurface* platDisplayPrimary(void)
{
    return gPrimary;
}

// Counts a present and shows the primary's rows first to last (none when
// first is above last) in the window.
static int showPrimary(int waitForVerticalBlank, int first, int last)
{
    ++gPresents;
    presentWindowShow(gPrimary, waitForVerticalBlank, first, last);
    if (gPresentObserver != nullptr)
        gPresentObserver(gPresentObserverUser);
    return PLAT_OK;
}

int platPresent(int waitForVerticalBlank)
{
    if (gBackBuffer == nullptr)
        return PLAT_ERR_NO_DISPLAY;
    // Cleared before the busy check: after a present refused as busy, platPresentUnchanged must go
    // through the full comparison, since the back buffer may hold a picture that was not copied.
    gBackShown = 0;
    if (gBackBuffer->locked || gPrimary->locked)
        return PLAT_ERR_BUSY;
    gBackShown = 1;
    // Only rows that differ from the picture shown last are copied, and only
    // the band of rows from the first to the last of them goes on to the
    // window; a frame equal to it is not converted, uploaded or shown again.
    int first = gPresented ? gBackBuffer->height : 0;
    // After an earlier present the band starts empty (first = height, last = -1). If only rows 10
    // and 200 differ, it ends as 10 to 200 and the equal rows between them are passed on too. The
    // first present takes every row.
    int last = gPresented ? -1 : gBackBuffer->height - 1;
    size_t rowBytes = (size_t)gBackBuffer->width * gBackBuffer->bytesPerPixel;
    for (int y = 0; y < gBackBuffer->height; ++y) {
        uint8_t* to = videoRow(gPrimary, y);
        const uint8_t* from = videoRow(gBackBuffer, y);
        if (!gPresented || memcmp(to, from, rowBytes) != 0) {
            memcpy(to, from, rowBytes);
            first = y < first ? y : first;
            last = y;
        }
    }
    if (first <= last)
        videoSurfaceWritten(gPrimary);
    gPresented = 1;
    return showPrimary(waitForVerticalBlank, first, last);
}

// For a caller that knows the back buffer is unchanged: skips the comparison and passes an empty
// band, as platPresent does when it finds no difference.
int platPresentUnchanged(int waitForVerticalBlank)
{
    if (!gPresented || !gBackShown)
        return platPresent(waitForVerticalBlank);
    if (gBackBuffer == nullptr)
        return PLAT_ERR_NO_DISPLAY;
    if (gBackBuffer->locked || gPrimary->locked)
        return PLAT_ERR_BUSY;
    return showPrimary(waitForVerticalBlank, gPrimary->height, -1);
}

void platSetPresentObserver(void (*observer)(void* user), void* user)
{
    gPresentObserver = observer;
    gPresentObserverUser = user;
}

int platPresentCount(void)
{
    return gPresents;
}

// out needs room for width times height pixels, with no gap between rows. Returns 0 and leaves out
// alone when nothing was presented since the display was opened.
int platReadPresentedFrame16(uint16_t* out)
{
    if (gPrimary == nullptr || !gPresented || out == nullptr)
        return 0;
    PlatPixelFormat f565;
    platDefaultPixelFormat(16, &f565);
    int direct = platPixelFormatEqual(&gPrimary->format, &f565);
    for (int y = 0; y < gPrimary->height; ++y) {
        const uint8_t* row = videoRow(gPrimary, y);
        uint16_t* o = out + (size_t)y * gPrimary->width;
        if (direct) {
            memcpy(o, row, (size_t)gPrimary->width * 2);
            continue;
        }
        for (int x = 0; x < gPrimary->width; ++x) {
            uint8_t r, g, b;
            platUnmapPixel(&gPrimary->format, videoGetPixel(row + (size_t)x * gPrimary->bytesPerPixel, gPrimary->bytesPerPixel), &r, &g, &b);
            o[x] = (uint16_t)platMapRGB(&f565, r, g, b);
        }
    }
    return 1;
}

int platReadPresentedFrameRGB(uint8_t* out)
{
    if (gPrimary == nullptr || !gPresented || out == nullptr)
        return 0;
    for (int y = 0; y < gPrimary->height; ++y) {
        const uint8_t* row = videoRow(gPrimary, y);
        // Three bytes a pixel, red first: at a width of 640, row 2 starts at byte 3840.
        uint8_t* o = out + (size_t)y * gPrimary->width * 3;
        for (int x = 0; x < gPrimary->width; ++x)
            platUnmapPixel(&gPrimary->format, videoGetPixel(row + (size_t)x * gPrimary->bytesPerPixel, gPrimary->bytesPerPixel),
                           o + 3 * x, o + 3 * x + 1, o + 3 * x + 2);
    }
    return 1;
}
