// The display device: the 640 by 480 back buffer and the picture it is shown
// on, the 3D device of drawing modes 2 to 4, the long-lived work surfaces,
// presenting frames and the drawing mode.
#pragma once

#include "plat_device3d.h"
#include "plat_video.h"

#include <cstdint>

// Memory placements asked of createOffscreenSurface.
enum {
    SURFACE_VIDEO_MEMORY = 0x4000,
    SURFACE_SYSTEM_MEMORY = 0x800,
};

enum {
    SCREEN_WIDTH = 640,
    SCREEN_HEIGHT = 480,
};

// The blue, green and red contribution of one 8-bit level to a 16-bit pixel.
struct DisplayChannelLevels {
    uint16_t blue;
    uint16_t green;
    uint16_t red;
};

struct DisplayContext {
    int directDraw;               // 1 while the platform display is open
    PlatSurface* primary;         // what the desktop shows
    PlatSurface* backBuffer;      // 640 x 480, everything is drawn here
    PlatPixelFormat surfaceDesc;  // the back buffer's pixel format, reused by every texture
    int width, height;            // 640 and 480
    int direct3D;                 // 1 while the 3D interface is held
    PlatDevice* device;           // null in mode 1
    int deviceGuid;               // PLAT_DEVICE_* of the device made
    uint32_t textureCaps;         // PLAT_TEXCAPS_* of the device
    int16_t tileTextureWidth;     // texture size of one pool tile on the 3D path
    int16_t tileTextureHeight;
    int primitivesEnabled;        // 1: the 3D drawing primitives are used
    DisplayChannelLevels* channelTable;  // 256 levels on a 16-bit screen, else null
};

// The display; null before the start and after the release.
extern DisplayContext* Display;
// 0 or 1, flipped by every presentFrame.
extern int FrameParity;
// The drawing mode in use, 1 to 4.
extern int8_t ActualDrawMode;
// Bits per pixel of the display (16 in full screen).
extern int ScreenDepth;
// The back buffer's channels: masks, bits lost from 8 and shift of each.
extern uint32_t RedMask, GreenMask, BlueMask;
extern int RedLoss, GreenLoss, BlueLoss;
extern int RedShift, GreenShift, BlueShift;
// Size of one pool tile.
extern int TileWidth, TileHeight;

// Work surfaces, colour key 0.
extern PlatSurface* autoMapSurface;
extern PlatSurface* battleSurface;
// Tiles of the pool made in video and in system memory.
extern int VideoTileCount, SystemTileCount;

// 0 ready (maybe in a lower mode than asked), 1 fatal (after its box), 2
// window mode impossible at the desktop depth.
int initDirectDraw(void);
// Releases everything the display start and the work surfaces made.
void releaseDirectDraw(void);
// 1, or 0 after its box.
int createWorkSurfaces(void);
// Shows the back buffer and flips FrameParity.
void presentFrame(void);
// presentFrame for a back buffer that nothing has drawn into since the last
// present: the same picture, shown without comparing it again.
void presentSameFrame(void);
int getDrawMode(void);
// 1 while a 3D device is held.
int isDirect3D(void);
// 1 when a surface reports itself lost (nothing is restored).
int restoreSurfaces(void);
// A new surface with the colour key set, or null. memory is
// SURFACE_VIDEO_MEMORY or SURFACE_SYSTEM_MEMORY (ignored on the 3D path,
// where the surface is a texture two pixels larger each way).
PlatSurface* createOffscreenSurface(int16_t width, int16_t height, uint32_t colourKey, int memory);
// 1 while the display exists (between its start and release).
int isDisplayCreated(void);
// 1 on the 3D drawing path: a device is held and draws its primitives.
int isDirect3DPath(void);
