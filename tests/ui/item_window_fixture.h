// The item window's cases: the sample data and sound, the sent lines
// captured, the player on a known cell, and helpers that put items into
// slots and point at the window's cells.
#pragma once

#include "window_test_table.h"

#include "base/key_states.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/item_moves.h"
#include "ui/item_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

enum {
    OWN_CELL_X = 20,
    OWN_CELL_Y = 30,
    ITEM_WINDOW_X = 340,
    ITEM_WINDOW_Y = 120,
    ICON_FIRST = 27000,
};

inline void putItem(int slot, int icon, int count, int useFlags = 1, int flags = 0, const char* name = "Herb")
{
    ItemRecordData& item = ItemRecord[slot];
    memset(&item, 0, sizeof item);
    item.used = 1;
    snprintf(item.name, sizeof item.name, "%s", name);
    item.graphic = icon;
    item.count = count;
    item.value4 = (int16_t)useFlags;
    item.flags = (uint16_t)flags;
    item.kind = 30;
    item.pageCount = 1;
}

// Screen centre of bag cell i (0-19) and of equipment slot s with the
// panel fully out.
inline int bagCellX(int cell)
{
    return ITEM_WINDOW_X + 23 + 50 * (cell % 5) + 24;
}
inline int bagCellY(int cell)
{
    return ITEM_WINDOW_Y + 48 + 50 * (cell / 5) + 24;
}

class ItemWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        WalkState.playerX = OWN_CELL_X;
        WalkState.playerY = OWN_CELL_Y;
        for (auto& item : ItemRecord)
            memset(&item, 0, sizeof item);
    }
    void holdCtrl(bool held)
    {
        KeyStateTable[VK_CONTROL] = held ? KEY_HELD : 0;
    }
    void typeKey(int vk)
    {
        KeyStateTable[vk] = KEY_PRESSED | KEY_HELD | KEY_MESSAGE | KEY_LATCH;
        pass();
        KeyStateTable[vk] = 0;
    }
    void clickAndPass(int x, int y)
    {
        clickAt(x, y);
        pass();
    }
    // Starts of a sound effect so far (0 without sound).
    int sounds(int number)
    {
        if (!soundOn)
            return 0;
        passSoundFrames(6);
        return effectStarts(number);
    }
    bool soundOn = false;
};
