// The shaken start of a battle frame: the battle picture (each row its own
// 16-bit colour, or each column) copied onto the back buffer at the shake
// offset, the amplitude ramping with the shake switch, and the offsets held
// on the passes on which hit-stop holds the paused Actions.
#include "base/action.h"
#include "base/game_math.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "battle/battle_mode.h"
#include "battle/battle_shake.h"
#include "gfx/display_device.h"
#include "gfx/surface_blit.h"
#include "plat_video.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class BattleShake : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        WindowMode = 1;
        RequestedDrawMode = 1;
        ASSERT_EQ(initDirectDraw(), 0);
        ASSERT_EQ(createWorkSurfaces(), 1);
        ASSERT_NE(battleSurface, nullptr);
        ClearColour = 0;
    }
    void TearDown() override
    {
        releaseDirectDraw();
        ClientTest::TearDown();
    }
    // Battle picture: pixel value row + 1 (byRow) or column + 1.
    void paintPicture(bool byRow)
    {
        for (int i = 0; i < (byRow ? 480 : 640); ++i) {
            PlatRect r = byRow ? PlatRect{0, i, 640, i + 1} : PlatRect{i, 0, i + 1, 480};
            ASSERT_EQ(platFillRect(battleSurface, &r, (uint32_t)(i + 1)), PLAT_OK);
        }
    }
    uint16_t at(int x, int y)
    {
        PlatSurfaceLock lock;
        EXPECT_EQ(platLockSurface(Display->backBuffer, &lock), PLAT_OK);
        uint16_t v = *(const uint16_t*)((const uint8_t*)lock.pixels + (size_t)y * lock.pitch + (size_t)x * 2);
        platUnlockSurface(Display->backBuffer);
        return v;
    }
};

TEST_F(BattleShake, TheOffsetClipsThePictureAndKeepsTheUncoveredStrips)
{
    // (-3, 2): the source rectangle (3, 0, 640, 478) lands at (0, 2).
    paintPicture(true);
    clearBackBuffer();
    copyBattlePictureAt(-3, 2);
    EXPECT_EQ(at(10, 0), 0) << "the strip above keeps its picture";
    EXPECT_EQ(at(10, 1), 0);
    EXPECT_EQ(at(10, 2), 1) << "picture row 0";
    EXPECT_EQ(at(10, 479), 478) << "picture row 477 ends the screen";
    paintPicture(false);
    clearBackBuffer();
    copyBattlePictureAt(-3, 2);
    EXPECT_EQ(at(0, 100), 4) << "picture column 3";
    EXPECT_EQ(at(636, 100), 640) << "picture column 639";
    EXPECT_EQ(at(637, 100), 0) << "the strip on the right keeps its picture";
    EXPECT_EQ(at(639, 100), 0);

    // Wholly outside: nothing is copied.
    clearBackBuffer();
    copyBattlePictureAt(640, 0);
    copyBattlePictureAt(0, -480);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(639, 479), 0);
}

TEST_F(BattleShake, TheAmplitudeRampsUpAndDownOnePixelAFrame)
{
    paintPicture(true);
    shakeOn = 1;
    ASSERT_EQ(shakeMaxAmplitude, 4);
    seedRandom(7);
    std::vector<int> largest(12, 0);
    // Each frame's offsets lie within the amplitude before its step:
    // 0, 1, 2, 3, then 4; after the switch goes off 4, 3, 2, 1, 0.
    const int bound[12] = {0, 1, 2, 3, 4, 4, 4, 4, 3, 2, 1, 0};
    for (int round = 0; round < 40; ++round) {
        shakeOn = 1;
        shakeAmplitude = 0;
        for (int f = 0; f < 12; ++f) {
            if (f == 7)
                shakeOn = 0;
            presentBattleFrame();
            int m = std::max(std::abs(shakeOffsetX), std::abs(shakeOffsetY));
            ASSERT_LE(m, bound[f]) << "frame " << f;
            largest[f] = std::max(largest[f], m);
        }
    }
    for (int f = 0; f < 12; ++f)
        EXPECT_EQ(largest[f], bound[f]) << "frame " << f << " reaches its whole amplitude in 40 tries";
    EXPECT_EQ(shakeAmplitude, 0);
    // The picture lies where the last offsets put it.
    shakeAmplitude = 0;
    presentBattleFrame();
    EXPECT_EQ(at(5, 5), 6);
}

TEST_F(BattleShake, HitStopHoldsTheOffsetsOnThePassesItHoldsBack)
{
    paintPicture(true);
    shakeOn = 1;
    shakeAmplitude = 4;
    shakeMaxAmplitude = 4;
    HitStop = 1;
    seedRandom(3);
    int changes = 0, heldChanges = 0;
    for (int f = 0; f < 80; ++f) {
        HitStopCounter = f % 4;
        int x = shakeOffsetX, y = shakeOffsetY;
        presentBattleFrame();
        bool changed = x != shakeOffsetX || y != shakeOffsetY;
        if (HitStopCounter != 0)
            heldChanges += changed;
        else
            changes += changed;
    }
    EXPECT_EQ(heldChanges, 0) << "the picture jumps only on every fourth frame";
    EXPECT_GT(changes, 10);
    HitStop = 0;
    HitStopCounter = 1;
    changes = 0;
    for (int f = 0; f < 20; ++f) {
        int x = shakeOffsetX, y = shakeOffsetY;
        presentBattleFrame();
        changes += x != shakeOffsetX || y != shakeOffsetY;
    }
    EXPECT_GT(changes, 10) << "without hit-stop every frame draws anew";
}

} // namespace
