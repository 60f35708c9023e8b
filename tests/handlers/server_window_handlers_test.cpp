// The receive handlers of the server's windows (WN, PRW) and their gates,
// the server's close order, the facing of the window's character, and the
// gates of the target-list and album handlers beside them.
#include "sent_lines.h"
#include "temp_folder.h"

#include "base/action.h"
#include "field/field_characters.h"
#include "field/gate_return_pending.h"
#include "field/map_files.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "model/album_records.h"
#include "model/game_model.h"
#include "net/message_dispatch.h"
#include "base/options.h"
#include "ui/target_lists.h"
#include "ui/walk_away.h"
#include "ui/window_set.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> opened;

int recordMessage(int x, int y, int w, int h, int frameSet, int buttons, int sequence, int object, const char* text)
{
    (void)x, (void)y, (void)w, (void)h, (void)frameSet, (void)buttons, (void)sequence, (void)object;
    opened.push_back(std::string("message ") + text);
    return 1;
}

void recordCatalog(int buttons, const char* text)
{
    (void)buttons;
    opened.push_back(std::string("catalog ") + text);
}

void noAnimation(int id)
{
    (void)id;
}

class ServerWindowHandlers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        opened.clear();
        ServerWindowOpeners.openMessageWindow = recordMessage;
        ServerWindowOpeners.openCatalogListWindow = recordCatalog;
        ServerWindowOpeners.openWindowAnimated = noAnimation;
        resetServerWindowType();
        receiveSuspended = 0;
        watchingBattle = 0;
        fieldSuspended = 0;
        GateReturnPending = 0;
    }
    void TearDown() override
    {
        freeCodecBuffers();
        ClientTest::TearDown();
    }
};

struct Gate {
    const char* name;
    void (*set)(int on);
};
const Gate Gates[] = {
    {"receiveSuspended", [](int on) { receiveSuspended = on; }},
    {"watchingBattle", [](int on) { watchingBattle = on; }},
    {"fieldSuspended", [](int on) { fieldSuspended = (int16_t)on; }},
    {"GateReturnPending", [](int on) { GateReturnPending = on; }},
};

// Every gate holds WN, its close order and PRW back; without one each acts.
TEST_F(ServerWindowHandlers, EveryGateHoldsTheServerWindowsBack)
{
    for (const Gate& g : Gates) {
        SCOPED_TRACE(g.name);
        resetServerWindowType();
        g.set(1);
        recvWN(1, 0, 1, 10, 1001, "held");
        EXPECT_EQ(ServerWindowState.type, -1);
        recvPRW(1, '&', 1, 11, 1002, "held");
        EXPECT_EQ(ServerWindowState.type, -1);
        g.set(0);
        recvWN(1, 0, 1, 10, 1001, "open");
        EXPECT_EQ(ServerWindowState.type, 0);
        g.set(1);
        recvWN(1, 0, SERVER_BUTTONS_CLOSE, 0, 1001, "");
        EXPECT_EQ(ServerWindowState.type, 0) << "the close order waits too";
        g.set(0);
        recvPRW(1, '&', 1, 11, 1002, "list");
        EXPECT_EQ(ServerWindowState.type, '&');
        EXPECT_EQ(ServerWindowState.sequence, 11);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"message open", "catalog list", "message open", "catalog list",
                                                "message open", "catalog list", "message open", "catalog list"}));
    EXPECT_TRUE(sent.empty());
}

// The close order closes the player and server windows only for the
// recorded type and object; it sends nothing.
TEST_F(ServerWindowHandlers, TheCloseOrderClosesOnlyTheNamedWindow)
{
    struct Case {
        int type, object;
        bool closes;
    } cases[] = {
        {0, 1001, true},
        {0, 1002, false},   // another object
        {1, 1001, false},   // another type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.object));
        closeAllWindows();
        resetServerWindowType();
        recvWN(1, 0, 1, 10, 1001, "open");
        ASSERT_NE(openWindow(WINDOW_MESSAGE_WINDOW), nullptr);
        ASSERT_NE(openWindow(WINDOW_SKILL_WINDOW), nullptr);
        recvWN(1, c.type, SERVER_BUTTONS_CLOSE, 99, c.object, "");
        EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW) == nullptr, c.closes);
        EXPECT_EQ(ServerWindowState.type, c.closes ? -1 : 0);
        EXPECT_NE(findOpenWindow(WINDOW_SKILL_WINDOW), nullptr) << "a companion window stays";
    }
    // Nothing recorded: a close order for "no type" closes nothing.
    closeAllWindows();
    resetServerWindowType();
    ASSERT_NE(openWindow(WINDOW_CHARACTER_STATUS_WINDOW), nullptr);
    recvWN(1, -1, SERVER_BUTTONS_CLOSE, 0, ServerWindowState.object, "");
    EXPECT_NE(findOpenWindow(WINDOW_CHARACTER_STATUS_WINDOW), nullptr);
    EXPECT_TRUE(sent.empty());
}

// The window's character turns toward the player, whether or not a window
// opened.
TEST_F(ServerWindowHandlers, TheWindowsCharacterFacesThePlayer)
{
    InitActionList();
    PlayerRecord.objectId = 500;
    CurrentMap.mode = 1;
    setPlayerCell(10, 10);
    placeOwnCharacter(100002, 10, 10, 0);
    setFieldCharacter(1001, 100027, 12, 10, 3, "NPC", "", "", 0, 0, 0, 0, 2);
    setFieldCharacter(1002, 100027, 10, 12, 3, "NPC", "", "", 0, 0, 0, 0, 2);
    recvWN(1, 0, 1, 10, 1001, "hello");
    EXPECT_EQ(getCharacterAction(1001)->dir, 6) << "east of the player: faces west";
    recvWN(1, 5, 1, 11, 1002, "refused");   // busy: no window, still turns
    EXPECT_EQ(ServerWindowState.object, 1001);
    EXPECT_EQ(getCharacterAction(1002)->dir, 0);
    recvWN(1, 0, 1, 12, 4242, "nobody");    // no such character: nothing to turn
    recvWN(1, 0, SERVER_BUTTONS_CLOSE, 0, 1001, "");
    EXPECT_EQ(ServerWindowState.type, -1);
}

// The target lists wait only while the field has given way to a battle;
// the album's messages arrive in any state. A target list that is read
// remembers the player's cell.
bool cellRemembered()
{
    return WalkAwayPoint.x == 33;
}

TEST_F(ServerWindowHandlers, TargetListAndAlbumHandlersKeepTheirGates)
{
    struct Handler {
        const char* name;
        void (*call)(void);
        bool (*took)(void);
        bool fieldGate;
    };
    const Handler handlers[] = {
        {"GFL", [] { recvGFL(1, "A|0"); }, cellRemembered, true},
        {"GPD", [] { recvGPD(1, "A|1|2|3|4|5|6"); }, cellRemembered, true},
        {"GFLI", [] { recvGFLI(1, "A|0"); }, cellRemembered, true},
        {"GPDI", [] { recvGPDI(1, "A|1|2|3|4|5|6"); }, cellRemembered, true},
        {"AL", [] { recvAL(1, 7, "0"); }, [] { return AlbumImage.stamps[CurrentCharacterSlot] == 7; }, false},
        {"ALI",
         [] { recvALI(1, 1, 106002, 1, 2, 0, 9, 8, 5, 2, 0, 10, 0, 0, 1, 12, "d", "n"); },
         [] { return currentAlbumRecord(0) != nullptr && currentAlbumRecord(0)->used; }, false},
    };
    WalkState.playerX = 33;
    for (const Handler& h : handlers) {
        for (const Gate& g : Gates) {
            if (std::string(g.name) == "GateReturnPending")
                continue;
            SCOPED_TRACE(std::string(h.name) + " under " + g.name);
            WalkAwayPoint = {0, 0};
            TargetListOpenCount = 1;   // the detail answer is awaited
            AlbumImage.stamps[CurrentCharacterSlot] = 0;
            memset(&AlbumImage.records, 0, sizeof AlbumImage.records);
            g.set(1);
            h.call();
            g.set(0);
            bool held = h.fieldGate && std::string(g.name) == "fieldSuspended";
            EXPECT_EQ(h.took(), !held);
            closeAllWindows();
        }
    }
}

} // namespace
