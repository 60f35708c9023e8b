/*
 * Opens the screen, picks the drawing mode and holds the surfaces that live as long as the
 * display. initDirectDraw builds Display in steps: platform display, primary and back buffer,
 * pixel format, and then start3D if a mode above 1 was asked for. createWorkSurfaces must follow
 * it, because offscreen surfaces take their format and texture rules from Display. Failures on the
 * 3D side are not fatal: they end in mode 1 with ActualDrawMode and RequestedDrawMode brought into
 * line. releaseDirectDraw takes down the work surfaces and the display together.
 */
#include "gfx/display_device.h"

#include "base/main_window_state.h"
#include "base/options.h"
#include "base/settings.h"
#include "gfx/frame_reuse.h"
#include "gfx/surface_tiles.h"
#include "plat_core.h"
#include "plat_text.h"

#include <cstdio>
#include <cstdlib>

DisplayContext* Display;
int FrameParity;
int8_t ActualDrawMode = 1;
int ScreenDepth;
uint32_t RedMask, GreenMask, BlueMask;
int RedLoss, GreenLoss, BlueLoss;
int RedShift, GreenShift, BlueShift;
int TileWidth = 64, TileHeight = 48;
PlatSurface* autoMapSurface;
PlatSurface* battleSurface;
int VideoTileCount, SystemTileCount;

namespace {

const char UPDATE_FILE[] = "data\\update.dat";

// The desktop depths window mode is drawn in; an 8-bit desktop goes to full
// screen, which is always 16 bits.
int isWindowDepthAccepted(int depth)
{
    return depth == 16 || depth == 24 || depth == 32;
}

// The drawing mode actually in use, written for the launcher's next start.
void writeUpdateFile(int mode)
{
    FILE* f = platOpenFile(UPDATE_FILE, "wb");
    if (f == nullptr)
        return;
    fprintf(f, "%d", mode);
    fclose(f);
}

void showModeMessage(int mode)
{
    // Mode 4 has no text because it is the highest mode, so nothing can fall back to it; such a
    // value shows no box.
    const char* text = nullptr;
    if (mode == 1)
        text = CP949("설정한 묘화 기능으로 기동할 수 없었습니다. \n묘화 기능　1으로 기동합니다. ");
    else if (mode == 2)
        text = CP949("설정한 묘화 기능으로 기동할 수 없었습니다. \n묘화 기능　2로 기동합니다. ");
    else if (mode == 3)
        text = CP949("설정한 묘화 기능으로 기동할 수 없었습니다. \n묘화 기능　3으로 기동합니다. ");
    if (text != nullptr)
        showErrorBox(text, CP_949);
}

void setBothModes(int mode)
{
    ActualDrawMode = (int8_t)mode;
    RequestedDrawMode = (int8_t)mode;
}

int channelLoss(uint32_t mask)
{
    // A channel of 5 bits loses 3 and one of 6 bits loses 2. The result is used as a right shift
    // on 8-bit levels, so masks of more than 8 bits do not fit this scheme.
    return 8 - platCountBits(mask);
}

void readPixelFormat(const PlatPixelFormat* f)
{
    RedMask = f->redMask;
    GreenMask = f->greenMask;
    BlueMask = f->blueMask;
    RedLoss = channelLoss(RedMask);
    GreenLoss = channelLoss(GreenMask);
    BlueLoss = channelLoss(BlueMask);
    // The shifts come from the bit counts, not from where the masks lie, so they hold for formats
    // packed with blue lowest, then green, then red. A 5-6-5 format gives 0, 5 and 11.
    BlueShift = 0;
    GreenShift = platCountBits(BlueMask);
    RedShift = platCountBits(BlueMask) + platCountBits(GreenMask);
}

// Entry i holds (i >> loss) << shift of each channel.
DisplayChannelLevels* makeChannelTable(void)
{
    DisplayChannelLevels* t = (DisplayChannelLevels*)calloc(256, sizeof(DisplayChannelLevels));
    if (t == nullptr)
        return nullptr;
    // In a 5-6-5 format level 200 becomes blue 25, green 50 << 5 = 1600 and red 25 << 11 = 51200.
    // The three parts occupy separate bits, so combining them yields the whole pixel.
    for (int i = 0; i < 256; ++i) {
        t[i].blue = (uint16_t)((i >> BlueLoss) << BlueShift);
        t[i].green = (uint16_t)((i >> GreenLoss) << GreenShift);
        t[i].red = (uint16_t)((i >> RedLoss) << RedShift);
    }
    return t;
}

// Drops the 3D device and interface and draws in mode 1 from now on.
int fallBackToMode1(void)
{
    platReleaseDevice(Display->device);
    Display->device = nullptr;
    Display->direct3D = 0;
    Display->primitivesEnabled = 0;
    writeUpdateFile(1);
    showModeMessage(1);
    setBothModes(1);
    // Reports success, since the display opened before start3D is still usable in mode 1;
    // initDirectDraw passes this value on as ready.
    return 0;
}

// The smallest power of two not below n.
int16_t raiseToPowerOfTwo(int n)
{
    // 50 gives 64 and 64 stays 64; zero or less gives 1. The int16_t result limits n to 16384.
    int p = 1;
    while (p < n)
        p <<= 1;
    return (int16_t)p;
}

// A texture's sides under the device's texture rules.
void applyTextureRules(int* w, int* h)
{
    if (Display->textureCaps & PLAT_TEXCAPS_POW2) {
        *w = raiseToPowerOfTwo(*w);
        *h = raiseToPowerOfTwo(*h);
    }
    // Squaring comes second so that the longer side is already a power of two and the result meets
    // both rules: 100 x 30 becomes 128 x 32, then 128 x 128.
    if (Display->textureCaps & PLAT_TEXCAPS_SQUAREONLY) {
        int side = *w > *h ? *w : *h;
        *w = side;
        *h = side;
    }
}

// The render states and the stage-0 alpha operation the tile draws rely on.
int setRenderStates(PlatDevice* d)
{
    static const uint32_t states[][2] = {
        {PLAT_RS_CLIPPING, 0},          {PLAT_RS_LIGHTING, 0},     {PLAT_RS_LASTPIXEL, 0},
        {PLAT_RS_ZENABLE, 0},           {PLAT_RS_TEXTUREPERSPECTIVE, 0}, {PLAT_RS_ZWRITEENABLE, 0},
        {PLAT_RS_ALPHABLEND_ENABLE, 1}, {PLAT_RS_CULLMODE, PLAT_CULL_NONE},
    };
    // The first state the device refuses ends the setup, and start3D then gives the device up
    // instead of drawing with half of the states.
    for (const auto& s : states)
        if (platSetRenderState(d, (int)s[0], s[1]) != PLAT_OK)
            return 0;
    // Stage 0 multiplies the texture's alpha by the vertex's diffuse alpha, so a diffuse alpha of
    // 128 draws an opaque texel at about half strength.
    if (platSetTextureStageState(d, 0, PLAT_TSS_ALPHAOP, PLAT_TOP_MODULATE) != PLAT_OK)
        return 0;
    if (platSetTextureStageState(d, 0, PLAT_TSS_ALPHAARG1, PLAT_TA_TEXTURE) != PLAT_OK)
        return 0;
    if (platSetTextureStageState(d, 0, PLAT_TSS_ALPHAARG2, PLAT_TA_DIFFUSE) != PLAT_OK)
        return 0;
    return 1;
}

// Steps 12 to 19 of the start: the 3D device of the requested mode or a
// lower one, or mode 1.
int start3D(void)
{
    if (!platQuery3D()) {
        showErrorBox(CP949("Direct3D 오브젝트의 작성에 실패. "), CP_949);
        return fallBackToMode1();
    }
    Display->direct3D = 1;
    // Ordered from the highest mode down, and the first device that can be created wins. A request
    // for mode 3 skips the first row, tries hardware, and then software as mode 2.
    static const int tries[3][2] = {
        {4, PLAT_DEVICE_TNL_HARDWARE}, {3, PLAT_DEVICE_HARDWARE}, {2, PLAT_DEVICE_SOFTWARE}};
    for (const auto& t : tries) {
        if (RequestedDrawMode < t[0])
            continue;
        Display->device = platCreateDevice(t[1], Display->backBuffer);
        if (Display->device != nullptr) {
            ActualDrawMode = (int8_t)t[0];
            break;
        }
    }
    if (Display->device == nullptr)
        return fallBackToMode1();

    PlatDeviceCaps caps;
    if (platGetDeviceCaps(Display->device, &caps) != PLAT_OK)
        return fallBackToMode1();
    Display->primitivesEnabled = 0;
    // Only a device that takes already transformed vertices gets primitivesEnabled. Without it the
    // device is still held and isDirect3D answers 1, but isDirect3DPath answers 0.
    if (caps.deviceCaps & PLAT_DEVCAPS_TLVERTEX) {
        if (platSetRenderState(Display->device, PLAT_RS_COLORKEY_ENABLE, 1) != PLAT_OK)
            return fallBackToMode1();
        Display->primitivesEnabled = 1;
    }
    if (!setRenderStates(Display->device))
        return fallBackToMode1();
    if (platSetViewport(Display->device, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0.0f, 1.0f) != PLAT_OK)
        return fallBackToMode1();
    if (platGetDeviceCaps(Display->device, &caps) != PLAT_OK)
        return fallBackToMode1();
    // The texture rules must be stored before the tile size and the probe surface below, as
    // applyTextureRules reads them from Display.
    Display->deviceGuid = caps.type;
    Display->textureCaps = caps.textureCaps;

    // One pool tile with a border, under the texture rules.
    int tw = TileWidth + 2, th = TileHeight + 2;
    // A 64 x 48 tile asks for 66 x 50, which becomes 128 x 64 under the power-of-two rule and 128
    // x 128 if textures must be square as well.
    applyTextureRules(&tw, &th);
    Display->tileTextureWidth = (int16_t)tw;
    Display->tileTextureHeight = (int16_t)th;

    // Every textured draw uses stage 0: it must take a texture and give it back.
    PlatSurface* probe = createOffscreenSurface(256, 256, 0, SURFACE_SYSTEM_MEMORY);
    // A probe that cannot be created is not held against the device; only a refused set or get of
    // its texture leads to mode 1.
    if (probe != nullptr) {
        PlatSurface* back = nullptr;
        int ok = platSetTexture(Display->device, 0, probe) == PLAT_OK &&
                 platGetTexture(Display->device, 0, &back) == PLAT_OK;
        // The stage lets go of the probe before it is released, so the device is not left with a
        // texture that no longer exists.
        platSetTexture(Display->device, 0, nullptr);
        platReleaseSurface(probe);
        if (!ok)
            return fallBackToMode1();
    }

    // A lower 3D mode than requested is announced and written out, and the request is lowered to
    // match, as fallBackToMode1 does for mode 1.
    if (ActualDrawMode != RequestedDrawMode) {
        showModeMessage(ActualDrawMode);
        writeUpdateFile(ActualDrawMode);
        RequestedDrawMode = ActualDrawMode;
    }
    return 0;
}

} // namespace

int initDirectDraw(void)
{
    ScreenDepth = platDesktopDepth();
    // Checked before anything is touched, so a return of 2 leaves an existing Display as it was.
    if (WindowMode && !isWindowDepthAccepted(ScreenDepth)) {
        showErrorBox(BIG5("因屏幕顏色不是16Bit,顯示畫面將改為全屏幕顯示.   "), CP_BIG5);
        return 2;
    }
    if (Display != nullptr)
        releaseDirectDraw();
    // The cleared memory matters: null pointers and zero flags tell the later steps and
    // releaseDirectDraw what has not been made yet. The fatal returns below keep this block, and
    // the next initDirectDraw releases it first.
    Display = (DisplayContext*)calloc(1, sizeof(DisplayContext));
    if (Display == nullptr) {
        showErrorBox("GlobalAllocPtr Error ( DIRECT_DRAW )", CP_BIG5);
        return 1;
    }
    Display->width = SCREEN_WIDTH;
    Display->height = SCREEN_HEIGHT;
    TileWidth = 64;
    TileHeight = 48;

    if (platOpenDisplay(WindowMode ? 1 : 0) != PLAT_OK) {
        showErrorBox("DirectDrawCreateEx Error", CP_BIG5);
        return 1;
    }
    Display->directDraw = 1;
    // Replaces the desktop depth read at the start, since full screen runs at 16 bits whatever the
    // desktop uses. The format check further down compares the back buffer with this value.
    if (!WindowMode)
        ScreenDepth = 16;
    Display->primary = platDisplayPrimary();
    if (Display->primary == nullptr) {
        showErrorBox(CP949("프라이머리 표면의 작성에 실패했습니다. "), CP_949);
        return 1;
    }
    Display->backBuffer = platDisplayBackBuffer();
    forgetDrawnFrame();   // a new back buffer holds no drawn frame
    if (Display->backBuffer == nullptr) {
        showErrorBox(CP949("백 버퍼의 작성에 실패했습니다. "), CP_949);
        return 1;
    }
    if (ScreenDepth != 8) {
        platSurfaceFormat(Display->backBuffer, &Display->surfaceDesc);
        // A bit count of zero means no format was obtained, and the channel masks, losses and
        // shifts could not be derived from it.
        if (Display->surfaceDesc.bitsPerPixel == 0)
            return 1;
        readPixelFormat(&Display->surfaceDesc);
    }
    if (ScreenDepth == 16) {
        Display->channelTable = makeChannelTable();
        if (Display->channelTable == nullptr) {
            showErrorBox("GlobalAllocPtr Error ( PALDATA )", CP_BIG5);
            return 1;
        }
    }

    // A request below 1 is raised to 1 with a message, while an explicit 1 is taken silently.
    // ActualDrawMode is set here because it may still hold the mode of an earlier start; for 2 and
    // above start3D sets it.
    if (RequestedDrawMode < 1) {
        showModeMessage(1);
        setBothModes(1);
    } else if (RequestedDrawMode == 1) {
        ActualDrawMode = 1;
    }
    // 3D is tried only on a plain RGB back buffer whose depth equals ScreenDepth. Anything else
    // still starts, in mode 1, and this check comes before the mode 1 return, so that request can
    // see the message too.
    if ((Display->surfaceDesc.flags & PLAT_PF_NOT_PLAIN_RGB) != 0 ||
        Display->surfaceDesc.bitsPerPixel != ScreenDepth) {
        showModeMessage(1);
        setBothModes(1);
        return 0;
    }
    if (RequestedDrawMode <= 1)
        return 0;
    return start3D();
}

void releaseDirectDraw(void)
{
    if (Display == nullptr)
        return;
    free(Display->channelTable);
    Display->channelTable = nullptr;
    // Surfaces go first, then the device, and the platform display after both, so nothing is
    // released after what it was made on.
    releaseTileSurfaces();
    platReleaseSurface(battleSurface);
    battleSurface = nullptr;
    platReleaseSurface(autoMapSurface);
    autoMapSurface = nullptr;
    platReleaseDevice(Display->device);
    Display->device = nullptr;
    Display->direct3D = 0;
    // The primary and the back buffer belong to the platform display.
    Display->backBuffer = nullptr;
    Display->primary = nullptr;
    forgetDrawnFrame();
    // directDraw is set only once platOpenDisplay has succeeded, so a start that failed there does
    // not close a display it never opened.
    if (Display->directDraw)
        platCloseDisplay();
    free(Display);
    Display = nullptr;
}

// What an offscreen surface of width x height asks of the platform: its
// size, pixel format, placement and flags; false when none can be made.
struct OffscreenRequest {
    int width, height;
    PlatPixelFormat format;
    int memory, flags;
};

static bool offscreenRequest(int16_t width, int16_t height, int memory, OffscreenRequest* r)
{
    if (Display == nullptr || width <= 0 || height <= 0)
        return false;
    if (Display->direct3D) {
        if (Display->surfaceDesc.bitsPerPixel == 0)
            return false;
        // The extra two pixels leave room for a border around the picture. A 640 x 480 request
        // becomes 642 x 482, or 1024 x 512 under the power-of-two rule, so the real surface can be
        // much larger than what was asked for.
        r->width = width + 2;
        r->height = height + 2;
        applyTextureRules(&r->width, &r->height);
        // The hardware devices keep their textures where they like; the
        // software device draws from system memory.
        r->format = Display->surfaceDesc;
        r->memory = PLAT_MEM_SYSTEM;
        r->flags = PLAT_SURF_TEXTURE;
    } else {
        r->width = width;
        r->height = height;
        r->format = Display->surfaceDesc;
        // A zero bit count says the back buffer's format was not read, so the desktop's is used
        // instead. The 3D branch has no such substitute and refuses.
        if (r->format.bitsPerPixel == 0)
            platDesktopPixelFormat(&r->format);
        r->memory = memory == SURFACE_VIDEO_MEMORY ? PLAT_MEM_VIDEO : PLAT_MEM_SYSTEM;
        r->flags = 0;
    }
    return true;
}

PlatSurface* createOffscreenSurface(int16_t width, int16_t height, uint32_t colourKey, int memory)
{
    OffscreenRequest r;
    if (!offscreenRequest(width, height, memory, &r))
        return nullptr;
    PlatSurface* s = platCreateSurface(r.width, r.height, &r.format, r.memory, r.flags);
    if (s == nullptr)
        return nullptr;
    platSetColorKey(s, 1, colourKey);
    return s;
}

// As createOffscreenSurface, count surfaces of one size made at once
// (platCreateSurfaces); how many were made.
static int createOffscreenSurfaces(int count, int16_t width, int16_t height, uint32_t colourKey, int memory,
                                   PlatSurface** out)
{
    OffscreenRequest r;
    if (!offscreenRequest(width, height, memory, &r))
        return 0;
    // Fewer than count may be made; only the first made entries of out are given a colour key and
    // may be used by the caller.
    int made = platCreateSurfaces(count, r.width, r.height, &r.format, r.memory, r.flags, out);
    for (int i = 0; i < made; ++i)
        platSetColorKey(out[i], 1, colourKey);
    return made;
}

int createWorkSurfaces(void)
{
    // Cleared before the first step that can fail, so an early return leaves a pool size of 0 and
    // restoreSurfaces looks at no tiles.
    VideoTileCount = 0;
    SystemTileCount = 0;
    SurfaceTilePoolSize = 0;
    autoMapSurface = createOffscreenSurface(SCREEN_WIDTH, SCREEN_HEIGHT, 0, SURFACE_SYSTEM_MEMORY);
    if (autoMapSurface == nullptr) {
        showErrorBox(CP949("오토 맵 작업용 표면의 작성에 실패했습니다. "), CP_949);
        return 0;
    }
    battleSurface = createOffscreenSurface(SCREEN_WIDTH, SCREEN_HEIGHT, 0, SURFACE_VIDEO_MEMORY);
    // Video memory is preferred for this surface but not required; only when system memory fails
    // too is the start given up.
    if (battleSurface == nullptr)
        battleSurface = createOffscreenSurface(SCREEN_WIDTH, SCREEN_HEIGHT, 0, SURFACE_SYSTEM_MEMORY);
    if (battleSurface == nullptr) {
        showErrorBox(CP949("배틀 표면의 작성에 실패했습니다. "), CP_949);
        return 0;
    }
    // Every tile is made now, so none is made while playing: as many in
    // video memory as it holds, the rest in system memory, each kind in one
    // allocation.
    static PlatSurface* tiles[SURFACE_TILE_COUNT];
    VideoTileCount = createOffscreenSurfaces(SURFACE_TILE_COUNT, (int16_t)TileWidth, (int16_t)TileHeight, 0,
                                             SURFACE_VIDEO_MEMORY, tiles);
    // The second batch is written right behind the first, so tiles 0 to VideoTileCount - 1 are the
    // ones requested in video memory and the rest follow without a gap.
    if (VideoTileCount < SURFACE_TILE_COUNT)
        SystemTileCount = createOffscreenSurfaces(SURFACE_TILE_COUNT - VideoTileCount, (int16_t)TileWidth,
                                                  (int16_t)TileHeight, 0, SURFACE_SYSTEM_MEMORY,
                                                  tiles + VideoTileCount);
    // Surfaces are handed to the pool before the count is checked, so after a shortfall those
    // already made are held in SurfaceTiles and not just in the local array.
    for (int i = 0; i < VideoTileCount + SystemTileCount; ++i)
        SurfaceTiles[i].surface = tiles[i];
    if (VideoTileCount + SystemTileCount < SURFACE_TILE_COUNT) {
        showErrorBox(CP949("SYSRAM 표면의 작성에 실패했습니다. "), CP_949);
        return 0;
    }
    // The pool gets its size only when complete. The resets come last, once each tile has its
    // surface.
    SurfaceTilePoolSize = SURFACE_TILE_COUNT;
    resetSurfaceTiles();
    resetGraphicSurfaces();
    return 1;
}

// Window mode waits for the vertical blank unless the scan-line option says
// not to; full screen always waits (the flip does).
static int presentWaits(void)
{
    return WindowMode ? SettingsRecord[SETTINGS_SCAN_LINE] == 0 : 1;
}

void presentFrame(void)
{
    if (Display != nullptr && Display->directDraw)
        platPresent(presentWaits());
    // Flips even without an open display. putActions reads this value to leave out odd-frame or
    // even-frame actions, so each present advances their blinking by one step.
    FrameParity = 1 - FrameParity;
}

void presentSameFrame(void)
{
    if (Display != nullptr && Display->directDraw)
        platPresentUnchanged(presentWaits());
    // An unchanged picture counts as a frame as well, which keeps the parity in step with the
    // number of presents.
    FrameParity = 1 - FrameParity;
}

int getDrawMode(void)
{
    return ActualDrawMode;
}

int isDirect3D(void)
{
    return Display != nullptr && Display->direct3D ? 1 : 0;
}

int isDirect3DPath(void)
{
    // Stricter than isDirect3D: the held device must also have passed the vertex capability check
    // in start3D.
    return isDirect3D() && Display->device != nullptr && Display->primitivesEnabled;
}

int restoreSurfaces(void)
{
    if (Display == nullptr)
        return 0;
    // Each surface is only asked for its state, and a single lost one is enough for 1.
    // autoMapSurface, which is requested in system memory, is not among them.
    int lost = 0;
    for (int i = 0; i < SurfaceTilePoolSize; ++i)
        if (SurfaceTiles[i].surface != nullptr && platIsSurfaceLost(SurfaceTiles[i].surface))
            lost = 1;
    if (battleSurface != nullptr && platIsSurfaceLost(battleSurface))
        lost = 1;
    if (Display->backBuffer != nullptr && platIsSurfaceLost(Display->backBuffer))
        lost = 1;
    if (Display->primary != nullptr && platIsSurfaceLost(Display->primary))
        lost = 1;
    return lost;
}

int isDisplayCreated(void)
{
    return Display != nullptr;
}
