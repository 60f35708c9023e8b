// Walking in the field, headless, by scripted clicks against the scripted
// server: the demo character enters the demo field (with an event cell east
// of its start and no encounters); a click walks it to a cell, sending its
// steps in W batches; a click onto the event cell sends EV there, the server
// answers with a warp into the cut map and the event's end, and the field
// changes the scene into the cut map; with encounters certain a step sends
// EN, and the server's answer starts the battle. Golden pictures show the
// character mid-step, the name labels of each mode, and a two-line balloon
// in its box.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "listed_server.h"

#include "base/game_state.h"
#include "base/options.h"
#include "battle/battle_request.h"
#include "core/main_loop.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/speech_balloons.h"
#include "field/path_planner.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "scripted_server.h"
#include "temp_folder.h"
#include "ui/map_banner.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int EVENT_X = 26, EVENT_Y = 15;

// The demo field with one event cell (attribute kind 3, an event at any
// hour) at (EVENT_X, EVENT_Y).
std::string demoMapWithEventCell()
{
    std::string map = readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo.map");
    size_t at = map.find("ident 1 1\n");
    if (at == std::string::npos)
        return "";
    map.insert(at + 10, "legend attrs e 3\n");
    map += "attrs\n";
    for (int y = 0; y < 30; ++y) {
        std::string row(40, '.');
        if (y == EVENT_Y)
            row[EVENT_X] = 'e';
        map += row + "\n";
    }
    return map;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The demo script without its timed lines (the test pushes what it needs)
// and its refusal of encounters, entering with encounters off and every character with three label texts,
// and answering EV with the warp into the cut map and the event's end, and
// EN with a battle.
std::string walkScript()
{
    std::istringstream in(demoScriptWithout({"on EN:"}));
    std::string out, line;
    while (std::getline(in, line)) {
        size_t ep = line.find("send EP 2 10");
        if (ep != std::string::npos)
            line.replace(ep, 12, "send EP 0 0");
        if (line.rfind("on CharLogin:", 0) == 0) {
            replaceAll(line, "big5\"新手||\"", "big5\"新手|鍛冶|東門\"");
            replaceAll(line, "\"||\", 0, 0, 0", "big5\"長老|農夫|北村\", 0, 0, 0");
        }
        out += line + "\n";
    }
    out += "on EV: send CC 0 101 12 12 6 6 1 1 1 0 500; send MN fields(\"Stones\", \"\"); mapcheck 0 0 12 12 101; "
           "send C records(fields(1, b62(1000), 6, 6, 4, 100002, 1, 0, \"Hero\", \"||\", 0, 0, 0, \"\")); "
           "send EV 0 0\n";
    out += "on EN: send EN 1 0\n";
    return out;
}

class FieldWalkRoad : public ClientRoad {
protected:
    // A click on the middle of cell (x, y) as the field draws it now.
    void clickCell(int x, int y)
    {
        float sx, sy;
        worldToScreen((float)(x * 64), (float)(y * 64), &sx, &sy);
        script("at 50 click " + std::to_string((int)sx) + " " + std::to_string((int)sy) + "\n");
    }

    // The W batches received from index `from` on, walked from (x, y): each
    // starts where the one before ended, holds one or two step letters, and
    // the last ends on (toX, toY) in as many steps as the cells lie apart.
    void expectWalkBatches(size_t from, int x, int y, int toX, int toY)
    {
        std::vector<ReceivedCall> w = receivedNamed("W");
        ASSERT_GT(w.size(), from) << "no W sent";
        int steps = 0;
        for (size_t i = from; i < w.size(); ++i) {
            ASSERT_EQ(w[i].argCount(), 3u) << w[i].plain;
            EXPECT_EQ(w[i].ints[0], x) << "batch " << i << " starts elsewhere: " << w[i].plain;
            EXPECT_EQ(w[i].ints[1], y) << "batch " << i << " starts elsewhere: " << w[i].plain;
            const std::string& letters = w[i].texts[2];
            EXPECT_GE(letters.size(), 1u) << w[i].plain;
            EXPECT_LE(letters.size(), (size_t)WALK_SEND_MAX) << w[i].plain;
            for (char c : letters) {
                ASSERT_TRUE(c >= 'a' && c <= 'h') << "not a step: " << w[i].plain;
                x += DirDeltaX[c - 'a'];
                y += DirDeltaY[c - 'a'];
                ++steps;
            }
        }
        EXPECT_EQ(x, toX);
        EXPECT_EQ(y, toY);
        EXPECT_EQ(steps, std::max(std::abs(toX - WalkStartX), std::abs(toY - WalkStartY)));
    }
    int WalkStartX = 0, WalkStartY = 0;

};

TEST_F(FieldWalkRoad, ClicksWalkOntoAnEventCellIntoTheCutMapAndIntoABattle)
{
    std::string map = demoMapWithEventCell();
    ASSERT_FALSE(map.empty());
    ASSERT_TRUE(writeWholeFile(folder() + "/demo.map", map));
    ASSERT_TRUE(writeWholeFile(folder() + "/demo_cut.map",
                               readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo_cut.map")));
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(walkScript(), folder()));
    ASSERT_TRUE(standingOn(20, 15));
    ASSERT_TRUE(receivedNamed("W").empty());
    // The map-name banner of the entry closes first, so the pictures show
    // the own character in the middle of the screen.
    ASSERT_TRUE(runUntil([] { return MapBannerRequestTime == 0 && findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));

    // A click four cells east: the character walks there in W batches.
    WalkStartX = 20;
    WalkStartY = 15;
    clickCell(24, 15);
    ASSERT_TRUE(runUntil([] { return WalkState.stepX != 0.0f || WalkState.stepY != 0.0f; })) << "no walk";
    // Half way into the second cell: the own character drawn mid-step.
    ASSERT_TRUE(runUntil([] { return WalkState.worldX >= 21 * 64 + 32; }));
    expectGolden("field_walk_mid_step.png", presentedFrame());
    ASSERT_TRUE(runUntil([] { return standingOn(24, 15); }))
        << WalkState.playerX << "," << WalkState.playerY;
    runFrames(10);
    EXPECT_TRUE(standingOn(24, 15));
    ASSERT_NO_FATAL_FAILURE(expectWalkBatches(0, 20, 15, 24, 15));
    EXPECT_TRUE(receivedNamed("EV").empty());
    EXPECT_TRUE(receivedNamed("EN").empty());
    EXPECT_EQ(CurrentMap.id, 100);

    // The name labels of each mode over the own character and the others.
    int16_t labelMode = NameLabelMode;
    for (int mode = 1; mode <= 5; ++mode) {
        SCOPED_TRACE(mode);
        NameLabelMode = (int16_t)mode;
        runFrames(3);
        expectGolden("field_walk_labels_mode" + std::to_string(mode) + ".png", presentedFrame());
    }

    // The server marks the villager as a party leader and gives it a status
    // icon with the flag mark beside it, and the traveller speaks two lines'
    // worth (the chat line starts with the speaker's name, which the balloon
    // leaves out); the names show in mode 1 and the own life bars under the
    // own character. The picture shows the leader mark over the villager,
    // its status icon with the flag mark beside it, and the balloon in its
    // box.
    NameLabelMode = 1;
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send CA fields(b62(1001), 17, 14, 41, 2, 1, 0); "
                             "send CA fields(b62(1001), 17, 14, 46, 2, 3, 0); "
                             "send CA fields(b62(1001), 17, 14, 45, 2, 1, 0); "
                             "send TK 1002 fields(\"P\", big5\"旅人: Welcome, traveller! The inn lies east of "
                             "the pond, past the fence.\") 0 0"));
    ASSERT_TRUE(runUntil([] {
        FieldCharacterWork* villager = fieldWork(getCharacterAction(1001));
        FieldCharacterWork* traveller = fieldWork(getCharacterAction(1002));
        return villager != nullptr && traveller != nullptr && villager->leaderMark != nullptr &&
               villager->statusIcon != nullptr && villager->flagMark != nullptr && traveller->balloonText != nullptr;
    }));
    runFrames(3);
    FieldCharacterWork* traveller = fieldWork(getCharacterAction(1002));
    EXPECT_STREQ(traveller->balloonText, "Welcome, traveller! The inn lies east of");
    EXPECT_STREQ(traveller->balloonText + BALLOON_LINE_BYTES + 1, " the pond, past the fence.");
    expectGolden("field_walk_balloon.png", presentedFrame());
    NameLabelMode = labelMode;

    // A click onto the event cell: EV from there, the warp, the scene change.
    size_t batchesBefore = receivedNamed("W").size();
    WalkStartX = 24;
    clickCell(EVENT_X, EVENT_Y);
    std::vector<int> steps;   // the field's steps from the click on, each once in a row
    ASSERT_TRUE(runUntil([&steps] {
        if (steps.empty() || steps.back() != ScreenStep)
            steps.push_back(ScreenStep);
        return playing() && CurrentMap.id == 101;
    })) << GameMode << "/" << ScreenStep;
    std::vector<ReceivedCall> ev = receivedNamed("EV");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].ints, (std::vector<int32_t>{3, 0, EVENT_X, EVENT_Y, -1})) << ev[0].plain;
    ASSERT_NO_FATAL_FAILURE(expectWalkBatches(batchesBefore, 24, 15, EVENT_X, EVENT_Y));
    // The scene fades out, waits for the new map and the event's end, draws
    // the new map on a cleared screen and fades in.
    std::vector<int> scene;
    for (int step : steps)
        if (step >= FIELD_STEP_SCENE_START && step <= FIELD_STEP_SCENE_DRAW)
            scene.push_back(step);
    EXPECT_EQ(scene, (std::vector<int>{FIELD_STEP_SCENE_START, FIELD_STEP_SCENE_OUT, FIELD_STEP_SCENE_WAIT,
                                      FIELD_STEP_SCENE_DRAW, FIELD_STEP_SCENE_IN}));
    EXPECT_EQ(CurrentMap.mode, 1);
    EXPECT_STREQ(MapName, "Stones");
    EXPECT_EQ(WalkState.waitingForEvent, 0);
    EXPECT_EQ(WalkState.inputLock, 0);
    runFrames(20);
    EXPECT_TRUE(standingOn(6, 6));

    // Encounters made certain: the first step sends EN, the answer starts
    // the battle's entry.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send EP 100 100"));
    ASSERT_TRUE(runUntil([] { return WalkState.encounterRate == 100; }));
    clickCell(6, 8);
    ASSERT_TRUE(runUntilReceived("EN")) << GameMode << "/" << ScreenStep;
    std::vector<ReceivedCall> en = receivedNamed("EN");
    ASSERT_EQ(en.size(), 1u);
    ASSERT_GE(en[0].ints.size(), 2u);
    EXPECT_EQ(en[0].ints[0], WalkState.playerX);
    EXPECT_EQ(en[0].ints[1], WalkState.playerY);
    EXPECT_EQ(std::max(std::abs(en[0].ints[0] - 6), std::abs(en[0].ints[1] - 6)), 1) << "EN after the first step";
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE; })) << GameMode << "/" << ScreenStep;
    EXPECT_EQ(BattleRequest.encounterType, 1);
    EXPECT_EQ(fieldSuspended, 1);
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
