// The platform layer's drawing speed: 2,000 colour-keyed 64 x 48 tiles from
// 64 cached ones into a 640 x 480 picture per frame, by blit (16 and 32 bits)
// and by the 3D device, next to the fair baseline of the same run: a clipped
// copy of the same rows with memcpy, row by row, as a blit without a colour
// key would do it.
#include "plat_device3d.h"
#include "plat_video.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

enum { TILES = 2000, TILE_W = 64, TILE_H = 48 };

// Owns the target picture and 64 source tiles as raw handles, all in one pixel format, and
// releases them when it goes out of scope. Hand it on by reference: a copy would release the same
// surfaces a second time.
struct Scene {
    PlatPixelFormat format;
    PlatSurface* target = nullptr;
    std::vector<PlatSurface*> tiles;

    explicit Scene(int textures, int texW, int texH, int bits = 16)
    {
        platDefaultPixelFormat(bits, &format);
        target = platCreateSurface(640, 480, &format, PLAT_MEM_SYSTEM, 0);
        for (int i = 0; i < 64; ++i) {
            PlatSurface* t = platCreateSurface(texW, texH, &format, PLAT_MEM_SYSTEM, textures ? PLAT_SURF_TEXTURE : 0);
            PlatSurfaceLock lock;
            platLockSurface(t, &lock);
            for (int y = 0; y < texH; ++y)
                for (int x = 0; x < texW; ++x) {
                    // Every seventh diagonal holds 0, shifted by one from tile to tile: in tile 0
                    // the pixel at x 3, y 4 is 0, while x 1, y 0 holds 31. Pixel 0,0 is 0 in every
                    // tile, since the formula itself gives 0 there. The largest value, 2064 in a
                    // 66 x 50 texture, fits 16 bits.
                    uint32_t v = (x + y + i) % 7 ? (uint32_t)(x * 31 + y) : 0u;
                    // The pitch counts bytes, so the row is found through a byte pointer before it
                    // is cast to the pixel size.
                    uint8_t* row = (uint8_t*)lock.pixels + y * lock.pitch;
                    if (bits == 16)
                        ((uint16_t*)row)[x] = (uint16_t)v;
                    else
                        ((uint32_t*)row)[x] = v;
                }
            platUnlockSurface(t);
            // The key is the value 0 written on the diagonals above, so a keyed blit has holes to
            // skip in each tile.
            platSetColorKey(t, 1, 0);
            tiles.push_back(t);
        }
    }
    ~Scene()
    {
        for (PlatSurface* t : tiles)
            platReleaseSurface(t);
        platReleaseSurface(target);
    }
};

// Left edges run from -20 to 579, so some tiles are cut at the left and some at the right: 579 +
// 64 is 643, three columns past the picture.
int tileX(int i)
{
    return (i * 37) % 600 - 20;
}

// Top edges run from -20 to 439; the lowest tiles end at 487 and lose seven rows.
int tileY(int i)
{
    return (i * 53) % 460 - 20;
}

// Bytes of the tiles' rows that land inside the picture.
int64_t visibleBytes(int bytesPerPixel)
{
    int64_t bytes = 0;
    for (int i = 0; i < TILES; ++i) {
        // No tile lies wholly outside, so both differences stay positive without a check. Tile 0
        // at -20,-20 keeps columns 0 to 43 and rows 0 to 27: 44 * 28 = 1232 pixels, 2464 bytes at
        // 16 bits.
        int x0 = std::max(tileX(i), 0), x1 = std::min(tileX(i) + TILE_W, 640);
        int y0 = std::max(tileY(i), 0), y1 = std::min(tileY(i) + TILE_H, 480);
        bytes += (int64_t)(x1 - x0) * (y1 - y0) * bytesPerPixel;
    }
    return bytes;
}

void BM_KeyedTileBlits(benchmark::State& state)
{
    const int bits = (int)state.range(0);
    Scene scene(0, TILE_W, TILE_H, bits);
    for (auto _ : state) {
        for (int i = 0; i < TILES; ++i)
            platBltFast(scene.target, tileX(i), tileY(i), scene.tiles[(size_t)i % 64], nullptr, PLAT_BLT_SRCKEY);
        benchmark::ClobberMemory();
    }
    // Keyed pixels count as bytes too, which keeps the rate comparable with the plain blits and
    // the memcpy baseline.
    state.SetBytesProcessed(state.iterations() * visibleBytes(bits / 8));
}
BENCHMARK(BM_KeyedTileBlits)->Arg(16)->Arg(32);

// The same tiles and places as the keyed run but without the key flag, so the gap between the two
// is the price of the key.
void BM_PlainTileBlits(benchmark::State& state)
{
    const int bits = (int)state.range(0);
    Scene scene(0, TILE_W, TILE_H, bits);
    for (auto _ : state) {
        for (int i = 0; i < TILES; ++i)
            platBltFast(scene.target, tileX(i), tileY(i), scene.tiles[(size_t)i % 64], nullptr, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * visibleBytes(bits / 8));
}
BENCHMARK(BM_PlainTileBlits)->Arg(16)->Arg(32);

// The baseline: the same visible rows of the same tiles copied with memcpy,
// clipped as the blit clips them.
void BM_RowCopySameRows(benchmark::State& state)
{
    const int bytesPerPixel = (int)state.range(0) / 8;
    const size_t tileBytes = (size_t)TILE_W * TILE_H * bytesPerPixel;
    const int pitch = 640 * bytesPerPixel;
    std::vector<uint8_t> from(tileBytes * 64, 1), to((size_t)pitch * 480);
    for (auto _ : state) {
        for (int i = 0; i < TILES; ++i) {
            int x0 = std::max(tileX(i), 0), x1 = std::min(tileX(i) + TILE_W, 640);
            int y0 = std::max(tileY(i), 0), y1 = std::min(tileY(i) + TILE_H, 480);
            const uint8_t* tile = from.data() + (size_t)(i % 64) * tileBytes;
            // Rows and columns cut off at the top and left are skipped in the source as well: tile
            // 0 starts at its row 20, column 20, and copies 88 bytes a row at 16 bits.
            for (int y = y0; y < y1; ++y)
                memcpy(to.data() + (size_t)y * pitch + (size_t)x0 * bytesPerPixel,
                       tile + (size_t)(y - tileY(i)) * TILE_W * bytesPerPixel + (size_t)(x0 - tileX(i)) * bytesPerPixel,
                       (size_t)(x1 - x0) * bytesPerPixel);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * visibleBytes(bytesPerPixel));
}
BENCHMARK(BM_RowCopySameRows)->Arg(16)->Arg(32);

// Argument 0 draws every quad opaque; argument 1 makes every fourth one half transparent, 500 of
// the 2000.
void BM_DeviceTileQuads(benchmark::State& state)
{
    platOpenDisplay(1);
    Scene scene(1, TILE_W + 2, TILE_H + 2);
    PlatDevice* device = platCreateDevice(PLAT_DEVICE_SOFTWARE, scene.target);
    platSetRenderState(device, PLAT_RS_COLORKEY_ENABLE, 1);
    platSetRenderState(device, PLAT_RS_ALPHABLEND_ENABLE, 1);
    platSetRenderState(device, PLAT_RS_SRCBLEND, PLAT_BLEND_ONE);
    platSetRenderState(device, PLAT_RS_DESTBLEND, PLAT_BLEND_ZERO);
    const float tw = (float)(TILE_W + 2), th = (float)(TILE_H + 2);
    const float W = (float)TILE_W, H = (float)TILE_H;
    for (auto _ : state) {
        platBeginScene(device);
        for (int i = 0; i < TILES; ++i) {
            float x = (float)tileX(i), y = (float)tileY(i);
            uint32_t colour = i % 4 == 0 && state.range(0) ? 0x80FFFFFFu : 0xFFFFFFFFu;
            // Measured in texels, u runs from 0.05 to 64 across 64 pixels, about one texel a
            // pixel. The textures are two texels larger each way, so the mapping ends at 64/66 and
            // leaves the spare columns and rows out.
            PlatVertex v[4] = {{x, y, 0, 1, colour, 0.05f / tw, 0.05f / th},
                               {x + W, y, 0, 1, colour, W / tw, 0.05f / th},
                               {x + W, y + H, 0, 1, colour, W / tw, H / th},
                               {x, y + H, 0, 1, colour, 0.05f / tw, H / th}};
            // The blend factors stay set from one quad to the next, so each quad sets its own
            // pair: opaque ones replace the picture, the others mix with it.
            platSetRenderState(device, PLAT_RS_SRCBLEND, colour == 0xFFFFFFFFu ? PLAT_BLEND_ONE : PLAT_BLEND_SRCALPHA);
            platSetRenderState(device, PLAT_RS_DESTBLEND, colour == 0xFFFFFFFFu ? PLAT_BLEND_ZERO : PLAT_BLEND_INVSRCALPHA);
            platSetTexture(device, 0, scene.tiles[(size_t)i % 64]);
            platDrawQuad(device, v);
        }
        platEndScene(device);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * visibleBytes(2));
    // The device draws into the scene's target, so it goes first; the scene is released only when
    // the function returns.
    platReleaseDevice(device);
    platCloseDisplay();
}
BENCHMARK(BM_DeviceTileQuads)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
