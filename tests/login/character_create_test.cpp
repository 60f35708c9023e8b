// Character creation: the name checks and their messages, the stat and
// element points with the cap, the opposites and borrowing, the variants
// per face set, the face graphic and body animation each variant sends, the
// previews' demo and turning, and the whole flow against the scripted
// server (the CreateNewChar line, the refreshed list, a refusal).
#include "character_screen_fixture.h"

#include "base/dbcs_text.h"
#include "base/options.h"
#include "base/save_slots.h"
#include "base/stand_in_calls.h"
#include "input/text_input.h"
#include "login/character_create.h"
#include "login/character_select.h"
#include "login/login_requests.h"
#include "model/character_slots.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/character_profile.h"

#include <cstdio>
#include <cstring>

namespace {

// Points of the detail page at their buttons.
int statPlusX() { return 518 + 4; }
// Rows count from 0 and lie 14 apart; the last 4 moves the point inside the button. Row 2 gives
// 199 + 28 + 4 = 231.
int statRowY(int row) { return 199 + 14 * row + 4; }
// The row is the index into elements[], one less than the element numbers used in the comments
// below. Row 3, element 4, gives 307 + 42 + 4 = 353.
int elementRowY(int row) { return 307 + 14 * row + 4; }

// 1 when the Action was queued for drawing in the last frame.
bool isQueued(const Action* act)
{
    // An entry with a negative graphic is passed over: the Action is in the queue but has no
    // picture to show.
    for (int i = 0; i < DisplayQueue.count; ++i)
        if (DisplayQueue.entries[i].pointer == act && DisplayQueue.entries[i].graphic >= 0)
            return true;
    return false;
}

// Fixture that opens the detail page directly, without a login or a server. Tests read and write
// the global CharacterCreate, which is the same state the page itself works on.
class CreationPage : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
        loadSampleAnimations();
        // The name check compares against the names in the slots, so both start empty and a test
        // adds the name it needs.
        clearCharacterSlot(0);
        clearCharacterSlot(1);
        CharacterCreate.faceSet = 1;
        CharacterCreate.face = 0;
        CharacterCreate.colour = 0;
        // Comes after the look is chosen, the order in which a player reaches this page. It also
        // gives the name box the focus, so tests can type at once.
        initDetailPage();
    }
    void TearDown() override
    {
        // The focus would otherwise stay on the name box after the page is gone.
        setTextInputFocus(nullptr);
        clearCharacterSlot(0);
        LoginTest::TearDown();
    }
    // A left press on the detail page (held for the frame, so it repeats).
    void pressOnPage(int x, int y)
    {
        // The button is down for exactly one frame, so one call is one step of a plus or minus
        // button. The mouse then leaves the page so that it hovers over nothing in later frames.
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        frame([] { runDetailPage(); });
        onLeftButtonUp(x, y);
        moveTo(0, 0);
    }
    // Fills in a valid spread without pressing buttons: five stats of 6 use up the 30 stat points,
    // and one element takes all 10 element points. The pools are set to 0 by hand to match.
    void spendAllPoints()
    {
        CharacterCreateState& s = CharacterCreate;
        for (int i = 0; i < CREATE_STATS; ++i)
            s.stats[i] = 6;
        s.statPoints = 0;
        s.elements[0] = 10;
        s.elementPoints = 0;
    }
};

TEST(CreationRules, ReservedCharactersOutsideDoubleByteCharacters)
{
    struct Case {
        const char* text;
        int reserved;
    };
    // A byte from 0x81 up takes the next byte with it, whatever that is. In "\xA6\x7C|" the first
    // bar belongs to the character and the second stands alone, so the answer is 1.
    const Case cases[] = {
        {"abc", 0},
        {"a|b", 1},
        {"\\", 1},
        {"|", 1},
        {"\xA6\x7C", 0},        // a double-byte character whose second byte is '|'
        {"\xA6\x5C" "a", 0},    // ... or '\'
        {"\x80|", 1},           // 0x80 starts no double-byte character
        {"\x81|", 0},
        {"\xA6\x7C|", 1},
        {"\xA6", 0},            // a lone lead byte at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsReservedChar(c.text), c.reserved) << c.text;
}

// One name typed into the box and what OK makes of it. state is the page state right after the
// click; for a refusal, state + 1 must be the one in which its message is shown.
struct NameCase {
    const char* label;
    const char* typed;        // bytes typed into the name box
    bool pointsLeft;          // stat points (true) left; else all spent
    bool elementPointsLeft;
    int state;
    const char* message;      // UTF-8 (read back in the text's own code page), null: the question
};

// The first three rows fix the order of the checks: name, then stat points, then element points.
// The rows after them have no points left, so that only the name decides. "\xA4GM" is refused
// although G is the second byte of a character there, so the search for GM goes byte by byte. The
// last row types 17 letters, of which the box keeps 16.
const NameCase NameCases[] = {
    {"Empty", "", true, true, CREATE_PAGE_NO_NAME, "沒有輸入姓名！ "},
    {"StatPoints", "Neo", true, true, CREATE_PAGE_STAT_POINTS_LEFT, "請把持有點數分給能力！ "},
    {"ElementPoints", "Neo", false, true, CREATE_PAGE_ELEMENT_POINTS_LEFT, "請把持有點數分給屬性！"},
    {"SlotName", "Hero", false, false, CREATE_PAGE_NAME_TAKEN, "已經有相同名字的角色存在了！"},
    {"Blank", "Ne o", false, false, CREATE_PAGE_BLANK_IN_NAME, "不能使用含有空白文字的名字或系統字符！"},
    {"FullWidthBlank", "Ne\xA1\xA1", false, false, CREATE_PAGE_BLANK_IN_NAME, "不能使用含有空白文字的名字或系統字符！"},
    {"Bar", "Ne|o", false, false, CREATE_PAGE_RESERVED_CHAR, " | 나 \\ 문자가 포함되는 이름은 사용할 수 없습니다! "},
    {"Backslash", "\\", false, false, CREATE_PAGE_RESERVED_CHAR, " | 나 \\ 문자가 포함되는 이름은 사용할 수 없습니다! "},
    {"BarAsSecondByte", "Ne\xA6\x7C", false, false, CREATE_PAGE_CONFIRMING, nullptr},
    {"GM", "xGMx", false, false, CREATE_PAGE_GM_IN_NAME, " 人物名不得帶有GM字符"},
    {"Gm", "Gmo", false, false, CREATE_PAGE_GM_IN_NAME, " 人物名不得帶有GM字符"},
    {"gM", "ogM", false, false, CREATE_PAGE_GM_IN_NAME, " 人物名不得帶有GM字符"},
    {"gm", "gm", false, false, CREATE_PAGE_GM_IN_NAME, " 人物名不得帶有GM字符"},
    {"GmStraddling", "\xA4GM", false, false, CREATE_PAGE_GM_IN_NAME, " 人物名不得帶有GM字符"},
    {"SixteenBytes", "ABCDEFGHIJKLMNOPQ", false, false, CREATE_PAGE_CONFIRMING, nullptr},
};

class CreationName : public CreationPage, public ::testing::WithParamInterface<NameCase> {};

TEST_P(CreationName, OkLeadsToItsPageStateAndText)
{
    const NameCase& c = GetParam();
    // The name that the SlotName case types again.
    strcpy(CharacterSlot[0].name, "Hero");
    if (!c.pointsLeft)
        spendAllPoints();
    // spendAllPoints() empties both pools, so the case that stops at the element points gets those
    // back here.
    if (!c.pointsLeft && c.elementPointsLeft) {
        CharacterCreate.elements[0] = 0;
        CharacterCreate.elementPoints = CREATE_ELEMENT_POINTS;
    }
    ASSERT_EQ(FocusedTextBox, &CharacterCreate.nameBox);
    // The bytes go to whichever box has the focus, which is why the focus is asserted first.
    insertTextInputString(c.typed);
    EXPECT_LE((int)strlen(CharacterCreate.nameBox.text), CREATE_NAME_BYTES) << "the box takes 16 bytes";
    clickAt(450 + 4, 372 + 4);
    frame([] { runDetailPage(); });
    EXPECT_EQ(CharacterCreate.pageState, c.state);
    std::string wanted = c.message != nullptr ? c.message : "可以嗎？ ";
    std::string shown;
    // The box has to open before its text is queued, which takes several frames. The comparison is
    // exact, blanks at the ends included.
    for (int i = 0; i < 40 && shown.empty(); ++i) {
        frame([] { runDetailPage(); });
        for (const QueuedText& t : queuedTexts())
            if (t.text == wanted)
                shown = t.text;
    }
    EXPECT_EQ(shown, wanted);
    if (c.message != nullptr) {
        // Drawing the message moves the page on by one state, so each refusal in the enum must be
        // followed directly by its showing state.
        EXPECT_EQ(CharacterCreate.pageState, c.state + 1);
        int okX = 0, okY = 0;
        // The button is looked up where it was drawn, because the size of the box depends on its
        // message.
        messageBoxOkDrawnMiddle(&okX, &okY);
        clickAt(okX, okY);
        frame([] { runDetailPage(); });
        EXPECT_EQ(CharacterCreate.pageState, CREATE_PAGE_EDITING) << "back to editing after OK";
    }
}

INSTANTIATE_TEST_SUITE_P(Names, CreationName, ::testing::ValuesIn(NameCases),
                         [](const ::testing::TestParamInfo<NameCase>& i) { return std::string(i.param.label); });

TEST_F(CreationPage, StatsStopAtFifteenAndThePoolEmpties)
{
    CharacterCreateState& s = CharacterCreate;
    // Five presses more than the cap allows; they must not take points from the pool.
    for (int i = 0; i < 20; ++i)
        pressOnPage(statPlusX(), statRowY(0));
    EXPECT_EQ(s.stats[0], 15) << "half of the 30 points";
    EXPECT_EQ(s.statPoints, 15);
    for (int i = 0; i < 20; ++i)
        pressOnPage(statPlusX(), statRowY(1));
    EXPECT_EQ(s.stats[1], 15);
    EXPECT_EQ(s.statPoints, 0);
    // This stat is below its cap, so only the empty pool can stop the press.
    pressOnPage(statPlusX(), statRowY(2));
    EXPECT_EQ(s.stats[2], 0) << "no point left";
    frame([] { runDetailPage(); });
    EXPECT_EQ(countOf(243003), 4) << "no stat plus drawn; only the four element plus buttons";
    // The minus buttons stand at x 504. The point taken off goes back to the pool, which makes it
    // 1 again.
    pressOnPage(504 + 4, statRowY(0));
    EXPECT_EQ(s.stats[0], 14);
    EXPECT_EQ(s.statPoints, 1);
}

TEST_F(CreationPage, ElementsBorrowAndOppositesBlock)
{
    CharacterCreateState& s = CharacterCreate;
    // Ten presses empty the pool. The other two find nothing to borrow, as the other elements are
    // all at 0.
    for (int i = 0; i < 12; ++i)
        pressOnPage(statPlusX(), elementRowY(0));
    EXPECT_EQ(s.elements[0], 10);
    EXPECT_EQ(s.elementPoints, 0);
    // Element 3 is element 1's opposite: its buttons are gone and inert.
    frame([] { runDetailPage(); });
    // The buttons of elements 2 and 4 stay although the pool is empty, since a press there can
    // borrow from element 1.
    EXPECT_EQ(countOf(243003), 5 + 2) << "the stat plus buttons, element 2's and element 4's";
    pressOnPage(statPlusX(), elementRowY(2));
    EXPECT_EQ(s.elements[2], 0);
    // With the pool empty, plus on element 2 takes from element 1.
    pressOnPage(statPlusX(), elementRowY(1));
    // The borrowed point moves straight from one element to the other: 10 and 0 become 9 and 1,
    // and the pool stays at 0.
    EXPECT_EQ(s.elements[1], 1);
    EXPECT_EQ(s.elements[0], 9);
    EXPECT_EQ(s.elementPoints, 0);
    // Element 4 is now blocked by element 2.
    pressOnPage(statPlusX(), elementRowY(3));
    EXPECT_EQ(s.elements[3], 0);
    // Minus gives the point back to the pool.
    pressOnPage(504 + 4, elementRowY(1));
    // The point does not return to element 1, from which it was borrowed.
    EXPECT_EQ(s.elements[1], 0);
    EXPECT_EQ(s.elementPoints, 1);
}

TEST_F(CreationPage, VariantsPerFaceSet)
{
    struct Case {
        int faceSet;
        int x;              // minus or plus
        int expected[4];    // the variant after each press
    };
    // Set 1 has only variants 1 and 2, so both buttons switch between them. Set 0 has three and
    // wraps: minus goes 2, 1, 0, 2 and plus goes 2, 0, 1, 2.
    const Case cases[] = {
        {1, 457 + 4, {1, 2, 1, 2}},
        {1, 533 + 4, {1, 2, 1, 2}},
        {0, 457 + 4, {1, 0, 2, 1}},
        {0, 533 + 4, {0, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        CharacterCreate.faceSet = c.faceSet;
        // Puts the variant back to 2, so no case depends on where the one before it ended.
        initDetailPage();
        EXPECT_EQ(CharacterCreate.variant, 2) << "every visit starts at variant 2";
        for (int expected : c.expected) {
            pressOnPage(c.x, 150 + 4);
            EXPECT_EQ(CharacterCreate.variant, expected) << "set " << c.faceSet << " x " << c.x;
        }
    }
}

TEST(CreationRules, FaceGraphicAndBodyAnimationPerVariant)
{
    struct Case {
        int faceSet, face, colour, eyes, mouth, variant;
        int faceGraphic, body;
    };
    // For variants 1 and 2 the face numbers fit base + face * 100 + colour * 25 + eyes * 5 +
    // mouth. The third row is 240000 + 300 + 50 + 5 + 4 = 240359, and the last ends in 75 + 20 + 4
    // = 99. In the body number each colour adds 6: 77 + 2 * 6 = 89 for face 3 and 402 + 3 * 6 =
    // 420 for face 13.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 2, 241400, 106002},
        {1, 0, 0, 0, 0, 1, 200000, 106002},
        {0, 3, 2, 1, 4, 2, 240359, 105089},
        {0, 3, 2, 1, 4, 1, 203159, 105089},
        {0, 3, 2, 1, 4, 0, 48014, 100089},   // the classic face, the upper preview's body
        {1, 13, 3, 4, 4, 2, 242700 + 99, 106000 + 402 + 18},
    };
    for (const Case& c : cases) {
        CharacterCreateState& s = CharacterCreate;
        s.faceSet = c.faceSet;
        s.face = c.face;
        s.colour = c.colour;
        s.eyes = c.eyes;
        s.mouth = c.mouth;
        s.variant = c.variant;
        EXPECT_EQ(createFaceGraphic(), c.faceGraphic) << c.face << "/" << c.variant;
        EXPECT_EQ(createBodyAnimation(), c.body) << c.face << "/" << c.variant;
    }
}

TEST_F(CreationPage, LookPageChoosesAndThePreviewsTurnAndPlayTheirDemo)
{
    // SetUp left the name box focused. Building the previews has to release it, since the look
    // page has nothing to type into.
    createLookPreviews(1);
    EXPECT_EQ(CharacterCreate.faceSet, 1);
    EXPECT_EQ(FocusedTextBox, nullptr);
    ASSERT_NE(CharacterCreate.preview[PREVIEW_UPPER], nullptr);
    ASSERT_NE(CharacterCreate.preview[PREVIEW_LOWER], nullptr);
    frame([] { runLookPage(); });
    EXPECT_TRUE(isQueued(CharacterCreate.preview[PREVIEW_UPPER]));
    EXPECT_FALSE(isQueued(CharacterCreate.preview[PREVIEW_LOWER])) << "only the upper preview for face set 1";
    clickAt(147 + 10, 97 + 10);   // face 3
    frame([] { runLookPage(); });
    EXPECT_EQ(CharacterCreate.face, 3);
    clickAt(559 + 4, 268 + 4);    // colour plus
    frame([] { runLookPage(); });
    // One button switches between the two face sets; the chosen face and colour survive the
    // switch.
    clickAt(203 + 4, 420 + 4);    // face set 1 -> 0
    frame([] { runLookPage(); });
    EXPECT_EQ(CharacterCreate.colour, 1);
    EXPECT_EQ(CharacterCreate.faceSet, 0);
    // One more frame, so that the previews have taken over the new look before they are checked.
    frame([] { runLookPage(); });
    // 77 belongs to face 3 and 6 to one step of colour. Both previews use the same offset on their
    // own base.
    EXPECT_EQ(CharacterCreate.preview[PREVIEW_UPPER]->animId, 100000 + 77 + 6);
    EXPECT_EQ(CharacterCreate.preview[PREVIEW_LOWER]->animId, 105000 + 77 + 6);
    EXPECT_TRUE(isQueued(CharacterCreate.preview[PREVIEW_LOWER])) << "the lower preview shows for face set 0";
    EXPECT_TRUE(isQueued(CharacterCreate.preview[PREVIEW_UPPER]));
    EXPECT_EQ(countOf(240300), 1) << "the face base graphics of set 0";
    EXPECT_EQ(countOf(245042), 1);
    EXPECT_EQ(countOf(245043), 0) << "the second selection mark only on the 3D path";

    clickAt(455 + 10, 138 + 10);  // turn down
    frame([] { runLookPage(); });
    EXPECT_EQ(CharacterCreate.preview[PREVIEW_UPPER]->dir, 4);
    EXPECT_EQ(CharacterCreate.preview[PREVIEW_LOWER]->dir, 4);
    onMouseMove(455 + 10, 291 + 10);
    // Sent by hand because this turn is made with the right button; it takes the direction from 4
    // to 5.
    onRightButtonDown(455 + 10, 291 + 10);
    onRightButtonUp(455 + 10, 291 + 10);
    frame([] { runLookPage(); });
    EXPECT_EQ(CharacterCreate.preview[PREVIEW_UPPER]->dir, 5);

    // The demo: action 1 twice, action 3 twice, then 5.
    const int expected[] = {1, 3, 3, 5};
    // A step of the demo clears the upper preview's remembered action.
    int ends = 0;
    // Holds the action that follows each step. The first play of action 1 is already running, so
    // the first step leads to its second play and the list reads 1, 3, 3, 5.
    int seen[4] = {};
    for (int f = 0; f < 4000 && ends < 4; ++f) {
        frame([] { runLookPage(); });
        // Counts one step for each frame that ends with -1, so it relies on the next frame setting
        // the field again.
        if (CharacterCreate.preview[PREVIEW_UPPER]->lastAct == -1)
            seen[ends++] = CharacterCreate.preview[PREVIEW_UPPER]->act;
    }
    ASSERT_EQ(ends, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i], expected[i]) << i;
    EXPECT_EQ(CharacterCreate.preview[PREVIEW_LOWER]->act, CharacterCreate.preview[PREVIEW_UPPER]->act)
        << "both previews follow the demo";
}

TEST(CreationRules, PreviewDemoWrapsAndMendsItsIndex)
{
    // The demo's index and count must advance even without a preview to show them on.
    CharacterCreate.preview[0] = nullptr;
    // 15 is the last entry. With a count of 0 the entry has no plays left, so the step moves on
    // and wraps to 0.
    CharacterCreate.demoIndex[0] = 15;
    CharacterCreate.demoCount[0] = 0;
    stepPreviewDemo(0);
    EXPECT_EQ(CharacterCreate.demoIndex[0], 0);
    CharacterCreate.demoIndex[0] = 99;
    CharacterCreate.demoCount[0] = 0;
    stepPreviewDemo(0);
    EXPECT_EQ(CharacterCreate.demoIndex[0], 0) << "out of range becomes 0; entry 0 plays twice";
    // One play has just begun and one more is to come.
    EXPECT_EQ(CharacterCreate.demoCount[0], 1);
    // Nothing is checked afterwards; the call only has to return for an index that has no preview.
    stepPreviewDemo(7);   // no such preview
}

// The whole creation against the scripted server's account.
class CreationFlow : public CharacterScreenTest {};

// Goes through creation by clicks alone, from the create button to the new portrait. On the way it
// checks the request the server gets, the profile file on disk and the list that is fetched again.
TEST_F(CreationFlow, CreatesInTheFreeSlotAndTheListShowsIt)
{
    logIn(DemoAccount);
    clickAt(325 + 119 + 4, 321 + 4);
    gameFrame();
    ASSERT_EQ(GameMode, GAME_MODE_CHARACTER_CREATE);
    gameFrame();
    EXPECT_EQ(ScreenStep, 3);
    EXPECT_EQ(countOf(245040), 1) << "the look page";
    // The click and the first drawing of the next page fall in one frame, so step 12 and its
    // background are expected together.
    clickAt(256 + 4, 400 + 4);
    gameFrame();
    EXPECT_EQ(ScreenStep, 12);
    EXPECT_EQ(countOf(245050), 1) << "the detail page in the same frame";
    // OK is refused while points are left, so the presses use up all 30 stat points and all 10
    // element points.
    for (int i = 0; i < 15; ++i)
        pressAt(statPlusX(), statRowY(2));
    for (int i = 0; i < 15; ++i)
        pressAt(statPlusX(), statRowY(4));
    for (int i = 0; i < 10; ++i)
        pressAt(statPlusX(), elementRowY(3));
    insertTextInputString("Neo");
    // The account's profile.dat holds slot 0's profile; nothing of it is in
    // memory, as before any game entry. The account's folder is the one the
    // title screen sets up.
    makeSaveFolders();
    initSaveSlots();
    makeDefaultProfiles();
    snprintf(ProfileStore[0].freeText, sizeof ProfileStore[0].freeText, "%s", "kept words");
    // A leftover value in the slot about to be filled. Creation must overwrite it with the
    // default, while the words in slot 0 must stay.
    ProfileStore[1].entries[0].key = 44;
    ASSERT_EQ(writeProfileDat(), 1);
    // With the memory empty, slot 0 can survive only if creation reads the file before it writes
    // it back.
    clearProfileData();
    resetStandInCalls();
    clickAt(450 + 4, 372 + 4);
    gameFrame();
    ASSERT_EQ(CharacterCreate.pageState, CREATE_PAGE_CONFIRMING);
    ASSERT_TRUE(waitFor([] { return hasText("可以嗎？ "); }));
    // Left of the centre, the side that answers 1 and confirms.
    clickAt(320 - 40, 240 - 48 + 67);
    gameFrame();
    ASSERT_TRUE(waitFor([&] { return callsNamed("CreateNewChar") > 0; }));
    ReceivedCall call;
    ASSERT_TRUE(server_.waitForCall("CreateNewChar", NET_WAIT_MS, &call));
    EXPECT_EQ(call.intArg(1), 1) << "the free slot";
    EXPECT_EQ(call.textArg(2), "Neo");
    EXPECT_EQ(call.intArg(3), 106002) << "the lower preview's body";
    EXPECT_EQ(call.intArg(4), 241400) << "the face";
    // The five stats and then the four elements, in page order, as arguments 5 to 13.
    const int values[] = {0, 0, 15, 0, 15, 0, 0, 0, 10};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(call.intArg(5 + i), values[i]) << i;
    // The new slot's defaults reach profile.dat; slot 0 is kept.
    clearProfileData();
    ASSERT_EQ(readProfileDat(), 1);
    EXPECT_EQ(ProfileStore[1].entries[0].key, 0);
    EXPECT_EQ(ProfileStore[1].entries[0].icon, PROFILE_DEFAULT_ICON);
    EXPECT_EQ(ProfileStore[1].reserved1, -1);
    EXPECT_STREQ(ProfileStore[0].freeText, "kept words");
    EXPECT_EQ(chosenFaceGraphic, 241400);
    EXPECT_EQ(newCharacterArgs.lookFlag, 1);
    ASSERT_TRUE(waitForState(GAME_MODE_CHARACTER_SELECT, 11));
    // One fetch belongs to the login and one follows the creation. The new name and face therefore
    // come from the server's list.
    EXPECT_EQ(callsNamed("CharList"), 2) << "the list is fetched again";
    EXPECT_EQ(std::string(CharacterSlot[1].name), "Neo");
    EXPECT_EQ(CharacterSlot[1].faceGraphic, 241400);
    gameFrame();
    EXPECT_EQ(countOf(241400), 1) << "the new character's portrait";
}

TEST_F(CreationFlow, ARefusalShowsItsMessageAndReturnsToCharacterSelect)
{
    // The added rule makes the server answer this call with a failure.
    logIn(std::string(DemoAccount) + "on CreateNewChar: send CreateNewChar \"failed\" 0 \"\"\n");
    // Slot and mode are set directly, which skips the character select page and its create button.
    CurrentCharacterSlot = 1;
    setGameModeStep(GAME_MODE_CHARACTER_CREATE, 0);
    gameFrame();
    clickAt(256 + 4, 400 + 4);
    gameFrame();
    ASSERT_EQ(ScreenStep, 12);
    insertTextInputString("Neo");
    CharacterCreateState& s = CharacterCreate;
    // 15 + 15 and 10 use up both pools, so OK gets as far as the question.
    s.stats[0] = 15;
    s.stats[1] = 15;
    s.statPoints = 0;
    s.elements[1] = 10;
    s.elementPoints = 0;
    clickAt(450 + 4, 372 + 4);
    gameFrame();
    ASSERT_TRUE(waitFor([] { return hasText("可以嗎？ "); }));
    clickAt(320 - 40, 240 - 48 + 67);
    gameFrame();
    ASSERT_TRUE(waitFor([] { return hasText("建立人物失敗，名字可能重覆。. "); }));
    EXPECT_EQ(callsNamed("CreateNewChar"), 1);
    // A refused character must leave nothing behind in its slot.
    EXPECT_EQ(isCharacterSlotUsed(1), 0);
    clickMessageOk();
    EXPECT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT);
    // The same step that Back on the look page leads to.
    EXPECT_EQ(ScreenStep, 10);
}

TEST_F(CreationFlow, BackOnEachPage)
{
    logIn(DemoAccount);
    CurrentCharacterSlot = 1;
    setGameModeStep(GAME_MODE_CHARACTER_CREATE, 0);
    gameFrame();
    // Differs from the face a new visit starts with, so the check further down can tell a kept
    // choice from a reset one.
    CharacterCreate.face = 5;
    clickAt(256 + 4, 400 + 4);
    gameFrame();
    ASSERT_EQ(ScreenStep, 12);
    clickAt(371 + 4, 372 + 4);
    gameFrame();
    // Back goes to step 2, which builds the previews, and not straight to step 3, which only runs
    // the page.
    EXPECT_EQ(ScreenStep, 2);
    gameFrame();
    EXPECT_EQ(ScreenStep, 3);
    EXPECT_EQ(CharacterCreate.face, 5) << "the choices are kept";
    EXPECT_NE(CharacterCreate.preview[PREVIEW_UPPER], nullptr) << "the previews are built again";
    clickAt(105 + 4, 400 + 4);
    gameFrame();
    EXPECT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT);
    EXPECT_EQ(ScreenStep, 10);
    // Leaving by Back must not send a request, even after the detail page was open.
    EXPECT_EQ(callsNamed("CreateNewChar"), 0);
}

} // namespace
