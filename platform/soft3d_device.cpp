// The software 3D device: the device record that tests set, device creation
// by type, render and stage states, and the textured quad rasteriser.
#include "plat_device3d.h"
#include "plat_video.h"
#include "video_internal.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Emulates a small fixed-function 3D device that draws axis-aligned, optionally textured quads
// straight into a surface. A global record says what the emulated hardware offers; creation
// consults it and stores a copy in the device, which later decides which state calls are refused.
// The setters only check and store values, and platDrawQuad reads them all when it draws, which it
// does only between platBeginScene and platEndScene. Live devices sit in a fixed table, so that
// soft3dForgetSurface can clear their pointers to a surface. Surfaces are borrowed: releasing a
// device does not free them.
struct PlatDevice {
    int type;
    PlatSurface* target;
    PlatDeviceRecord record;   // as it was when the device was made
    // Indexed directly by the PLAT_RS number. Index 0 is unused, since the state calls refuse
    // numbers below 1; stageState works the same way.
    uint32_t renderState[PLAT_RS_COUNT];
    uint32_t stageState[PLAT_TSS_COUNT];
    PlatSurface* texture;
    int inScene;
    // Kept as given, even where it reaches past the target; platDrawQuad does the clipping.
    int vpX, vpY, vpW, vpH;
    float vpMinZ, vpMaxZ;
};

namespace {

enum { MAX_DEVICES = 8 };

PlatDeviceRecord gRecord;
int gRecordSet;
PlatDevice* gDevices[MAX_DEVICES];

// Fills in the defaults on first use, so that reading before platSetDeviceRecord works. The
// reference is to the global itself and shows later changes.
const PlatDeviceRecord& currentRecord()
{
    if (!gRecordSet) {
        platDefaultDeviceRecord(&gRecord);
        gRecordSet = 1;
    }
    return gRecord;
}

// Multiplies two values of 0 to 255 as if 255 were 1.0, without a division. Adding 1 to b makes
// both ends exact: 200 by 255 is 200 * 256 >> 8 = 200, and 200 by 0 is 200 >> 8 = 0.
inline int mul255(int a, int b)
{
    return (a * (b + 1)) >> 8;
}

// Relies on the blend constants being consecutive from ZERO to INVSRCALPHA. blendFactor depends on
// this check, as its default branch takes whatever is left to be INVSRCALPHA.
int validBlend(uint32_t v)
{
    return v >= PLAT_BLEND_ZERO && v <= PLAT_BLEND_INVSRCALPHA;
}

int validOp(uint32_t v)
{
    return v >= PLAT_TOP_DISABLE && v <= PLAT_TOP_MODULATE;
}

int validArg(uint32_t v)
{
    return v == PLAT_TA_DIFFUSE || v == PLAT_TA_TEXTURE;
}

// The factor of one blend setting for one channel.
inline int blendFactor(uint32_t mode, int srcChannel, int srcAlpha)
{
    switch (mode) {
    case PLAT_BLEND_ZERO: return 0;
    case PLAT_BLEND_ONE: return 255;
    case PLAT_BLEND_SRCCOLOR: return srcChannel;
    case PLAT_BLEND_INVSRCCOLOR: return 255 - srcChannel;
    case PLAT_BLEND_SRCALPHA: return srcAlpha;
    default: return 255 - srcAlpha;   // PLAT_BLEND_INVSRCALPHA
    }
}

// Combines texel and diffuse for one channel as one texture stage would. Any argument other than
// PLAT_TA_TEXTURE counts as diffuse, and a disabled stage passes the diffuse value through.
inline int stageValue(uint32_t op, uint32_t arg1, uint32_t arg2, int texel, int diffuse)
{
    int a = arg1 == PLAT_TA_TEXTURE ? texel : diffuse;
    int b = arg2 == PLAT_TA_TEXTURE ? texel : diffuse;
    switch (op) {
    case PLAT_TOP_SELECTARG1: return a;
    case PLAT_TOP_SELECTARG2: return b;
    case PLAT_TOP_MODULATE: return mul255(a, b);
    default: return diffuse;   // PLAT_TOP_DISABLE
    }
}

// Spreads each channel to 8 bits by shifting, with zeros in the low bits: a 5-bit 31 becomes 31 <<
// 3 = 248, not 255. pack shifts back by the same amount, so an unchanged channel of up to 8 bits
// survives the round trip exactly.
void unpack(const VideoChannels& ch, uint32_t pixel, int out[3])
{
    for (int i = 0; i < 3; ++i) {
        uint32_t v = (pixel >> ch.shift[i]) & ((1u << ch.bits[i]) - 1u);
        int bits = ch.bits[i];
        out[i] = (int)(bits >= 8 ? v >> (bits - 8) : v << (8 - bits));
    }
}

// Expects channel values of 0 to 255; a larger one would spill into the neighbouring channel's
// bits. Bits outside the three colour channels come out as 0.
uint32_t pack(const VideoChannels& ch, const int in[3])
{
    uint32_t pixel = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t v = (uint32_t)in[i];
        int bits = ch.bits[i];
        v = bits >= 8 ? v << (bits - 8) : v >> (8 - bits);
        pixel |= v << ch.shift[i];
    }
    return pixel;
}

// The texel column or row at a texture coordinate (0 to 1 across the
// texture) for a texture size texels wide or high: clamped to the texture,
// NaN counting as 0.
int texelIndex(double coord, int size)
{
    double texel = std::floor(coord * size);
    // The comparison is written as a negation because every comparison with NaN is false, so NaN
    // ends up at 0. For a size of 64, the coordinate 1.0 gives 64 and is clamped to 63.
    return !(texel >= 0) ? 0 : texel >= size ? size - 1 : (int)texel;
}

// The diffuse colour is 0xAARRGGBB whatever the surface format: 0x80FF4000 gives red 255, green
// 64, blue 0 and alpha 128.
int diffuseChannel(uint32_t argb, int channel)
{
    // channel 0 red, 1 green, 2 blue, 3 alpha
    static const int shifts[4] = {16, 8, 0, 24};
    return (int)((argb >> shifts[channel]) & 0xFF);
}

} // namespace

void platDefaultDeviceRecord(PlatDeviceRecord* out)
{
    out->has3D = 1;
    out->offersSoftware = 1;
    out->offersHardware = 1;
    out->offersTnlHardware = 1;
    out->deviceCaps = PLAT_DEVCAPS_TLVERTEX;
    out->textureCaps = 0;
    out->capsReadable = 1;
    out->colorKeyState = 1;
    out->renderStates = 1;
    out->viewport = 1;
    out->textureStage = 1;
    out->textures = 1;
}

// Copies the record; null goes back to the defaults. A device that already exists keeps the copy
// in its own record field.
void platSetDeviceRecord(const PlatDeviceRecord* record)
{
    if (record)
        gRecord = *record;
    else
        platDefaultDeviceRecord(&gRecord);
    gRecordSet = 1;
}

void platGetDeviceRecord(PlatDeviceRecord* out)
{
    *out = currentRecord();
}

// Needs an open display as well as the record's has3D, so the answer can change when the display
// opens or closes.
int platQuery3D(void)
{
    return platDisplayIsOpen() && currentRecord().has3D ? 1 : 0;
}

// Returns null for every refusal, without saying which: no 3D, no target, a type the record does
// not offer, an unsuitable format, a full table or no memory. On success the caller owns the
// device and gives it back with platReleaseDevice.
PlatDevice* platCreateDevice(int type, PlatSurface* target)
{
    const PlatDeviceRecord& rec = currentRecord();
    if (!platQuery3D() || target == nullptr)
        return nullptr;
    int offered = (type == PLAT_DEVICE_SOFTWARE && rec.offersSoftware) ||
                  (type == PLAT_DEVICE_HARDWARE && rec.offersHardware) ||
                  (type == PLAT_DEVICE_TNL_HARDWARE && rec.offersTnlHardware);
    if (!offered)
        return nullptr;
    // The rasteriser works on red, green and blue bit fields, which palette indices and other
    // layouts that are not plain RGB do not have.
    if (target->format.bitsPerPixel == 8 || (target->format.flags & PLAT_PF_NOT_PLAIN_RGB))
        return nullptr;
    int slot = -1;
    for (int i = 0; i < MAX_DEVICES; ++i)
        if (gDevices[i] == nullptr) {
            slot = i;
            break;
        }
    if (slot < 0)
        return nullptr;
    // The zero fill is part of the set-up: no texture, outside a scene, viewport at 0, 0, and both
    // alpha blending and colour keying off. Only values that differ from zero are set below.
    PlatDevice* d = (PlatDevice*)calloc(1, sizeof(PlatDevice));
    if (d == nullptr)
        return nullptr;
    d->type = type;
    d->target = target;
    d->record = rec;
    d->renderState[PLAT_RS_SRCBLEND] = PLAT_BLEND_ONE;
    d->renderState[PLAT_RS_DESTBLEND] = PLAT_BLEND_ZERO;
    d->renderState[PLAT_RS_CULLMODE] = PLAT_CULL_CCW;
    d->renderState[PLAT_RS_CLIPPING] = 1;
    d->renderState[PLAT_RS_LIGHTING] = 1;
    d->renderState[PLAT_RS_LASTPIXEL] = 1;
    d->renderState[PLAT_RS_ZENABLE] = 1;
    d->renderState[PLAT_RS_ZWRITEENABLE] = 1;
    d->renderState[PLAT_RS_TEXTUREPERSPECTIVE] = 1;
    d->stageState[PLAT_TSS_COLOROP] = PLAT_TOP_MODULATE;
    d->stageState[PLAT_TSS_COLORARG1] = PLAT_TA_TEXTURE;
    d->stageState[PLAT_TSS_COLORARG2] = PLAT_TA_DIFFUSE;
    d->stageState[PLAT_TSS_ALPHAOP] = PLAT_TOP_SELECTARG1;
    d->stageState[PLAT_TSS_ALPHAARG1] = PLAT_TA_TEXTURE;
    d->stageState[PLAT_TSS_ALPHAARG2] = PLAT_TA_DIFFUSE;
    d->vpW = target->width;
    d->vpH = target->height;
    d->vpMaxZ = 1.0f;
    gDevices[slot] = d;
    return d;
}

void platReleaseDevice(PlatDevice* device)
{
    if (device == nullptr)
        return;
    // The table entry has to go before the memory does, or soft3dForgetSurface would later touch a
    // freed device.
    for (int i = 0; i < MAX_DEVICES; ++i)
        if (gDevices[i] == device)
            gDevices[i] = nullptr;
    free(device);
}

// Devices hold bare surface pointers without a count, so a surface about to be freed has to be
// passed here first. Otherwise a later draw would use freed memory.
void soft3dForgetSurface(PlatSurface* surface)
{
    for (int i = 0; i < MAX_DEVICES; ++i) {
        PlatDevice* d = gDevices[i];
        if (d == nullptr)
            continue;
        if (d->texture == surface)
            d->texture = nullptr;
        if (d->target == surface)
            d->target = nullptr;   // the device can no longer draw
    }
}

int platGetDeviceCaps(PlatDevice* device, PlatDeviceCaps* out)
{
    if (device == nullptr || out == nullptr)
        return PLAT_ERR_INVALID_PARAMS;
    if (!device->record.capsReadable)
        return PLAT_ERR_UNSUPPORTED;
    out->type = device->type;
    out->deviceCaps = device->record.deviceCaps;
    out->textureCaps = currentRecord().textureCaps;
    return PLAT_OK;
}

int platSetRenderState(PlatDevice* device, int state, uint32_t value)
{
    if (device == nullptr || state < 1 || state >= PLAT_RS_COUNT)
        return PLAT_ERR_INVALID_PARAMS;
    // The colour key switch has a flag of its own in the record, so a device can refuse it and
    // still accept the other states, or the reverse.
    if (state == PLAT_RS_COLORKEY_ENABLE ? !device->record.colorKeyState : !device->record.renderStates)
        return PLAT_ERR_UNSUPPORTED;
    // Bad blend and cull values are stopped here because the draw code does not check them again.
    // Other states accept any value.
    if ((state == PLAT_RS_SRCBLEND || state == PLAT_RS_DESTBLEND) && !validBlend(value))
        return PLAT_ERR_INVALID_PARAMS;
    if (state == PLAT_RS_CULLMODE && (value < PLAT_CULL_NONE || value > PLAT_CULL_CCW))
        return PLAT_ERR_INVALID_PARAMS;
    device->renderState[state] = value;
    return PLAT_OK;
}

int platGetRenderState(PlatDevice* device, int state, uint32_t* value)
{
    if (device == nullptr || value == nullptr || state < 1 || state >= PLAT_RS_COUNT)
        return PLAT_ERR_INVALID_PARAMS;
    *value = device->renderState[state];
    return PLAT_OK;
}

// There is a single texture stage, number 0. Its settings are governed by the record's
// renderStates flag, the same one as for ordinary render states.
int platSetTextureStageState(PlatDevice* device, int stage, int state, uint32_t value)
{
    if (device == nullptr || stage != 0 || state < 1 || state >= PLAT_TSS_COUNT)
        return PLAT_ERR_INVALID_PARAMS;
    if (!device->record.renderStates)
        return PLAT_ERR_UNSUPPORTED;
    int isOp = state == PLAT_TSS_COLOROP || state == PLAT_TSS_ALPHAOP;
    if (isOp ? !validOp(value) : !validArg(value))
        return PLAT_ERR_INVALID_PARAMS;
    device->stageState[state] = value;
    return PLAT_OK;
}

// A width or height of 0 is accepted and makes later quads draw nothing. A rectangle larger than
// the target is accepted too.
int platSetViewport(PlatDevice* device, int x, int y, int width, int height, float minZ, float maxZ)
{
    if (device == nullptr || x < 0 || y < 0 || width < 0 || height < 0)
        return PLAT_ERR_INVALID_PARAMS;
    if (!device->record.viewport)
        return PLAT_ERR_UNSUPPORTED;
    device->vpX = x;
    device->vpY = y;
    device->vpW = width;
    device->vpH = height;
    device->vpMinZ = minZ;
    device->vpMaxZ = maxZ;
    return PLAT_OK;
}

// Null takes the texture off, after which quads use the diffuse colour with a white texel. The
// pixel format is not compared here; a mismatch shows up as PLAT_ERR_FORMAT when drawing.
int platSetTexture(PlatDevice* device, int stage, PlatSurface* texture)
{
    if (device == nullptr || stage != 0)
        return PLAT_ERR_INVALID_PARAMS;
    if (!device->record.textureStage)
        return PLAT_ERR_UNSUPPORTED;
    if (texture != nullptr && !(texture->flags & PLAT_SURF_TEXTURE))
        return PLAT_ERR_INVALID_PARAMS;
    device->texture = texture;
    return PLAT_OK;
}

int platGetTexture(PlatDevice* device, int stage, PlatSurface** out)
{
    if (device == nullptr || stage != 0 || out == nullptr)
        return PLAT_ERR_INVALID_PARAMS;
    if (!device->record.textureStage)
        return PLAT_ERR_UNSUPPORTED;
    *out = device->texture;
    return PLAT_OK;
}

// Scenes do not nest: a second begin without an end between them fails and leaves the first scene
// open.
int platBeginScene(PlatDevice* device)
{
    if (device == nullptr || device->inScene)
        return PLAT_ERR_GENERIC;
    device->inScene = 1;
    return PLAT_OK;
}

int platEndScene(PlatDevice* device)
{
    if (device == nullptr || !device->inScene)
        return PLAT_ERR_GENERIC;
    device->inScene = 0;
    return PLAT_OK;
}

// Checks the state, drops culled or invisible quads, clips, then picks the cheapest way to fill:
// raw texel copies, per-channel tables or full arithmetic for each pixel. Culled and fully clipped
// quads return PLAT_OK, since drawing nothing is a valid result.
int platDrawQuad(PlatDevice* device, const PlatVertex v[4])
{
    if (device == nullptr || v == nullptr)
        return PLAT_ERR_INVALID_PARAMS;
    if (!device->inScene || device->target == nullptr)
        return PLAT_ERR_GENERIC;
    PlatSurface* target = device->target;
    PlatSurface* tex = device->texture;
    if (target->locked || (tex && tex->locked))
        return PLAT_ERR_BUSY;
    // With equal formats a texel can be stored in the target bit for bit, and one set of channel
    // shifts serves both surfaces.
    if (tex && !platPixelFormatEqual(&tex->format, &target->format))
        return PLAT_ERR_FORMAT;
    // NaN or infinity would get past the comparisons below and make the conversions to int
    // undefined.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y) || !std::isfinite(v[i].tu) ||
            !std::isfinite(v[i].tv))
            return PLAT_ERR_INVALID_PARAMS;
    // An axis-aligned rectangle: top-left, top-right, bottom-right, bottom-left.
    if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[3].x || v[1].x != v[2].x ||
        v[0].tv != v[1].tv || v[2].tv != v[3].tv || v[0].tu != v[3].tu || v[1].tu != v[2].tu)
        return PLAT_ERR_UNSUPPORTED;

    // Winding on the screen (y down): positive area is clockwise.
    float area = (v[1].x - v[0].x) * (v[3].y - v[0].y);
    uint32_t cull = device->renderState[PLAT_RS_CULLMODE];
    // Mirroring along one axis makes the area negative, so the default CCW setting drops such a
    // quad; mirroring along both keeps it positive. Rejecting zero area here also keeps the
    // divisions by xb - xa and yb - ya below from dividing by zero.
    if (area == 0.0f || (cull == PLAT_CULL_CW && area > 0) || (cull == PLAT_CULL_CCW && area < 0))
        return PLAT_OK;

    float xa = v[0].x, xb = v[1].x, ya = v[0].y, yb = v[3].y;
    float ua = v[0].tu, ub = v[1].tu, va = v[0].tv, vb = v[3].tv;
    // Sorted edges serve for coverage only. The unsorted xa, xb, ya and yb stay in use for the
    // texture mapping, so mirrored quads come out mirrored.
    float xmin = xa < xb ? xa : xb, xmax = xa < xb ? xb : xa;
    float ymin = ya < yb ? ya : yb, ymax = ya < yb ? yb : ya;
    // Covered pixels: integer coordinates in [min, max), clipped to the
    // viewport and the target.
    double cx0 = std::ceil(xmin), cx1 = std::ceil(xmax), cy0 = std::ceil(ymin), cy1 = std::ceil(ymax);
    double lx = device->vpX, ly = device->vpY;
    // Done in double so that a large position plus a large size cannot overflow an int.
    double rx = (double)device->vpX + device->vpW, ry = (double)device->vpY + device->vpH;
    if (rx > target->width) rx = target->width;
    if (ry > target->height) ry = target->height;
    if (cx0 < lx) cx0 = lx;
    if (cy0 < ly) cy0 = ly;
    if (cx1 > rx) cx1 = rx;
    if (cy1 > ry) cy1 = ry;
    if (cx0 >= cx1 || cy0 >= cy1)
        return PLAT_OK;
    // The conversion waits until after clipping, when the values are known to lie within the
    // target. A vertex far outside might not fit an int.
    int x0 = (int)cx0, x1 = (int)cx1, y0 = (int)cy0, y1 = (int)cy1;
    // Reached only when at least one pixel is covered, so culled and clipped quads do not report a
    // write.
    videoSurfaceWritten(target);

    int bpp = target->bytesPerPixel;
    VideoChannels ch;
    videoChannelsOf(&target->format, &ch);
    int texW = tex ? tex->width : 1, texH = tex ? tex->height : 1;
    // Keying takes both the device switch and a key on the texture. Texels are compared in their
    // raw pixel form, before any tint.
    int keyed = tex && device->renderState[PLAT_RS_COLORKEY_ENABLE] && tex->keyEnabled;
    int blend = device->renderState[PLAT_RS_ALPHABLEND_ENABLE] != 0;
    uint32_t srcBlend = device->renderState[PLAT_RS_SRCBLEND];
    uint32_t dstBlend = device->renderState[PLAT_RS_DESTBLEND];
    const uint32_t* ss = device->stageState;
    int sameColour = v[0].diffuse == v[1].diffuse && v[0].diffuse == v[2].diffuse &&
                     v[0].diffuse == v[3].diffuse;
    // An untinted, opaque replace copies texels as they are.
    int plainCopy = tex && sameColour && v[0].diffuse == 0xFFFFFFFFu &&
                    (!blend || (srcBlend == PLAT_BLEND_ONE && dstBlend == PLAT_BLEND_ZERO) ||
                     (srcBlend == PLAT_BLEND_SRCALPHA && dstBlend == PLAT_BLEND_INVSRCALPHA)) &&
                    stageValue(ss[PLAT_TSS_COLOROP], ss[PLAT_TSS_COLORARG1], ss[PLAT_TSS_COLORARG2], 100, 255) == 100;

    // Texel column of every covered column, texel row per row.
    // With one colour for the whole quad, and a destination factor that
    // does not depend on the source colour, every channel's result is
    // a table lookup: src part by texel channel plus dst part by target
    // channel, saturated.
    int tables = 0;
    uint8_t srcPart[3][256], dstPart[3][256];
    // Quads with differing corner colours, or a destination factor that uses the source colour,
    // cannot be split into two independent tables and go to the pixel loop at the end.
    if (!plainCopy && sameColour && (!blend || (dstBlend != PLAT_BLEND_SRCCOLOR && dstBlend != PLAT_BLEND_INVSRCCOLOR))) {
        int d[4];
        for (int c = 0; c < 4; ++c)
            d[c] = diffuseChannel(v[0].diffuse, c);
        // The texel's alpha is taken as 255 here and in the pixel loop, so transparency comes from
        // the diffuse alpha and not from the texture.
        int alpha = stageValue(ss[PLAT_TSS_ALPHAOP], ss[PLAT_TSS_ALPHAARG1], ss[PLAT_TSS_ALPHAARG2], 255, d[3]);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i) {
                // Without a texture every entry holds the result for a white texel, so it does not
                // matter which index the loops below use.
                int texel = tex ? i : 255;
                int src = stageValue(ss[PLAT_TSS_COLOROP], ss[PLAT_TSS_COLORARG1], ss[PLAT_TSS_COLORARG2], texel, d[c]);
                if (blend) {
                    // Example with SRCALPHA, INVSRCALPHA and alpha 128: source 200 gives 200 * 129
                    // >> 8 = 100, and target 100 with factor 127 gives 100 * 128 >> 8 = 50. Their
                    // sum is 150.
                    srcPart[c][i] = (uint8_t)mul255(src, blendFactor(srcBlend, src, alpha));
                    // The 0 stands in for the source colour, which the modes allowed here do not
                    // use.
                    dstPart[c][i] = (uint8_t)mul255(i, blendFactor(dstBlend, 0, alpha));
                } else {
                    srcPart[c][i] = (uint8_t)src;
                    dstPart[c][i] = 0;
                }
            }
        tables = 1;
    }

    int span = x1 - x0;
    // Columns are worked out once and used again for each row. The span is at least 1, since empty
    // quads have already returned.
    int* cols = (int*)malloc(sizeof(int) * (size_t)span);
    if (cols == nullptr)
        return PLAT_ERR_OUT_OF_MEMORY;
    for (int x = x0; x < x1; ++x) {
        // Measured from the quad's own edge, not the clipped one, so clipping does not shift the
        // picture. Four texels over pixels 0 to 7 give columns 0, 0, 1, 1, 2, 2, 3, 3.
        double t = ((double)x - xa) / ((double)xb - xa);
        double u = ua + t * ((double)ub - ua);
        cols[x - x0] = texelIndex(u, texW);
    }
    // Texel columns one to one with the covered columns (an unscaled quad)
    // let whole rows of a plain copy go at once; a texture that is also the
    // target keeps the pixel-by-pixel order.
    int unscaled = tex != nullptr && tex != target;
    for (int i = 1; i < span && unscaled; ++i)
        unscaled = cols[i] == cols[0] + i;
    // Every channel's bits in place, for the table lookups.
    uint32_t chMask[3];
    int chLoss[3];
    for (int c = 0; c < 3; ++c) {
        chMask[c] = (1u << ch.bits[c]) - 1u;
        // Assumes channels of at most 8 bits; only the 16-bit table loop uses these values.
        chLoss[c] = 8 - ch.bits[c];
    }

    for (int y = y0; y < y1; ++y) {
        double ty = ((double)y - ya) / ((double)yb - ya);
        double vv = va + ty * ((double)vb - va);
        int row = texelIndex(vv, texH);
        const uint8_t* trow = tex ? videoRow(tex, row) : nullptr;
        uint8_t* drow = videoRow(target, y);
        if (plainCopy && bpp == 2) {
            // The common case of the tile drawing: untinted and opaque.
            const uint16_t* t16 = (const uint16_t*)trow;
            // The target pointer starts at the first covered column, so it is indexed by i from 0,
            // and cols uses the same index.
            uint16_t* d16 = (uint16_t*)drow + x0;
            uint16_t key16 = (uint16_t)tex->key;
            if (unscaled) {
                if (keyed)
                    videoCopyRowKeyed16(d16, t16 + cols[0], span, key16);
                else
                    memcpy(d16, t16 + cols[0], (size_t)span * 2);
                continue;
            }
            for (int i = 0; i < span; ++i) {
                uint16_t texel = t16[cols[i]];
                if (!keyed || texel != key16)
                    d16[i] = texel;
            }
            // The row is finished; going on would draw it again with the slower loops.
            continue;
        }
        if (plainCopy && bpp == 4) {
            const uint32_t* t32 = (const uint32_t*)trow;
            uint32_t* d32 = (uint32_t*)drow + x0;
            if (unscaled) {
                if (keyed)
                    videoCopyRowKeyed32(d32, t32 + cols[0], span, tex->key);
                else
                    memcpy(d32, t32 + cols[0], (size_t)span * 4);
                continue;
            }
            for (int i = 0; i < span; ++i) {
                uint32_t texel = t32[cols[i]];
                if (!keyed || texel != tex->key)
                    d32[i] = texel;
            }
            continue;
        }
        if (tables && bpp == 2) {
            const uint16_t* t16 = (const uint16_t*)trow;
            uint16_t* d16 = (uint16_t*)drow + x0;
            // Runs of one texel over one colour are common: the last result
            // is kept (pixels are 16 bits, so the start values never match).
            uint32_t lastTexel = 0xFFFFFFFFu, lastUnder = 0xFFFFFFFFu;
            uint16_t lastPixel = 0;
            for (int i = 0; i < span; ++i) {
                uint32_t texel = tex ? t16[cols[i]] : 0;
                if (keyed && texel == tex->key)
                    continue;
                // Without blending the target is not read. Index 0 then picks a dstPart entry, all
                // of which are 0.
                uint32_t under = blend ? d16[i] : 0;
                // The result depends only on the texel and the pixel beneath it, so an equal pair
                // can use lastPixel again.
                if (texel != lastTexel || under != lastUnder) {
                    uint32_t pixel = 0;
                    for (int c = 0; c < 3; ++c) {
                        // The shift by chLoss gives the same index as unpack: a 5-bit value of 20
                        // looks up entry 160. The sum is capped at 255 before the low bits are
                        // dropped, or it would carry into the next channel.
                        int value = srcPart[c][((texel >> ch.shift[c]) & chMask[c]) << chLoss[c]] +
                                    dstPart[c][((under >> ch.shift[c]) & chMask[c]) << chLoss[c]];
                        pixel |= (uint32_t)((value > 255 ? 255 : value) >> chLoss[c]) << ch.shift[c];
                    }
                    lastTexel = texel;
                    lastUnder = under;
                    lastPixel = (uint16_t)pixel;
                }
                d16[i] = lastPixel;
            }
            continue;
        }
        // The same table lookup for the remaining pixel sizes, using the general pixel helpers.
        if (tables) {
            for (int x = x0; x < x1; ++x) {
                uint32_t texel = 0;
                if (tex) {
                    texel = videoGetPixel(trow + (size_t)cols[x - x0] * bpp, bpp);
                    if (keyed && texel == tex->key)
                        continue;
                }
                uint8_t* dp = drow + (size_t)x * bpp;
                int t[3] = {0, 0, 0}, under[3] = {0, 0, 0}, out[3];
                if (tex)
                    unpack(ch, texel, t);
                if (blend)
                    unpack(ch, videoGetPixel(dp, bpp), under);
                for (int c = 0; c < 3; ++c) {
                    int value = srcPart[c][t[c]] + dstPart[c][under[c]];
                    out[c] = value > 255 ? 255 : value;
                }
                videoPutPixel(dp, bpp, pack(ch, out));
            }
            continue;
        }
        // Handles what is left: plain copies at other pixel sizes, and quads that could not use
        // the tables.
        for (int x = x0; x < x1; ++x) {
            uint32_t texel = 0;
            if (tex) {
                texel = videoGetPixel(trow + (size_t)cols[x - x0] * bpp, bpp);
                if (keyed && texel == tex->key)
                    continue;
            }
            uint8_t* dp = drow + (size_t)x * bpp;
            if (plainCopy) {
                videoPutPixel(dp, bpp, texel);
                continue;
            }
            // White when there is no texture, matching the 255 used in building the tables, so
            // modulating returns about the diffuse colour itself.
            int t[3] = {255, 255, 255};
            if (tex)
                unpack(ch, texel, t);
            uint32_t diffuse = v[0].diffuse;
            int d[4];
            if (sameColour) {
                for (int c = 0; c < 4; ++c)
                    d[c] = diffuseChannel(diffuse, c);
            } else {
                // Bilinear across the rectangle (Gouraud shading of the two triangles
                // agrees with it on an axis-aligned quad's edges).
                double fx = ((double)x - xa) / ((double)xb - xa), fy = ty;
                for (int c = 0; c < 4; ++c) {
                    // Corners run clockwise from the top left, so the bottom edge goes from v[3]
                    // to v[2]. With 0 on the left and 200 on the right, fx = 0.25 gives 50.
                    double top = diffuseChannel(v[0].diffuse, c) * (1 - fx) + diffuseChannel(v[1].diffuse, c) * fx;
                    double bottom = diffuseChannel(v[3].diffuse, c) * (1 - fx) + diffuseChannel(v[2].diffuse, c) * fx;
                    int value = (int)(top * (1 - fy) + bottom * fy + 0.5);
                    d[c] = value < 0 ? 0 : value > 255 ? 255 : value;
                }
            }
            int src[3];
            for (int c = 0; c < 3; ++c)
                src[c] = stageValue(ss[PLAT_TSS_COLOROP], ss[PLAT_TSS_COLORARG1], ss[PLAT_TSS_COLORARG2], t[c], d[c]);
            int alpha = stageValue(ss[PLAT_TSS_ALPHAOP], ss[PLAT_TSS_ALPHAARG1], ss[PLAT_TSS_ALPHAARG2], 255, d[3]);
            int out[3];
            if (blend) {
                int dst[3];
                // The target pixel is read before it is overwritten, and both factors use the
                // source channel after the stage has combined it.
                unpack(ch, videoGetPixel(dp, bpp), dst);
                for (int c = 0; c < 3; ++c) {
                    int value = mul255(src[c], blendFactor(srcBlend, src[c], alpha)) +
                                mul255(dst[c], blendFactor(dstBlend, src[c], alpha));
                    out[c] = value > 255 ? 255 : value;
                }
            } else {
                for (int c = 0; c < 3; ++c)
                    out[c] = src[c];
            }
            videoPutPixel(dp, bpp, pack(ch, out));
        }
    }
    free(cols);
    return PLAT_OK;
}
