// The running client on the sample data, headless and in the real SDL window:
// the own character, other characters, an item and money on the field; they
// walk, one mounts and dismounts, one descends in a spiral, and the own
// character warps. Each main-loop pass runs the characters once; at chosen
// passes the recorded draw entries and the player cell are checked.
#include "client_display_start.h"

#include "base/action.h"
#include "base/options.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "field/character_draw_entries.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/animation.h"
#include "gfx/color_conv.h"
#include "gfx/data_edition.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/graphic_data.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "plat_video.h"
#include "sample_data.h"
#include "temp_folder.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

enum Backend { HEADLESS, SDL_WINDOW };

enum {
    WALKER = 600,
    RIDER = 601,
    DIVER = 602,
    ITEM = 700,
    MONEY = 701,
};

class FieldScene : public ClientTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == SDL_WINDOW) {
            if (!useTestDisplay())
                return;
            TempFolderTest::SetUp();
            ASSERT_EQ(platInit(), PLAT_BACKEND_SDL);
        } else {
            ClientTest::SetUp();
        }
        ASSERT_TRUE(writeSampleData(4));
        ASSERT_NO_FATAL_FAILURE(startClientDisplay());
        started = true;
        // A title state without a data edition only runs the actions.
        requestPalette(0, 0);
        DataEdition = -1;
    }
    void TearDown() override
    {
        if (started)
            shutdownGame();
        platShutdown();
        TempFolderTest::TearDown();
    }

    // One main-loop pass: the characters run once and record their entries.
    void pass()
    {
        clearCharacterDrawEntries();
        resetItemStackCheck();
        ASSERT_EQ(runMainLoopPass(), 1);
    }

    bool started = false;
};

struct Expected {
    int id;         // object id, PlayerRecord.objectId for the own character
    int graphic;
    int x, y;       // screen position of the character's own entry
    int priority;
    std::vector<int> attached;   // graphics attached to it, in queuing order
};

Action* actionOf(int id)
{
    return id == PlayerRecord.objectId ? ownCharacterAction : getCharacterAction(id);
}

// The character's own entry and the graphics attached to it.
void expectEntry(const Expected& e, int passNo)
{
    Action* act = actionOf(e.id);
    ASSERT_NE(act, nullptr) << e.id;
    const CharacterDrawRecord& r = CharacterDrawEntries;
    int found = -1;
    for (int k = 0; k < r.count; ++k)
        if (r.entries[k].action == act && r.entries[k].attachedTo == -1)
            found = k;
    ASSERT_GE(found, 0) << "pass " << passNo << " id " << e.id;
    const CharacterDrawEntry& d = r.entries[found];
    EXPECT_EQ(d.graphic, e.graphic) << "pass " << passNo << " id " << e.id;
    EXPECT_EQ(d.x, e.x) << "pass " << passNo << " id " << e.id;
    EXPECT_EQ(d.y, e.y) << "pass " << passNo << " id " << e.id;
    EXPECT_EQ(d.priority, e.priority) << "pass " << passNo << " id " << e.id;
    std::vector<int> attached;
    for (int k = 0; k < r.count; ++k)
        if (r.entries[k].attachedTo == found)
            attached.push_back(r.entries[k].graphic);
    EXPECT_EQ(attached, e.attached) << "pass " << passNo << " id " << e.id;
}

} // namespace

TEST_P(FieldScene, CharactersWalkRideDescendAndTheOwnCharacterWarps)
{
    if (!started)
        return;
    PlayerRecord.objectId = 500;
    PlayerRecord.moveSpeed = 100;
    CurrentMap.mode = 0;
    setPlayerCell(20, 20);
    placeOwnCharacter(100002, 20, 20, 3);
    setFieldCharacter(WALKER, 100002, 18, 20, 2, "Walker", "", "", 1, 0, 0, 0, 1);
    setFieldCharacter(RIDER, 100027, 22, 22, 6, "Rider", "", "", 1, 0, 0, 0, 1);
    setFieldCharacter(DIVER, 100052, 16, 16, 0, "Diver", "", "", 1, 0, 0, 0, 1);
    setFieldItem(ITEM, 27400, 21, 21, 0, 1, "Herb", 3);
    setFieldGold(MONEY, 27402, 19, 19, 0, 500, "500");
    const int riderBase = getRidingGraphic(100027);

    // Events by pass number (1-based), run just before that pass.
    std::map<int, std::function<void()>> events = {
        {1,
         [] {
             applyCharacterAction(getCharacterAction(WALKER), 19, 20, 0, 1, 100, 0);
             applyCharacterAction(getCharacterAction(WALKER), 19, 21, 0, 1, 100, 0);
             applyCharacterAction(getCharacterAction(RIDER), 22, 22, 6, 70, 101000, 0);
             applyCharacterAction(getCharacterAction(DIVER), 16, 16, 0, 80, 100077, 0);
         }},
        {40, [] { applyCharacterAction(getCharacterAction(RIDER), 22, 22, 6, 70, -1, 0); }},
        {80, [] { applyOwnCharacterAction(25, 24, 5, 51, 0, 0); }},
    };
    // Cell (x, y) on the screen around camera cell (cx, cy). Positions round
    // by adding 0.5 and truncating, so a negative one lands a pixel right.
    auto at = [](int x, int y, int cx, int cy) {
        int sx = 320 + 32 * ((x - cx) + (y - cy)), sy = 240 + 24 * ((y - cy) - (x - cx));
        return std::pair<int, int>{sx < 0 ? sx + 1 : sx, sy < 0 ? sy + 1 : sy};
    };
    auto p = [&](int x, int y) { return at(x, y, 20, 20); };
    std::multimap<int, std::vector<Expected>> checks = {
        {1,
         {{500, 100002, 320, 240, 1, {}},
          {WALKER, 100002, 258, 286, 0, {}},   // two waypoints: 4.8 map units east of (18, 20)
          {RIDER, riderBase, p(22, 22).first, p(22, 22).second, 1, {101000, 110096}},
          {DIVER, 100077, p(16, 16).first - 445, p(16, 16).second - 352, 1, {}},
          {ITEM, 27400, p(21, 21).first, p(21, 21).second, 0, {}},
          {MONEY, 27402, p(19, 19).first, p(19, 19).second, 0, {}}}},
        // The walker stands on its first waypoint after 14 passes, on its
        // second 16 passes later.
        {14, {{WALKER, 100002, p(19, 20).first, p(19, 20).second, 0, {}}}},
        // The rider's jump tops out 225 pixels up and lands on the saddle.
        {16, {{RIDER, riderBase, p(22, 22).first, p(22, 22).second - 225, 1, {101000, 110096}}}},
        {30, {{WALKER, 100002, p(19, 21).first, p(19, 21).second, 0, {}}}},
        // Mounted, the rider sits on the saddle, 20 pixels up.
        {32, {{WALKER, 100002, p(19, 21).first, p(19, 21).second, 0, {}},
              {RIDER, riderBase, p(22, 22).first, p(22, 22).second - 20, 1, {101000}}}},
        // Off again: the jump starts at the saddle (counter 1) and tops out 14 passes later.
        {40, {{RIDER, riderBase, p(22, 22).first, p(22, 22).second - 29, 1, {101000, 110097}}}},
        {54, {{RIDER, riderBase, p(22, 22).first, p(22, 22).second - 225, 1, {101000, 110097}}}},
        {75, {{RIDER, 100027, p(22, 22).first, p(22, 22).second, 0, {}}}},
        // After the warp the camera stands on (25, 24).
        {80, {{500, 100002, 320, 240, 1, {}},
              {ITEM, 27400, at(21, 21, 25, 24).first, at(21, 21, 25, 24).second, 0, {}}}},
        {361, {{DIVER, 100077, at(16, 16, 25, 24).first, at(16, 16, 25, 24).second, 1, {}}}},
    };
    for (int n = 1; n <= 361; ++n) {
        auto ev = events.find(n);
        if (ev != events.end())
            ev->second();
        pass();
        for (auto range = checks.equal_range(n); range.first != range.second; ++range.first)
            for (const Expected& e : range.first->second)
                expectEntry(e, n);
        if (n == 80) {
            EXPECT_EQ(WalkState.playerX, 25);
            EXPECT_EQ(WalkState.playerY, 24);
            EXPECT_FLOAT_EQ(WalkState.cameraX, 25 * 64.0f);
            EXPECT_EQ(ownCharacterAction->dir, 5);
        }
    }
    // Motion 4 plays once, then the diver stands on its cell.
    Action* diver = getCharacterAction(DIVER);
    for (int n = 0; n < 200 && specialMode(diver) != SPECIAL_NONE; ++n)
        pass();
    EXPECT_EQ(specialMode(diver), SPECIAL_NONE) << "the descent has ended";
    EXPECT_EQ(diver->act, 0);
    pass();
    expectEntry({DIVER, 100077, at(16, 16, 25, 24).first, at(16, 16, 25, 24).second, 0, {}}, 0);
    EXPECT_EQ(fieldWork(getCharacterAction(RIDER))->mount, nullptr) << "the mount is gone";
    EXPECT_GT(platPresentCount(), 0);
}

TEST_P(FieldScene, ALaggingCharacterStepsItsAnimationThreeTimesAFrame)
{
    if (!started)
        return;
    setPlayerCell(20, 20);
    setFieldCharacter(WALKER, 100002, 10, 20, 2, "Walker", "", "", 1, 0, 0, 0, 1);
    setFieldCharacter(RIDER, 100002, 10, 22, 2, "Other", "", "", 1, 0, 0, 0, 1);
    Action* lagging = getCharacterAction(WALKER);
    Action* steady = getCharacterAction(RIDER);
    for (int k = 1; k <= 6; ++k)
        queueWaypoint(lagging, 10 + k, 20);
    queueWaypoint(steady, 11, 22);
    // References stepped by hand, three and one steps a pass (unlinked: they
    // never run, and the list frees them at its end).
    Action* fast = GetAction(255, 0);
    Action* slow = GetAction(255, 0);
    for (Action* r : {fast, slow}) {
        r->animId = 100002;
        r->act = 1;
        r->dir = 2;
    }
    for (int n = 0; n < 8; ++n) {
        pass();
        for (int k = 0; k < 3; ++k)
            stepAnimation(fast, 100, 0, 0);
        stepAnimation(slow, 100, 0, 0);
        EXPECT_EQ(lagging->counter, 5) << "the first waypoint takes 8 passes at 8 map units";
        EXPECT_EQ(lagging->frame, fast->frame) << n;
        EXPECT_EQ(lagging->frameTimer, fast->frameTimer) << n;
        EXPECT_EQ(steady->frame, slow->frame) << n;
        EXPECT_EQ(steady->frameTimer, slow->frameTimer) << n;
    }
    EXPECT_NE(fast->frame, slow->frame);
}

TEST_P(FieldScene, LifeBarsShowTheShareOfLpAndFp)
{
    if (!started)
        return;
    setPlayerCell(20, 20);
    setFieldCharacter(WALKER, 100002, 20, 20, 2, "Walker", "", "", 1, 0, 0, 0, 1);
    Action* a = getCharacterAction(WALKER);
    refreshScreenPosition(a);
    struct Case {
        int lp, maxLp, fp, maxFp;
        std::vector<int> widths;   // LP then FP bar, as queued
    } cases[] = {{30, 40, 5, 20, {24, 8}},
                 {30, 0, 20, 20, {32}},
                 {0, 10, 0, 0, {0}},
                 // The server's values, whatever they are: 64-bit widths
                 // clamped to 0..32, no bar for a maximum of 0 or less (INT_MIN
                 // / -1 would raise SIGFPE, 67108864 x 32 overflow).
                 {-67108864, -1, 5, -7, {}},
                 {67108864, 100, 2147483647, 2147483647, {32, 32}},
                 {-5, 10, -2147483647 - 1, 1, {0, 0}},
                 {2147483647, 1, 1, 3, {32, 10}}};
    for (const Case& c : cases) {
        a->lp = c.lp;
        a->maxLp = c.maxLp;
        a->fp = c.fp;
        a->maxFp = c.maxFp;
        clearDisplayQueue();
        drawLifeBars(a, -10, 3, -1);
        int bars = DisplayQueue.count - 1;
        ASSERT_EQ(bars, (int)c.widths.size()) << c.lp;
        for (int k = 0; k < bars; ++k) {
            const DisplayEntry& e = DisplayQueue.entries[k];
            EXPECT_EQ(e.params.srcWidth, c.widths[(size_t)k]);
            EXPECT_EQ(e.params.useSrcRect, 1);
            EXPECT_EQ(e.x, 320 - 10 - 12);
            EXPECT_EQ(DisplayQueue.keys[k].layer, 207);
        }
        const DisplayEntry& frame = DisplayQueue.entries[bars];
        EXPECT_EQ(frame.params.useSrcRect, 0) << "the frame is drawn whole";
        EXPECT_NE(frame.params.flags & DRAW_NO_FADE, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FieldScene, ::testing::Values(HEADLESS, SDL_WINDOW),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return info.param == HEADLESS ? "Headless" : "SdlWindow";
                         });
