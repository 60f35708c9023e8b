// The item window from end to end, headless, against the scripted server:
// the server's I message fills the bag, the bottom bar's item button opens
// the window, the equipment tab slides the panel out, a stack of 5 put down
// on an empty cell asks for the amount, 3 typed and OK send MI (from, to,
// 3), and a double click on a stamping item starts the stamp mode with its
// cell marked busy. Golden pictures show each of these.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "login_fixture.h"

#include "model/game_model.h"
#include "ui/amount_dialog.h"
#include "ui/item_moves.h"
#include "ui/item_window.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum {
    WINDOW_X = 340,
    WINDOW_Y = 120,
    ITEM_BUTTON_X = 163 + 30,
    ITEM_BUTTON_Y = 452 + 17,
    OK_X = 100 + 18 + 58,
    OK_Y = 100 + 46 + 67,
};

int cellX(int cell)
{
    return WINDOW_X + 23 + 50 * (cell % 5) + 24;
}
int cellY(int cell)
{
    return WINDOW_Y + 48 + 50 * (cell / 5) + 24;
}

// One item group of the I message: slot, name, value 1, description, icon,
// use flags, two values, value 2, flags, value 3, kind, count, second name.
std::string itemGroup(int slot, const std::string& big5Name, int icon, int count)
{
    return std::to_string(slot) + ", big5\"" + big5Name + "\", 1, \"\", " + std::to_string(icon) +
           ", 1, 0, 0, 0, 0, 0, 30, " + std::to_string(count) + ", \"\"";
}

class ItemRoad : public ClientRoad {
protected:
    void clickAndSettle(int x, int y, int frames = 3)
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(frames);
    }
};

TEST_F(ItemRoad, StackSplitThroughTheAmountDialogAndTheStampMode)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send I fields(" + itemGroup(9, "藥草", 27000, 5) + ", " +
                                            itemGroup(10, "水晶", 27001, 0) + ", " +
                                            itemGroup(12, "印章", ITEM_STAMP_ICON, 3) + ", " +
                                            itemGroup(2, "短劍", 27002, 0) + ")"));
    ASSERT_TRUE(runUntil([] { return ItemRecord[2].used == 1; }));
    // The map-name banner of the entry goes first: it would cover the window.
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    EXPECT_EQ(ItemRecord[9].count, 5);

    // The bottom bar's item button opens the window with the panel closed.
    clickAndSettle(ITEM_BUTTON_X, ITEM_BUTTON_Y);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr; }));
    script("at 20 move 40 300\n");
    runFrames(3);
    expectGolden("item_road_window.png", presentedFrame());

    // The equipment tab slides the panel out in 16 frames.
    clickAndSettle(WINDOW_X + 2 + 9, WINDOW_Y + 17 + 20, 1);
    ASSERT_TRUE(runUntil([] { return equipmentPanelOffset == EQUIPMENT_PANEL_OUT; }));
    script("at 20 move 40 300\n");
    runFrames(3);
    expectGolden("item_road_panel.png", presentedFrame());

    // The stack of 5 put down on an empty cell asks for the amount.
    clickAndSettle(cellX(1), cellY(1));
    clickAndSettle(cellX(3), cellY(3));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_AMOUNT_DIALOG) != nullptr; }));
    EXPECT_EQ(amountDialogState()->maximum, 5);
    script("at 20 key 51\n");   // '3'
    ASSERT_TRUE(runUntil([] { return amountDialogValue() == 3; }));
    script("at 20 move 40 300\n");
    runFrames(3);
    expectGolden("item_road_amount.png", presentedFrame());
    clickAndSettle(OK_X, OK_Y);
    ASSERT_TRUE(runUntilReceived("MI"));
    EXPECT_EQ(receivedNamed("MI")[0].ints, (std::vector<int32_t>{9, 11, 3}));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_AMOUNT_DIALOG) == nullptr; }));

    // A double click on the stamping item starts the stamp mode; its cell
    // is marked busy until the mode ends.
    script("at 20 click " + std::to_string(cellX(4)) + " " + std::to_string(cellY(4)) + "\nat 120 dblclick " +
           std::to_string(cellX(4)) + " " + std::to_string(cellY(4)) + "\n");
    ASSERT_TRUE(runUntil([] { return itemWindowMode == ITEM_MODE_STAMP; }));
    EXPECT_EQ(ItemBusyCount[12], 1);
    script("at 20 move " + std::to_string(cellX(7)) + " " + std::to_string(cellY(7)) + "\n");
    runFrames(3);
    expectGolden("item_road_stamp.png", presentedFrame());
    script("at 20 rclick " + std::to_string(cellX(7)) + " " + std::to_string(cellY(7)) + "\n");
    ASSERT_TRUE(runUntil([] { return itemWindowMode == ITEM_MODE_NORMAL; }));
    EXPECT_EQ(ItemBusyCount[12], 0);
    EXPECT_TRUE(receivedNamed("IH").empty());
}

} // namespace
