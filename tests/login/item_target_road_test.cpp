// Items used on a target and put on the ground, from end to end, headless,
// against the scripted server: a double click on an item in the item
// window sends ID, which the server answers with the candidate list; the
// pick list opens; choosing the player asks for the detail (GPDI), whose
// list shows the player and the pet; choosing the pet sends IDF with its
// row id 1, and the item is free again. An item carried out of every
// window and put down on the map sends DI (the drag is started by its
// entry point, as the item window's pick-up does).
#include "client_road.h"
#include "demo_script.h"

#include "field/own_walk.h"
#include "model/game_model.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/target_lists.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/character_pick_list.h"
#include "ui_npc/target_detail_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ItemTargetRoad : public ClientRoad {};

// The item window's place and its second bag cell's centre; the bottom
// bar's item button.
enum {
    CELL_X = 340 + 23 + 50 + 24,
    CELL_Y = 120 + 48 + 24,
    ITEM_BUTTON_X = 163 + 30,
    ITEM_BUTTON_Y = 452 + 17,
};

TEST_F(ItemTargetRoad, AnItemUsedOnThePlayersPetAndAnItemPutOnTheGround)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    // A usable item in bag slot 9, the window's second cell.
    const int slot = 9;
    ASSERT_NO_FATAL_FAILURE(
        pushAndWaitSent("send I fields(9, big5\"藥水\", 1, \"\", 27000, 1, 0, 0, 0, 0, 0, 30, 1, \"\")"));
    ASSERT_TRUE(runUntil([] { return ItemRecord[9].used == 1; }));
    ASSERT_TRUE(PetRecord[0].present) << "the demo character has a pet";
    // The map-name banner of the entry goes first: it would cover the window.
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));

    // The bottom bar's item button opens the window; a double click on the
    // item uses it.
    script("at 20 click " + std::to_string(ITEM_BUTTON_X) + " " + std::to_string(ITEM_BUTTON_Y) + "\n");
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr; }));
    script("at 20 move 40 300\n");
    runFrames(3);
    script("at 20 click " + std::to_string(CELL_X) + " " + std::to_string(CELL_Y) + "\nat 120 dblclick " +
           std::to_string(CELL_X) + " " + std::to_string(CELL_Y) + "\n");
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CHARACTER_PICK_LIST) != nullptr; }));
    ASSERT_EQ(receivedNamed("ID").size(), 1u);
    EXPECT_EQ(receivedNamed("ID")[0].ints, (std::vector<int32_t>{WalkState.playerX, WalkState.playerY, slot, 0}));
    ASSERT_EQ(CharacterPickList.view.count, 2) << "the player and the traveller";
    EXPECT_STREQ(CharacterPickList.names[0], PlayerRecord.name);
    EXPECT_EQ(CharacterPickList.marks[0], 5);
    EXPECT_EQ(ItemBusyCount[slot], 1) << "the item is held while its lists are open";

    // The player is chosen: GPDI 0, and the detail list replaces the pick list.
    // A click on the pick list's first row (window at 160, 125; rows from
    // 55 down, 20 apart).
    script("at 20 click 300 186\n");
    ASSERT_TRUE(runUntil([] {
        return findOpenWindow(WINDOW_TARGET_DETAIL_LIST) != nullptr &&
               findOpenWindow(WINDOW_CHARACTER_PICK_LIST) == nullptr;
    }));
    ASSERT_EQ(receivedNamed("GPDI").size(), 1u);
    EXPECT_EQ(receivedNamed("GPDI")[0].ints, (std::vector<int32_t>{0}));
    ASSERT_GE(TargetDetailList.count, 2);
    EXPECT_STREQ(TargetDetailList.rows[1].name, PetRecord[0].ownName);
    EXPECT_EQ(ItemBusyCount[slot], 1);

    // The pet's row: IDF with the item and row id 1; the list closes and
    // gives the item back.
    // A click on the detail list's second row (window at 60, 105; rows
    // from 70 down).
    script("at 20 click 260 201\n");
    ASSERT_TRUE(runUntilReceived("IDF"));
    EXPECT_EQ(receivedNamed("IDF")[0].ints, (std::vector<int32_t>{WalkState.playerX, WalkState.playerY, slot, 1}));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_TARGET_DETAIL_LIST) == nullptr; }));
    EXPECT_EQ(ItemBusyCount[slot], 0);
    EXPECT_EQ(TargetListItemSlot, -1);

    // The item carried out of every window and put down on the map.
    startItemDrag(slot, 1);
    runFrames(2);
    script("at 50 click 100 250\n");
    ASSERT_TRUE(runUntilReceived("DI"));
    std::vector<ReceivedCall> di = receivedNamed("DI");
    ASSERT_EQ(di.size(), 1u);
    EXPECT_EQ(di[0].ints, (std::vector<int32_t>{WalkState.playerX, WalkState.playerY, slot}));
}

} // namespace
