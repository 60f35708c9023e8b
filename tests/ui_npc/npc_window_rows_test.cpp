// The rows of the server-opened windows reach the window table from this
// floor through the table's hook: installed with the client's hooks, kept
// by a reset of the table, and the message window's two ids share one row.
#include "temp_folder.h"

#include "ui/window_table.h"
#include "ui_npc/npc_window_rows.h"

#include <gtest/gtest.h>

namespace {

const WindowDef MessageRow = {0, 4, 1, 2, 30, 40, 0, nullptr, nullptr, nullptr, nullptr};

const WindowDef* messageRowOnly(int id)
{
    return id == WINDOW_MESSAGE_WINDOW ? &MessageRow : nullptr;
}

using NpcWindowRows = ClientTest;

TEST_F(NpcWindowRows, TheFloorsRowsReachTheTableAndSurviveAReset)
{
    // As installed: every row this floor has is the table's.
    for (int id = 1; id < WINDOW_ID_COUNT; ++id) {
        if (npcWindowRow(id) != nullptr) {
            EXPECT_EQ(WindowTable[id], npcWindowRow(id)) << id;
        }
    }
    EXPECT_EQ(npcWindowRow(WINDOW_MESSAGE_WINDOW_SPARE), npcWindowRow(WINDOW_MESSAGE_WINDOW));

    const WindowDef* itemRow = WindowTable[WINDOW_ITEM_WINDOW];
    UpperWindowRowHook = messageRowOnly;
    resetWindowTable();
    EXPECT_EQ(WindowTable[WINDOW_MESSAGE_WINDOW], &MessageRow);
    EXPECT_EQ(WindowTable[WINDOW_ITEM_WINDOW], itemRow) << "an id the floor has no row for keeps its own";
    resetWindowTable();
    EXPECT_EQ(WindowTable[WINDOW_MESSAGE_WINDOW], &MessageRow) << "a reset keeps the floor's row";
}

} // namespace
