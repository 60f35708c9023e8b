// A golden picture of the family feed box on the sample data: three stored
// rows on the left, four bag items on the right (one marked as refused,
// one held by another window), counts on the stacks.
#include "golden_frame.h"
#include "golden_window_fixture.h"

#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/feed_box_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class GoldenFeedBox : public GoldenWindowTest {};

TEST_F(GoldenFeedBox, ItemsOnBothSides)
{
    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);
    setDefaultWindowPositions();
    memset(BankColumns, 0, sizeof BankColumns);
    const int stored[3][3] = {{0, 27003, 12}, {1, 27005, 0}, {7, 27001, 3}};
    for (const auto& s : stored) {
        StoredItemRecord& r = BankColumns[BANK_STORED_COLUMN].rows[s[0]];
        r.used = 1;
        r.graphic = s[1];
        r.count = s[2];
    }
    // slot, icon, count, kind
    const int bag[4][4] = {{8, 27002, 5, 3}, {9, 27004, 0, 38}, {13, 27006, 20, 3}, {27, 27007, 1, 3}};
    for (const auto& b : bag) {
        ItemRecordData& item = ItemRecord[b[0]];
        item.used = 1;
        item.graphic = b[1];
        item.count = b[2];
        item.kind = b[3];
    }
    ItemBusyCount[13] = 1;
    onMouseMove(630, 470);
    // The rows come from the fixture above, not from the box's text.
    ServerWindowOpeners.parseBankText = [](const char*) { return 1; };
    ASSERT_EQ(openServerWindow(FEED_BOX_SERVER_TYPE, 0, 5, 6, "box"), 1);
    for (int i = 0; i < 13; ++i)
        frame();
    ASSERT_NE(findOpenWindow(WINDOW_FEED_BOX_WINDOW), nullptr);
    clearBackBuffer();
    renderAndCompare("npc_feed_box.png");
    ItemBusyCount[13] = 0;
}

} // namespace
