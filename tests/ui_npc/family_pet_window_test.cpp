// The family pet window: its text cut into lines of 30 bytes, scrolling,
// the rename reply escaped twice, the feed slot with its rights, busy count
// and bag swaps, and the three ways it closes (the player, walking away, the
// server or a forced replacement).
#include "npc_window_fixture.h"
#include "shop_texts.h"

#include "base/key_states.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/message_dispatch.h"
#include "plat_core.h"
#include "ui/drag_drop.h"
#include "ui/item_drag.h"
#include "ui/scroll_bar.h"
#include "ui/window_requests.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/server_window_open.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Opens the family pet window as the server would, works it with clicks, keys, drags and the
// wheel, and compares FamilyPetState, the controls and the lines sent. The text tests call the
// parser alone, without a window. The window tests rest on shared globals: the player's own guild
// title gives the rights, ItemRecord holds the bag, and ItemBusyCount must rise when a feed is
// chosen and fall again when it is let go. Tests that loop over cases therefore put these globals
// back between rounds.
enum { SEQUENCE = 71, OBJECT = 1010, OWN_TITLE = 3 };

const char BIG5_CHAR[] = "\xA5\x40";   // one double-byte character

// One parser case: text is the raw field after the name, in which a line feed is still a backslash
// and an n, and lines is what the parser must store.
struct LineCase {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
};

TEST(FamilyPetText, ParagraphsAreCutIntoLinesOfThirtyBytesOnCharacterBoundaries)
{
    const std::string a29(29, 'a'), a30(30, 'a'), b30(30, 'b');
    // In the straddling case 29 bytes plus a two-byte character make 31, so the first line ends at
    // 29 and the character opens the second; with 28 before it the character ends exactly at 30
    // and stays.
    const LineCase cases[] = {
        {"30 bytes are one line", a30, {a30}},
        {"31 bytes are 30 and 1", a30 + "c", {a30, "c"}},
        {"60 bytes are two lines", a30 + b30, {a30, b30}},
        {"a character across byte 30 moves whole", a29 + BIG5_CHAR + "z", {a29, std::string(BIG5_CHAR) + "z"}},
        {"a character ending at byte 30 stays", std::string(28, 'a') + BIG5_CHAR + "z", {std::string(28, 'a') + BIG5_CHAR, "z"}},
        {"line feeds make paragraphs, an empty one an empty line", "x\\n\\ny", {"x", "", "y"}},
        {"an empty text is one empty line", "", {""}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(parseFamilyPetText(("Pet|" + c.text).c_str()), 1);
        // This has to stop the test on a mismatch, as the loop below indexes the stored lines by
        // the expected count.
        ASSERT_EQ(FamilyPetState.lineCount, (int)c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(FamilyPetState.lines[i], c.lines[i]) << i;
    }
}

TEST(FamilyPetText, NameIsCutOnACharacterBoundaryAndAMissingTextFieldChangesNothing)
{
    // The name keeps at most 51 bytes. With 50 letters before it, a two-byte character would need
    // 52, so it is left out and 50 remain.
    ASSERT_EQ(parseFamilyPetText((std::string(60, 'n') + "|t").c_str()), 1);
    EXPECT_EQ(std::string(FamilyPetState.name), std::string(51, 'n'));
    ASSERT_EQ(parseFamilyPetText((std::string(50, 'n') + BIG5_CHAR + "|t").c_str()), 1);
    EXPECT_EQ(std::string(FamilyPetState.name), std::string(50, 'n')) << "half a character is left out";
    // The name escaped as a field comes back whole.
    ASSERT_EQ(parseFamilyPetText("a\\zb|t"), 1);
    // The fields are split before the name is unescaped; the other way round the \z would already
    // be a separator and the name would end at "a".
    EXPECT_STREQ(FamilyPetState.name, "a|b");
    // Neither text has a separator, so there is no second field: the parser returns 0 and the name
    // of the parse before must survive.
    for (const char* text : {"Other", ""}) {
        EXPECT_EQ(parseFamilyPetText(text), 0) << text;
        EXPECT_STREQ(FamilyPetState.name, "a|b");
    }
}

// Lines "L0" .. "L<n-1>".
std::string textOfLines(int n)
{
    std::string text;
    // The separator goes between lines only, since one at the end would add an empty line and
    // change the count. It is a backslash and an n, the form the parser splits on.
    for (int i = 0; i < n; ++i)
        text += (i ? "\\n" : "") + std::string("L") + std::to_string(i);
    return text;
}

// Gives each test a player with both family rights and one plain item in bag slots 9 and 12. The
// window and its controls are looked up afresh on each call, as a test may close or replace the
// window in between; the coordinate helpers need it open, while on() also copes with a missing
// control.
class FamilyPetWindowTest : public NpcWindowTest {
public:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        GuildInfo.ownTitleIndex = OWN_TITLE;
        setRights(FAMILY_RIGHT_FEED | FAMILY_RIGHT_LEADER);
        for (int slot : {9, 12}) {
            // Clearing the record first leaves kind 0, which is not food, so only the feeding
            // right lets these items into the feed slot.
            memset(&ItemRecord[slot], 0, sizeof ItemRecord[slot]);
            ItemRecord[slot].used = 1;
            ItemRecord[slot].graphic = 27001;
            ItemRecord[slot].count = 1;
        }
    }
    void TearDown() override
    {
        // The busy counts are global and would carry over into the next test if a feed were still
        // chosen here.
        memset(ItemBusyCount, 0, sizeof ItemBusyCount);
        NpcWindowTest::TearDown();
    }
    // This replaces the whole set of bits, so a right that is not named is taken away.
    static void setRights(int bits) { GuildTitle[OWN_TITLE].permissions = bits; }
    static WindowInstance* window() { return findOpenWindow(WINDOW_FAMILY_PET_WINDOW); }
    static ControlInstance* at(int index) { return windowControl(window(), index); }
    static bool on(int index) { return at(index) != nullptr && at(index)->active == 1; }
    bool open(const std::string& text)
    {
        if (!openServerWindow(SERVER_TYPE_FAMILY_PET, 0, SEQUENCE, OBJECT, text.c_str()))
            return false;
        if (!passUntilOpen(WINDOW_FAMILY_PET_WINDOW))
            return false;
        pass();
        return true;
    }
    int cx(int index) { return window()->x + at(index)->x + at(index)->width / 2; }
    int cy(int index) { return window()->y + at(index)->y + at(index)->height / 2; }
    void press(int index) { clickAndPass(cx(index), cy(index)); }
    void hold(int index) { holdAndPass(cx(index), cy(index)); }
    std::string shown(int k)
    {
        ControlInstance* c = at(FAMILY_PET_C_LINE + k);
        const char* t = ((TextControlData*)c->data)->text;
        return t ? t : "";
    }
    // An item drag of kind from slot dropped on the feed slot.
    void dropOnFeedSlot(int kind, int slot)
    {
        dropDragAt(kind, slot, cx(FAMILY_PET_C_FEED_SLOT), cy(FAMILY_PET_C_FEED_SLOT), itemDragProc);
        pass();
        pass();
    }
};

// Nine rows are visible, so the greatest scroll is the line count less 9, and 0 for shorter texts.
// The test goes through the buttons, the wheel and a refresh in turn, each step starting from the
// scroll the last one left.
TEST_F(FamilyPetWindowTest, NineLinesOrFewerRefuseScrollingAndLongerTextsScrollToTheirEnd)
{
    ASSERT_TRUE(open("Pet|" + textOfLines(9)));
    EXPECT_FALSE(on(FAMILY_PET_C_THUMB)) << "no thumb for nine lines";
    for (int index : {FAMILY_PET_C_PAGE_DOWN, FAMILY_PET_C_PAGE_UP, FAMILY_PET_C_LINE_DOWN, FAMILY_PET_C_LINE_UP}) {
        const int refusedBefore = sounds(55);
        // The line buttons are worked by holding the mouse and the page buttons by a click, so
        // each needs its own helper.
        if (index == FAMILY_PET_C_LINE_DOWN || index == FAMILY_PET_C_LINE_UP)
            hold(index);
        else
            press(index);
        EXPECT_EQ(FamilyPetState.scroll, 0) << index;
        if (soundOn) {
            EXPECT_EQ(sounds(55), refusedBefore + 1) << index;
        }
    }
    EXPECT_EQ(shown(8), "L8");

    // Twenty lines: the page buttons stop at 11, the last line at the bottom.
    ASSERT_TRUE(openServerWindow(SERVER_TYPE_FAMILY_PET, 0, SEQUENCE, OBJECT, ("Pet|" + textOfLines(20)).c_str()));
    // The window is already open and takes the new text in place, so one pass is enough.
    pass();
    EXPECT_TRUE(on(FAMILY_PET_C_THUMB));
    press(FAMILY_PET_C_PAGE_DOWN);
    // A page is 9 lines: the scroll goes from 0 to 9, and the next page would reach 18 but stops
    // at 20 - 9 = 11.
    EXPECT_EQ(FamilyPetState.scroll, 9);
    press(FAMILY_PET_C_PAGE_DOWN);
    EXPECT_EQ(FamilyPetState.scroll, 11);
    EXPECT_EQ(shown(8), "L19");
    hold(FAMILY_PET_C_LINE_DOWN);
    EXPECT_EQ(FamilyPetState.scroll, 11) << "no line below the last";
    hold(FAMILY_PET_C_LINE_UP);
    EXPECT_EQ(FamilyPetState.scroll, 10);
    EXPECT_EQ(shown(0), "L10");
    // The wheel scrolls the lines and the thumb together.
    int thumbBefore = at(FAMILY_PET_C_THUMB)->y;
    // The pointer is placed over the text lines before the wheel turns.
    onMouseMove(cx(FAMILY_PET_C_LINE), cy(FAMILY_PET_C_LINE));
    frame([] {
        // Two steps with a negative sign move the scroll up, from 10 to 8.
        MouseState.wheel = -2 * WHEEL_STEP;
        runWindowFrame();
    });
    EXPECT_EQ(FamilyPetState.scroll, 8);
    EXPECT_EQ(shown(0), "L8");
    EXPECT_LT(at(FAMILY_PET_C_THUMB)->y, thumbBefore);
    // A refresh keeps the scroll; past a shorter text the lines are empty.
    ASSERT_TRUE(openServerWindow(SERVER_TYPE_FAMILY_PET, 0, SEQUENCE + 1, OBJECT, ("New|" + textOfLines(3)).c_str()));
    EXPECT_EQ(FamilyPetState.scroll, 8);
    EXPECT_EQ(shown(0), "");
    // The refresh came with 72, yet the state still holds the 71 of the opening.
    EXPECT_EQ(FamilyPetState.sequence, SEQUENCE) << "a refresh keeps the sequence";
    EXPECT_TRUE(sent.empty());
}

TEST_F(FamilyPetWindowTest, RenameSendsTheNameEscapedTwiceByButtonOrEnter)
{
    struct Case {
        const char* what;
        bool byEnter;
    };
    for (const Case& c : {Case{"the rename button", false}, Case{"the Enter key", true}}) {
        SCOPED_TRACE(c.what);
        // The close button at the end of the first round sends a reply of its own, which must not
        // be counted in the second.
        sent.clear();
        ASSERT_TRUE(open("Old|text"));
        EXPECT_TRUE(on(FAMILY_PET_C_RENAME));
        // Pressing the name swaps the label for the editor and gives it the focus, so
        // FocusedTextBox can be read only after this.
        press(FAMILY_PET_C_NAME_AREA);
        ASSERT_TRUE(on(FAMILY_PET_C_NAME_EDITOR));
        EXPECT_FALSE(on(FAMILY_PET_C_NAME));
        EXPECT_STREQ(FocusedTextBox->text, "Old") << "the editor starts with the name";
        // Without clearing, the typed text would be added to "Old".
        clearTextInputBox(FocusedTextBox);
        insertTextInputString("a|b");
        if (c.byEnter) {
            frame([] {
                KeyStateTable[VK_RETURN] |= KEY_PRESSED;
                runWindowFrame();
            });
        } else {
            press(FAMILY_PET_C_RENAME);
        }
        // The second escaping turns the separator into \z and the backslash made by the first into
        // \y, so undoing one layer gives back two fields and undoing the next gives the name with
        // its bar.
        ASSERT_EQ(sent.size(), 1u);
        // "a|b" as a field is a\zb; "N|a\zb" escaped once more.
        EXPECT_EQ(sent[0], reply(0, "N\\za\\yzb"));
        // The new name is in place at once, with no answer from the server.
        EXPECT_STREQ(FamilyPetState.name, "a|b");
        EXPECT_FALSE(on(FAMILY_PET_C_NAME_EDITOR));
        EXPECT_TRUE(on(FAMILY_PET_C_NAME));
        // The window is closed so that the next round opens it anew and finds "Old" in the editor
        // again.
        press(FAMILY_PET_C_CLOSE);
        pass();
        ASSERT_EQ(window(), nullptr);
    }
    // Without the right there is nothing to press.
    setRights(FAMILY_RIGHT_FEED);
    ASSERT_TRUE(open("Old|text"));
    EXPECT_FALSE(on(FAMILY_PET_C_RENAME));
    EXPECT_FALSE(on(FAMILY_PET_C_NAME_AREA));
}

TEST_F(FamilyPetWindowTest, FeedSlotTakesBagItemsByRightOrKindAndFollowsASwap)
{
    // rights are the player's, kind is the item's and dragKind is the drag's; the drop must pass
    // on all of them and on the slot.
    struct Case {
        const char* what;
        int rights, kind, dragKind, slot;
        int chosen;   // feedSlot afterwards
        bool notice;
    };
    const Case cases[] = {
        {"the feeding right", FAMILY_RIGHT_FEED, 0, DRAG_KIND_ITEM, 12, 12, false},
        {"food without the right", 0, FAMILY_PET_FOOD_KIND, DRAG_KIND_ITEM, 12, 12, false},
        {"the other item kind", 0, FAMILY_PET_FOOD_KIND, DRAG_KIND_FAMILY_FEED, 12, 12, false},
        {"no right, no food: the notice", 0, 0, DRAG_KIND_ITEM, 12, -1, true},
        {"an equipment slot", FAMILY_RIGHT_FEED, 0, DRAG_KIND_ITEM, 3, -1, false},
        {"a slot past the bag", FAMILY_RIGHT_FEED, 0, DRAG_KIND_ITEM, 40, -1, false},
        {"a pet drag", FAMILY_RIGHT_FEED, 0, DRAG_KIND_PET, 12, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRights(c.rights);
        ItemRecord[12].kind = c.kind;
        // Slot 3 gets a real item, so its refusal comes from the slot being equipment and not from
        // its being empty.
        ItemRecord[3] = ItemRecord[12];
        ASSERT_TRUE(open("Pet|text"));
        dropOnFeedSlot(c.dragKind, c.slot);
        EXPECT_EQ(FamilyPetState.feedSlot, c.chosen);
        EXPECT_EQ(ItemBusyCount[12], c.chosen == 12 ? 1 : 0);
        EXPECT_EQ(FamilyPetState.noticeOn != 0, c.notice);
        EXPECT_EQ((window()->flags & WINDOW_FIXED) != 0, c.notice) << "the notice holds the window in place";
        // The feed button is active only while an item is chosen.
        EXPECT_EQ(on(FAMILY_PET_C_FEED), c.chosen >= 0);
        // Each round must start without the last one's window, server type, busy count or drag; a
        // refused drop may leave its drag behind.
        releaseWindows();
        ServerWindowState.type = -1;
        memset(ItemBusyCount, 0, sizeof ItemBusyCount);
        clearDrag();
    }
    // SetUp here renews only slots 9 and 12, so the copy in slot 3 has to be removed by hand.
    memset(&ItemRecord[3], 0, sizeof ItemRecord[3]);

    // The server swaps slots 9 and 12: the feed follows its item to 9.
    setRights(FAMILY_RIGHT_FEED);
    ItemRecord[12].kind = 0;
    ASSERT_TRUE(open("Pet|text"));
    dropOnFeedSlot(DRAG_KIND_ITEM, 12);
    ASSERT_EQ(FamilyPetState.feedSlot, 12);
    // The swap must move the busy count along with the chosen slot; a count left on 12 would keep
    // the wrong item busy.
    recvSI(1, 9, 12);
    EXPECT_EQ(FamilyPetState.feedSlot, 9);
    EXPECT_EQ(ItemBusyCount[9], 1);
    EXPECT_EQ(ItemBusyCount[12], 0);
    press(FAMILY_PET_C_FEED);
    // A single line also shows that neither the drops above nor the swap sent anything.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], reply(0, "I|9"));
    EXPECT_EQ(FamilyPetState.feedSlot, 9) << "the feed stays chosen";
    // The item gone from its slot lets the slot go.
    ItemRecord[9].used = 0;
    // The window notices the missing item during its own pass, not at the moment the record
    // changes.
    pass();
    EXPECT_EQ(FamilyPetState.feedSlot, -1);
    EXPECT_EQ(ItemBusyCount[9], 0);
}

// Each case chooses a feed, ends the window in its own way and then checks the same things: window
// gone, busy count back at 0, and a reply only if the player ended it.
TEST_F(FamilyPetWindowTest, ClosingReturnsTheFeedAndRepliesOnlyWhenThePlayerEndsIt)
{
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the fixture is handed
        // in as an argument.
        void (*end)(FamilyPetWindowTest* t);
        bool replies;
        int typeAfter;
    };
    const Case cases[] = {
        {"the close button", [](FamilyPetWindowTest* t) { t->press(FAMILY_PET_C_CLOSE); }, true, -1},
        {"a step away", [](FamilyPetWindowTest*) { standOn(NPC_CELL_X + 1, NPC_CELL_Y); }, true, -1},
        {"the server's close order",
         [](FamilyPetWindowTest*) { recvWN(1, SERVER_TYPE_FAMILY_PET, SERVER_BUTTONS_CLOSE, SEQUENCE, OBJECT, ""); },
         false, -1},
        {"a forced shop in its place",
         [](FamilyPetWindowTest*) {
             ASSERT_EQ(openServerWindow(6, 0, 326, OBJECT + 1, shopBuyText({ShopGood{"Herb", 27001, 10}}).c_str()), 1);
         },
         false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        // The case of the step away leaves the player on the next cell, so each round puts him
        // back before opening.
        standOn(NPC_CELL_X, NPC_CELL_Y);
        ASSERT_TRUE(open("Pet|text"));
        dropOnFeedSlot(DRAG_KIND_ITEM, 12);
        ASSERT_EQ(ItemBusyCount[12], 1);
        c.end(this);
        pass();
        pass();
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(ItemBusyCount[12], 0) << "the feed's busy count returns";
        EXPECT_EQ(sent.size(), c.replies ? 1u : 0u);
        if (c.replies && !sent.empty()) {
            // The position is read after the ending, so the reply to a step away is compared with
            // the cell the player has moved to.
            EXPECT_EQ(sent[0], sentLine("WN", {WalkState.playerX, WalkState.playerY, SEQUENCE, OBJECT, 0}) +
                                   formatStringArg("C"));
        }
        EXPECT_EQ(ServerWindowState.type, c.typeAfter);
        // The pet window's closing must not reset the server type, which by then belongs to the
        // shop.
        if (c.typeAfter == 6) {
            EXPECT_TRUE(passUntilOpen(WINDOW_SHOP_WINDOW)) << "the shop that replaced it stays";
        }
        releaseWindows();
        ServerWindowState.type = -1;
    }
}

} // namespace
