// The wave distortion of the maps with ambient particles: the finished
// picture is copied aside and put back in 8-row strips shifted up and down
// along a wave that follows the camera.
#include "field/wave_effect.h"

#include "field/map_ambient.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/frame_reuse.h"
#include "model/game_model.h"

WaveStateData WaveState;

namespace {

// One wave of 64 row offsets from -12 to 12. Indexes are masked with 63, so the table must keep
// exactly this length.
const int WAVE_OFFSETS[64] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  10,  11,  11,  11,  12,  12,  12,  11,  11,  11, 10,
    9,  9,  8,  7,  6,  5,  4,  3,  2,  1,  0,   -1,  -2,  -3,  -4,  -5,  -6,  -7,  -8,  -9,  -10,
    -10, -11, -11, -11, -12, -12, -12, -11, -11, -11, -10, -9, -9, -8, -7, -6, -5, -4, -3, -2, -1,
};

const int WAVE_STRIPS = 60;
const int STRIP_ROWS = 8;

} // namespace

void drawWaveEffect(void)
{
    if (fieldSuspended || !isAmbientParticleMap(CurrentMap.id)) {
        WaveState.amplitude = 0;
        return;
    }
    if (CurrentMap.id != WaveState.mapNo) {
        WaveState.mapNo = CurrentMap.id;
        WaveState.amplitude = 0;
    }
    if (Display == nullptr || Display->backBuffer == nullptr || battleSurface == nullptr)
        return;
    ++BackBufferDraws;
    PlatSurface* bb = Display->backBuffer;
    // The strips are read from this copy, since reading the back buffer itself would pick up rows
    // that earlier strips had overwritten.
    platBltFast(battleSurface, 0, 0, bb, nullptr, 0);

    float sx, rememberedY, currentY;
    worldToScreen(WaveState.cameraX, WaveState.cameraY, &sx, &rememberedY);
    worldToScreen(WalkState.cameraX, WalkState.cameraY, &sx, &currentY);
    // Eight pixels of camera movement on screen shift the wave by one entry, as one strip is eight
    // rows. The remembered position comes from saveWaveCameraPos; until that is called again, each
    // draw applies the distance anew.
    WaveState.phase -= (rememberedY - currentY) / 8.0f;
    while (WaveState.phase < 0.0f)
        WaveState.phase += 64.0f;
    while (WaveState.phase >= 64.0f)
        WaveState.phase -= 64.0f;

    int p = (int)WaveState.phase;
    int copyHeight = platSurfaceHeight(battleSurface);
    if (copyHeight > SCREEN_HEIGHT)
        copyHeight = SCREEN_HEIGHT;
    for (int i = 0; i < WAVE_STRIPS; ++i) {
        int off = WAVE_OFFSETS[(p + i) & 63] * WaveState.amplitude / 100;
        // The 12 cancels the largest negative offset: strip 0 at full amplitude with offset -12
        // reads from row 0. Strips that would read outside the copy are skipped and keep the
        // unshifted picture.
        int top = off + STRIP_ROWS * i + 12;
        if (top < 0 || top + STRIP_ROWS > copyHeight)
            continue;
        PlatRect src = {0, top, SCREEN_WIDTH, top + STRIP_ROWS};
        platBltFast(bb, 0, STRIP_ROWS * i, battleSurface, &src, 0);
    }
    // The wave swells from 0 to 100 percent over 50 draws.
    if (WaveState.amplitude < 100)
        WaveState.amplitude += 2;
}

void saveWaveCameraPos(void)
{
    WaveState.cameraX = WalkState.cameraX;
    WaveState.cameraY = WalkState.cameraY;
}

void advanceWavePhase(void)
{
    // Left unwrapped here; drawWaveEffect brings the phase back below 64 before using it.
    WaveState.phase += 0.25f;
}

int waveOffsetAt(int index)
{
    return WAVE_OFFSETS[index & 63];
}
