// The pet mail window: the capable pets cycled, the window closing when its
// pet leaves or none is left, the item slot's rules, the attached item's
// busy count given back on every way the window closes, the refusing pet
// state, the pet mail calls and the hand-over with the compose window.
#include "mail_windows_fixture.h"

#include "ui/drag_drop.h"
#include "ui/item_drag.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_compose_window.h"
#include "ui_npc/mail_history_window.h"
#include "ui_npc/pet_mail_window.h"

#include <functional>

namespace {

enum { CARD = 3, ROW = 7, MEMBER_ID = 4100 };

// The fixture starts with two pets that can carry a mail and one that cannot, and a card as the
// target. The tests open the window directly and watch MailTarget, ItemBusyCount and the sent
// lines.
class PetMail23 : public MailWindowTest {
protected:
    void SetUp() override
    {
        MailWindowTest::SetUp();
        card(CARD, "Rin");
        member(ROW, MEMBER_ID, "Kai");
        // The listed order is pet 2, pet 0, pet 4. Pet 0 has no mail technique, so the window's
        // candidates are pet 2 at position 0 and pet 4 at position 1.
        pet(2, 0, "Pip");
        pet(0, 1, "Lazy", false);
        pet(4, 2, "");
        snprintf(PetRecord[4].speciesName, sizeof PetRecord[4].speciesName, "Owl");
        // One card as the target, with no pet chosen yet, no item attached and no group.
        MailTarget = {MAIL_KIND_CARD, CARD, -1, -1, 0};
    }
    void TearDown() override
    {
        // The busy counts are global, so a hold left by one test would reach the next.
        memset(ItemBusyCount, 0, sizeof ItemBusyCount);
        MailWindowTest::TearDown();
    }
    WindowInstance* openPetMail()
    {
        return openAndPass(WINDOW_PET_MAIL_WINDOW);
    }
    bool open()
    {
        return findOpenWindow(WINDOW_PET_MAIL_WINDOW) != nullptr;
    }
    std::string petName()
    {
        ControlInstance* c = windowControl(findOpenWindow(WINDOW_PET_MAIL_WINDOW), PET_MAIL_C_PET_NAME);
        return c != nullptr && c->data != nullptr && ((TextControlData*)c->data)->text != nullptr
                   ? ((TextControlData*)c->data)->text
                   : "<none>";
    }
};

TEST_F(PetMail23, PetButtonsCycleThroughTheCapablePetsAndTheWindowClosesWhenItsPetLeaves)
{
    ASSERT_NE(openPetMail(), nullptr);
    ASSERT_EQ(MailPetCandidateCount, 2) << "the pet without a mail technique is left out";
    EXPECT_EQ(petMailPet(), 2);
    EXPECT_EQ(petName(), "Pip");
    // With two candidates the choice goes from 0 to 1, and the next click wraps it back to 0. The
    // previous button then wraps from 0 to 1.
    clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_NEXT_PET);
    EXPECT_EQ(petMailPet(), 4);
    EXPECT_EQ(petName(), "Owl") << "no own name: the species name";
    clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_NEXT_PET);
    EXPECT_EQ(petMailPet(), 2);
    clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_PREVIOUS_PET);
    EXPECT_EQ(petMailPet(), 4);
    // Pip leaves: the list shrinks, the chosen Owl stays chosen.
    PetRecord[2].present = 0;
    pass();
    EXPECT_TRUE(open());
    EXPECT_EQ(petMailPet(), 4);
    // petChoice is a position among the candidates, not a pet row. With Pip gone the Owl moves
    // from position 1 to 0, and the choice has to follow it.
    EXPECT_EQ(MailTarget.petChoice, 0);
    // Now the Owl leaves too.
    PetRecord[2].present = 1;
    // Pip is back, so a capable pet remains. The window must close all the same, without switching
    // to another pet.
    PetRecord[4].present = 0;
    pass();
    pass();
    EXPECT_FALSE(open()) << "the chosen pet left";
}

TEST_F(PetMail23, TheItemSlotTakesOnlyTradeableBagItems)
{
    // This slot has the same flag as the accepted items below, so it is refused for its place
    // among the equipped slots alone.
    bagItem(3, 0x01);    // equipped
    bagItem(9, 0x00);    // not tradeable
    bagItem(10, 0x01);
    bagItem(11, 0x01);
    ASSERT_NE(openPetMail(), nullptr);
    // Slot 3 is equipped, 9 lacks the flag and 12 was given no item; -1, 28 and 1000 are refused
    // as well. A refusal must leave attachedItem at -1.
    for (int slot : {3, 9, 12, -1, 28, 1000}) {
        EXPECT_EQ(attachPetMailItem(slot), 0) << slot;
        EXPECT_EQ(MailTarget.attachedItem, -1);
    }
    EXPECT_EQ(attachPetMailItem(10), 1);
    EXPECT_EQ(ItemBusyCount[10], 1);
    // A second attachment replaces the first, so the hold moves from slot 10 to slot 11 and only
    // one item is busy at a time.
    EXPECT_EQ(attachPetMailItem(11), 1);
    EXPECT_EQ(ItemBusyCount[10], 0) << "the earlier attachment is given back";
    EXPECT_EQ(ItemBusyCount[11], 1);
    EXPECT_EQ(MailTarget.attachedItem, 11);
    EXPECT_EQ(MailTarget.petChoice, 0) << "the pet stays chosen";
    EXPECT_GT(sounds(55), 0);
    // A dragged item dropped on the slot.
    WindowInstance* w = findOpenWindow(WINDOW_PET_MAIL_WINDOW);
    const ControlInstance& slot = w->controls[PET_MAIL_C_ITEM_SLOT];
    ASSERT_EQ(dropDragAt(DRAG_KIND_ITEM, 10, w->x + slot.x + 5, w->y + slot.y + 5, itemDragProc), 1);
    pass();
    pass();
    EXPECT_EQ(MailTarget.attachedItem, 10);
    EXPECT_EQ(ItemBusyCount[10], 1);
    // The drop follows the same rule as the direct call: slot 10 is held again and slot 11 is let
    // go.
    EXPECT_EQ(ItemBusyCount[11], 0);
    EXPECT_EQ(getDragKind(), 0) << "the drag ended";
}

TEST_F(PetMail23, TheAttachedItemIsGivenBackOnEveryWayTheWindowCloses)
{
    bagItem(10, 0x01);
    // Each case closes the window by another path, and the same checks follow. A new way of
    // closing it belongs in this list.
    struct Case {
        const char* what;
        std::function<void()> close;
    } cases[] = {
        {"close button", [this] { clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_CLOSE); }},
        {"ordinary mail", [this] { clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_ORDINARY); }},
        {"send", [this] {
             type("with a gift");
             clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_SEND);
         }},
        {"the pet leaves", [] {
             PetRecord[2].present = 0;
             PetRecord[4].present = 0;
         }},
        {"the compose window opens", [this] { openAndPass(WINDOW_MAIL_COMPOSE_WINDOW); }},
        {"all windows closed", [] { closeAllWindows(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openPetMail(), nullptr);
        ASSERT_EQ(attachPetMailItem(10), 1);
        ASSERT_EQ(ItemBusyCount[10], 1);
        c.close();
        // Not every path closes the window at once, so three passes run before the checks.
        for (int i = 0; i < 3; ++i)
            pass();
        EXPECT_FALSE(open());
        EXPECT_EQ(ItemBusyCount[10], 0);
        EXPECT_EQ(MailTarget.attachedItem, -1);
        // Clears away what a case left open, such as the compose window, so that the next case
        // starts without it.
        releaseWindows();
        // The case in which the pets leave removes both, and without them the next case would have
        // no pet to open the window with.
        PetRecord[2].present = 1;
        PetRecord[4].present = 1;
    }
}

TEST_F(PetMail23, APetInStateThreeRefusesAndTheCallsCarryPetAndItem)
{
    bagItem(12, 0x01);
    ASSERT_NE(openPetMail(), nullptr);
    type("a gift");
    PetRecord[2].state = PET_MAIL_REFUSING_STATE;
    // A refused call sends nothing and keeps the typed text: the later successful call sends the
    // same "a gift" without typing it again.
    EXPECT_EQ(sendPetMailNow(), 0);
    EXPECT_TRUE(sent.empty());
    PetRecord[2].state = 0;
    ASSERT_EQ(attachPetMailItem(12), 1);
    EXPECT_EQ(sendPetMailNow(), 1);
    ASSERT_EQ(sent.size(), 1u);
    // The line carries the card's index, the pet's row 2 and the item's slot 12. The pet's
    // position among the candidates, 0 here, is not what is sent.
    EXPECT_EQ(sent[0], sentLine("PMSG", {CARD, 2, 12}) + formatStringArg("a gift") + "0 ");
    EXPECT_EQ(newestText(MailHistory[0][CARD]), "a gift");
    pass();
    EXPECT_FALSE(open());
    EXPECT_EQ(ItemBusyCount[12], 0);

    // The window is closed at this point, so the new target is in place before it opens again.
    MailTarget.kind = MAIL_KIND_MEMBER;
    MailTarget.index = ROW;
    sent.clear();
    ASSERT_NE(openPetMail(), nullptr);
    type("no gift");
    EXPECT_EQ(sendPetMailNow(), 1);
    ASSERT_EQ(sent.size(), 1u);
    // A family mail names the member by id, 4100, not by row 7, and -1 stands for no item.
    EXPECT_EQ(sent[0], sentLine("PGML", {MEMBER_ID, 2, -1}) + formatStringArg("no gift") + "0 ");
    // With the images emptied first, the texts checked below can come only from the files.
    clearMailImages();
    readMailFiles();
    EXPECT_EQ(newestText(mailEntriesOf(MAIL_KIND_MEMBER, ROW)), "no gift") << "written to the file";
    // The earlier card mail comes back as well, so the member's mail did not displace it.
    EXPECT_EQ(newestText(MailHistory[0][CARD]), "a gift");
}

TEST_F(PetMail23, TheComposeWindowHandsItsTextOverAndThePetChoiceSurvivesItsClose)
{
    ASSERT_NE(openAndPass(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
    type("draft");
    clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_PET_MAIL);
    // The pet mail window opens in a later pass than the click, and one more pass runs before the
    // compose window is checked to be gone.
    ASSERT_TRUE(passUntilOpen(WINDOW_PET_MAIL_WINDOW));
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
    EXPECT_NE(findOpenWindow(WINDOW_ITEM_WINDOW), nullptr) << "the item window opens beside it";
    EXPECT_TRUE(open());
    EXPECT_EQ(petMailPet(), 2) << "the compose window's close keeps the pet";
    EXPECT_STREQ(MailTextBox.text, "");
    // The draft is kept with the last target, apart from the text box, which the pet mail window
    // starts with empty.
    EXPECT_STREQ(LastMailTarget.unsentText, "draft");
    // Both windows type into this one box, so the compose window's close must not take the
    // keyboard from the window that replaced it.
    EXPECT_EQ(FocusedTextBox, &MailTextBox);
    // Back to an ordinary mail: the draft returns.
    clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_ORDINARY);
    ASSERT_TRUE(passUntilOpen(WINDOW_MAIL_COMPOSE_WINDOW));
    EXPECT_FALSE(open());
    EXPECT_STREQ(MailTextBox.text, "");
}

} // namespace
