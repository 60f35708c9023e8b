// The shop window's cases: the sample data, the sent lines captured, the
// player standing on a known cell where the shop opened, and helpers that
// open a shop by its server window type and point at its controls.
#pragma once

#include "drawn_middle.h"
#include "login_fixture.h"
#include "sent_lines.h"
#include "shop_texts.h"

#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/walk_away.h"
#include "ui/window_requests.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_openers.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

enum {
    SHOP_CELL_X = 20,
    SHOP_CELL_Y = 30,
    SHOP_SEQUENCE = 77,
    SHOP_OBJECT = 1234,
};

inline void putShopBagItem(int slot, int id = 700, int count = 1, int graphic = 27001)
{
    ItemRecordData& item = ItemRecord[slot];
    memset(&item, 0, sizeof item);
    item.used = 1;
    snprintf(item.name, sizeof item.name, "Bag%d", slot);
    item.value3 = id;
    item.count = count;
    item.graphic = graphic;
    item.pageCount = 1;
}

class ShopWindowTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
        ASSERT_EQ(captureSentLines(), 0);
        standOn(SHOP_CELL_X, SHOP_CELL_Y);
        rememberServerWindowPosition(SHOP_CELL_X, SHOP_CELL_Y);
        memset(ItemRecord, 0, sizeof ItemRecord);
        PlayerRecord.gold = 10000;
    }
    void TearDown() override
    {
        releaseWindows();
        LoginTest::TearDown();
    }
public:
    void standOn(int x, int y)
    {
        WalkState.playerX = x;
        WalkState.playerY = y;
        WalkState.worldX = (float)(x * WORLD_UNITS_PER_CELL);
        WalkState.worldY = (float)(y * WORLD_UNITS_PER_CELL);
    }
    void pass() { frame([] { runWindowFrame(); }); }
    // The server window recorded as the dispatcher records it, then the
    // opener; frames until the window stands open.
    bool openShop(int type, int (*opener)(const char*), const std::string& text)
    {
        ServerWindowState.type = type;
        ServerWindowState.sequence = SHOP_SEQUENCE;
        ServerWindowState.object = SHOP_OBJECT;
        if (!opener(text.c_str()))
            return false;
        for (int i = 0; i < 20 && shopWindow() == nullptr; ++i)
            pass();
        pass();
        return shopWindow() != nullptr;
    }
    // Where a player points at control index: the middle of what it shows.
    int cx(int index) { return controlDrawnMiddleX(shopWindow(), index); }
    int cy(int index) { return controlDrawnMiddleY(shopWindow(), index); }
    void clickControl(int index)
    {
        clickAt(cx(index), cy(index));
        pass();
    }
    void clickScreen(int x, int y)
    {
        clickAt(x, y);
        pass();
    }
    // Bag cell i (slot 8 + i).
    int bagX(int i) { return shopWindow()->x + 290 + 2 + 50 * (i % 5) + 24; }
    int bagY(int i) { return shopWindow()->y + 125 + 2 + 50 * (i / 5) + 24; }
    void doubleClick(int x, int y)
    {
        clickScreen(x, y);
        onMouseMove(x, y);
        onLeftButtonDoubleClick(x, y);
        onLeftButtonUp(x, y);
        pass();
    }
    // The confirmation's answer buttons (screen places).
    void answerYes() { clickScreen(108 + 33, 381 + 8); }
    void answerNo() { clickScreen(471 + 33, 381 + 8); }
    bool confirmationOn()
    {
        ControlInstance* c = shopControl(SHOP_C_CONFIRM);
        return c != nullptr && c->active == 1;
    }
    std::string reply(int buttons, const std::string& text)
    {
        return sentLine("WN", {WalkState.playerX, WalkState.playerY, SHOP_SEQUENCE, SHOP_OBJECT, buttons}) +
               formatStringArg(text.c_str());
    }
    int busySum()
    {
        int sum = 0;
        for (int slot = 0; slot < MAX_ITEMS; ++slot)
            sum += ItemBusyCount[slot];
        return sum;
    }
};
