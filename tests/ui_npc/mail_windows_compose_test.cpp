// The mail compose window: the unsent text kept for its target, sending to
// a card owner, a family member, a mini-mail contact and a group (the lines
// sent, the local histories and the mail files), the escapes of a mini
// mail, and when the pet-mail button is offered.
#include "mail_windows_fixture.h"

#include "base/game_state.h"
#include "field/own_character_state.h"
#include "ui_npc/group_mail_list.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_compose_window.h"
#include "ui_npc/mail_send.h"

#include <functional>

namespace {

enum { ROW = 7, MEMBER_ID = 4100 };

// A mail call line: the id, the text field as the line carries it, 0.
std::string mailLine(const char* name, int id, const char* field)
{
    return sentLine(name, {id}) + formatStringArg(field) + "0 ";
}

class MailCompose22 : public MailWindowTest {
protected:
    void TearDown() override
    {
        memset(&GroupMailList, 0, sizeof GroupMailList);
        MailWindowTest::TearDown();
    }
    void target(int kind, int index, int group = 0)
    {
        MailTarget.kind = kind;
        MailTarget.index = index;
        MailTarget.group = group;
    }
    void openFor(int kind, int index, int group = 0)
    {
        target(kind, index, group);
        ASSERT_NE(openAndPass(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
        ASSERT_EQ(FocusedTextBox, &MailTextBox);
    }
    void closeAndPass()
    {
        clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_CLOSE);
        pass();
        ASSERT_EQ(findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
    }
    bool petButtonShown()
    {
        ControlInstance* c = windowControl(findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW), MAIL_COMPOSE_C_PET_MAIL);
        return c != nullptr && c->active == 1;
    }
    // Reads both files back into the images.
    static void reloadFiles()
    {
        clearMailImages();
        readMailFiles();
    }
};

TEST_F(MailCompose22, TheUnsentTextComesBackOnlyForTheSameTarget)
{
    card(3, "Rin");
    card(4, "Sol");
    openFor(MAIL_KIND_CARD, 3);
    type("see you at noon");
    closeAndPass();
    EXPECT_STREQ(LastMailTarget.unsentText, "see you at noon");
    openFor(MAIL_KIND_CARD, 3);
    EXPECT_STREQ(MailTextBox.text, "see you at noon") << "the same card";
    // The text stays in sight while another box has the keyboard, and a
    // press on the text area takes the keyboard back.
    setTextInputFocus(nullptr);
    pass();
    EXPECT_TRUE(hasText("see you at noon"));
    clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_TEXT_AREA);
    EXPECT_EQ(FocusedTextBox, &MailTextBox);
    closeAndPass();
    openFor(MAIL_KIND_MEMBER, 3);
    EXPECT_STREQ(MailTextBox.text, "") << "the same index of another kind";
    closeAndPass();
    openFor(MAIL_KIND_CARD, 4);
    EXPECT_STREQ(MailTextBox.text, "") << "another card";
}

TEST_F(MailCompose22, SendingStoresTheMailAsSentAndWritesTheFilesExceptForAMiniMail)
{
    card(3, "Rin");
    member(ROW, MEMBER_ID, "Kai");
    contact(2, 777, "Mio");
    struct Case {
        const char* what;
        int kind, index;
        std::string line;
        bool files;
    } cases[] = {
        {"card", MAIL_KIND_CARD, 3, mailLine("MSG", 3, "hi\\zthere"), true},
        {"member", MAIL_KIND_MEMBER, ROW, mailLine("GML", MEMBER_ID, "hi\\zthere"), true},
        {"mini mail", MAIL_KIND_CONTACT, 2, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platRemoveFile("data/0/mail.dat");
        platRemoveFile("data/0/guildmail.dat");
        sent.clear();
        openFor(c.kind, c.index);
        type("hi|there");
        clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_SEND);
        ASSERT_EQ(sent.size(), 1u);
        if (!c.line.empty()) {
            EXPECT_EQ(sent[0], c.line);
        }
        EXPECT_STREQ(MailTextBox.text, "") << "sending empties the box";
        pass();
        EXPECT_EQ(findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
        EXPECT_STREQ(LastMailTarget.unsentText, "") << "nothing remains after a send";
        MailEntry* entries = mailEntriesOf(c.kind, c.index);
        ASSERT_NE(entries, nullptr);
        EXPECT_EQ(entries[0].direction, MAIL_SENT);
        EXPECT_EQ(entries[0].unread, 0);
        EXPECT_STREQ(entries[0].text, "hi|there");
        EXPECT_EQ(strlen(entries[0].date), 16u);
        EXPECT_EQ(platFileExists("data/0/mail.dat") == 1, c.files);
        EXPECT_EQ(platFileExists("data/0/guildmail.dat") == 1, c.files);
        if (c.files) {
            reloadFiles();
            EXPECT_EQ(newestText(mailEntriesOf(c.kind, c.index)), "hi|there") << "read back from the file";
            EXPECT_EQ(mailEntriesOf(c.kind, c.index)[0].direction, MAIL_SENT);
        }
    }
    EXPECT_GT(sounds(78), 0);
}

TEST_F(MailCompose22, AnEmptyTextOrAGoneCorrespondentIsRefused)
{
    member(ROW, MEMBER_ID, "Kai");
    openFor(MAIL_KIND_MEMBER, ROW);
    clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_SEND);
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
    // The member left the family while the window was open: no GML to -1.
    type("still there?");
    GuildMember[ROW].used = 0;
    clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_SEND);
    EXPECT_TRUE(sent.empty());
    EXPECT_STREQ(MailTextBox.text, "still there?") << "the text stays";
    EXPECT_GT(sounds(55), 0);
    EXPECT_EQ(sounds(78), 0);
}

TEST_F(MailCompose22, AMiniMailOfEscapedBytesDecodesIntoTheKeyTheNameAndExactlyTheText)
{
    contact(2, 777, "a|b\\c,d");
    std::string text;
    for (int i = 0; i < 280; ++i)
        text += i % 2 ? "|" : "\\";
    openFor(MAIL_KIND_CONTACT, 2);
    type(text);
    ASSERT_EQ(MailTextBox.length, 280) << "the box holds ten lines of 28 bytes";
    clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_SEND);
    std::vector<std::string> lines = linesOf("PRM");
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::string> tokens = tokensOf(lines[0], {true, false});
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1], "0");
    std::string payload = unescaped(tokens[0]);
    EXPECT_EQ(payloadField(payload, 1), "777");
    EXPECT_EQ(payloadField(payload, 2), "a|b\\c,d");
    EXPECT_EQ(payloadField(payload, 3), text);
    EXPECT_EQ(newestText(MiniMailHistory[2]), text);
}

TEST_F(MailCompose22, AGroupMailToATitleSendsOneCallAndStoresOneSentMailPerHolder)
{
    member(0, 500, "A", 2);
    member(1, 501, "B", 1);
    member(2, 502, "C", 2);
    card(5, "Rin");
    struct Case {
        const char* what;
        int kind;
        std::vector<int> entries, marks;
        std::vector<std::string> lines;
    } cases[] = {
        {"titles", GROUP_KIND_TITLES, {1, 2}, {0, 1}, {mailLine("GML", 2 + 1024, "x")}},
        {"members", GROUP_KIND_MEMBERS, {0, 1, 2}, {1, 1, 0},
         {mailLine("GML", 500, "x"), mailLine("GML", 501, "x")}},
        {"cards", GROUP_KIND_CARDS, {5}, {1}, {mailLine("MSG", 5, "x")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearMailImages();
        sent.clear();
        memset(&GroupMailList, 0, sizeof GroupMailList);
        GroupMailList.kind = c.kind;
        GroupMailList.count = (int)c.entries.size();
        for (size_t p = 0; p < c.entries.size(); ++p) {
            GroupMailList.entries[p] = c.entries[p];
            GroupMailList.marks[p] = c.marks[p];
        }
        openFor(MAIL_KIND_CARD, 0, 1);
        type("x");
        clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_SEND);
        EXPECT_EQ(sent, c.lines);
        pass();
    }
    // The title case: members 500 and 502 hold title 2, 501 does not.
    // (Checked on a fresh run of that case alone.)
    clearMailImages();
    memset(&GroupMailList, 0, sizeof GroupMailList);
    GroupMailList.kind = GROUP_KIND_TITLES;
    GroupMailList.count = 1;
    GroupMailList.entries[0] = 2;
    GroupMailList.marks[0] = 1;
    openFor(MAIL_KIND_CARD, 0, 1);
    type("to the guards");
    clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_SEND);
    EXPECT_EQ(newestText(mailEntriesOf(MAIL_KIND_MEMBER, 0)), "to the guards");
    EXPECT_EQ(newestText(mailEntriesOf(MAIL_KIND_MEMBER, 2)), "to the guards");
    EXPECT_EQ(mailEntriesOf(MAIL_KIND_MEMBER, 1), nullptr) << "no mail row for a member without the title";
    reloadFiles();
    EXPECT_EQ(newestText(mailEntriesOf(MAIL_KIND_MEMBER, 2)), "to the guards") << "written to the file";
}

TEST_F(MailCompose22, AGroupMailWithAnEmptyListIsRefused)
{
    memset(&GroupMailList, 0, sizeof GroupMailList);
    openFor(MAIL_KIND_CARD, 0, 1);
    type("anyone?");
    EXPECT_EQ(sendComposedMail(), 0);
    EXPECT_TRUE(sent.empty());
    // A count beyond the table is held to it.
    GroupMailList.kind = GROUP_KIND_CARDS;
    GroupMailList.count = 100000;
    for (int& e : GroupMailList.entries)
        e = -1;
    EXPECT_EQ(sendComposedMail(), 1);
    EXPECT_TRUE(sent.empty()) << "no entry, no call";
}

TEST_F(MailCompose22, ThePetMailButtonIsOfferedForOneCardOrMemberWithACapablePet)
{
    card(3, "Rin");
    member(ROW, MEMBER_ID, "Kai");
    contact(2, 777, "Mio");
    pet(1, 0, "Pip");
    pet(2, 1, "Bo", false);
    struct Case {
        const char* what;
        int kind, index, group;
        std::function<void()> setUp;
        bool shown;
    } cases[] = {
        {"card", MAIL_KIND_CARD, 3, 0, [] {}, true},
        {"member", MAIL_KIND_MEMBER, ROW, 0, [] {}, true},
        {"mini-mail contact", MAIL_KIND_CONTACT, 2, 0, [] {}, false},
        {"group", MAIL_KIND_CARD, 0, 1, [] {}, false},
        {"no capable pet", MAIL_KIND_CARD, 3, 0, [] { PetRecord[1].present = 0; }, false},
        {"in battle", MAIL_KIND_CARD, 3, 0, [] { GameMode = GAME_MODE_BATTLE; }, false},
        {"actions locked", MAIL_KIND_CARD, 3, 0, [] { lockOwnActions(); }, false},
        {"carrier flight", MAIL_KIND_CARD, 3, 0, [] { GameMode = GAME_MODE_FIELD; ScreenStep = 251; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int mode = GameMode, step = ScreenStep;
        openFor(c.kind, c.index, c.group);
        c.setUp();
        pass();
        EXPECT_EQ(petButtonShown(), c.shown);
        EXPECT_EQ(MailPetCandidateCount, c.shown || c.kind == MAIL_KIND_CONTACT || c.group ? 1 : 0);
        closeAndPass();
        GameMode = mode;
        ScreenStep = step;
        unlockOwnActions();
        PetRecord[1].present = 1;
    }
}

// Each sender's text escaped into at most its cap of text bytes, the
// terminator apart: the text that fills the cap exactly goes whole, one
// more character is left out whole, a double-byte character never in half.
TEST_F(MailCompose22, EachMailTextFillsItsCapAndLeavesTheNextCharacterOutWhole)
{
    card(3, "Rin");
    member(ROW, MEMBER_ID, "Kai");
    const struct {
        const char* what;
        std::string head;   // the line before its text field
        int cap;
        std::function<int(const char*)> send;
    } senders[] = {
        {"card mail", sentLine("MSG", {3}), MAIL_TEXT_CAP, [](const char* t) { return sendCardMail(3, t); }},
        {"family mail", sentLine("GML", {MEMBER_ID}), MAIL_TEXT_CAP,
         [](const char* t) { return sendMemberMail(ROW, t); }},
        {"pet mail to a card", sentLine("PMSG", {3, 0, -1}), PET_MAIL_TEXT_CAP,
         [](const char* t) { return sendPetMail(MAIL_KIND_CARD, 3, 0, -1, t); }},
        {"pet mail to a member", sentLine("PGML", {MEMBER_ID, 0, -1}), MAIL_TEXT_CAP,
         [](const char* t) { return sendPetMail(MAIL_KIND_MEMBER, ROW, 0, -1, t); }},
        {"group mail to a card", sentLine("MSG", {3}), MAIL_TEXT_CAP,
         [](const char* t) {
             GroupMailList.kind = GROUP_KIND_CARDS;
             GroupMailList.count = 1;
             GroupMailList.entries[0] = 3;
             GroupMailList.marks[0] = 1;
             return sendGroupMail(t);
         }},
    };
    for (const auto& s : senders) {
        for (const EscapedCapCase& k : escapedCapCases(s.cap)) {
            SCOPED_TRACE(std::string(s.what) + ": " + k.what);
            sent.clear();
            ASSERT_EQ(s.send(k.text.c_str()), 1);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], s.head + formatStringArg(k.field.c_str()) + "0 ");
        }
    }
}

// A contact mail's whole "key|name|text", escaped once more, fills its 1024
// bytes; the text loses whole characters from its end, never half an escape.
TEST_F(MailCompose22, AContactMailFillsItsWholeCapAndCutsTheTextOnWholeCharacters)
{
    contact(2, 777, "Mio");
    const std::string head = "777\\zMio\\z";   // 10 bytes once escaped twice
    const std::string a(1014, 'a'), dbcs = "\xA4\x40";
    const struct {
        const char* what;
        std::string text, whole;
    } cases[] = {
        {"plain bytes filling the cap", a, head + a},
        {"one more", a + "a", head + a},
        {"a double-byte character ending on the cap", a.substr(2) + dbcs, head + a.substr(2) + dbcs},
        {"one that would pass it", a.substr(1) + dbcs, head + a.substr(1)},
        // A bar takes three bytes escaped twice: 338 of them fill the cap.
        {"bars filling the cap", times(338, "|"), head + times(338, "\\yz")},
        {"one bar more", times(339, "|"), head + times(338, "\\yz")},
        // Here the cap falls inside the last bar's escape: the bar stays out.
        {"a bar cut by the cap", "a" + times(338, "|"), head + "a" + times(337, "\\yz")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        sent.clear();
        ASSERT_EQ(sendContactMail(2, k.text.c_str()), 1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], sentLine("PRM", {}) + formatStringArg(k.whole.c_str()) + "0 ");
    }
}

// The mail's bytes once escaped twice count against the cap ("777|Mio|"
// takes 10 of them); the search for the longest mail that fits ends at an
// empty mail: with a cap the key and name alone pass, the mail keeps
// nothing.
TEST(ContactMailText, ACapTheKeyAndNameAlonePassKeepsNoMail)
{
    char text[CONTACT_MAIL_SIZE];
    const struct {
        int cap, kept;
        const char* text;
    } cases[] = {{13, 3, "777|Mio|abc"}, {12, 2, "777|Mio|ab"}, {10, 0, "777|Mio|"}, {4, 0, "777|Mio|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        EXPECT_EQ(buildContactMailText(777, "Mio", "abc", "", c.cap, text, (int)sizeof text), c.kept);
        EXPECT_STREQ(text, c.text);
    }
}

} // namespace
