// Golden pictures of the address book on the sample data: the three tabs in
// the detail view and in the list view, filled directly (cards on several
// servers, a family with a leader, mini-mail contacts), the list view of the
// cards with the look preview of the hovered row.
#include "golden_frame.h"
#include "golden_window_fixture.h"

#include "base/options.h"
#include "model/game_model.h"
#include "ui/window_set.h"
#include "ui_npc/address_book_window.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Renders the address book over fixed data and compares each view with a stored picture. SetUp
// fills cards, family and contacts, and the single test then walks through the tabs, switching
// from detail to list view halfway. Every picture goes through shoot(), which runs a frame, clears
// the back buffer and compares. The pointer is parked at one fixed point between clicks, so
// hovering changes a picture only where the test wants it.
enum { BOOK_X = 2, BOOK_Y = 64 };

class AddressBookGolden : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so without this check
        // the rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        savedSortMode = 0;
        AddressPreviewMode = 0;
        const char* cards[4] = {"Ann", "Bo", "Cy", "Di"};
        // Mixes servers that have a name, 3 and 12, with 0 and -1, which both show the offline
        // text.
        const int servers[4] = {3, 0, 12, -1};
        for (int i = 0; i < 4; ++i) {
            AddressCardData& c = AddressCard[i];
            c.used = 1;
            c.registration = i;
            c.server = (int16_t)servers[i];
            c.level = 12 + 7 * i;
            c.look = 245960 + i;
            snprintf(c.name, sizeof c.name, "%s", cards[i]);
            snprintf(c.title, sizeof c.title, "Wanderer");
            snprintf(c.familyName, sizeof c.familyName, "Stars");
        }
        // The own title carries the leader bit 0x80 and bit 2, so the family pictures include the
        // title arrow and delete buttons for the plain members.
        GuildTitle[0].permissions = 0x80 | 2;
        snprintf(GuildTitle[0].name, sizeof GuildTitle[0].name, "Leader");
        GuildTitle[1].permissions = 1;
        snprintf(GuildTitle[1].name, sizeof GuildTitle[1].name, "Member");
        GuildInfo.ownTitleIndex = 0;
        GuildInfo.value7 = 3;
        // Equals the memberId of row 0, which makes Hero the player's own row.
        GuildInfo.value8 = 10;
        const char* members[3] = {"Hero", "Kay", "Lee"};
        for (int r = 0; r < 3; ++r) {
            GuildMemberData& m = GuildMember[r];
            m.used = 1;
            m.memberId = 10 + r;
            m.registration = r;
            m.titleIndex = r == 0 ? 0 : 1;
            m.server = (int16_t)(r + 1);
            m.level = 30 + r;
            m.look = 245961 + r;
            snprintf(m.name, sizeof m.name, "%s", members[r]);
            snprintf(m.title, sizeof m.title, "Guard");
        }
        GuildMemberCount = 3;
        const char* contacts[2] = {"Max", "Amy"};
        for (int r = 0; r < 2; ++r) {
            MiniMailContactData& c = MiniMailContact[r];
            c.inUse = 1;
            c.key = 500 + r;
            // The sequence keeps Max before Amy, so a picture sorted by name would not match.
            c.sequence = (int16_t)r;
            c.level = 8 + r;
            c.look = 245963 - r;
            snprintf(c.name, sizeof c.name, "%s", contacts[r]);
            snprintf(c.familyName, sizeof c.familyName, "Moon");
            snprintf(c.title, sizeof c.title, "Scribe");
        }
        onMouseMove(630, 470);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Presses the middle of a control, with a frame between press and release so that each is
    // handled by itself. The pointer goes back to its parking place before the last frame, or the
    // control would be pictured as hovered.
    void click(int control)
    {
        WindowInstance* w = findOpenWindow(WINDOW_ADDRESS_BOOK_WINDOW);
        ASSERT_NE(w, nullptr);
        ControlInstance* c = windowControl(w, control);
        int x = w->x + c->x + c->width / 2, y = w->y + c->y + c->height / 2;
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        frame();
        onLeftButtonUp(x, y);
        onMouseMove(630, 470);
        frame();
    }
    // The frame comes first so the controls reflect the latest input; clearing then removes what
    // the previous picture left in the buffer.
    void shoot(const char* name)
    {
        frame();
        clearBackBuffer();
        renderAndCompare(name);
    }
};

// The steps build on each other: the chosen view carries over when the tab changes, so one press
// on the view arrow puts all later pictures in the list view.
TEST_F(AddressBookGolden, ThreeTabsInBothViews)
{
    ASSERT_NE(openWindow(WINDOW_ADDRESS_BOOK_WINDOW), nullptr);
    frames(2);
    shoot("address_book_cards_detail.png");
    click(AB_C_TAB + AB_TAB_FAMILY);
    shoot("address_book_family_detail.png");
    click(AB_C_TAB + AB_TAB_CONTACTS);
    shoot("address_book_contacts_detail.png");
    click(AB_C_VIEW_RIGHT);
    // Stops here if the view did not switch, since the remaining pictures would all be of the
    // wrong view.
    ASSERT_EQ(AddressPreviewMode, 1);
    shoot("address_book_contacts_list.png");
    click(AB_C_TAB + AB_TAB_FAMILY);
    shoot("address_book_family_list.png");
    click(AB_C_TAB + AB_TAB_CARDS);
    // The first row hovered: the look preview beside it.
    onMouseMove(BOOK_X + 16 + 60, BOOK_Y + 72 + 13);
    // The pointer was moved to (78, 149) after the last click, because click() parks it again; the
    // frame inside shoot() then sees the hover.
    shoot("address_book_cards_list.png");
}

} // namespace
