// The mail history window: the entry it opens at, the read flag of the
// shown mail only, paging with wrap-around, what it shows of a mail, the
// mail icon's correspondent and the reply.
#include "mail_windows_fixture.h"

#include "base/action.h"
#include "ui/status_panels.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_history_window.h"

namespace {

// The row and the id differ, so code that mixes up a member's row with the member's id gives a
// wrong result here.
enum { CARD = 3, ROW = 7, MEMBER_ID = 4100 };

// Each test fills the mail store first, points MailHistoryView at a correspondent, then opens the
// window and reads the result back from its controls.
class MailHistory40 : public MailWindowTest {
protected:
    // Points straight into the store, so a test can set and read the unread flags behind the
    // window's back. Entry 0 is the newest mail, and a higher index is an older one.
    MailEntry* cardMails()
    {
        return MailHistory[0][CARD];
    }
    // Sets the correspondent before the window opens, because opening picks the entry to show from
    // that correspondent's mails.
    void view(int kind, int contact)
    {
        MailHistoryView.kind = kind;
        MailHistoryView.contact = contact;
        MailHistoryView.shown = 0;
    }
    std::string controlText(int index)
    {
        WindowInstance* w = findOpenWindow(WINDOW_MAIL_HISTORY_WINDOW);
        ControlInstance* c = windowControl(w, index);
        if (c == nullptr || c->data == nullptr || ((TextControlData*)c->data)->text == nullptr)
            return "<none>";
        return ((TextControlData*)c->data)->text;
    }
    // Returns -1 when the control is missing, since 0 is a real colour here, the one of a sent
    // mail.
    int lineColour(int n)
    {
        ControlInstance* c = windowControl(findOpenWindow(WINDOW_MAIL_HISTORY_WINDOW), MAIL_HISTORY_C_LINE + n);
        return c != nullptr && c->data != nullptr ? ((TextControlData*)c->data)->colour : -1;
    }
};

TEST_F(MailHistory40, OpensAtTheOldestUnreadMailAndMarksOnlyTheShownOneRead)
{
    card(CARD, "Rin");
    for (int e = 0; e < MAIL_HISTORY_DEPTH; ++e)
        cardMails()[e] = mail(MAIL_RECEIVED, "2026/12/ 1 10:00", ("mail " + std::to_string(e)).c_str(), 0);
    // Two unread mails, at 2 and 5: the older one has the higher index, so the window has to open
    // at 5.
    cardMails()[2].unread = 1;
    cardMails()[5].unread = 1;
    view(MAIL_KIND_CARD, CARD);
    ASSERT_NE(openAndPass(WINDOW_MAIL_HISTORY_WINDOW), nullptr);
    EXPECT_EQ(MailHistoryView.shown, 5);
    EXPECT_EQ(cardMails()[5].unread, 0) << "the shown mail is read";
    EXPECT_EQ(cardMails()[2].unread, 1) << "the other unread mail stays unread";
    EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE), "mail 5");
    // The page is the index plus one, padded to two places: entry 5 of ten reads " 6/10".
    EXPECT_EQ(controlText(MAIL_HISTORY_C_PAGE), " 6/10");
    EXPECT_EQ(controlText(MAIL_HISTORY_C_NAME), "Rin");
    // The opening wrote the flags as they were; the next write carries the read one.
    clearMailImages();
    // The images were just emptied, so the flags checked next can come only from the file. Entry 5
    // is unread again because the file was written before the shown mail was marked.
    readMailFiles();
    EXPECT_EQ(cardMails()[5].unread, 1);
    EXPECT_EQ(cardMails()[2].unread, 1);
    // The choice rests on the stored flags alone, so after the reload entry 5 is the one to show
    // again.
    EXPECT_EQ(firstMailToShow(MAIL_KIND_CARD, CARD), 5);
}

TEST_F(MailHistory40, PreviousAndNextWrapAroundTheTenEntries)
{
    card(CARD, "Rin");
    // Only entry 0 is filled. The other nine are empty, and paging has to stop at them too instead
    // of skipping them.
    cardMails()[0] = mail(MAIL_RECEIVED, "2026/12/ 1 10:00", "only", 0);
    view(MAIL_KIND_CARD, CARD);
    ASSERT_NE(openAndPass(WINDOW_MAIL_HISTORY_WINDOW), nullptr);
    ASSERT_EQ(MailHistoryView.shown, 0) << "nothing unread: the newest";
    struct Step {
        int control, expect;
    };
    // Starting from 0 the shown index runs 9, 8, 9, 0, 1, so both wraps are crossed once.
    const Step steps[] = {
        {MAIL_HISTORY_C_PREVIOUS, 9},   // 0 back to 9, though it is empty
        {MAIL_HISTORY_C_PREVIOUS, 8},
        {MAIL_HISTORY_C_NEXT, 9},
        {MAIL_HISTORY_C_NEXT, 0},       // 9 on to 0
        {MAIL_HISTORY_C_NEXT, 1},
    };
    for (const Step& s : steps) {
        clickControl(WINDOW_MAIL_HISTORY_WINDOW, s.control);
        EXPECT_EQ(MailHistoryView.shown, s.expect);
    }
    EXPECT_EQ(controlText(MAIL_HISTORY_C_PAGE), " 2/10");
    EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE), "") << "an empty entry shows empty lines";
    // A shown index a receive handler pushed past 9 is held to 9.
    MailHistoryView.shown = 12;
    // The pass brings 12 back to 9, which the page shows as "10/10". The next click then wraps to
    // 0, as it does from a true 9.
    pass();
    EXPECT_EQ(controlText(MAIL_HISTORY_C_PAGE), "10/10");
    clickControl(WINDOW_MAIL_HISTORY_WINDOW, MAIL_HISTORY_C_NEXT);
    EXPECT_EQ(MailHistoryView.shown, 0);
}

TEST_F(MailHistory40, ShowsTheDateWithoutTheYearAndTheTextWrappedInTheColourOfItsDirection)
{
    card(CARD, "Rin");
    // The 28 letters fill one line exactly, so "bbb" wraps to the second line, and the carriage
    // return puts "ccc" on the third.
    const std::string text = std::string(28, 'a') + "bbb\rccc";
    cardMails()[0] = mail(MAIL_SENT, "2026/12/16 09:05", text.c_str(), 0);
    cardMails()[1] = mail(MAIL_RECEIVED, "no year", "hello", 0);
    view(MAIL_KIND_CARD, CARD);
    ASSERT_NE(openAndPass(WINDOW_MAIL_HISTORY_WINDOW), nullptr);
    // What follows the first slash is shown: "2026/12/16 09:05" becomes "12/16 09:05".
    EXPECT_EQ(controlText(MAIL_HISTORY_C_DATE), "12/16 09:05");
    EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE), std::string(28, 'a'));
    EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE + 1), "bbb");
    EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE + 2), "ccc");
    EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE + 3), "");
    EXPECT_EQ(lineColour(0), 0) << "a sent mail";
    clickControl(WINDOW_MAIL_HISTORY_WINDOW, MAIL_HISTORY_C_NEXT);
    EXPECT_EQ(controlText(MAIL_HISTORY_C_DATE), "") << "a date without a slash shows nothing";
    EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE), "hello");
    EXPECT_EQ(lineColour(0), 4) << "a received mail";
}

TEST_F(MailHistory40, AMemberWithoutAMailRowShowsTenEmptyLinesAndAFreedCardToo)
{
    // The member exists but no mail was ever added for it, so the store has no entries to give the
    // window.
    member(ROW, MEMBER_ID, "Kai");
    view(MAIL_KIND_MEMBER, ROW);
    MailHistoryView.shown = 4;
    ASSERT_NE(openAndPass(WINDOW_MAIL_HISTORY_WINDOW), nullptr);
    // The 4 set before the opening is replaced: with no unread mail to find, the window starts at
    // entry 0.
    EXPECT_EQ(MailHistoryView.shown, 0);
    EXPECT_EQ(controlText(MAIL_HISTORY_C_NAME), "Kai");
    for (int n = 0; n < MAIL_BOX_LINES; ++n)
        EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE + n), "") << n;
    // Indexes outside every table show nothing and touch nothing.
    const int kinds[] = {MAIL_KIND_CARD, MAIL_KIND_MEMBER, MAIL_KIND_CONTACT, 7};
    // Kind 7 is none of the three known kinds, and the indexes try both ends. Each pair must give
    // a null list and entry 0.
    for (int kind : kinds)
        for (int index : {-1, 60, 200, 100000}) {
            EXPECT_EQ(mailEntriesOf(kind, index), nullptr) << kind << " " << index;
            EXPECT_EQ(firstMailToShow(kind, index), 0);
        }
    // The view moves to an unused card while the window stays open, so the name must turn empty
    // and not keep "Kai".
    view(MAIL_KIND_CARD, 59);
    pass();
    EXPECT_EQ(controlText(MAIL_HISTORY_C_NAME), "");
}

TEST_F(MailHistory40, TheMailIconShowsTheFirstUnreadCorrespondent)
{
    member(ROW, MEMBER_ID, "Kai");
    // The mail is filed under the member's id, while the icon's search below has to answer with
    // the member's row.
    addGuildMail(MEMBER_ID, MAIL_RECEIVED, "2026/12/16 09:05", "hi");
    ASSERT_NE(StatusPanelHooks.findFirstUnreadMail, nullptr);
    ASSERT_NE(StatusPanelHooks.openMailHistory, nullptr);
    // Starts at -1 so that a search that leaves the index alone fails the check against ROW.
    int index = -1;
    int list = StatusPanelHooks.findFirstUnreadMail(&index);
    ASSERT_EQ(list, MAIL_KIND_MEMBER);
    ASSERT_EQ(index, ROW);
    StatusPanelHooks.openMailHistory(list, index);
    EXPECT_EQ(MailHistoryView.kind, MAIL_KIND_MEMBER);
    EXPECT_EQ(MailHistoryView.contact, ROW);
    ASSERT_NE(openAndPass(WINDOW_MAIL_HISTORY_WINDOW), nullptr);
    EXPECT_EQ(controlText(MAIL_HISTORY_C_LINE), "hi");
    // Showing the member's only unread mail marked it read, so the icon's search has nothing left
    // to find for this row.
    EXPECT_EQ(memberHasUnreadMail(ROW), 0);
}

TEST_F(MailHistory40, ReplyOpensTheComposeWindowForTheCorrespondentAndGivesAnAttachmentBack)
{
    contact(2, 777, "Mio");
    pushMailHistory(2, MAIL_RECEIVED, "2026/12/16 09:05", "ping");
    view(MAIL_KIND_CONTACT, 2);
    // A leftover group target with pet choice 1 and item 12 attached. None of these values is one
    // the reply should leave, so each check below proves a reset.
    MailTarget = {MAIL_KIND_CARD, 9, 1, 12, 1};
    // Stands for the hold that attaching item 12 would have taken. The reply must bring it back to
    // 0, or the item would stay busy with no mail using it.
    ItemBusyCount[12] = 1;
    ASSERT_NE(openAndPass(WINDOW_MAIL_HISTORY_WINDOW), nullptr);
    clickControl(WINDOW_MAIL_HISTORY_WINDOW, MAIL_HISTORY_C_REPLY);
    EXPECT_EQ(MailTarget.kind, MAIL_KIND_CONTACT);
    EXPECT_EQ(MailTarget.index, 2);
    EXPECT_EQ(MailTarget.group, 0);
    EXPECT_EQ(MailTarget.attachedItem, -1);
    EXPECT_EQ(MailTarget.petChoice, -1);
    EXPECT_EQ(ItemBusyCount[12], 0);
    // The click only asks for the compose window, so passes run until it is open.
    ASSERT_TRUE(passUntilOpen(WINDOW_MAIL_COMPOSE_WINDOW));
    EXPECT_EQ(FocusedTextBox, &MailTextBox);
}

TEST_F(MailHistory40, HoveringANonEmptyMailShowsTheWritersFigure)
{
    // The card's look and the own graphic differ, so the figure's number tells whose figure was
    // drawn.
    card(CARD, "Rin", 30020);
    PlayerRecord.graphic = 30030;
    cardMails()[0] = mail(MAIL_RECEIVED, "2026/12/16 09:05", "from Rin", 0);
    cardMails()[1] = mail(MAIL_SENT, "2026/12/16 09:06", "to Rin", 0);
    view(MAIL_KIND_CARD, CARD);
    WindowInstance* w = openAndPass(WINDOW_MAIL_HISTORY_WINDOW);
    ASSERT_NE(w, nullptr);
    // Moves the pointer over the mail, runs a pass and returns the figure's animation id, or 0
    // when no figure was drawn.
    auto figure = [&]() {
        moveTo(w->x + 120, w->y + 150);
        pass();
        ControlInstance* c = windowControl(w, MAIL_HISTORY_C_PREVIEW_FIGURE);
        // The figure is switched off again after the frame is drawn, so
        // the frame's picture tells whether it was on.
        int shown = countOf(245042);
        Action* act = c != nullptr && c->data != nullptr ? ((SpriteControlData*)c->data)->act : nullptr;
        // Both tests are needed: the control can still hold its action from an earlier hover when
        // nothing is drawn.
        return shown > 0 && act != nullptr ? act->animId : 0;
    };
    EXPECT_EQ(figure(), 30020) << "a received mail: the correspondent's look";
    // The index is set directly, not by a click on the next button, and the lambda hovers the same
    // spot again.
    MailHistoryView.shown = 1;
    EXPECT_EQ(figure(), 30030) << "a sent mail: the own graphic";
    MailHistoryView.shown = 2;
    EXPECT_EQ(figure(), 0) << "an empty entry: no figure";
}

} // namespace
