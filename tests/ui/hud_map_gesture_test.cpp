// The map bar, the map-name banner and the gesture menu on the fake clock:
// the banner's two seconds count from the request, the map bar takes the
// name once per opening and shows nothing during a flight, gestures keep
// 500 ms apart, turn into standing while riding, send nothing in battle,
// and their marks go when the player walks away with the menu open.
#include "window_test_table.h"

#include "base/action.h"
#include "base/game_state.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/battle_frame_box.h"
#include "ui/gesture_menu.h"
#include "ui/map_banner.h"
#include "ui/map_bar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

enum { OWN_X = 12, OWN_Y = 9 };

std::string acLine(int code)
{
    // encodeBase62 answers in one buffer of its own: one number at a time.
    std::string line = "AC ";
    for (int value : {(int)OWN_X, (int)OWN_Y, code})
        line += std::string(encodeBase62(value)) + " ";
    return line;
}

class HudMapGesture : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        GameMode = GAME_MODE_FIELD;
        ScreenStep = 3;
        setPlayerCell(OWN_X, OWN_Y);
        placeOwnCharacter(100002, OWN_X, OWN_Y, 4);
        ASSERT_NE(ownCharacterAction, nullptr);
        WalkState.worldX = (float)OWN_X * 64.0f;
        WalkState.worldY = (float)OWN_Y * 64.0f;
        lastGestureTick = platTickCount() - 1000;
    }
    static const char* textOf(int id, int control)
    {
        WindowInstance* w = findOpenWindow(id);
        if (w == nullptr)
            return nullptr;
        const TextControlData* d = (const TextControlData*)w->controls[control].data;
        return d->text != nullptr ? d->text : "";
    }
    bool soundOn = false;
};

// A request already 2,000 ms old when the banner opens closes it in its
// first frame after opening; a fresh one keeps it up to the request's
// 2,000 ms, whenever it appeared. One zoom, one sound 56 a request.
TEST_F(HudMapGesture, BannerCountsItsTwoSecondsFromTheRequest)
{
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    snprintf(MapName, sizeof MapName, "%s", "Harbour");
    int opens = effectStarts(56), closes = effectStarts(57);
    MapBannerRequestTime = platTickCount();
    for (int i = 0; i < 12; ++i) {
        updateMapBanner();
        pass();
        platSleep(16);
    }
    passSoundFrames(6);
    ASSERT_NE(findOpenWindow(WINDOW_MAP_NAME_BANNER), nullptr);
    EXPECT_EQ(effectStarts(56) - opens, 1) << "one zoom for the request";
    EXPECT_STREQ(textOf(WINDOW_MAP_NAME_BANNER, 0), "Harbour");
    platSleep(2000 - 12 * 16 - 1);
    pass();
    EXPECT_NE(MapBannerRequestTime, 0u) << "1 ms before the two seconds";
    platSleep(1);
    pass();
    pass();
    passSoundFrames(6);
    EXPECT_EQ(findOpenWindow(WINDOW_MAP_NAME_BANNER), nullptr);
    EXPECT_EQ(MapBannerRequestTime, 0u);
    EXPECT_EQ(effectStarts(57) - closes, 1);

    // Older than 2,000 ms already while the zoom runs.
    MapBannerRequestTime = platTickCount() - 2500;
    updateMapBanner();
    for (int i = 0; i < 11 && findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; ++i)
        pass();
    ASSERT_NE(findOpenWindow(WINDOW_MAP_NAME_BANNER), nullptr);
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MAP_NAME_BANNER), nullptr);
    EXPECT_EQ(MapBannerRequestTime, 0u);

    // A request dropped while the zoom runs kills the zoom.
    MapBannerRequestTime = platTickCount();
    updateMapBanner();
    ASSERT_NE(FieldModeState.bannerZoom, nullptr);
    clearMapBannerRequest();
    EXPECT_EQ(FieldModeState.bannerZoom, nullptr);
    for (int i = 0; i < 15; ++i)
        pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MAP_NAME_BANNER), nullptr);
}

// The banner and the boxes draw their controls and then the frame over
// the whole window.
TEST_F(HudMapGesture, FramedBoxDrawsItsFrameOverTheWindow)
{
    MapBannerRequestTime = platTickCount();
    openWindow(WINDOW_MAP_NAME_BANNER);
    pass();
    bool corner = false;
    for (const DisplayEntry* e : entriesOf(BATTLE_FRAME_BOX_SET))
        corner |= e->x == 196 && e->y == 180;
    EXPECT_TRUE(corner) << "the top-left piece on the window's corner";
    EXPECT_FALSE(entriesOf(BATTLE_FRAME_BOX_SET + 8).empty()) << "the last piece";
}

// The name is taken once per opening; during a flight the bar shows no
// cell and no name, and takes the name once the flight has ended.
TEST_F(HudMapGesture, MapBarTakesTheNameOncePerOpening)
{
    snprintf(MapName, sizeof MapName, "%s", "Flight");
    ScreenStep = 250;
    openMapBar();
    for (int i = 0; i < 12; ++i)
        pass();
    ASSERT_NE(findOpenWindow(WINDOW_MAP_INFO_BAR), nullptr);
    EXPECT_STREQ(textOf(WINDOW_MAP_INFO_BAR, 1), "");
    EXPECT_STREQ(textOf(WINDOW_MAP_INFO_BAR, 2), "");
    EXPECT_STREQ(textOf(WINDOW_MAP_INFO_BAR, 3), "");
    ScreenStep = 3;
    snprintf(MapName, sizeof MapName, "%s", "Port");
    pass();
    EXPECT_STREQ(textOf(WINDOW_MAP_INFO_BAR, 1), " 12");
    EXPECT_STREQ(textOf(WINDOW_MAP_INFO_BAR, 2), "  9");
    EXPECT_STREQ(textOf(WINDOW_MAP_INFO_BAR, 3), "Port");
    snprintf(MapName, sizeof MapName, "%s", "Elsewhere");
    pass();
    EXPECT_STREQ(textOf(WINDOW_MAP_INFO_BAR, 3), "Port") << "taken once";
}

TEST_F(HudMapGesture, GesturesKeepTheirSpacingAndRules)
{
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    openWindow(WINDOW_GESTURE_MENU);
    pass();
    // The same button twice within 500 ms: one AC, two clicks.
    int clicks = effectStarts(51);
    clickAt(575 + 5 + 5, 97 + 25 + 5);
    pass();
    passSoundFrames(6);
    platSleep(300);
    clickAt(575 + 5 + 5, 97 + 25 + 5);
    pass();
    passSoundFrames(6);
    EXPECT_EQ(sent, std::vector<std::string>{acLine(11)});
    EXPECT_EQ(effectStarts(51) - clicks, 2);
    EXPECT_EQ(GestureMarks[0], 1);
    EXPECT_EQ(ownCharacterAction->act, 11) << "the sitting pose";

    // Riding: sitting becomes standing, code 31, pose 0.
    sent.clear();
    platSleep(600);
    Action* mount = createMountAction(100500);
    ASSERT_NE(mount, nullptr);
    fieldWork(ownCharacterAction)->mount = mount;
    sendGesture(0);
    EXPECT_EQ(sent, std::vector<std::string>{acLine(31)});
    EXPECT_EQ(mount->act, 0);
    fieldWork(ownCharacterAction)->mount = nullptr;
    KillAction(mount);

    // A body outside the human graphics: gestures 0, 2 ... 16 and 17 stand;
    // the odd ones stay.
    sent.clear();
    platSleep(600);
    PlayerRecord.graphic = 101500;
    sendGesture(17);
    platSleep(600);
    sendGesture(13);
    EXPECT_EQ(sent, (std::vector<std::string>{acLine(31), acLine(6)}));
    PlayerRecord.graphic = 100002;

    // In battle, while busy or for a negative number: nothing.
    sent.clear();
    platSleep(600);
    GameMode = GAME_MODE_BATTLE;
    sendGesture(2);
    GameMode = GAME_MODE_FIELD;
    WalkState.waitingForTouch = 1;
    sendGesture(2);
    WalkState.waitingForTouch = 0;
    sendGesture(-1);
    EXPECT_TRUE(sent.empty());
    // A tick that wrapped past the last gesture still lets one through.
    lastGestureTick = platTickCount() + 1000;
    sendGesture(2);
    EXPECT_EQ(sent, std::vector<std::string>{acLine(12)});
}

TEST_F(HudMapGesture, MarksGoWhenThePlayerWalksAwayWithTheMenuOpen)
{
    markGesture(4);
    EXPECT_EQ(GestureMarks[4], 1);
    // Walked away while the menu is closed: the marks stay.
    WalkState.playerX = OWN_X + 2;
    WalkState.worldX = (OWN_X + 2) * 64.0f;
    pass();
    EXPECT_EQ(GestureMarks[4], 1);
    openWindow(WINDOW_GESTURE_MENU);
    pass();
    for (int k = 0; k < GESTURE_COUNT; ++k)
        EXPECT_EQ(GestureMarks[k], 0) << k;
    // The button shows its marked look only while marked.
    markGesture(17);
    pass();
    const ImageControlData* d = (const ImageControlData*)findOpenWindow(WINDOW_GESTURE_MENU)->controls[17].data;
    EXPECT_EQ(d->graphic, 244101 + 3 * 17);
}

} // namespace
