// Golden pictures of the mail windows on the sample data: the history
// window showing a received mail, the compose window with a typed text and
// the pet mail window with its pet and an attached item.
#include "golden_compare.h"
#include "golden_frame.h"
#include "golden_window_fixture.h"

#include "base/options.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "ui/window_requests.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// One index for the address card, its mail history and the mail target, so that all three mean the
// same card.
enum { CARD = 3 };

class GoldenMailWindows : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        setDefaultWindowPositions();
        onMouseMove(630, 470);
        CurrentCharacterSlot = 0;
        AddressCard[CARD].used = 1;
        AddressCard[CARD].server = 1;
        snprintf(AddressCard[CARD].name, sizeof AddressCard[CARD].name, "Rin");
    }
    void TearDown() override
    {
        // The pet mail test raises a busy count and does not lower it; the array is global, so it
        // is zeroed here for the tests that follow.
        memset(ItemBusyCount, 0, sizeof ItemBusyCount);
        GoldenWindowTest::TearDown();
    }
    void show(const char* picture)
    {
        frame();
        frame();
        clearBackBuffer();
        renderAndCompare(picture);
    }
};

TEST_F(GoldenMailWindows, MailHistoryWindowWithAReceivedMail)
{
    // The first index is the character slot, which SetUp sets to 0. The reference is kept because
    // the entry is checked again after the picture.
    MailEntry& e = MailHistory[0][CARD][0];
    e.direction = MAIL_RECEIVED;
    e.unread = 1;
    snprintf(e.date, sizeof e.date, "2026/12/16 09:05");
    snprintf(e.text, sizeof e.text, "The boat leaves at dawn.\rBring the map and two lanterns; the north road is dark.");
    MailHistoryView = {CARD, MAIL_KIND_CARD, 0};
    ASSERT_NE(openWindow(WINDOW_MAIL_HISTORY_WINDOW), nullptr);
    show("mail_history_window.png");
    // The entry started as unread, so this checks that showing the mail in the window marks it as
    // read.
    EXPECT_EQ(e.unread, 0);
}

TEST_F(GoldenMailWindows, MailComposeWindowWithATypedText)
{
    MailTarget = {MAIL_KIND_CARD, CARD, -1, -1, 0};
    ASSERT_NE(openWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
    // Typed after the window is open, so that the text goes into the window's own input.
    insertTextInputString("I will be there.\rKeep a lantern for me.");
    show("mail_compose_window.png");
}

TEST_F(GoldenMailWindows, PetMailWindowWithAPetAndAnItem)
{
    PetRecord[1].present = 1;
    PetRecord[1].techniques[0].used = 1;
    PetRecord[1].techniques[0].value2 = 8900;
    snprintf(PetRecord[1].ownName, sizeof PetRecord[1].ownName, "Pip");
    // The order entry points at row 1 of PetRecord, the pet filled above.
    PetOrderKeys[0].used = 1;
    PetOrderKeys[0].row = 1;
    ItemRecord[10].used = 1;
    ItemRecord[10].flags = 1;
    ItemRecord[10].graphic = 27001;
    ItemRecord[10].count = 3;
    MailTarget = {MAIL_KIND_CARD, CARD, -1, -1, 0};
    ASSERT_NE(openWindow(WINDOW_PET_MAIL_WINDOW), nullptr);
    // The item is attached with the window already open: the target names bag slot 10, and that
    // slot's busy count goes up with it.
    MailTarget.attachedItem = 10;
    raiseItemBusyCount(10);
    insertTextInputString("A gift for the road.");
    show("pet_mail_window.png");
}

} // namespace
