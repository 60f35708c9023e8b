// The platform layer's drawing speed: 2,000 colour-keyed 64 x 48 tiles into
// the 16-bit back buffer per frame, by blit and by the 3D device, next to a
// plain copy of the same number of bytes.
#include "plat_device3d.h"
#include "plat_video.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

enum { TILES = 2000, TILE_W = 64, TILE_H = 48 };

struct Scene {
    PlatPixelFormat format;
    PlatSurface* target = nullptr;
    std::vector<PlatSurface*> tiles;

    explicit Scene(int textures, int texW, int texH)
    {
        platDefaultPixelFormat(16, &format);
        target = platCreateSurface(640, 480, &format, PLAT_MEM_SYSTEM, 0);
        for (int i = 0; i < 64; ++i) {
            PlatSurface* t = platCreateSurface(texW, texH, &format, PLAT_MEM_SYSTEM, textures ? PLAT_SURF_TEXTURE : 0);
            PlatSurfaceLock lock;
            platLockSurface(t, &lock);
            for (int y = 0; y < texH; ++y)
                for (int x = 0; x < texW; ++x)
                    ((uint16_t*)((uint8_t*)lock.pixels + y * lock.pitch))[x] = (uint16_t)((x + y + i) % 7 ? x * 31 + y : 0);
            platUnlockSurface(t);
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

void BM_KeyedTileBlits(benchmark::State& state)
{
    Scene scene(0, TILE_W, TILE_H);
    for (auto _ : state) {
        for (int i = 0; i < TILES; ++i)
            platBltFast(scene.target, (i * 37) % 600 - 20, (i * 53) % 460 - 20, scene.tiles[(size_t)i % 64], nullptr,
                        PLAT_BLT_SRCKEY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * TILES * TILE_W * TILE_H * 2);
}
BENCHMARK(BM_KeyedTileBlits);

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
            float x = (float)((i * 37) % 600 - 20), y = (float)((i * 53) % 460 - 20);
            uint32_t colour = i % 4 == 0 && state.range(0) ? 0x80FFFFFFu : 0xFFFFFFFFu;
            PlatVertex v[4] = {{x, y, 0, 1, colour, 0.05f / tw, 0.05f / th},
                               {x + W, y, 0, 1, colour, W / tw, 0.05f / th},
                               {x + W, y + H, 0, 1, colour, W / tw, H / th},
                               {x, y + H, 0, 1, colour, 0.05f / tw, H / th}};
            platSetRenderState(device, PLAT_RS_SRCBLEND, colour == 0xFFFFFFFFu ? PLAT_BLEND_ONE : PLAT_BLEND_SRCALPHA);
            platSetRenderState(device, PLAT_RS_DESTBLEND, colour == 0xFFFFFFFFu ? PLAT_BLEND_ZERO : PLAT_BLEND_INVSRCALPHA);
            platSetTexture(device, 0, scene.tiles[(size_t)i % 64]);
            platDrawQuad(device, v);
        }
        platEndScene(device);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * TILES * TILE_W * TILE_H * 2);
    platReleaseDevice(device);
    platCloseDisplay();
}
BENCHMARK(BM_DeviceTileQuads)->Arg(0)->Arg(1);

void BM_PlainCopySameBytes(benchmark::State& state)
{
    std::vector<uint8_t> from((size_t)TILE_W * TILE_H * 2 * 64, 1), to(640 * 480 * 2);
    for (auto _ : state) {
        for (int i = 0; i < TILES; ++i) {
            size_t offset = ((size_t)((i * 37) % 600) * 2 + (size_t)((i * 53) % 430) * 1280) % (to.size() - TILE_W * TILE_H * 2);
            memcpy(to.data() + offset, from.data() + (size_t)(i % 64) * TILE_W * TILE_H * 2, TILE_W * TILE_H * 2);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * TILES * TILE_W * TILE_H * 2);
}
BENCHMARK(BM_PlainCopySameBytes);

} // namespace

BENCHMARK_MAIN();
