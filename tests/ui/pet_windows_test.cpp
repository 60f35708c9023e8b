// The pet list and the pet pages: the state buttons' rules against the KS
// they send and the sound, the row's parts (ground button, name colour,
// element bars, walk button), the pet drag onto a row, the stat button
// rule, the injury icon, stepping through the pets, the rename and ground
// buttons, the technique drag, and a page closing when its pet is gone.
#include "window_test_table.h"

#include "field/own_character_state.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "field/own_walk.h"
#include "plat_text.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/drag_drop.h"
#include "ui/handler_handover.h"
#include "ui/item_drag.h"
#include "ui/pet_list_window.h"
#include "ui/pet_pages.h"
#include "ui/pet_values.h"
#include "ui/status_panels.h"
#include "ui/window_controls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Effect numbers for effectStarts. The tests read a start count before an action and compare it
// afterwards.
enum { CLICK = 51, CLOSE = 57 };

// Fills row i with values derived from i, so that rows can be told apart: pet 2 is "kind2", level
// 12, order value 102. State, walk mark and techniques are left as they were, so a test sets those
// itself. The order keys and the pet count are refreshed last because they depend on the record.
void givePet(int i, const char* name, int loyalty = 50)
{
    PetRecordData& p = PetRecord[i];
    p.present = 1;
    snprintf(p.speciesName, sizeof p.speciesName, "kind%d", i);
    snprintf(p.ownName, sizeof p.ownName, "%s", name);
    // Element 5 is the loyalty. The row test shows 100 turning the ground button on, while 99 does
    // so just for a pet already on the ground.
    p.values10to15[5] = loyalty;
    p.level = 10 + i;
    p.graphic = 100500;
    p.orderValue = 100 + i;
    fillPetOrderKeys();
    countPets();
}

// Puts a technique into one row and then refills that pet's skill order keys, since the rows have
// changed. The id goes into value2, the field petHasTechnique is tested against, and the cost into
// value5.
void giveTechnique(int pet, int row, int id, const char* name, const char* text, int cost)
{
    PetTechniqueRecord& t = PetRecord[pet].techniques[row];
    t.used = 1;
    t.value2 = (int16_t)id;
    snprintf(t.name, sizeof t.name, "%s", name);
    snprintf(t.text, sizeof t.text, "%s", text);
    t.value5 = cost;
    fillPetSkillOrderKeys(pet);
}

// Fixture that collects sent lines in sent and drives the windows through real mouse events.
// Control positions are relative to the window, so click and rightClick add the window's own x and
// y, and a moved window still works.
class PetWindows : public WindowTest {
protected:
    // Stays false where the sample sound can't start. The tests then skip their sound checks and
    // still run the others.
    bool soundOn = false;

    void SetUp() override
    {
        WindowTest::SetUp();
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        // Parks the mouse away from the controls under test, so that no hover state is left from
        // an earlier position. click returns it here as well.
        onMouseMove(630, 470);
    }
    // Gives an empty string for a control without data or text. Otherwise the text is converted
    // from the code page stored with it, so expectations can be written as UTF-8 literals.
    std::string text(WindowInstance* w, int i)
    {
        const TextControlData* d = (const TextControlData*)w->controls[i].data;
        return d == nullptr || d->text == nullptr ? "" : utf8Of(d->text, d->codePage);
    }
    // The data pointer is cast without a check here and in graphic, so the caller must pick a
    // control of the matching kind that has its data.
    int colour(WindowInstance* w, int i) { return ((const TextControlData*)w->controls[i].data)->colour; }
    int graphic(WindowInstance* w, int i) { return ((const ImageControlData*)w->controls[i].data)->graphic; }
    int active(WindowInstance* w, int i) { return w->controls[i].active; }
    // Presses three pixels inside the control's top left corner. A frame runs between press and
    // release so that the window handles them as two separate events.
    void click(WindowInstance* w, int i)
    {
        int x = w->x + w->controls[i].x + 3, y = w->y + w->controls[i].y + 3;
        press(x, y);
        pass();
        release(x, y);
        pass();
        onMouseMove(630, 470);
    }
    // Unlike click, this leaves the mouse on the control. A first right click picks something up
    // and a second one on another control drops it.
    void rightClick(WindowInstance* w, int i)
    {
        int x = w->x + w->controls[i].x + 3, y = w->y + w->controls[i].y + 3;
        onMouseMove(x, y);
        onRightButtonDown(x, y);
        pass();
        onRightButtonUp(x, y);
        pass();
    }
    // Control 0 comes before the rows, hence the 1. Part p of row 2 is therefore control 1 + 2 *
    // PET_LIST_ROW_CONTROLS + p.
    static int rowControl(int r, int part) { return 1 + r * PET_LIST_ROW_CONTROLS + part; }
    WindowInstance* openList(void)
    {
        WindowInstance* w = openWindow(WINDOW_PET_LIST_WINDOW);
        pass();
        return w;
    }
    // The row must be selected before the window opens, because the page shows the pet of
    // selectedPetRow. The frame afterwards fills the controls before a test reads them.
    WindowInstance* openPage(int id, int row)
    {
        selectedPetRow = row;
        WindowInstance* w = openWindow(id);
        pass();
        return w;
    }
};

// Each case: the states and walking flags of the five pets, one press, and
// the KS it sends (none when empty) with or without the click sound.
struct StateCase {
    const char* name;
    // One state for each pet row: 0 is none, 1 standby, 2 battle and 3 ground.
    int states[5];
    // Copied into the pet's marked field. An empty list in a case leaves all five at 0.
    int walking[5];
    int button;   // PET_ROW_WALK .. PET_ROW_GROUND
    int pet;
    int locked;
    // The five numbers of the KS line in row order. Each is a state, with 16 added for a walking
    // pet, so 17 is standby plus walk.
    std::vector<int> ks;
    bool sound;
};

// In the first case pets 0 and 1 stand by and pet 2 fights, so three places are taken. Pressing
// standby on pet 3 sets pet 0 back to 0 and gives 0, 1, 2, 1, 0. Moving the battling pet itself to
// standby needs no extra place, so that case releases nobody.
const StateCase StateCases[] = {
    {"a standby press with three taken releases the first standby pet", {1, 1, 2, 0, 0}, {}, PET_ROW_STANDBY, 3, 0,
     {0, 1, 2, 1, 0}, true},
    {"a battle press moves the battle from the fighting pet", {0, 0, 2, 0, 0}, {}, PET_ROW_BATTLE, 4, 0,
     {0, 0, 0, 0, 2}, true},
    {"a battle press on the fighting pet stops it", {0, 0, 2, 0, 0}, {}, PET_ROW_BATTLE, 2, 0, {0, 0, 0, 0, 0}, true},
    {"a standby press on a standby pet ends it silently", {1, 0, 0, 0, 0}, {}, PET_ROW_STANDBY, 0, 0,
     {0, 0, 0, 0, 0}, false},
    {"the battle pet to standby releases nobody", {1, 1, 2, 0, 0}, {}, PET_ROW_STANDBY, 2, 0, {1, 1, 1, 0, 0}, true},
    {"a fourth standby pet from the server: the first one leaves", {1, 1, 1, 1, 0}, {}, PET_ROW_STANDBY, 4, 0,
     {0, 1, 1, 1, 1}, true},
    {"a ground pet takes no standby", {3, 0, 0, 0, 0}, {}, PET_ROW_STANDBY, 0, 0, {}, false},
    {"a ground pet takes no battle", {3, 0, 0, 0, 0}, {}, PET_ROW_BATTLE, 0, 0, {}, false},
    {"ground on a ground pet takes it back", {3, 0, 0, 0, 0}, {}, PET_ROW_GROUND, 0, 0, {0, 0, 0, 0, 0}, true},
    {"ground puts a pet down", {1, 0, 0, 0, 0}, {}, PET_ROW_GROUND, 0, 0, {3, 0, 0, 0, 0}, true},
    {"ground while actions are locked only sounds", {1, 0, 0, 0, 0}, {}, PET_ROW_GROUND, 0, 1, {}, true},
    {"a walking standby pet is sent with the walk bit", {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, PET_ROW_BATTLE, 0, 0,
     {2, 17, 0, 0, 0}, true},
    {"walk on the walking pet ends the walk", {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, PET_ROW_WALK, 1, 0,
     {0, 1, 0, 0, 0}, true},
    {"walk on another pet while one walks does nothing", {1, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, PET_ROW_WALK, 0, 0, {},
     false},
    {"walk asks for the walk bit once", {1, 0, 0, 0, 0}, {}, PET_ROW_WALK, 0, 0, {17, 0, 0, 0, 0}, true},
};

// Gives all five pets full loyalty and a walk technique, so that their ground and walk buttons are
// available and the outcome depends on states, marks and the lock alone.
TEST_F(PetWindows, StateButtonsSendTheFiveStates)
{
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < MAX_PETS; ++i) {
            givePet(i, "pet", 100);
            PetRecord[i].state = (int16_t)c.states[i];
            PetRecord[i].marked = c.walking[i];
            giveTechnique(i, 0, PET_TECHNIQUE_WALK, "walk", "", 1);
        }
        PlayerRecord.actionBits = c.locked ? OWN_ACTION_LOCKED : 0;
        WindowInstance* w = openList();
        ASSERT_NE(w, nullptr);
        if (soundOn)
            passSoundFrames(6);
        int clicks = soundOn ? effectStarts(CLICK) : 0;
        // Drops whatever was sent while the list opened, so that the comparison covers this press
        // alone.
        sent.clear();
        click(w, rowControl(c.pet, c.button));
        // Stays empty for a case without KS. Comparing whole vectors also catches a second line or
        // a line of another kind.
        std::vector<std::string> want;
        if (!c.ks.empty())
            want.push_back(sentLine("KS", {c.ks[0], c.ks[1], c.ks[2], c.ks[3], c.ks[4]}));
        EXPECT_EQ(sent, want);
        if (soundOn) {
            // The press is counted once a sound frame has run, so the frame comes before the count
            // is read.
            passSoundFrames(1);
            EXPECT_EQ(effectStarts(CLICK) - clicks, c.sound ? 1 : 0);
        }
        // The list shows the model again, not the pressed state.
        for (int i = 0; i < MAX_PETS; ++i)
            EXPECT_EQ(PetStates[i], c.states[i]) << i;
        // The next case rewrites all five records, so it starts with a newly opened list.
        destroyWindow(w);
        pass();
    }
}

// Four pets claim standby, but readPetStates keeps the first three in row order. Row 3 is left
// out, and without a fighting pet listBattlePet is -1.
TEST_F(PetWindows, AFourthStandbyPetFromTheServerStaysOutOfTheList)
{
    for (int i = 0; i < 4; ++i) {
        givePet(i, "pet");
        PetRecord[i].state = PET_STATE_STANDBY;
    }
    readPetStates();
    EXPECT_EQ(standbyCount, 3);
    EXPECT_EQ(standbyPets[0], 0);
    EXPECT_EQ(standbyPets[2], 2);
    EXPECT_EQ(listBattlePet, -1);
}

TEST_F(PetWindows, RowsShowTheGroundButtonNameColourBarsAndWalkButton)
{
    givePet(0, "", 99);   // no own name: the species name
    // Has the same loyalty as pet 0, so the difference in their ground buttons comes from the
    // state alone.
    givePet(1, "grounded", 99);
    PetRecord[1].state = PET_STATE_GROUND;
    givePet(2, "loyal", 100);
    // The technique sits in row 3 and not in row 0, so the walk button depends on a search through
    // the rows.
    giveTechnique(2, 3, PET_TECHNIQUE_WALK, "walk", "", 1);
    PetRecord[2].marked = 1;
    PetRecord[0].values16to19[0] = 100;
    PetRecord[0].values16to19[1] = 10;
    PetRecord[0].values16to19[2] = 9;
    PetRecord[0].values16to19[3] = 35;
    // Species 9 is the last with a race name here; 10 on the next row yields an empty text.
    PetRecord[0].species = 9;
    PetRecord[1].species = 10;
    WindowInstance* w = openList();
    ASSERT_NE(w, nullptr);

    EXPECT_EQ(text(w, rowControl(0, PET_ROW_NAME)), "kind0");
    EXPECT_EQ(text(w, rowControl(0, PET_ROW_RACE)), "邪魔系");
    EXPECT_EQ(text(w, rowControl(1, PET_ROW_RACE)), "") << "race 10 has no name";
    EXPECT_EQ(active(w, rowControl(0, PET_ROW_GROUND)), 0) << "loyalty 99 in state 0";
    EXPECT_EQ(active(w, rowControl(1, PET_ROW_GROUND)), 1) << "loyalty 99 on the ground";
    EXPECT_EQ(active(w, rowControl(2, PET_ROW_GROUND)), 1) << "loyalty 100";
    EXPECT_EQ(colour(w, rowControl(1, PET_ROW_NAME)), 7);
    EXPECT_EQ(colour(w, rowControl(2, PET_ROW_NAME)), 0);
    EXPECT_EQ(graphic(w, rowControl(1, PET_ROW_GROUND)), 243087) << "on for the ground state";
    EXPECT_EQ(active(w, rowControl(0, PET_ROW_WALK)), 0) << "no walk technique";
    EXPECT_EQ(active(w, rowControl(2, PET_ROW_WALK)), 1);
    EXPECT_EQ(graphic(w, rowControl(2, PET_ROW_WALK)), 243078) << "walking";
    EXPECT_EQ(active(w, rowControl(3, PET_ROW_STANDBY)), 0) << "an empty row has no buttons";
    EXPECT_EQ(active(w, rowControl(3, PET_ROW_NAME)), 0);

    // Element bars: 100 ten pieces, 10 the single piece, 9 none, 35 three.
    auto pieces = [&](int e) {
        // Each element owns ten consecutive controls, so element 3 starts at PET_ROW_BARS + 30.
        // Inactive pieces are skipped, which makes the length of the result the length of the bar.
        std::vector<int> shown;
        for (int k = 0; k < 10; ++k)
            if (active(w, rowControl(0, PET_ROW_BARS + 10 * e + k)))
                shown.push_back(graphic(w, rowControl(0, PET_ROW_BARS + 10 * e + k)));
        return shown;
    };
    // A full bar is a left end, eight middle pieces and a right end. Pieces stand for whole tens,
    // so 35 gives three: one of each.
    EXPECT_EQ(pieces(0), (std::vector<int>{243151, 243152, 243152, 243152, 243152, 243152, 243152, 243152, 243152,
                                           243153}));
    // A bar of one piece has a graphic of its own, neither the left nor the right end.
    EXPECT_EQ(pieces(1), (std::vector<int>{243159}));
    EXPECT_EQ(pieces(2), (std::vector<int>{}));
    EXPECT_EQ(pieces(3), (std::vector<int>{243166, 243167, 243168}));
}

// Rows 0 and 2 hold pets and row 1 stays empty, so one pickup can be dropped on an empty row and
// another on a filled one.
TEST_F(PetWindows, APetPickedUpAndDroppedOnARowAsksForTheMove)
{
    givePet(0, "first");
    givePet(2, "third");
    WindowInstance* w = openList();
    ASSERT_NE(w, nullptr);
    sent.clear();
    rightClick(w, rowControl(0, PET_ROW_AREA));
    ASSERT_EQ(getDragKind(), DRAG_KIND_PET);
    pass();
    // The list keeps its own drag flag and row next to the general drag state. Both must follow
    // the drag, as the row's background depends on them.
    EXPECT_EQ(petListDragging, 1);
    EXPECT_EQ(draggedPetRow, 0);
    EXPECT_EQ(graphic(w, rowControl(0, PET_ROW_BACKGROUND)), PET_ROW_DRAGGED_GRAPHIC);
    // Onto the empty row 1: the row has no pet (-1), so nothing is asked;
    // the drop still ends the drag.
    rightClick(w, rowControl(1, PET_ROW_AREA));
    pass();
    // The message with sent[0] is evaluated when the check fails, and then sent has a first
    // element.
    EXPECT_TRUE(sent.empty()) << sent[0];
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
    EXPECT_EQ(petListDragging, 0);
    EXPECT_EQ(draggedPetRow, -1);
    // Picked up again and put on row 2, which holds the third pet.
    rightClick(w, rowControl(0, PET_ROW_AREA));
    ASSERT_EQ(getDragKind(), DRAG_KIND_PET);
    pass();
    rightClick(w, rowControl(2, PET_ROW_AREA));
    pass();
    // Source row, then target row. The whole vector is compared, so it also confirms that the drop
    // on row 1 added nothing.
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("MP", {0, 2})}));
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
}

// A row click has two results: with no page open it opens the ability page, and with one open it
// loads the name box, and the page follows one frame later.
TEST_F(PetWindows, ARowClickOpensTheAbilityPageOrReloadsTheNameBox)
{
    givePet(0, "first");
    givePet(1, "second");
    WindowInstance* w = openList();
    ASSERT_NE(w, nullptr);
    // Any value other than 5 will do here; it makes the reset of the figure's direction visible.
    petFigureDirection = 2;
    click(w, rowControl(1, PET_ROW_AREA));
    EXPECT_EQ(selectedPetRow, 1);
    EXPECT_EQ(petFigureDirection, 5);
    // The page appears after an opening animation, so frames run until it is found, up to 15 of
    // them.
    for (int i = 0; i < 15 && findOpenWindow(WINDOW_PET_ABILITY_WINDOW) == nullptr; ++i)
        pass();
    ASSERT_NE(findOpenWindow(WINDOW_PET_ABILITY_WINDOW), nullptr) << "opened through the zoom";
    EXPECT_STREQ(PetShownName, "second");
    // With a page open a row click loads the name box instead.
    click(w, rowControl(0, PET_ROW_AREA));
    EXPECT_EQ(selectedPetRow, 0);
    EXPECT_STREQ(PetNameBox.text, "first");
    pass();
    EXPECT_STREQ(PetShownName, "first") << "the page follows the row";
}

// Runs without the window fixture, directly on the global pet records, and therefore clears them
// before and after.
TEST(PetRules, TechniquesWalkAndMail)
{
    memset(PetRecord, 0, sizeof PetRecord);
    PetRecord[1].present = 1;
    PetRecord[1].techniques[9].used = 1;
    // 8902 is the technique canPetCarryMail looks for. It sits in row 9, so the search must get
    // that far.
    PetRecord[1].techniques[9].value2 = 8902;
    PetRecord[2].techniques[0].used = 1;   // not present
    PetRecord[2].techniques[0].value2 = PET_TECHNIQUE_WALK;
    EXPECT_EQ(canPetCarryMail(1), 1);
    EXPECT_EQ(canPetWalkAlong(1), 0);
    EXPECT_EQ(petHasTechnique(2, PET_TECHNIQUE_WALK), 0);
    // Pet numbers outside 0 to 4 give 0 and don't read a record.
    EXPECT_EQ(petHasTechnique(5, 8902), 0);
    EXPECT_EQ(petHasTechnique(-1, 8902), 0);
    PetRecord[1].techniques[9].used = 0;
    EXPECT_EQ(canPetCarryMail(1), 0) << "a row not in use";
    memset(PetRecord, 0, sizeof PetRecord);
}

// The h in the cases equals half the sum of stats and points, rounded down: 60 + 3 gives 31, 80 +
// 2 gives 41 and 64 + 2 gives 33. A stat of 40 below 41 may rise, while one of 60 above 33 may
// not. Without positive points nothing may rise.
TEST(PetRules, StatButtonsInjuryIconsAndSteps)
{
    struct StatCase {
        int stats[5];
        int points;
        int on[5];
    };
    const StatCase stats[] = {
        {{10, 10, 10, 10, 20}, 3, {1, 1, 1, 1, 1}},   // h = 31
        {{40, 10, 10, 10, 10}, 2, {1, 1, 1, 1, 1}},   // h = 41
        {{60, 1, 1, 1, 1}, 2, {0, 1, 1, 1, 1}},       // h = 33
        {{10, 10, 10, 10, 10}, 0, {0, 0, 0, 0, 0}},   // no points
        {{10, 10, 10, 10, 10}, -2, {0, 0, 0, 0, 0}},
    };
    memset(PetRecord, 0, sizeof PetRecord);
    PetRecord[3].present = 1;
    for (const StatCase& c : stats) {
        memcpy(PetRecord[3].valuesK1toK5, c.stats, sizeof c.stats);
        PetRecord[3].unspentPoints = c.points;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(canRaisePetStat(3, k), c.on[k]) << c.stats[0] << " points " << c.points << " stat " << k;
    }
    // Stat 5 and pet 5 are each one past the end and are refused.
    EXPECT_EQ(canRaisePetStat(3, 5), 0);
    EXPECT_EQ(canRaisePetStat(5, 0), 0);

    // Zero has its own icon. The others change after 25, 50 and 75, and a negative value counts as
    // the lowest injured range.
    const int injuries[][2] = {{0, 243220}, {-3, 243221}, {25, 243221}, {26, 243222}, {50, 243222},
                               {51, 243223}, {75, 243223}, {76, 243224}, {100, 243224}};
    for (const auto& c : injuries)
        EXPECT_EQ(petInjuryIcon(c[0]), c[1]) << c[0];

    // Without pets six steps end one step on; with one pet they come back.
    fillPetOrderKeys();
    memset(PetRecord, 0, sizeof PetRecord);
    fillPetOrderKeys();
    // No row has a pet, so the search runs its six steps: 3, 4, 0, 1, 2, 3. Backwards from 0 it
    // goes 4, 3, 2, 1, 0, 4.
    EXPECT_EQ(stepPetRow(2, 1), 3);
    EXPECT_EQ(stepPetRow(0, -1), 4);
    PetRecord[2].present = 1;
    fillPetOrderKeys();
    // Pet 2 is the sole pet, so five steps lead round to the same row, in either direction.
    EXPECT_EQ(stepPetRow(2, 1), 2);
    EXPECT_EQ(stepPetRow(2, -1), 2);
    EXPECT_EQ(stepPetRow(4, 1), 2) << "wraps from 4 to 0";
    EXPECT_EQ(stepPetRow(0, -1), 2) << "wraps from 0 to 4";
    memset(PetRecord, 0, sizeof PetRecord);
    fillPetOrderKeys();
}

TEST_F(PetWindows, AbilityPageTextsFigureTurnerAndSteps)
{
    givePet(1, "one");
    givePet(3, "three");
    PetRecord[1].values7to8[0] = 1234;
    // A negative second value is shown as a dash. Both halves of the text are eight characters
    // wide.
    PetRecord[1].values7to8[1] = -1;
    // Falls into the 26 to 50 range, which has icon 243222.
    PetRecord[1].value25 = 26;
    WindowInstance* w = openPage(WINDOW_PET_ABILITY_WINDOW, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, ABILITY_EXPERIENCE), "    1234/       -");
    EXPECT_EQ(graphic(w, ABILITY_INJURY), 243222);
    // Row 1 counted from one, out of the five rows, whether or not they hold pets.
    EXPECT_EQ(text(w, ABILITY_PAGE_NUMBER), "2/5");
    EXPECT_EQ(text(w, ABILITY_NAME_LINE), "one");

    // The figure turns one step per repeat; 7 then left gives 0.
    petFigureDirection = 7;
    int x = w->x + 19 + 50, y = w->y + 132 + 50;
    // The handler is called directly with the repeat flags, so no button has to be held down over
    // several frames. The directions run from 0 to 7 and wrap both ways.
    ControlInstance& turner = w->controls[ABILITY_TURNER];
    ASSERT_EQ(turner.handler(ABILITY_TURNER, CONTROL_OVER | CONTROL_LEFT_REPEAT), 1);
    EXPECT_EQ(petFigureDirection, 0);
    ASSERT_EQ(turner.handler(ABILITY_TURNER, CONTROL_OVER | CONTROL_RIGHT_REPEAT), 1);
    EXPECT_EQ(petFigureDirection, 7);
    EXPECT_EQ(turner.handler(ABILITY_TURNER, CONTROL_OVER), 0) << "takes the mouse only on a repeat";
    (void)x;
    (void)y;

    // Next skips the empty rows and wraps; previous comes back.
    click(w, PET_C_NEXT);
    EXPECT_EQ(selectedPetRow, 3);
    EXPECT_EQ(text(w, ABILITY_NAME_LINE), "three");
    click(w, PET_C_NEXT);
    EXPECT_EQ(selectedPetRow, 1);
    click(w, PET_C_PREVIOUS);
    EXPECT_EQ(selectedPetRow, 3);
}

// Follows a name through its whole course: typed in the box, shown in colour 6 while unsent, sent,
// and shown in colour 0 once the record carries it.
TEST_F(PetWindows, RenameSendsTheEscapedNameAndTheServerAnswerClearsTheMark)
{
    givePet(0, "old");
    WindowInstance* w = openPage(WINDOW_PET_DETAIL_WINDOW, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(active(w, PET_C_RENAME), 0) << "nothing typed";
    click(w, PET_C_NAME_BOX);
    ASSERT_TRUE(isInputFocused(&PetNameBox));
    // The text is placed straight into the box, so its length has to be set along with it.
    strcpy(PetNameBox.text, "a|b");
    PetNameBox.length = 3;
    pass();
    EXPECT_EQ(active(w, DETAIL_NAME_LINE), 0) << "the box draws the text";
    EXPECT_EQ(active(w, PET_C_RENAME), 1);
    // Ends the typing. Without the focus the box no longer draws the text, and the page's name
    // line takes over.
    clearFocusedTextField();
    setTextInputFocus(nullptr);
    pass();
    EXPECT_EQ(active(w, DETAIL_NAME_LINE), 1);
    EXPECT_EQ(text(w, DETAIL_NAME_LINE), "a|b");
    EXPECT_EQ(colour(w, DETAIL_NAME_LINE), 6);
    sent.clear();
    click(w, PET_C_RENAME);
    // The bar separates fields in a line, so it travels as a backslash and a z: "a|b" becomes four
    // characters.
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("KN", {0}) + formatStringArg("a\\zb")}));
    // The pet message brings the name: colour 0, no rename button.
    strcpy(PetRecord[0].ownName, "a|b");
    // Stands for the arrival of the pet message. The next frame rebuilds the page and clears the
    // mark, which is checked below.
    markPetWindowsDirty();
    pass();
    EXPECT_EQ(colour(w, DETAIL_NAME_LINE), 0);
    EXPECT_EQ(active(w, PET_C_RENAME), 0);
    EXPECT_EQ(arePetWindowsDirty(), 0);

    // An empty box is sent as an empty name and shows the species name.
    PetNameBox.text[0] = '\0';
    PetNameBox.length = 0;
    // Makes the shown name differ from the record again, the condition under which the rename
    // button was active above.
    strcpy(PetShownName, "typed");
    pass();
    sent.clear();
    click(w, PET_C_RENAME);
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("KN", {0}) + formatStringArg("")}));
    EXPECT_STREQ(PetShownName, "kind0");
}

// The name box holds 16 bytes, far below the cap: the sender gets its
// texts directly. A name filling the cap goes whole, one more character is
// left out whole, a double-byte character never in half.
TEST_F(PetWindows, ARenameFillsItsCapAndLeavesTheNextCharacterOutWhole)
{
    for (const EscapedCapCase& k : escapedCapCases(PET_KN_BYTES)) {
        SCOPED_TRACE(k.what);
        sent.clear();
        // Called without a page or box. k.field is already in escaped form, like the text given to
        // formatStringArg in the rename test.
        sendPetRename(3, k.text.c_str());
        EXPECT_EQ(sent, (std::vector<std::string>{sentLine("KN", {3}) + formatStringArg(k.field.c_str())}));
    }
}

// With 2 points and a sum of 64 the limit is 33, so the first stat at 60 has no button and the
// second at 1 has one.
TEST_F(PetWindows, DetailButtonsGroundAndAServerChangeRebuildTheName)
{
    givePet(2, "two");
    PetRecord[2].unspentPoints = 2;
    int s[5] = {60, 1, 1, 1, 1};
    memcpy(PetRecord[2].valuesK1toK5, s, sizeof s);
    WindowInstance* w = openPage(WINDOW_PET_DETAIL_WINDOW, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(active(w, DETAIL_STAT_FIRST), 0);
    EXPECT_EQ(active(w, DETAIL_STAT_FIRST + 1), 1);
    sent.clear();
    click(w, DETAIL_STAT_FIRST + 1);
    // The ground request carries the player's own cell followed by the pet row, hence 12, 34, 2.
    WalkState.playerX = 12;
    WalkState.playerY = 34;
    click(w, PET_C_GROUND);
    // The second ground click falls under the lock and adds no line, so the expected list holds a
    // single DP.
    PlayerRecord.actionBits = OWN_ACTION_LOCKED;
    click(w, PET_C_GROUND);
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("PLVUP", {2, 1}), sentLine("DP", {12, 34, 2})}));

    // A changed watch key rebuilds the name line: the typed name is lost.
    strcpy(PetShownName, "unsent");
    pass();
    EXPECT_EQ(text(w, DETAIL_NAME_LINE), "unsent");
    // No window is marked dirty here. The page notices the changed order value by itself and
    // reloads both the name line and the box from the record.
    PetRecord[2].orderValue = 999;
    strcpy(PetRecord[2].ownName, "renamed");
    pass();
    EXPECT_EQ(text(w, DETAIL_NAME_LINE), "renamed");
    EXPECT_STREQ(PetNameBox.text, "renamed");
}

TEST_F(PetWindows, ATechniqueDraggedOntoARowSwapsThroughTheOrder)
{
    givePet(0, "zero");
    // The number of technique slots. Row 6 is therefore the last active one.
    PetRecord[0].value21 = 7;
    for (int k = 0; k < 7; ++k)
        giveTechnique(0, k, 100 + k, "tech", "a description long enough to wrap onto two lines", 3 + k);
    WindowInstance* w = openPage(WINDOW_PET_SKILL_WINDOW, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(active(w, PET_SKILL_ROW_FIRST + 6), 1);
    EXPECT_EQ(active(w, PET_SKILL_ROW_FIRST + 7), 0) << "seven slots";
    // Costs start at 3, so row 2 costs 5, padded to three characters.
    EXPECT_EQ(std::string(((const DigitTextControlData*)w->controls[PET_SKILL_COST_FIRST + 2].data)->text), "  5");
    sent.clear();
    rightClick(w, PET_SKILL_ROW_FIRST + 2);
    ASSERT_EQ(getDragKind(), PET_SKILL_DRAG_KIND);
    EXPECT_EQ(petSkillDragging, 1);
    rightClick(w, PET_SKILL_ROW_FIRST + 5);
    pass();
    // Pet row, picked row and target row. The drop ends the drag without waiting for an answer.
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("PSSW", {0, 2, 5})}));
    EXPECT_EQ(petSkillDragging, 0);
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);

    // The arrows move nothing; hovering a row shows its description.
    click(w, PET_SKILL_DOWN);
    EXPECT_TRUE(sent.size() == 1u);
    // Rows are 16 pixels high and start 48 below the window's top, so this point lies five pixels
    // into row 1.
    int x = w->x + 17 + 20, y = w->y + 48 + 16 * 1 + 5;
    onMouseMove(x, y);
    pass();
    EXPECT_EQ(active(w, PET_SKILL_LINE_FIRST), 1);
    // The wrap falls after a blank, and that blank stays at the end of the first line.
    EXPECT_EQ(text(w, PET_SKILL_LINE_FIRST), "a description long enough ");
    onMouseMove(630, 470);
    pass();
    EXPECT_EQ(active(w, PET_SKILL_LINE_FIRST), 0);
}

TEST_F(PetWindows, APageClosesWhenItsPetIsGoneAndTabsKeepThePlace)
{
    givePet(0, "zero");
    WindowInstance* w = openPage(WINDOW_PET_ABILITY_WINDOW, 0);
    ASSERT_NE(w, nullptr);
    // Moves the page off its opening position, so the skill page can match it only by taking the
    // place over through the tab.
    w->x = 40;
    w->y = 50;
    click(w, PET_C_TAB_SKILL);
    WindowInstance* skill = findOpenWindow(WINDOW_PET_SKILL_WINDOW);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(findOpenWindow(WINDOW_PET_ABILITY_WINDOW), nullptr);
    EXPECT_EQ(skill->x, 40);
    EXPECT_EQ(skill->y, 50);
    EXPECT_EQ(openPetPageId(), WINDOW_PET_SKILL_WINDOW);

    if (soundOn)
        passSoundFrames(6);
    int closes = soundOn ? effectStarts(CLOSE) : 0;
    // The pet is gone from the model. The order keys are refilled and the windows marked, as after
    // any change to the records, and the open page must then close itself.
    memset(&PetRecord[0], 0, sizeof PetRecord[0]);
    fillPetOrderKeys();
    markPetWindowsDirty();
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_PET_SKILL_WINDOW), nullptr);
    if (soundOn) {
        passSoundFrames(1);
        // The page closes without a click, yet the close sound starts exactly once.
        EXPECT_EQ(effectStarts(CLOSE) - closes, 1);
    }
}

} // namespace
