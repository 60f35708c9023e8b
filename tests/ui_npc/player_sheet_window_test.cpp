// The player data sheet, the mini mail and the profile view: the sheet's
// fields and category pictures, the free text's wrap, the gold check of the
// mini-mail button, the cost digits, the mini mail's reply (read back with
// the client's own field readers) and local history, a mail too long for
// its reply, and Enter in the multi-line boxes.
#include "npc_window_fixture.h"

#include "base/options.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "ui/profile_file.h"
#include "ui/profile_page.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mini_mail_window.h"
#include "ui_npc/player_sheet_window.h"
#include "ui_npc/server_window_open.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Follows the player sheet from the server's text to the mini mail that answers it. sheetText
// builds the text, openSheet opens the window from it, and openMailWith sets cost and gold and
// presses the mail button. The reply ends in the captured sent lines, where lastReplyText,
// replyField and replyFieldCount take it apart as the server would. The windows work on globals
// such as CatalogInfo, PlayerRecord, MiniMailBox and the contact table, so a test sets those it
// depends on before the step that reads them. Two cases call buildMiniMailReply directly, without
// a window.
enum { SHEET_SEQUENCE = 82, SHEET_OBJECT = 1041, SHEET_KEY = 7001 };

// The buffer allows four bytes for each input byte plus eight. A name of 255 bars, which escapes
// to 510 bytes, gets 1028.
std::string escaped(const std::string& text)
{
    std::vector<char> out(4 * text.size() + 8);
    escapeText(text.c_str(), out.data(), (int)out.size());
    return out.data();
}

// The PRW "(" text: the texts escaped as fields, the whole escaped again.
std::string sheetText(const std::string& name, int saleKey, int buyKey, int describeKey, const std::string& freeText)
{
    // Fourteen fields in a fixed order: key, name, number, three texts, look, then a key and a
    // text for each of the three categories, and the free text last. The inner escape keeps a bar
    // inside a text from counting as a separator; the outer one covers the separators too.
    std::string joined = std::to_string((int)SHEET_KEY) + "|" + escaped(name) + "|12|" + escaped("Tailor") + "|" +
                         escaped("North Gate") + "|" + escaped("Hall") + "|100052|" + std::to_string(saleKey) + "|" +
                         escaped("Silk cloth") + "|" + std::to_string(buyKey) + "|" + escaped("Wool") + "|" +
                         std::to_string(describeKey) + "|" + escaped("Friendly") + "|" + escaped(freeText);
    return escaped(joined);
}

// The position and the key are separate arguments because the lookup goes by key. The position
// must lie within the list; it is not checked here.
void useEntry(CatalogEntry* list, int at, int key, int value)
{
    list[at].used = 1;
    list[at].key = key;
    list[at].value = value;
}

// Field n of a reply text as the server reads it: the whole unescaped, the
// field taken and unescaped.
std::string replyField(const std::string& text, int n)
{
    // unescapeText works in place, so it gets a writable copy with its own terminator.
    std::vector<char> whole(text.begin(), text.end());
    whole.push_back('\0');
    unescapeText(whole.data());
    // As large as the whole text and one more, so that even a single field filling the text fits.
    std::vector<char> field(whole.size() + 1);
    getStringToken(whole.data(), '|', n, (int)whole.size(), field.data());
    return unescapeFieldText(field.data());
}

// Counts separators and adds one, so a text without a bar is one field. Only the outer escape is
// undone: bars inside a field stay escaped and are not counted, and "7001|Mira|Hello|0" gives 4.
int replyFieldCount(const std::string& text)
{
    std::vector<char> whole(text.begin(), text.end());
    whole.push_back('\0');
    unescapeText(whole.data());
    int count = 1;
    for (const char* at = whole.data(); (at = skipToNextField(at, '|')) != nullptr;)
        ++count;
    return count;
}

class PlayerSheetWindowTest : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        clearCatalogLists();
        resetMiniMailContacts();
        // The type is -1 when no server window is recorded, the same value the tests expect after
        // a close.
        ServerWindowState.type = -1;
    }
    WindowInstance* sheet() { return findOpenWindow(WINDOW_PLAYER_SHEET_WINDOW); }
    WindowInstance* mail() { return findOpenWindow(WINDOW_MINI_MAIL_WINDOW); }
    // False if the open call refuses the text or if the window is not open within the frames
    // passUntilOpen allows.
    bool openSheet(const std::string& text)
    {
        if (openCatalogServerWindow('(', 0, SHEET_SEQUENCE, SHEET_OBJECT, text.c_str()) != 1)
            return false;
        return passUntilOpen(WINDOW_PLAYER_SHEET_WINDOW);
    }
    static ControlInstance* at(WindowInstance* w, int index) { return windowControl(w, index); }
    static std::string textOf(WindowInstance* w, int index)
    {
        ControlInstance* c = at(w, index);
        if (c == nullptr || c->kind != CONTROL_TEXT || c->data == nullptr)
            return "<none>";
        const char* text = ((TextControlData*)c->data)->text;
        return text != nullptr ? text : "";
    }
    static int graphicOf(WindowInstance* w, int index)
    {
        ControlInstance* c = at(w, index);
        if (c == nullptr || c->kind != CONTROL_IMAGE || c->data == nullptr)
            return -1;
        return ((ImageControlData*)c->data)->graphic;
    }
    // Clicks the middle of the control, adding the window's position to the control's. A failed
    // assert leaves only this method, not the calling test.
    void press(WindowInstance* w, int index)
    {
        ControlInstance* c = at(w, index);
        ASSERT_NE(c, nullptr);
        clickAndPass(w->x + c->x + c->width / 2, w->y + c->y + c->height / 2);
    }
    // The sheet open with the cost and gold given, and the mini-mail button
    // pressed.
    void openMailWith(int cost, int gold, const std::string& name = "Mira")
    {
        // Cost and gold are set before the press because the button compares them. Whether the
        // mail opened is left to the caller, since one case expects a refusal.
        CatalogInfo.mailCost = cost;
        PlayerRecord.gold = gold;
        ASSERT_TRUE(openSheet(sheetText(name, 1, 2, 3, "")));
        press(sheet(), PLAYER_SHEET_C_MAIL_BUTTON);
        pass();
    }
    void typeMail(const std::string& text)
    {
        // Writes straight into the box instead of going through key input, so length and caret
        // must be set to match. Clearing the box first supplies the terminator, which requires the
        // text to be shorter than the box.
        memset(MiniMailBox.text, 0, sizeof MiniMailBox.text);
        memcpy(MiniMailBox.text, text.data(), text.size());
        MiniMailBox.length = MiniMailBox.caret = (int)text.size();
    }
    // The text argument of the last sent WN.
    static std::string lastReplyText(int* buttons)
    {
        if (sent.empty())
            return "<nothing sent>";
        // The cutter gets a terminated copy it can write to, and tokenAt then reads the pieces.
        // Token 0 is the command, 1 and 2 the cell, 3 and 4 sequence and object, 5 the buttons and
        // 6 the text.
        std::vector<char> line(sent.back().begin(), sent.back().end());
        line.push_back('\0');
        cutLineIntoTokens(line.data());
        if (tokenAt(0) == nullptr || strcmp(tokenAt(0), "WN") != 0)
            return "<not WN>";
        *buttons = tokenToInt(tokenAt(5));
        return tokenToString(tokenAt(6));
    }
};

TEST_F(PlayerSheetWindowTest, SheetShowsItsFieldsAndPicturesAndEndsOnWalkAway)
{
    useEntry(CatalogListA, 2, 2, 246012);
    useEntry(CatalogListB, 7, 7, 246013);   // buy categories come from list A: this one is not looked at
    // Key 0 is a key like the others: an entry in use with key 0 must be found.
    useEntry(CatalogListC, 0, 0, 246020);
    ASSERT_TRUE(openSheet(sheetText("Mi|ra\\", 2, 7, 0, "Hand-made robes.")));
    EXPECT_EQ(PlayerSheet.key, SHEET_KEY);
    EXPECT_STREQ(PlayerSheet.name, "Mi|ra\\") << "escaped twice, restored twice";
    EXPECT_EQ(PlayerSheet.look, 100052);
    pass();
    WindowInstance* w = sheet();
    EXPECT_EQ(textOf(w, PLAYER_SHEET_C_NAME), "Mi|ra\\");
    EXPECT_EQ(textOf(w, PLAYER_SHEET_C_NUMBER), "12");
    EXPECT_EQ(textOf(w, PLAYER_SHEET_C_TEXT_59), "Tailor");
    EXPECT_EQ(textOf(w, PLAYER_SHEET_C_TEXT_39), "North Gate");
    EXPECT_EQ(textOf(w, PLAYER_SHEET_C_TEXT_79), "Hall");
    EXPECT_EQ(graphicOf(w, PLAYER_SHEET_C_PORTRAIT), 100052);
    EXPECT_EQ(graphicOf(w, PLAYER_SHEET_C_CATEGORY), 246012);
    EXPECT_EQ(graphicOf(w, PLAYER_SHEET_C_CATEGORY + 2), CATALOG_PICTURE_NONE) << "key 7 is only in list B";
    EXPECT_EQ(graphicOf(w, PLAYER_SHEET_C_CATEGORY + 4), 246020);
    EXPECT_EQ(textOf(w, PLAYER_SHEET_C_CATEGORY_TEXT + 4), "Friendly");
    EXPECT_EQ(textOf(w, PLAYER_SHEET_C_FREE_LINE), "Hand-made robes.");
    // The type stays '(' while the sheet is open, which gives the -1 after the walk-away its
    // meaning.
    EXPECT_EQ(ServerWindowState.type, '(');

    standOn(NPC_CELL_X + 2, NPC_CELL_Y);
    pass();
    pass();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1) << "the sheet's close ends its server window";
}

// 100 bytes are three full lines of 28 and a rest of 16. The letters repeat after 26, so the lines
// start with a, c, e and g, and a break at the wrong place shows in the text.
TEST_F(PlayerSheetWindowTest, FreeTextWrapsIntoLinesOf28_28_28And16)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += (char)('a' + i % 26);
    ASSERT_TRUE(openSheet(sheetText("Mira", 1, 1, 1, text)));
    pass();
    const size_t lengths[4] = {28, 28, 28, 16};
    size_t from = 0;
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(textOf(sheet(), PLAYER_SHEET_C_FREE_LINE + line), text.substr(from, lengths[line])) << line;
        from += lengths[line];
    }
}

TEST_F(PlayerSheetWindowTest, MiniMailOpensOnlyWhenTheGoldPaysTheCost)
{
    // Gold equal to the cost is enough, and one less is refused. The two outcomes are also told
    // apart by their sound effects.
    const struct {
        int gold;
        bool opens;
        int sound;
    } cases[] = {{300, true, 51}, {299, false, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        // Starts are counted from the beginning, so the check compares with the count before the
        // press.
        int before = sounds(c.sound);
        openMailWith(300, c.gold);
        EXPECT_EQ(mail() != nullptr, c.opens);
        if (soundOn) {
            EXPECT_GT(sounds(c.sound), before);
        }
        if (c.opens) {
            EXPECT_EQ(MiniMailTarget.key, SHEET_KEY);
            EXPECT_STREQ(MiniMailTarget.name, "Mira");
        }
        // Both cases open the same sheet, so the windows and the recorded type are cleared before
        // the next one.
        closeAllWindows();
        pass();
        resetServerWindowType();
    }
}

// Place 0 holds the units at x 80 and place 7 lies at 80 - 56 = 24. 1205 fills places 0 to 3 with
// 5, 0, 2, 1 and leaves the rest inactive, with no leading zeros. Zero still shows one digit, and
// a negative cost shows as 0.
TEST_F(PlayerSheetWindowTest, CostShowsAsDigitPicturesUnitsFirst)
{
    const struct {
        int cost;
        int digits[MINI_MAIL_COST_PLACES];   // -1: the place shows nothing
    } cases[] = {
        {1205, {5, 0, 2, 1, -1, -1, -1, -1}},
        {0, {0, -1, -1, -1, -1, -1, -1, -1}},
        {90000001, {1, 0, 0, 0, 0, 0, 0, 9}},
        {-40, {0, -1, -1, -1, -1, -1, -1, -1}},
    };
    // A cost of 0 is payable with no gold, so the mail opens. The costs are then changed while it
    // is open, and the digits must follow in the next frame.
    openMailWith(0, 0);
    ASSERT_NE(mail(), nullptr);
    for (const auto& c : cases) {
        CatalogInfo.mailCost = c.cost;
        pass();
        for (int place = 0; place < MINI_MAIL_COST_PLACES; ++place) {
            ControlInstance* digit = at(mail(), MINI_MAIL_C_DIGIT + place);
            EXPECT_EQ(digit->x, 80 - 8 * place);
            if (c.digits[place] < 0) {
                EXPECT_NE(digit->active, 1) << c.cost << " place " << place;
            } else {
                EXPECT_EQ(digit->active, 1) << c.cost << " place " << place;
                EXPECT_EQ(graphicOf(mail(), MINI_MAIL_C_DIGIT + place), MINI_MAIL_DIGIT_FIRST + c.digits[place])
                    << c.cost << " place " << place;
            }
        }
    }
}

TEST_F(PlayerSheetWindowTest, SendingRepliesKeepsTheHistoryAndClosesBothWindows)
{
    // History is kept in the row of the contact whose key matches the sheet's. Row 4 is used here,
    // so the mail must be found there and not simply in the first row.
    MiniMailContact[4].inUse = 1;
    MiniMailContact[4].key = SHEET_KEY;
    openMailWith(10, 50);
    ASSERT_NE(mail(), nullptr);

    typeMail("");
    press(mail(), MINI_MAIL_C_SEND);
    EXPECT_TRUE(sent.empty()) << "an empty mail is not sent";
    EXPECT_NE(mail(), nullptr);

    // The line break must reach both the reply and the history unchanged.
    typeMail("Is the silk\rstill for sale?");
    press(mail(), MINI_MAIL_C_SEND);
    ASSERT_EQ(sent.size(), 1u);
    int buttons = 0;
    std::string text = lastReplyText(&buttons);
    EXPECT_EQ(buttons, 8);
    // The four fields are the key, the name, the text and a closing "0".
    EXPECT_EQ(replyFieldCount(text), 4);
    EXPECT_EQ(replyField(text, 1), std::to_string((int)SHEET_KEY));
    EXPECT_EQ(replyField(text, 2), "Mira");
    EXPECT_EQ(replyField(text, 3), "Is the silk\rstill for sale?");
    EXPECT_EQ(replyField(text, 4), "0");
    EXPECT_EQ(MiniMailHistory[4][0].direction, MAIL_SENT);
    EXPECT_STREQ(MiniMailHistory[4][0].text, "Is the silk\rstill for sale?");
    EXPECT_EQ(strlen(MiniMailHistory[4][0].date), 16u);
    EXPECT_STREQ(MiniMailBox.text, "") << "the box is emptied";
    pass();
    EXPECT_EQ(mail(), nullptr);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
    if (soundOn) {
        EXPECT_GT(sounds(78), 0);
    }
}

// SetUp resets the contacts and none is added here, so the key matches no row. The mail is still
// sent, and no row's history may change.
TEST_F(PlayerSheetWindowTest, AMailToAStrangerGoesOutWithoutHistory)
{
    openMailWith(10, 50);
    ASSERT_NE(mail(), nullptr);
    typeMail("Hello");
    press(mail(), MINI_MAIL_C_SEND);
    ASSERT_EQ(sent.size(), 1u);
    for (int row = 0; row < MINI_MAIL_CONTACTS; ++row)
        EXPECT_EQ(MiniMailHistory[row][0].text[0], '\0') << row;
}

// A name is capped at 128 bars, and a bar takes three bytes after both escapes: 384 bytes for the
// name and 840 for the 280 of the mail. That is past the limit of 1023 before key and separators
// are added, so the mail must be shortened and the last field kept.
TEST_F(PlayerSheetWindowTest, AMailOfBarsToANameOfBarsKeepsFourFieldsAndACutText)
{
    MiniMailContact[0].inUse = 1;
    MiniMailContact[0].key = SHEET_KEY;
    std::string name(255, '|');
    std::string body(280, '|');
    openMailWith(10, 50, name);
    ASSERT_NE(mail(), nullptr);
    typeMail(body);
    press(mail(), MINI_MAIL_C_SEND);
    ASSERT_EQ(sent.size(), 1u);
    int buttons = 0;
    std::string text = lastReplyText(&buttons);
    EXPECT_EQ(buttons, 8);
    EXPECT_LE(text.size(), 1023u);
    ASSERT_EQ(replyFieldCount(text), 4);
    EXPECT_EQ(replyField(text, 1), std::to_string((int)SHEET_KEY));
    std::string nameSent = replyField(text, 2), bodySent = replyField(text, 3);
    // Comparing with bars of the same length shows that no half of an escape was left at the cut.
    EXPECT_EQ(nameSent, std::string(nameSent.size(), '|'));
    EXPECT_GT(nameSent.size(), 100u);
    EXPECT_EQ(bodySent, std::string(bodySent.size(), '|'));
    EXPECT_GT(bodySent.size(), 100u);
    EXPECT_LT(bodySent.size(), body.size()) << "cut so that the last field fits";
    EXPECT_EQ(replyField(text, 4), "0");
    EXPECT_EQ(std::string(MiniMailHistory[0][0].text), bodySent) << "the history keeps the text as sent";
}

TEST(MiniMailReply, TheCutNeverSplitsADoubleByteCharacter)
{
    // A "|" costs three bytes after both escapes, a double-byte character
    // two (its second byte "|" is no separator): the cut falls among the
    // characters that start at odd offsets.
    std::string mail(201, '|');
    for (int i = 0; i < 39; ++i)
        mail += "\xA4|";
    // The long name uses up the room: 384 bytes for it, 603 for the 201 bars and 78 for the 39
    // characters make 1065, over the limit of 1023.
    std::string name(255, '|');
    char reply[2048], sentText[TEXT_INPUT_SIZE];
    buildMiniMailReply(1, name.c_str(), mail.c_str(), reply, (int)sizeof reply, sentText, (int)sizeof sentText);
    size_t kept = strlen(sentText);
    EXPECT_LT(kept, mail.size());
    // More than 201 bytes kept means the cut fell among the double-byte characters; an even rest
    // after the bars means it fell between two of them.
    EXPECT_GT(kept, 201u);
    EXPECT_EQ((kept - 201) % 2, 0u);
    EXPECT_EQ(std::string(sentText), mail.substr(0, kept));
    char whole[4096];
    // The built reply has been escaped once, by field. The limit holds for its length after the
    // second escape, so that is done here before measuring.
    EXPECT_LE(escapeText(reply, whole, (int)sizeof whole), 1023);
}

// The name is escaped into at most 256 bytes of text: 128 bars fill it
// exactly, a 129th is left out whole.
TEST(MiniMailReply, TheNameFillsItsCapOfEscapedBytes)
{
    const struct {
        int bars;
        size_t escaped;
    } cases[] = {{128, 256}, {129, 256}, {10, 20}};
    for (const auto& c : cases) {
        std::string name((size_t)c.bars, '|');
        char reply[2048], sentText[TEXT_INPUT_SIZE];
        buildMiniMailReply(7, name.c_str(), "hi", reply, (int)sizeof reply, sentText, (int)sizeof sentText);
        std::string text(reply);
        // The key comes first, so the name lies between the first two bars. Its own bars are
        // escaped and cannot be taken for separators: 10 bars measure 20 bytes.
        size_t first = text.find('|'), second = text.find('|', first + 1);
        ASSERT_NE(second, std::string::npos) << c.bars;
        EXPECT_EQ(second - first - 1, c.escaped) << c.bars << " bars";
    }
}

TEST_F(PlayerSheetWindowTest, EnterBreaksTheLineInTheMiniMailAndTheProfileFreeText)
{
    openMailWith(10, 50);
    ASSERT_NE(mail(), nullptr);
    press(mail(), MINI_MAIL_C_TEXT_FIELD);
    // The inserted text goes to the focused box, so the focus is confirmed before typing.
    ASSERT_EQ(FocusedTextBox, &MiniMailBox);
    insertTextInputString("ab");
    submitTextInput();
    insertTextInputString("c");
    EXPECT_STREQ(MiniMailBox.text, "ab\rc");
    closeAllWindows();
    pass();

    CurrentCharacterSlot = 0;
    makeDefaultProfiles();
    WindowInstance* profile = openWindow(WINDOW_PROFILE_WINDOW);
    ASSERT_NE(profile, nullptr);
    pass();
    press(profile, PROFILE_FIELD_FIRST + 3);
    ASSERT_EQ(FocusedTextBox, &ProfileBoxes[3]);
    insertTextInputString("x");
    submitTextInput();
    // Looks just for the break and not at the whole text, so the check does not depend on what the
    // default profile put in the box.
    EXPECT_EQ(strchr(ProfileBoxes[3].text, '\r') != nullptr, true) << "the free text takes a line break";
    press(profile, PROFILE_FIELD_FIRST);
    ASSERT_EQ(FocusedTextBox, &ProfileBoxes[0]);
    insertTextInputString("y");
    submitTextInput();
    EXPECT_EQ(strchr(ProfileBoxes[0].text, '\r'), nullptr) << "a description stays one line";
}

} // namespace
