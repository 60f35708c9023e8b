// The demo's family from end to end, headless, against the demo script's
// own rules: the family data arrive (GI, GT: the character leads), a right
// click on the family pet keeper from the start cell opens the family pet
// window, the pet is renamed with typed keys and the rename button, an herb
// dragged from the item window onto the feed slot is fed with the feed
// button (pressed where it is drawn) and the server answers it, and the close
// button ends the window; then the family settings window renames a title
// and switches one of its rights. Every line the server received for them
// is checked.
#include "client_road.h"
#include "drawn_middle.h"
#include "demo_script.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "gfx/sprmgr.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/family_settings_window.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    KEEPER = 1013,
    KEEPER_X = 19,
    KEEPER_Y = 16,
    START_X = 20,
    START_Y = 15,
    SEQUENCE = 302,
    ITEM_BUTTON_X = 163 + 30,   // the bottom bar's item button
    ITEM_BUTTON_Y = 452 + 17,
    ITEM_WINDOW_X = 340,
    ITEM_WINDOW_Y = 120,
    HERB_SLOT = 8,
};

bool chatLogHolds(const char* text)
{
    for (const ChatLogLine& line : ChatLog)
        if (strcmp(line.text, text) == 0)
            return true;
    return false;
}

class FamilyRoad : public ClientRoad {
protected:
    void enterWithFamily()
    {
        ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
        std::string family = demoRuleActions("after ", "b62(1013)");
        ASSERT_NE(family.find("send GI "), std::string::npos) << "the demo script gives the family with the keeper";
        std::string bag = demoRuleActions("after ", "send I fields(8,");
        ASSERT_FALSE(bag.empty()) << "the demo script puts herbs into bag slot 8";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(family + "; " + bag));
        ASSERT_TRUE(runUntil([] {
            return getCharacterAction(KEEPER) != nullptr && GuildInfo.familyId == 31 && ItemRecord[HERB_SLOT].used;
        }));
        ASSERT_TRUE(isFamilyLeader());
    }
    // Clicks control index of window id and runs until cond holds.
    void clickControl(int id, int index, const std::function<bool()>& cond)
    {
        WindowInstance* w = findOpenWindow(id);
        ASSERT_NE(w, nullptr);
        ControlInstance* c = windowControl(w, index);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->active, 1) << "control " << index;
        int x = 0, y = 0;
        controlDrawnMiddle(w, index, &x, &y);
        clickScreen(x, y);
        ASSERT_TRUE(runUntil(cond)) << "control " << index;
    }
    void type(const std::string& keys)
    {
        std::string input;
        int at = 20;
        for (char c : keys) {
            input += "at " + std::to_string(at) + (c == '\b' ? " key 8\n" : " char " + std::to_string((int)c) + "\n");
            at += 20;
        }
        script(input);
        runFrames(3 * (int)keys.size() + 10);
    }
    size_t wnCount() const { return receivedNamed("WN").size(); }
};

TEST_F(FamilyRoad, PetRenameAndFeedAndATitleChangeAgainstTheDemo)
{
    ASSERT_NO_FATAL_FAILURE(enterWithFamily());
    ASSERT_EQ(WalkState.playerX, START_X);
    ASSERT_EQ(WalkState.playerY, START_Y);

    // The keeper south-west of the start opens the family pet window.
    float sx, sy;
    worldToScreen((float)(KEEPER_X * 64), (float)(KEEPER_Y * 64), &sx, &sy);
    script("at 600 rclick " + std::to_string((int)sx) + " " + std::to_string((int)sy) + "\n");
    ASSERT_TRUE(runUntilReceived("PI"));
    EXPECT_EQ(receivedNamed("PI").back().ints,
              (std::vector<int32_t>{START_X, START_Y, directionBetween(START_X, START_Y, KEEPER_X, KEEPER_Y)}));
    ASSERT_TRUE(runUntil([] {
        return ServerWindowState.type == 32 && findOpenWindow(WINDOW_FAMILY_PET_WINDOW) != nullptr;
    }));
    runFrames(ZOOM_GROW_FRAMES + 2);
    EXPECT_GT(FamilyPetState.lineCount, FAMILY_PET_SHOWN_LINES) << "the demo's text scrolls";

    // Rename: the name, the old name erased, a new one typed, the button.
    ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_FAMILY_PET_WINDOW, FAMILY_PET_C_NAME_AREA, [] {
        ControlInstance* c = windowControl(findOpenWindow(WINDOW_FAMILY_PET_WINDOW), FAMILY_PET_C_NAME_EDITOR);
        return c != nullptr && c->active == 1;
    }));
    type("\b\b\bStar");
    ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_FAMILY_PET_WINDOW, FAMILY_PET_C_RENAME, [this] { return wnCount() >= 1; }));
    EXPECT_STREQ(FamilyPetState.name, "Star");

    // Feed: the item window, the herb dragged from its bag cell onto the
    // feed slot (drawn as an empty cell in the window's picture), then the
    // feed button pressed in the middle of its drawn picture; the server
    // answers the feed with a line in the chat log.
    clickScreen(ITEM_BUTTON_X, ITEM_BUTTON_Y);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr; }));
    runFrames(ZOOM_GROW_FRAMES + 2);
    WindowInstance* items = findOpenWindow(WINDOW_ITEM_WINDOW);
    WindowInstance* pet = findOpenWindow(WINDOW_FAMILY_PET_WINDOW);
    ControlInstance* slot = windowControl(pet, FAMILY_PET_C_FEED_SLOT);
    ASSERT_NE(slot, nullptr);
    int fromX = items->x + 23 + 24, fromY = items->y + 48 + 24;
    int toX = pet->x + slot->x + slot->width / 2, toY = pet->y + slot->y + slot->height / 2;
    // The item goes with the mouse from a click on its cell; a click on the
    // slot puts it down there.
    clickScreen(fromX, fromY);
    runFrames(4);
    clickScreen(toX, toY);
    ASSERT_TRUE(runUntil([] { return FamilyPetState.feedSlot == HERB_SLOT; }));
    EXPECT_EQ(ItemBusyCount[HERB_SLOT], 1);
    runFrames(2);
    ControlInstance* feed = windowControl(pet, FAMILY_PET_C_FEED);
    ASSERT_NE(feed, nullptr);
    ASSERT_EQ(feed->active, 1) << "the feed button shows once an item is chosen";
    int feedIndex = 0;
    short offX = 0, offY = 0, width = 0, height = 0;
    ASSERT_NE(feed->data, nullptr);
    ASSERT_TRUE(getGraphicIndex(((const ImageControlData*)feed->data)->graphic, &feedIndex));
    ASSERT_TRUE(getGraphicOffset(feedIndex, &offX, &offY));
    ASSERT_TRUE(getGraphicSize(feedIndex, &width, &height));
    ASSERT_GT(width, 0);
    clickScreen(pet->x + feed->x + offX + width / 2, pet->y + feed->y + offY + height / 2);
    ASSERT_TRUE(runUntil([this] { return wnCount() >= 2; }));
    ASSERT_TRUE(runUntil([] { return chatLogHolds(BIG5("小星吃了藥草。")); })) << "the server's answer to the feed";

    // The close button: "C", and the herb is free again.
    ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_FAMILY_PET_WINDOW, FAMILY_PET_C_CLOSE, [this] { return wnCount() >= 3; }));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_FAMILY_PET_WINDOW) == nullptr; }));
    EXPECT_EQ(ItemBusyCount[HERB_SLOT], 0);
    EXPECT_EQ(ServerWindowState.type, -1);

    // The family settings window (the address book that opens it is not
    // there yet): title 1 renamed and given the storage right.
    ASSERT_NE(openWindow(WINDOW_FAMILY_SETTINGS_WINDOW), nullptr);
    runFrames(2);
    ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_FAMILY_SETTINGS_WINDOW, FAMILY_SETTINGS_C_TITLE_EDITOR + 1,
                                         [] { return FamilySettingsState.editIndex == 1; }));
    type("\b\b\b\bElder");
    ASSERT_TRUE(runUntil([] { return std::string(FamilySettingsState.workTitles[1].name) == "Elder"; }));
    ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_FAMILY_SETTINGS_WINDOW, FAMILY_SETTINGS_C_RIGHT + 5 + 3,
                                         [] { return FamilySettingsState.workTitles[1].bits == 13; }));
    ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_FAMILY_SETTINGS_WINDOW, FAMILY_SETTINGS_C_CHANGE_TITLES,
                                         [this] { return !receivedNamed("GT").empty(); }));
    runFrames(10);

    std::vector<ReceivedCall> wn = receivedNamed("WN");
    ASSERT_EQ(wn.size(), 3u);
    const char* texts[3] = {"N\\zStar", "I|8", "C"};
    for (size_t i = 0; i < wn.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(wn[i].argCount(), 6u) << wn[i].plain;
        EXPECT_EQ(std::vector<int32_t>(wn[i].ints.begin(), wn[i].ints.begin() + 5),
                  (std::vector<int32_t>{START_X, START_Y, SEQUENCE, KEEPER, 0}));
        EXPECT_EQ(wn[i].texts[5], texts[i]);
    }
    std::vector<ReceivedCall> gt = receivedNamed("GT");
    ASSERT_EQ(gt.size(), 1u) << "one changed title, one line";
    EXPECT_EQ(gt[0].ints[0], 1);
    EXPECT_EQ(gt[0].ints[1], 13);
    EXPECT_EQ(gt[0].texts[2], "Elder");
    EXPECT_TRUE(receivedNamed("GI").empty());
}

} // namespace
