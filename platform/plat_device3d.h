// The 3D drawing device: a software rasteriser that draws textured,
// colour-modulated quads into a surface, standing in for the drawing modes 2
// (software device), 3 (hardware device) and 4 (hardware transform-and-
// lighting device). All three device types draw the same way; they differ
// only in whether the device record below offers them.
//
// The device record describes what "the machine" can do. By default every
// device type is offered and every step works, so each drawing mode the
// launcher offers starts. Tests change the record (platSetDeviceRecord)
// before the display starts to walk the client's fallback paths: no 3D at
// all, a missing device type, no transformed-vertex drawing, a failing render
// state, viewport or texture stage, and the power-of-two and square texture
// rules (enforced when textures are created, plat_video.h PLAT_SURF_TEXTURE).
//
// What a quad draw does, per covered pixel:
//   texel   = the stage-0 texture at (u, v), nearest texel, clamped to the edges;
//             left out when colour keying is on and the texel equals the
//             texture's colour key; a texture has no alpha (alpha 255)
//   colour  = the stage's colour operation on texel and diffuse colour
//             (modulate by default: texel x diffuse / 255 per channel)
//   alpha   = the stage's alpha operation (select texel by default)
//   result  = with alpha blending on: colour x source factor + target x
//             destination factor, each channel at most 255; else colour
// Channel products are (a x (b + 1)) >> 8, which is exact for 0 and 255.
//
// Quads are axis-aligned rectangles given as a triangle fan in the order
// top-left, top-right, bottom-right, bottom-left of the picture (positions
// may be reversed to mirror; texture coordinates may run backwards). A pixel
// is covered when its integer coordinate lies in [left, right) x [top,
// bottom); (u, v) are interpolated linearly at that coordinate. Drawing is
// clipped to the viewport and the target surface.
#pragma once

#include "plat_video.h"

#include <cstdint>

enum {
    PLAT_DEVICE_SOFTWARE = 2,        // drawing mode 2
    PLAT_DEVICE_HARDWARE = 3,        // drawing mode 3
    PLAT_DEVICE_TNL_HARDWARE = 4,    // drawing mode 4
};

// Device capability bits.
enum {
    PLAT_DEVCAPS_TLVERTEX = 0x400,   // draws transformed, lit vertices (PlatVertex)
};

// Texture capability bits.
enum {
    PLAT_TEXCAPS_POW2 = 0x2,         // texture sides must be powers of two
    PLAT_TEXCAPS_SQUAREONLY = 0x20,  // textures must be square
};

struct PlatDeviceRecord {
    int has3D;               // the 3D interface can be obtained (platQuery3D)
    int offersSoftware;      // which device types platCreateDevice can make
    int offersHardware;
    int offersTnlHardware;
    uint32_t deviceCaps;     // PLAT_DEVCAPS_* reported by platGetDeviceCaps
    uint32_t textureCaps;    // PLAT_TEXCAPS_*, reported and enforced on texture creation
    int capsReadable;        // platGetDeviceCaps succeeds
    int colorKeyState;       // PLAT_RS_COLORKEY_ENABLE can be set
    int renderStates;        // the other render states and the stage states can be set
    int viewport;            // platSetViewport succeeds
    int textureStage;        // platSetTexture / platGetTexture succeed
    int textures;            // textures can be created at all
};

// Everything offered and working; deviceCaps PLAT_DEVCAPS_TLVERTEX, no texture rules.
void platDefaultDeviceRecord(PlatDeviceRecord* out);
// Sets the record devices are made from and textures checked against (null:
// the default). Devices already made keep the record they were made with,
// except for texture creation, which always follows the current record.
void platSetDeviceRecord(const PlatDeviceRecord* record);
void platGetDeviceRecord(PlatDeviceRecord* out);

// 1 when the 3D interface can be had: the display is open and the record has 3D.
int platQuery3D(void);

typedef struct PlatDevice PlatDevice;

// Makes a device of the type drawing into target (normally the back buffer).
// Null when the 3D interface is not there, the record does not offer the
// type, or the target is not a plain RGB surface of 16, 24 or 32 bits.
PlatDevice* platCreateDevice(int type, PlatSurface* target);
// Releases the device (null is ignored). The target and textures stay.
void platReleaseDevice(PlatDevice* device);

struct PlatDeviceCaps {
    int type;                // PLAT_DEVICE_*
    uint32_t deviceCaps;
    uint32_t textureCaps;
};
int platGetDeviceCaps(PlatDevice* device, PlatDeviceCaps* out);

// Render states and their values.
enum {
    PLAT_RS_COLORKEY_ENABLE = 1,     // 0 / 1, default 0
    PLAT_RS_ALPHABLEND_ENABLE,       // 0 / 1, default 0
    PLAT_RS_SRCBLEND,                // PLAT_BLEND_*, default ONE
    PLAT_RS_DESTBLEND,               // PLAT_BLEND_*, default ZERO
    PLAT_RS_CULLMODE,                // PLAT_CULL_*, default CCW
    PLAT_RS_CLIPPING,                // accepted; drawing is always clipped
    PLAT_RS_LIGHTING,                // accepted; the vertices come lit
    PLAT_RS_LASTPIXEL,               // accepted; quads have no lines
    PLAT_RS_ZENABLE,                 // accepted; there is no depth buffer
    PLAT_RS_ZWRITEENABLE,            // accepted
    PLAT_RS_TEXTUREPERSPECTIVE,      // accepted; the vertices are already transformed
    PLAT_RS_COUNT
};
enum {
    PLAT_BLEND_ZERO = 1,
    PLAT_BLEND_ONE,
    PLAT_BLEND_SRCCOLOR,
    PLAT_BLEND_INVSRCCOLOR,
    PLAT_BLEND_SRCALPHA,
    PLAT_BLEND_INVSRCALPHA,
};
enum {
    PLAT_CULL_NONE = 1,
    PLAT_CULL_CW,                    // leaves out quads wound clockwise on the screen
    PLAT_CULL_CCW,                   // leaves out quads wound counter-clockwise
};
// Returns PLAT_OK, PLAT_ERR_INVALID_PARAMS for an unknown state or value, or
// PLAT_ERR_UNSUPPORTED when the device record refuses it.
int platSetRenderState(PlatDevice* device, int state, uint32_t value);
int platGetRenderState(PlatDevice* device, int state, uint32_t* value);

// Stage states of texture stage 0 (the only stage).
enum {
    PLAT_TSS_COLOROP = 1,            // default MODULATE
    PLAT_TSS_COLORARG1,              // default TEXTURE
    PLAT_TSS_COLORARG2,              // default DIFFUSE
    PLAT_TSS_ALPHAOP,                // default SELECTARG1
    PLAT_TSS_ALPHAARG1,              // default TEXTURE
    PLAT_TSS_ALPHAARG2,              // default DIFFUSE
    PLAT_TSS_COUNT
};
enum {
    PLAT_TOP_DISABLE = 1,            // colour: the diffuse colour; alpha: the diffuse alpha
    PLAT_TOP_SELECTARG1,
    PLAT_TOP_SELECTARG2,
    PLAT_TOP_MODULATE,
};
enum {
    PLAT_TA_DIFFUSE = 0,
    PLAT_TA_TEXTURE = 2,
};
int platSetTextureStageState(PlatDevice* device, int stage, int state, uint32_t value);

// The area drawing is clipped to (default: the whole target). The depth
// range is kept and not used.
int platSetViewport(PlatDevice* device, int x, int y, int width, int height, float minZ, float maxZ);

// Binds a texture (a surface made with PLAT_SURF_TEXTURE, in the target's
// format; null unbinds) to stage 0, and reads it back. Nothing is counted:
// what platGetTexture hands out needs no release. A released surface is
// unbound from every device.
int platSetTexture(PlatDevice* device, int stage, PlatSurface* texture);
int platGetTexture(PlatDevice* device, int stage, PlatSurface** out);

// Draws happen between these two; the target may not be locked meanwhile.
int platBeginScene(PlatDevice* device);
int platEndScene(PlatDevice* device);

struct PlatVertex {
    float x, y, z, rhw;   // screen position; z and rhw are not used
    uint32_t diffuse;     // 0xAARRGGBB
    float tu, tv;         // texture coordinates, 0..1 across the texture
};
// Draws one quad (see the top of this header). Without a bound texture the
// texel is white. PLAT_ERR_GENERIC outside a scene; PLAT_ERR_UNSUPPORTED for
// a quad that is not an axis-aligned rectangle; PLAT_ERR_FORMAT when the
// texture's format differs from the target's. A quad culled or entirely
// clipped away is PLAT_OK.
int platDrawQuad(PlatDevice* device, const PlatVertex vertices[4]);
