// The address book's cases: the window opened through the window manager
// over the sample data, tables filled directly, presses on its controls and
// the lines it sends.
#pragma once

#include "drawn_middle.h"
#include "npc_window_fixture.h"

#include "base/key_states.h"
#include "base/options.h"
#include "plat_core.h"
#include "plat_text.h"
#include "model/game_model.h"
#include "ui/window_set.h"
#include "ui_npc/address_book_window.h"
#include "ui_npc/mail_store.h"

#include <cstdio>
#include <cstring>
#include <string>

// Drives the address book through its real window: a test fills the model tables, opens the
// window, sends mouse input to its controls and reads back what they show. The put helpers write
// straight into the global tables, so no server line is needed to get data in. Input goes to the
// point where a control is drawn, and pass() follows so the window can react before anything is
// read. The helpers look the window up on each call, so they follow it through closing and
// reopening, but pressing needs it open.
class AddressBookTest : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        // View and sort mode are globals that outlive the window, so a test that changed them
        // would otherwise decide how the next one starts.
        AddressPreviewMode = 0;
        savedSortMode = 0;
        // -1 means no own title here, and -1 in value7 keeps the family's server text hidden.
        GuildInfo.ownTitleIndex = -1;
        GuildInfo.value7 = -1;
        GuildInfo.value8 = -1;
    }
    void TearDown() override
    {
        // Some tests end with Ctrl still down, which would let a later test's deletion go through
        // without asking for the key.
        KeyStateTable[VK_CONTROL] = 0;
        NpcWindowTest::TearDown();
    }
    // The index i is the row in the table and not the place on screen: a lone card in row 3 is
    // shown at place 0. Assigning a fresh struct first wipes what an earlier use of the row left
    // behind. The look cycles through four values, so row 5 gets 245961.
    static void putCard(int i, const char* name, int registration, int server, int level = 10)
    {
        AddressCardData& c = AddressCard[i];
        c = AddressCardData{};
        c.used = 1;
        c.registration = registration;
        c.server = (int16_t)server;
        c.level = level;
        c.look = 245960 + i % 4;
        snprintf(c.name, sizeof c.name, "%s", name);
        snprintf(c.title, sizeof c.title, "Title%d", i);
        snprintf(c.familyName, sizeof c.familyName, "Fam%d", i);
    }
    // Leaves GuildMemberCount alone; the caller sets it high enough to include the row, such as 4
    // for a member in row 3.
    static void putMember(int row, int memberId, const char* name, int titleIndex, int server = 1)
    {
        GuildMemberData& m = GuildMember[row];
        m = GuildMemberData{};
        m.used = 1;
        m.memberId = memberId;
        m.registration = row;
        m.titleIndex = titleIndex;
        m.server = (int16_t)server;
        m.level = 20 + row;
        m.look = 245960 + row % 4;
        snprintf(m.name, sizeof m.name, "%s", name);
        snprintf(m.title, sizeof m.title, "Rank%d", row);
    }
    // The sequence decides the order on screen, and the key is the number that names the contact
    // in the lines sent to the server.
    static void putContact(int row, int key, const char* name, int sequence)
    {
        MiniMailContactData& c = MiniMailContact[row];
        c = MiniMailContactData{};
        c.inUse = 1;
        c.key = key;
        c.sequence = (int16_t)sequence;
        c.level = 5;
        c.look = 245961;
        snprintf(c.name, sizeof c.name, "%s", name);
        snprintf(c.familyName, sizeof c.familyName, "Kin%d", row);
    }
    static WindowInstance* window() { return findOpenWindow(WINDOW_ADDRESS_BOOK_WINDOW); }
    static ControlInstance* at(int index) { return windowControl(window(), index); }
    // A control that does not exist reads as off, just like an inactive one.
    static bool on(int index) { return at(index) != nullptr && at(index)->active == 1; }
    // Checks the kind before the cast, because data points to a different struct for each kind of
    // control; -1 stands for no picture.
    static int graphic(int index)
    {
        ControlInstance* c = at(index);
        return c != nullptr && c->kind == CONTROL_IMAGE && c->data ? ((ImageControlData*)c->data)->graphic : -1;
    }
    static std::string text(int index)
    {
        ControlInstance* c = at(index);
        if (c == nullptr || c->kind != CONTROL_TEXT || c->data == nullptr)
            return "";
        const char* t = ((TextControlData*)c->data)->text;
        return t ? t : "";
    }
    static int colour(int index) { return ((TextControlData*)at(index)->data)->colour; }
    bool open()
    {
        if (openWindow(WINDOW_ADDRESS_BOOK_WINDOW) == nullptr)
            return false;
        // One pass lets the window fill its controls from the tables before a test reads them.
        pass();
        return window() != nullptr;
    }
    // Where a player points at control index: the middle of what it shows.
    int cx(int index) { return controlDrawnMiddleX(window(), index); }
    int cy(int index) { return controlDrawnMiddleY(window(), index); }
    void press(int index) { clickAndPass(cx(index), cy(index)); }
    void hold(int index) { holdAndPass(cx(index), cy(index)); }
    void rightPress(int index)
    {
        // The point is worked out once, so press and release land on the same spot even if the
        // pass between them changes the layout.
        int x = cx(index), y = cy(index);
        onMouseMove(x, y);
        onRightButtonDown(x, y);
        pass();
        onRightButtonUp(x, y);
        pass();
    }
    // Presses a tab unless it is the current one.
    void showTab(int tab)
    {
        if (AddressBookState.tab != tab)
            press(AB_C_TAB + tab);
    }
    // The controls of the cards lie in equal blocks, so part p of place 2 is AB_C_CARD + 2 *
    // AB_CARD_CONTROLS + p. Here k counts places on screen, not rows of the table.
    static int card(int k, int part) { return AB_C_CARD + AB_CARD_CONTROLS * k + part; }
    static int row(int k, int part) { return AB_C_ROW + AB_ROW_CONTROLS * k + part; }
};
