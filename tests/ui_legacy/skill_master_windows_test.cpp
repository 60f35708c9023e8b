// The older skill master's windows under the harness: the menu's answers,
// the offered skill and the forget list as the live readers leave the
// texts, the pet lesson's list with its refusals and paging, the pet and
// slot choices and the confirmation handing the turn back and forth, the
// walk-away, and indices from outside kept within their tables.
#include "legacy_harness.h"
#include "skill_master_fixtures.h"

#include "golden_compare.h"
#include "inserted_names.h"
#include "login_fixture.h"
#include "payload_builder.h"

#include "field/own_walk.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/skill_master_window_parts.h"
#include "ui_legacy/skill_master_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/skill_master_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The queued text (UTF-8) with its place, or null.
bool textAt(const std::string& utf8, int x, int y, int colour = -1)
{
    // Text and position must match exactly; a negative colour, which is the default, accepts any
    // colour.
    for (const QueuedText& t : queuedTexts())
        if (t.text == utf8 && t.x == x && t.y == y && (colour < 0 || t.colour == colour))
            return true;
    return false;
}

// Gives each test a two-page skill list, 500 gold, one pet and the shared texts. The helpers
// follow a window's life: openFor records the server window and opens the kind, standsUp waits for
// a window that another one opened, and expectClosedAndReset checks the end.
class SkillMasterWindows : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        resetPetLesson(2);
        // The list's three messages start at rows 0, 4 and 8, four rows apart: the offer, the gold
        // refusal and the pet refusal.
        putServerTexts("Tamer", {"Pick one", "", "", "", "No gold", "", "", "", "No pet"});
        PlayerRecord.gold = 500;
        putPet(0, "Pup", "Wolf", 12, 1);
        countPets();
        // The mouse is parked in the bottom left, off the rows and buttons the tests use, so that
        // no hover hint or highlight is left over.
        mouseAt(0, 470);
    }

    // Opens the kind for a server window of the type and lets it stand.
    void openFor(int kind, int type)
    {
        // The server window has to be recorded before the kind opens, because the windows answer
        // with its sequence and object.
        openLessonServerWindow(type);
        ASSERT_TRUE(openKind(kind)) << kind;
        mouseAt(0, 470);
        frame();
        // Drops the lines sent so far, so the next takeReceived holds just what the test's own
        // press sent.
        takeReceived();
    }

    // Frames until the kind's frame box has opened.
    bool standsUp(int kind)
    {
        // The frame box opens over several frames. The limit of 30 turns a window that never opens
        // into a failed check instead of an endless loop.
        for (int i = 0; i < 30; ++i) {
            frame();
            if (isFrameBoxReady(&WindowKindTable[findWindowKindRow(kind)].frameObject))
                return true;
        }
        return false;
    }

    // After a close: one frame for the reset, then the kind's slot is empty.
    void expectClosedAndReset(int kind)
    {
        // The kind must already be gone when this is called. The frame run here then lets the
        // reset put the server window's type back to -1.
        EXPECT_NE(mainKind, kind);
        mouseAt(0, 470);
        frame();
        EXPECT_EQ(ServerWindowState.type, -1) << "no server window stays recorded";
    }
};

// The three labels stand 26 pixels apart, and each case opens the menu anew because every answer
// closes it. An empty reply list means that the press must send nothing at all.
TEST_F(SkillMasterWindows, TheMenuAnswersLearnAndForgetAndNeverMindClosesSilently)
{
    struct Case {
        int y;
        Lines reply;
    } cases[] = {
        {164 + 5, {lessonReply(0, "1")}},
        {190 + 5, {lessonReply(0, "2")}},
        {216 + 5, {}},
    };
    putServerTexts("Master", {"Line one", "Line two", "", "", "Line five"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        openFor(55, 16);
        // Line five is text row 4, so it is drawn 4 * 16 = 64 pixels below the first row at 48.
        EXPECT_TRUE(textAt("Line five", 90, 48 + 64));
        EXPECT_TRUE(hasText("Master"));
        // The figure is looked up while the window stands and again after the reset. The pointer
        // must not be used past the close, as the reset kills the action.
        Action* figure = heldFigure(&skillMasterFigures[FIGURE_MENU]);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->animId, LESSON_FIGURE);
        EXPECT_EQ(figure->flags & ACT_FLAG_HIDDEN, 0) << "shown while the window stands";
        leftPress(112 + 20, c.y);
        frame();
        EXPECT_EQ(takeReceived(), c.reply);
        expectClosedAndReset(55);
        EXPECT_EQ(heldFigure(&skillMasterFigures[FIGURE_MENU]), nullptr) << "the reset kills the figure";
    }
    mouseAt(0, 470);
}

// The text goes through the live reader instead of being put into the store, so this covers both
// the reader's line cutting and the window's drawing.
TEST_F(SkillMasterWindows, LearnShowsTheTypeSeventeenTextWithItsFifthLineAndAnswersOneOrTwo)
{
    // Six runs of 21 letters, one run to a line, show where the text is cut: the e run must appear
    // as line five and the f run must not appear.
    std::string message = std::string(21, 'a') + std::string(21, 'b') + std::string(21, 'c') +
                          std::string(21, 'd') + std::string(21, 'e') + std::string(21, 'f');
    Payload p;
    // The two numbers after the description are the slots used and the cost: 2 shows up in the
    // slot line and 300 in the price line.
    p.dec(14010).text("Teacher").text(message).text("Fishing").text("Catch fish.").dec(2).dec(300);
    ServerWindowState.type = 17;
    ASSERT_EQ(readSkillMasterText(17, p.str().c_str()), 1);
    for (int label = 1; label <= 2; ++label) {
        SCOPED_TRACE(label);
        openFor(56, 17);
        EXPECT_TRUE(textAt(std::string(21, 'e'), 379, 58 + 16 * 4)) << "the fifth line, message B's first";
        EXPECT_FALSE(hasText(std::string(21, 'f')));
        EXPECT_TRUE(hasText("Teacher"));
        EXPECT_TRUE(textAt("Catch fish.", 45, 116));
        EXPECT_TRUE(textAt("습득 비용：300 Gold", 96, 372));
        EXPECT_TRUE(textAt("사용 스킬 슬롯수：2 슬롯", 45, 324));
        // The carried gold from SetUp, padded to seven characters.
        EXPECT_TRUE(textAt("    500", 463, 287));
        leftPress(440, (label == 1 ? 344 : 380) + 5);
        frame();
        EXPECT_EQ(takeReceived(), Lines{lessonReply(0, label == 1 ? "1" : "2")});
        EXPECT_EQ(utf8Hint(), label == 1 ? "이 스킬을 기억합니다. " : "기억하지 않습니다. ");
        expectClosedAndReset(56);
    }
}

// Row 1 is left empty between two present rows. This shows that a gap stays in its place, is not
// pressable and still counts towards the number of the row below it.
TEST_F(SkillMasterWindows, ForgetAnswersPresentRowsAndTheLabelButNotAnEmptyRow)
{
    Payload p;
    // The second number of a skill is its slot use: Mining's 2 and Herbs' 1 make the 3 in 3/10.
    // With the twelve empty groups of the loop the payload has 15 rows.
    p.dec(14010).text("Teacher").text("Forget?").text("Mining").dec(3).dec(2).empty(3).text("Herbs").dec(5).dec(1);
    for (int k = 3; k < 15; ++k)
        p.empty(3);
    ServerWindowState.type = 18;
    ASSERT_EQ(readSkillMasterText(18, p.str().c_str()), 1);
    struct Case {
        const char* name;
        int x, y;
        Lines reply;
        bool stays;
    } cases[] = {
        {"emptyRow", 100, 142 + 24 + 5, {}, true},
        {"firstRow", 100, 142 + 5, {lessonReply(0, "1")}, false},
        {"thirdRow", 100, 142 + 48 + 5, {lessonReply(0, "3")}, false},
        {"keepLabel", 420, 394 + 5, {lessonReply(0, "99")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFor(57, 18);
        EXPECT_TRUE(textAt("현재의 스킬 슬롯 사용량의 합계： 3/10", 14, 42)) << "the present rows' slots";
        EXPECT_TRUE(textAt("Herbs", 78, 145 + 48));
        EXPECT_EQ(countOf(22703), 2) << "one mark per present row";
        EXPECT_TRUE(textAt("바탕으로려일궖", 382, 330)) << "the notice's third line as it stands";
        // The sound is counted before the press and compared after it, so sounds from earlier
        // cases do not matter. Even the press on the empty row must add one.
        int before = soundCount(79);
        leftPress(c.x, c.y);
        frame();
        EXPECT_EQ(takeReceived(), c.reply);
        if (soundOn) {
            EXPECT_EQ(soundCount(79), before + 1);
        }
        // The press on the empty row leaves the window open, so the test closes it itself before
        // the shared check for the reset.
        if (c.stays) {
            EXPECT_EQ(mainKind, 57) << "a row without a skill keeps the window";
            closeWindowKind(57);
        }
        expectClosedAndReset(57);
    }
}

// Each refusal case presses the same row with a different shortage. The third case lacks both gold
// and pet, which fixes the order of the checks: gold comes first.
TEST_F(SkillMasterWindows, ThePetSkillListRefusesShortGoldThenNoPetAndAnswersTheRecordIndex)
{
    // The three messages as the live reader of a pet-skill offer leaves them.
    Payload offer;
    offer.dec(14010).text("Tamer").text("Pick one").text("No gold").text("No pet").empty();
    ServerWindowState.type = 24;
    // Empties the texts from SetUp, which are the same words, so the messages found later can only
    // come from the reader.
    clearServerTextStore();
    ASSERT_EQ(readSkillMasterText(24, offer.str().c_str()), 1);
    putPetSkill(0, "Bite", 10, 100, "Bites hard");
    // A page holds eight records, so record 9 is page 1, row 1, as 1 * 8 + 1 = 9. Its cost of 200
    // lies between the 150 and the 500 gold of the cases.
    putPetSkill(9, "Claw", 20, 200);
    struct Case {
        const char* name;
        int gold;
        bool pets;
        int message;
        const char* shown;
    } cases[] = {
        {"goldShort", 150, true, PET_SKILL_MESSAGE_NO_GOLD, "No gold"},
        {"noPet", 500, false, PET_SKILL_MESSAGE_NO_PET, "No pet"},
        {"goldShortBeforeNoPet", 150, false, PET_SKILL_MESSAGE_NO_GOLD, "No gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord.gold = c.gold;
        memset(PetRecord, 0, sizeof PetRecord);
        if (c.pets)
            putPet(0, "Pup", "Wolf", 12, 1);
        // The previous case left its refusal showing, so the offer message is put back before the
        // list opens again.
        petSkillMessage = PET_SKILL_MESSAGE_OFFER;
        petSkillPage = 1;
        openFor(58, 24);
        EXPECT_TRUE(textAt("Pick one", 377, 59));
        EXPECT_TRUE(textAt("Claw", 97 - getTextWidth("Claw", 0) / 2, 86 + 32)) << "record 9 on page 2, row 1";
        EXPECT_TRUE(textAt("    200", 261, 88 + 32, c.gold < 200 ? 6 : 0)) << "a cost above the gold in colour 6";
        int refusals = soundCount(55);
        // Rows are 32 pixels apart from 84, so this presses row 1, a little inside its upper edge.
        leftPress(100, 84 + 32 + 5);
        frame();
        EXPECT_TRUE(takeReceived().empty());
        EXPECT_EQ(petSkillMessage, c.message);
        EXPECT_EQ(mainKind, 58) << "a refusal keeps the list";
        if (soundOn) {
            EXPECT_EQ(soundCount(55), refusals + 1);
        }
        mouseAt(0, 470);
        frame();
        EXPECT_TRUE(textAt(c.shown, 377, 59));
        // Cancel closes the list without an answer.
        leftPress(465, 373);
        frame();
        EXPECT_TRUE(takeReceived().empty());
        expectClosedAndReset(58);
    }
    // Enough gold and a pet: the answer is the record's index in the list.
    PlayerRecord.gold = 500;
    // The last refusal case wiped the pet records, so the pet is put back for the accepted press.
    putPet(0, "Pup", "Wolf", 12, 1);
    petSkillPage = 1;
    openFor(58, 24);
    leftPress(100, 84 + 32 + 5);
    frame();
    // The reply carries the index in the whole list, 9, while chosenPetSkill keeps the row on the
    // page, 1. The chosen record is found from the page and the row together.
    EXPECT_EQ(takeReceived(), Lines{lessonReply(0, "9")});
    EXPECT_EQ(chosenPetSkill, 1);
    ASSERT_NE(chosenPetSkillRecord(), nullptr);
    EXPECT_STREQ(chosenPetSkillRecord()->name, "Claw");
    expectClosedAndReset(58);
}

// The page count comes from outside and is held to what the list can show: 40 pages act as two,
// and none acts as one. With two pages, a step back from page 0 lands on page 1.
TEST_F(SkillMasterWindows, PetSkillPagesWrapBothWaysWithinTheList)
{
    putPetSkill(0, "Bite", 10, 100);
    putPetSkill(8, "Claw", 20, 200);
    const int previousX = 126 + 10, nextX = 216 + 10, buttonY = 40 + 10;
    struct Case {
        const char* name;
        int pageCount;
        std::vector<int> presses;   // x of each press
        std::vector<int> pages;     // the page after each
        const char* shownCount;
    } cases[] = {
        {"two", 2, {nextX, nextX, previousX}, {1, 0, 1}, "2/2"},
        {"one", 1, {nextX, previousX}, {0, 0}, "1/1"},
        {"moreThanTheList", 40, {previousX, nextX}, {1, 0}, "1/2"},
        {"none", 0, {previousX}, {0}, "1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset puts the case's page count in and returns to page 0, but it also empties the
        // list, so both skills are put again.
        resetPetLesson(c.pageCount);
        putPetSkill(0, "Bite", 10, 100);
        putPetSkill(8, "Claw", 20, 200);
        openFor(58, 24);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            leftHeldRepeat(c.presses[i], buttonY);
            frame();
            EXPECT_EQ(petSkillPage, c.pages[i]) << i;
        }
        mouseAt(0, 470);
        frame();
        EXPECT_TRUE(textAt(c.shownCount, 172, 44));
        // Claw is record 8, the first row of page 1, so the name shown proves that the drawn rows
        // follow the page.
        EXPECT_TRUE(hasText(petSkillPage == 0 ? "Bite" : "Claw"));
        closeWindowKind(58);
        frame();
    }
}

// Pets are pressed by row, and an ineligible pet keeps its row without being pressable. Pet 2
// therefore answers "2" although it is only the second eligible one.
TEST_F(SkillMasterWindows, ThePetChoiceSkipsIneligiblePetsAndThePetAndSlotWindowsCancelWithBitTwo)
{
    putPetSkill(9, "Claw", 20, 200);
    // Page 1 and row 1 point at record 9, as if Claw had been picked in the list.
    petSkillPage = 1;
    chosenPetSkill = 1;
    putLessonPet(0, "Pup", 12, 3, 1);
    putLessonPet(1, "Old", 3, 2, 0);
    putLessonPet(2, "Kit", 30, 4, 1);
    openFor(59, 25);
    EXPECT_TRUE(hasText("Claw")) << "the skill picked in the list";
    // Rows are 40 pixels apart from 135, so pet 1 is drawn at 175 and pet 2 at 215.
    EXPECT_TRUE(textAt("  3", 272, 135 + 40, 7)) << "an ineligible pet in colour 7";
    EXPECT_TRUE(textAt(" 30", 272, 135 + 80, 0));
    leftPress(150, 131 + 40 + 5);
    frame();
    EXPECT_TRUE(takeReceived().empty()) << "an ineligible pet is not a row";
    EXPECT_EQ(mainKind, 59);
    leftPress(150, 131 + 80 + 5);
    frame();
    EXPECT_EQ(takeReceived(), Lines{lessonReply(0, "2")}) << "the pet's position counted from 0";
    EXPECT_EQ(chosenLessonPet, 2);
    expectClosedAndReset(59);
    // The pet and the slot windows cancel with bit 2 and no text.
    chosenLessonPet = 0;
    for (int kind : {59, 60}) {
        SCOPED_TRACE(kind);
        openFor(kind, 25);
        leftPress(465, 373);
        frame();
        EXPECT_EQ(takeReceived(), Lines{lessonReply(SERVER_REPLY_CANCEL, "")});
        expectClosedAndReset(kind);
    }
}

// Moves between the slot list, kind 60, and the confirmation, kind 61, in both directions. Nothing
// may be sent on the way, and the server window must survive each change, because the final yes
// still answers it.
TEST_F(SkillMasterWindows, SlotChoiceAndConfirmationPassTheTurnKeepingTheSlot)
{
    putPetSkill(0, "Bite", 10, 100);
    chosenPetSkill = 0;
    // More slots than the table holds: only its ten are rows.
    putLessonPet(0, "Pup", 12, 12, 1);
    chosenLessonPet = 0;
    putLessonSlot(2, "Guard", 5, "Guards well", "and long");
    openFor(60, 26);
    EXPECT_EQ(countOf(23093), 10);
    EXPECT_TRUE(hasText("Guard"));
    // Ten rows of 24 pixels from 116 end at 356. The press at 361 falls where an eleventh row
    // would be, which the pet's slot count of 12 would otherwise allow.
    leftPress(100, 116 + 24 * 10 + 5);
    frame();
    EXPECT_EQ(mainKind, 60) << "no row beyond the table";
    // Hovering over row 2 brings up the slot's description, and this is checked before the press
    // replaces the window.
    mouseAt(100, 116 + 48 + 5);
    frame();
    EXPECT_TRUE(textAt("Guards well", 69, 369));
    leftPress(100, 116 + 48 + 5);
    frame();
    EXPECT_EQ(mainKind, 61);
    EXPECT_EQ(chosenLessonSlot, 2);
    mouseAt(0, 470);
    // The press has only started the confirmation. Its texts can be checked once its frame box has
    // opened.
    ASSERT_TRUE(standsUp(61));
    frame();
    EXPECT_EQ(ServerWindowState.type, 26) << "the hand-over keeps the server window";
    EXPECT_TRUE(hasText("学习「Bite」"));
    EXPECT_TRUE(hasText("让「Pup」"));
    EXPECT_TRUE(hasText("使用「Guard」位置"));
    EXPECT_TRUE(hasText("需要 金幣     100G"));
    // No: back to the slots with the slot kept.
    leftPress(160 + 186 + 10, 108 + 200 + 5);
    frame();
    EXPECT_EQ(mainKind, 60);
    mouseAt(0, 470);
    ASSERT_TRUE(standsUp(60));
    frame();
    EXPECT_EQ(ServerWindowState.type, 26);
    // Coming back with no must leave the choice at 2, so the player returns to the slot picked
    // before.
    EXPECT_EQ(chosenLessonSlot, 2);
    EXPECT_TRUE(takeReceived().empty());
    // An empty slot this time; yes sends its number.
    leftPress(100, 116 + 72 + 5);
    frame();
    mouseAt(0, 470);
    ASSERT_TRUE(standsUp(61));
    frame();
    // Slot 3 was never put, so its record is unused and the confirmation shows the word for an
    // empty slot in place of a name. It can still be chosen, and its number counts from 0.
    EXPECT_TRUE(hasText("使用「空白」位置"));
    leftPress(160 + 80 + 10, 108 + 200 + 5);
    frame();
    EXPECT_EQ(takeReceived(), Lines{lessonReply(0, "3")});
    expectClosedAndReset(61);
}

// The confirmation's first two lines are GBK texts; the skill's and the
// pet's names are Big5 fields, put in as GBK.
TEST_F(SkillMasterWindows, TheConfirmationPutsTheSkillAndPetNamesInAsGbk)
{
    chosenPetSkill = 0;
    chosenLessonPet = 0;
    chosenLessonSlot = 0;
    for (const InsertedName& n : InsertedNames) {
        SCOPED_TRACE(n.utf8);
        std::string big5 = big5Of(n.utf8);
        // The same name serves as the skill and as the pet, so both lines of the confirmation are
        // checked for each entry of InsertedNames.
        putPetSkill(0, big5.c_str(), 10, 100);
        putLessonPet(0, big5.c_str(), 12, 3, 1);
        openLessonServerWindow(26);
        ASSERT_TRUE(openKind(61));
        mouseAt(0, 470);
        ASSERT_TRUE(standsUp(61));
        frame();
        EXPECT_TRUE(hasText(std::string("学习「") + n.inGbk + "」"));
        EXPECT_TRUE(hasText(std::string("让「") + n.inGbk + "」"));
        closeWindowKind(61);
        expectClosedAndReset(61);
    }
}

// The choices are written straight into the globals, past the limits that the windows' own presses
// keep. A bad skill merely leaves the name empty and the price at 0, while a bad pet or slot stops
// the answer.
TEST_F(SkillMasterWindows, ChoicesOutsideTheirTablesShowNothingAndSendNothing)
{
    putPetSkill(0, "Bite", 10, 100);
    struct Case {
        const char* name;
        int page, skill, pet, slot;
        Lines reply;
    } cases[] = {
        {"petBeyondTheTable", 0, 0, 9, 0, {}},
        {"negativePet", 0, 0, -1, 0, {}},
        {"skillBeyondThePage", 0, 12, 0, 1, {lessonReply(0, "1")}},
        {"pageBeyondTheList", 5, 0, 0, 2, {lessonReply(0, "2")}},
        {"slotBeyondThePet", 0, 0, 0, 3, {}},
        {"negativeSlot", 0, 0, 0, -1, {}},
    };
    // Pet 0 has three slots, 0 to 2, so slot 3 is the first one outside even though the slot table
    // itself is longer.
    putLessonPet(0, "Pup", 12, 3, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        petSkillPage = c.page;
        chosenPetSkill = c.skill;
        chosenLessonPet = c.pet;
        chosenLessonSlot = c.slot;
        // What should be shown follows from the case: a pet is found only at index 0, and a skill
        // only on page 0, row 0.
        bool pet = c.pet == 0, skill = c.page == 0 && c.skill == 0;
        openFor(60, 26);
        EXPECT_EQ(countOf(23093), pet ? 3 : 0);
        EXPECT_EQ(hasText("Bite"), skill);
        // The confirmation is opened directly over the slot list, without a press there, so the
        // bad choices reach it unchanged.
        openLessonServerWindow(26);
        ASSERT_TRUE(openKind(61));
        mouseAt(0, 470);
        frame();
        EXPECT_TRUE(hasText(skill ? "学习「Bite」" : "学习「」"));
        EXPECT_TRUE(hasText(skill ? "需要 金幣     100G" : "需要 金幣       0G"));
        takeReceived();
        leftPress(160 + 80 + 10, 108 + 200 + 5);
        frame();
        EXPECT_EQ(takeReceived(), c.reply) << "a slot the pet does not have is never sent";
        // Without an answer the confirmation stays open, so it is closed here to bring every case
        // to the same end.
        if (c.reply.empty()) {
            EXPECT_EQ(mainKind, 61);
            closeWindowKind(61);
        }
        expectClosedAndReset(61);
    }
}

TEST_F(SkillMasterWindows, WalkingAwayClosesEveryKindWithoutAnAnswer)
{
    putPetSkill(0, "Bite", 10, 100);
    putLessonPet(0, "Pup", 12, 3, 1);
    // Puts the player's world position exactly on its cell, so the distance to the window's
    // position is not affected by a half-finished step.
    WalkState.worldX = WalkState.playerX * WORLD_UNITS_PER_CELL;
    WalkState.worldY = WalkState.playerY * WORLD_UNITS_PER_CELL;
    for (int kind = 55; kind <= 61; ++kind) {
        SCOPED_TRACE(kind);
        rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
        openFor(kind, 24);
        EXPECT_EQ(mainKind, kind) << "standing where it opened";
        int closes = soundCount(57);
        // Instead of walking the player, the remembered position is moved two cells away, which
        // looks the same to the distance check.
        rememberServerWindowPosition(WalkState.playerX + 2, WalkState.playerY);
        frame();
        EXPECT_EQ(mainKind, 0);
        EXPECT_TRUE(takeReceived().empty());
        // Closing and resetting are two steps: the frame before has closed the window, and this
        // one clears the server window's type.
        frame();
        EXPECT_EQ(ServerWindowState.type, -1);
        if (soundOn) {
            // The closing sound is required for kinds 58 to 61. For 55 to 57 the bound is just the
            // old count, so a silent close passes too.
            EXPECT_GE(soundCount(57), closes + (kind >= 58 ? 1 : 0));
        }
    }
}

TEST_F(SkillMasterWindows, ThePetSkillListPicture)
{
    putPetSkill(0, "Bite", 10, 100, "Bites hard", "and fast");
    // Roar costs 900 against the 500 gold from SetUp, so the picture holds one affordable row and
    // one that is too expensive.
    putPetSkill(1, "Roar", 15, 900);
    openFor(58, 24);
    // The mouse rests on Bite's row, so the picture is taken with that row hovered.
    mouseAt(100, 84 + 5);
    frame();
    frame();
    EXPECT_EQ(utf8Hint(), "이 스킬을 펫에게 가르칩니다. ");
    expectGolden("legacy_pet_skill_list.png", presentedFrame());
}

} // namespace
