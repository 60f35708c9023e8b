/*
 * Runs one window that shows skills, levels, recipes or pet techniques, depending on
 * SkillWindowMode. Opening only records the mode; updateSkillWindow with -1 then calls
 * setUpSkillWindowMode, which switches the controls, installs the row handler and sets the scroll
 * range. In later frames the update drops a mode whose skill is gone, the control handlers change
 * the mode or the scroll top, and drawSkillWindow takes over a moved thumb before it writes the
 * texts. The level and recipe modes hold a work context and the recipe mode two further locks, so
 * each way out of them must give these back.
 */
#include "ui/skill_window.h"

#include "battle/battle_pet.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/text_queue.h"
#include "gfx/text_wrap.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/work_state.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <cstring>

int SkillWindowMode;
SkillWindowStateData SkillWindowState = {0, 0, 0, 0, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
// openSkillWindow clears both callbacks, so a caller that wants one sets it for its own opening.
SkillChosenCallback SkillChosen;
TechniqueChosenCallback TechniqueChosen;

namespace {

// The C_ values are indexes into SkillWindowControls and must match its order. C_JOB to C_WHEEL
// and C_THUMB to C_WHEEL are switched as unbroken runs, and the thumb must stand directly before
// the track for the scroll bar code to find it.
enum {
    C_CLOSE = 0,
    C_JOB = 1,
    C_TITLE = 2,
    C_SLOTS = 3,
    C_BACK = 4,
    C_EXPERIENCE = 5,
    C_TOGGLE = 6,
    C_UNIT_FP = 7,
    C_PASS = 8,
    C_LEVEL = 9,
    C_THUMB = 10,
    C_TRACK = 11,
    C_UP = 12,
    C_DOWN = 13,
    C_TEN_UP = 14,
    C_TEN_DOWN = 15,
    C_WHEEL = 16,
    C_BACKGROUND = 27,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    SOUND_X = 320,
    OPEN_FLAGS = 1,
    HOVER_TEXT_X = 23,
    HOVER_TEXT_Y = 208,
    HOVER_LINE_HEIGHT = 12,
    TEXT_FONT = 12,
    BACKGROUND_LIST = 244260,
    BACKGROUND_LEVELS = 244262,
    BACKGROUND_RECIPES = 244261,
    BACKGROUND_PETS = 244264,
    TOGGLE_GRAPHIC = 243066,
    TOGGLE_HELD = 243067,
    TOGGLE_OVER = 243068,
};

const ImageControlData CloseButton = {243000, 0, 0, 0, 0, -1};
const ImageControlData BackButton = {243057, 0, 0, 0, 0, -1};
const ImageControlData ToggleButton = {TOGGLE_GRAPHIC, 0, 0, 0, 0, -1};
const ImageControlData PassButton = {245374, 0, 0, 0, 0, -1};
const ImageControlData Thumb = {243096, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData UpButton = {243090, 0, 0, 0, 0, -1};
const ImageControlData DownButton = {243093, 0, 0, 0, 0, -1};
const ImageControlData TenUpButton = {243030, 0, 0, 0, 0, -1};
const ImageControlData TenDownButton = {243033, 0, 0, 0, 0, -1};
const ImageControlData Background = {BACKGROUND_LIST, 0, 0, 0, 0, -1};
const ImageControlData Decoration = {244263, 0, 0, 0, 0, (int)0x80FFFFFFu};
const TextControlDef HeadText = {127, TEXT_FONT, "", 0};
const TextControlDef PlainText = {0, TEXT_FONT, "", 0};

// The normal, hovered and held graphics of the buttons.
struct ButtonLook {
    int index, normal, over, held;
};
// The transform toggle is not listed, because handleTransformToggle picks its graphic from the
// lock count too.
const ButtonLook ButtonLooks[] = {
    {C_CLOSE, 243000, 243002, 243001},    {C_BACK, 243057, 243059, 243058},
    {C_PASS, 245374, 245376, 245375},     {C_UP, 243090, 243092, 243091},
    {C_DOWN, 243093, 243095, 243094},     {C_TEN_UP, 243030, 243032, 243031},
    {C_TEN_DOWN, 243033, 243035, 243034},
};

} // namespace

// Rows are 16 pixels apart, from y 46 for row 0 to y 190 for row 9. They start without a handler;
// setRowHandler installs the one of the mode.
#define SKILL_ROW(i) {CONTROL_AREA, 14, 46 + 16 * (i), 207, 16, 1, nullptr, nullptr}

// Entries 1 to 16, with 0 in the sixth column, are those that setUpSkillWindowMode switches by
// mode; the others are left as they are here.
const ControlDef SkillWindowControls[SKILL_WINDOW_CONTROLS] = {
    {CONTROL_IMAGE, 222, 9, 11, 11, 1, &CloseButton, handleSkillWindowClose},   // 0
    {CONTROL_TEXT, 82, 13, 0, 0, 0, &HeadText, nullptr},   // 1 job name
    {CONTROL_TEXT, 87, 13, 0, 0, 0, &HeadText, nullptr},   // 2 title
    {CONTROL_TEXT, 66, 32, 0, 0, 0, &PlainText, nullptr},   // 3 slots
    {CONTROL_IMAGE, 16, 28, 50, 15, 0, &BackButton, handleSkillBackButton},   // 4
    {CONTROL_TEXT, 103, 31, 0, 0, 0, &PlainText, nullptr},   // 5 experience
    {CONTROL_IMAGE, 184, 28, 50, 15, 0, &ToggleButton, handleTransformToggle},   // 6
    {CONTROL_TEXT, 95, 31, 0, 0, 0, &PlainText, nullptr},   // 7 unit FP
    {CONTROL_IMAGE, 16, 28, 49, 17, 0, &PassButton, handlePassTurnButton},   // 8
    {CONTROL_TEXT, 190, 13, 0, 0, 0, &HeadText, nullptr},   // 9 level
    {CONTROL_IMAGE, 223, 57, 0, 14, 0, &Thumb, nullptr},   // 10
    {CONTROL_TRACKER, 223, 57, 11, 140, 0, &Track, handleSkillScrollTrack},   // 11
    {CONTROL_IMAGE, 223, 47, 11, 11, 0, &UpButton, handleSkillScrollButton},   // 12
    {CONTROL_IMAGE, 223, 196, 11, 11, 0, &DownButton, handleSkillScrollButton},   // 13
    {CONTROL_IMAGE, 195, 28, 18, 18, 0, &TenUpButton, handleSkillScrollButton},   // 14
    {CONTROL_IMAGE, 215, 28, 18, 18, 0, &TenDownButton, handleSkillScrollButton},   // 15
    {CONTROL_AREA, 0, 0, 241, 258, 0, nullptr, handleSkillWheel},   // 16
    SKILL_ROW(0), SKILL_ROW(1), SKILL_ROW(2), SKILL_ROW(3), SKILL_ROW(4),   // 17-21
    SKILL_ROW(5), SKILL_ROW(6), SKILL_ROW(7), SKILL_ROW(8), SKILL_ROW(9),   // 22-26
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr},   // 27
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &Decoration, nullptr},   // 28
    {CONTROL_AREA, 243, 5, 18, 79, 1, nullptr, raiseOnClick},   // 29
};

#undef SKILL_ROW

namespace {

// During the window's own calls CurrentWindow is enough; the search serves calls made while
// another window is current. The result can be null when the window is not open.
WindowInstance* skillWindow(void)
{
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_SKILL_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_SKILL_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(skillWindow(), index);
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

void setGraphic(int index, int graphic)
{
    setControlGraphic(control(index), graphic);
}

void setText(int index, const char* text)
{
    if (ControlInstance* c = control(index))
        setControlText(c, text, CP_BIG5);
}

void setRowHandler(ControlHandler handler)
{
    for (int i = 0; i < SKILL_WINDOW_ROWS; ++i)
        if (ControlInstance* c = control(SKILL_WINDOW_ROW_FIRST + i))
            c->handler = handler;
}

void placeThumb(void)
{
    if (ControlInstance* track = control(C_TRACK))
        setScrollValue(track, SkillWindowState.range, SkillWindowState.top);
}

// With range 5, a top of -3 becomes 0 and 9 becomes 5. The range must be up to date before this is
// called.
int clampTop(int top)
{
    int range = SkillWindowState.range < 0 ? 0 : SkillWindowState.range;
    return top < 0 ? 0 : top > range ? range : top;
}

// Counts through skillAtOrderPlace, so places with a bad index or a nameless skill do not lengthen
// the list.
int usedSkillCount(void)
{
    int n = 0;
    for (int place = 0; place < MAX_SKILLS; ++place)
        if (skillAtOrderPlace(place) >= 0)
            ++n;
    return n;
}

int atLeastZero(int n)
{
    return n < 0 ? 0 : n;
}

// The scroll top that shows the skill near the bottom of the page: its
// place minus 9, 0 when the skill is not listed.
int topForSkill(int skill)
{
    if (skill < 0)
        return 0;
    for (int place = 0; place < MAX_SKILLS; ++place)
        if (SkillOrderKeys[place].used && SkillOrderKeys[place].row == skill)
            return atLeastZero(place - 9);
    return 0;
}

int recipeCount(int skill)
{
    if (skill < 0 || skill >= MAX_SKILLS)
        return 0;
    int n = 0;
    // The first negative id ends the list, so the recipes must lie without gaps.
    while (n < MAX_RECIPES && SkillRecord[skill].recipes[n].id >= 0)
        ++n;
    return n;
}

// The index is not checked; callers pass only results of skillAtOrderPlace that are not negative.
int battleCategory(int skill)
{
    int c = SkillRecord[skill].hasRecipes;
    return c == SKILL_CATEGORY_BATTLE || c == SKILL_CATEGORY_AT_ONCE;
}

// This also sets the scroll top to 0, so a mode that wants another top has to set it afterwards.
void switchListControlsOff(void)
{
    for (int i = C_JOB; i <= C_WHEEL; ++i)
        setActive(i, 0);
    SkillWindowState.top = 0;
}

void switchScrollOn(void)
{
    for (int i = C_THUMB; i <= C_WHEEL; ++i)
        setActive(i, 1);
}

int petTechniqueCount(int pet)
{
    if (pet < 0)
        return 0;
    int n = 0;
    for (int i = 0; i < MAX_PET_TECHNIQUES; ++i)
        if (PetRecord[pet].techniques[i].used)
            ++n;
    return n;
}

const Action* unitAt(int position)
{
    return getActiveUnit(position);
}

void formatUnitFp(const Action* unit)
{
    char text[32];
    // A missing unit reads as 0/0.
    snprintf(text, sizeof text, "%4d/%4d", unit != nullptr ? unit->fp : 0, unit != nullptr ? unit->maxFp : 0);
    setText(C_UNIT_FP, text);
}

// Up to `lines` lines of a hovered entry's text below the list.
void queueHoverText(const char* text, int lines, int width)
{
    if (CurrentWindow == nullptr || text == nullptr)
        return;
    char line[128];
    for (int k = 0; k < lines; ++k) {
        // A text with fewer lines than allowed ends the loop early.
        if (!getWrappedLine(line, sizeof line, text, k, width))
            break;
        putTextFont(CurrentWindow->x + HOVER_TEXT_X, CurrentWindow->y + HOVER_TEXT_Y + HOVER_LINE_HEIGHT * k,
                    CONTROL_TEXT_RUN, TEXT_FONT, 0, line, 0);
    }
}

// The slots shown are the sum of the marks of the listed skills against the player's valueE. In
// battle only skills of the two battle categories count.
void showSkillHead(int battle)
{
    setText(C_JOB, jobName);
    int slots = 0;
    for (int place = 0; place < MAX_SKILLS; ++place) {
        int s = skillAtOrderPlace(place);
        if (s >= 0 && (!battle || battleCategory(s)))
            slots += (int8_t)SkillRecord[s].mark;
    }
    char text[32];
    snprintf(text, sizeof text, "%2d/%2d", slots, PlayerRecord.valueE);
    setText(C_SLOTS, text);
}

void showLevelsHead(void)
{
    // No range check here: updateSkillWindow leaves the level modes when the skill index is out of
    // range or its name is empty.
    const SkillRecordData& s = SkillRecord[SkillWindowState.skill];
    setText(C_TITLE, s.name);
    char text[32];
    // At the highest level there is no next amount, so dashes take its place.
    if (s.level < s.maxLevel)
        snprintf(text, sizeof text, "%4d/%4d", s.experience, s.nextExperience);
    else
        snprintf(text, sizeof text, "%4d/ -- ", s.experience);
    setText(C_EXPERIENCE, text);
    snprintf(text, sizeof text, "%2d/%2d", s.level, s.maxLevel);
    setText(C_LEVEL, text);
    int row = SkillWindowState.hoveredRow;
    // The levels do not scroll, so the row is directly the technique's index.
    if (row >= 0 && row < SKILL_WINDOW_ROWS)
        queueHoverText(s.techniques[row].text, 4, 26);
}

void showRecipesHead(void)
{
    const SkillRecordData& s = SkillRecord[SkillWindowState.skill];
    // Worked out anew in each frame, since the recipe list can shrink while it is shown; the top
    // is then clamped to the new range.
    SkillWindowState.range = atLeastZero(recipeCount(SkillWindowState.skill) - 10);
    SkillWindowState.top = clampTop(SkillWindowState.top);
    int level = SkillWindowState.craftLevel;
    setText(C_TITLE, level >= 0 && level < MAX_SKILL_TECHNIQUES ? s.techniques[level].name : "");
    char text[32];
    snprintf(text, sizeof text, "%5d", s.level);
    setText(C_LEVEL, text);
    int entry = SkillWindowState.hoveredRow;
    // The bound is the whole recipe list, not the ten visible rows, since hoveredRow is used here
    // as a recipe index.
    if (entry >= 0 && entry < MAX_RECIPES)
        queueHoverText(s.recipes[entry].text, 2, 28);
}

void showPetHead(int mode)
{
    int pet = skillWindowPet();
    // In the pet mode the FP shown are those of the unit at the partner's position, in the unit
    // mode those of the unit at the player's own position.
    const Action* unit =
        unitAt(mode == SKILL_MODE_PET_TECHNIQUES ? getPartnerPosition(OwnBattlePosition) : OwnBattlePosition);
    formatUnitFp(unit);
    int row = SkillWindowState.hoveredRow;
    if (pet < 0 || row < 0 || row >= MAX_PET_TECHNIQUES)
        return;
    // The hovered value is a place in the pet's technique order and is turned into a technique
    // index first.
    int technique = PetRecord[pet].techniqueOrder[row].row;
    if (technique >= 0 && technique < MAX_PET_TECHNIQUES)
        queueHoverText(PetRecord[pet].techniques[technique].text, 4, 26);
}

void showButtonLooks(int index, unsigned bits)
{
    for (const ButtonLook& b : ButtonLooks)
        if (b.index == index)
            setGraphic(index, (bits & CONTROL_LEFT_HELD) ? b.held : (bits & CONTROL_OVER) ? b.over : b.normal);
}

int ownActionsRefused(void)
{
    return (PlayerRecord.actionBits & OWN_ACTION_LOCKED) || isInFlightScene();
}

} // namespace

int skillFpCost(int cost, int ratePercent)
{
    // Multiplied in 64 bits so that a large cost cannot overflow; the division drops the fraction,
    // so cost 7 at 50 percent is 3.
    return (int)((long long)cost * ratePercent / 100);
}

int skillAtOrderPlace(int place)
{
    if (place < 0 || place >= MAX_SKILLS || !SkillOrderKeys[place].used)
        return -1;
    int skill = SkillOrderKeys[place].row;
    // The index comes from the server: one outside the 15 skills is no entry.
    if (skill < 0 || skill >= MAX_SKILLS || SkillRecord[skill].name[0] == '\0')
        return -1;
    return skill;
}

int skillWindowPet(void)
{
    // The mode chooses the source, so SkillWindowMode must be set before this is asked.
    int pet = SkillWindowMode == SKILL_MODE_UNIT_TECHNIQUES ? BattleStateValues[BATTLE_CONTROLLED_PET] : findBattlePet();
    // A server index outside the five pets finds no pet.
    if (pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return -1;
    return pet;
}

// The meaning of arg depends on the mode: the skill to scroll to for the two lists, an order place
// for the levels, a technique level for the recipes and a skill index for the battle levels. A
// negative arg keeps the earlier skill or level, and scrolls the lists to the top. The pet modes
// do not use it.
void setUpSkillWindowMode(int mode, int arg)
{
    // Set first, because skillWindowPet reads it further down.
    SkillWindowMode = mode;
    SkillWindowState.hoveredRow = -1;
    switchListControlsOff();
    SkillWindowState.range = 0;
    // Indexed by the mode's number, so the entries must follow the order of the SKILL_MODE_
    // values.
    static const int Backgrounds[7] = {BACKGROUND_LIST,    BACKGROUND_LEVELS, BACKGROUND_RECIPES, BACKGROUND_LIST,
                                       BACKGROUND_LEVELS, BACKGROUND_PETS,   BACKGROUND_PETS};
    if (mode >= 0 && mode < 7)
        setGraphic(C_BACKGROUND, Backgrounds[mode]);
    switch (mode) {
    case SKILL_MODE_LIST:
        setActive(C_JOB, 1);
        setActive(C_SLOTS, 1);
        switchScrollOn();
        // Ten rows are visible, so 13 skills give range 3 and ten or fewer give 0. The range comes
        // before the top because clampTop uses it.
        SkillWindowState.range = atLeastZero(usedSkillCount() - 10);
        SkillWindowState.top = clampTop(topForSkill(arg));
        setRowHandler(handleSkillRow);
        break;
    case SKILL_MODE_LEVELS: {
        // Here arg is a place in the skill order. The way back from the recipes passes -1, which
        // finds no skill and keeps the current one.
        int skill = skillAtOrderPlace(arg);
        if (skill >= 0)
            SkillWindowState.skill = skill;
        setActive(C_TITLE, 1);
        setActive(C_BACK, 1);
        setActive(C_EXPERIENCE, 1);
        setActive(C_LEVEL, 1);
        setRowHandler(handleTechniqueRow);
        break;
    }
    case SKILL_MODE_RECIPES:
        if (arg >= 0)
            SkillWindowState.craftLevel = arg;
        setActive(C_TITLE, 1);
        setActive(C_BACK, 1);
        setActive(C_LEVEL, 1);
        switchScrollOn();
        SkillWindowState.range = atLeastZero(recipeCount(SkillWindowState.skill) - 10);
        setRowHandler(handleRecipeRow);
        break;
    case SKILL_MODE_BATTLE_LIST: {
        setActive(C_JOB, 1);
        setActive(C_SLOTS, 1);
        switchScrollOn();
        int n = 0;
        for (int place = 0; place < MAX_SKILLS; ++place) {
            int s = skillAtOrderPlace(place);
            if (s >= 0 && battleCategory(s))
                SkillWindowState.battleList[n++] = (int8_t)place;
        }
        for (int k = n; k < MAX_SKILLS; ++k)
            SkillWindowState.battleList[k] = -1;
        SkillWindowState.range = atLeastZero(n - 10);
        SkillWindowState.top = clampTop(topForSkill(arg));
        setRowHandler(handleBattleSkillRow);
        break;
    }
    case SKILL_MODE_BATTLE_LEVELS:
        // Unlike in SKILL_MODE_LEVELS, arg is the skill index itself.
        if (arg >= 0 && arg < MAX_SKILLS)
            SkillWindowState.skill = arg;
        setActive(C_TITLE, 1);
        setActive(C_BACK, 1);
        setActive(C_EXPERIENCE, 1);
        setActive(C_LEVEL, 1);
        setRowHandler(handleBattleTechniqueRow);
        break;
    case SKILL_MODE_PET_TECHNIQUES:
    case SKILL_MODE_UNIT_TECHNIQUES: {
        setActive(C_TITLE, 1);
        switchScrollOn();
        setRowHandler(handlePetTechniqueRow);
        setActive(C_UNIT_FP, 1);
        setActive(C_PASS, 1);
        int pet = skillWindowPet();
        // Without a pet the title is blanked and the range stays 0, but the pass button remains
        // available.
        if (pet < 0) {
            setText(C_TITLE, "");
            break;
        }
        if (mode == SKILL_MODE_PET_TECHNIQUES) {
            const PetRecordData& p = PetRecord[pet];
            // A pet without a name of its own is shown by its species.
            setText(C_TITLE, p.ownName[0] != '\0' ? p.ownName : p.speciesName);
        } else {
            const Action* own = unitAt(OwnBattlePosition);
            setText(C_TITLE, own != nullptr ? own->names : "");
        }
        SkillWindowState.range = atLeastZero(petTechniqueCount(pet) - 10);
        break;
    }
    default:
        break;
    }
    // Last, since it needs the final range and top of the mode.
    placeThumb();
}

void openSkillWindowInMode(int mode, int skill, void** opening)
{
    SkillWindowMode = mode;
    if (skill >= 0)
        SkillWindowState.skill = skill;
    // An open window that was about to close gets its request withdrawn, or it would close in the
    // new mode.
    if (WindowInstance* open = findOpenWindow(WINDOW_SKILL_WINDOW))
        open->flags &= ~WINDOW_CLOSE_REQUEST;
    openWindowAnimated(WINDOW_SKILL_WINDOW, OPEN_FLAGS, ZOOM_VERTICAL, (Action**)opening);
}

void openSkillWindow(void)
{
    SkillChosen = nullptr;
    TechniqueChosen = nullptr;
    openSkillWindowInMode(SKILL_MODE_LIST, -1, nullptr);
}

int updateSkillWindow(int arg)
{
    // The set-up call. The level and recipe modes have no case here, so a window opened in one of
    // them starts with the skill list.
    if (arg == -1) {
        SkillWindowState.top = 0;
        switch (SkillWindowMode) {
        case SKILL_MODE_BATTLE_LIST: setUpSkillWindowMode(SKILL_MODE_BATTLE_LIST, -1); break;
        case SKILL_MODE_BATTLE_LEVELS: setUpSkillWindowMode(SKILL_MODE_BATTLE_LEVELS, SkillWindowState.skill); break;
        case SKILL_MODE_PET_TECHNIQUES:
        case SKILL_MODE_UNIT_TECHNIQUES: setUpSkillWindowMode(SkillWindowMode, -1); break;
        default: setUpSkillWindowMode(SKILL_MODE_LIST, -1); break;
        }
    }
    SkillWindowState.hoveredRow = -1;
    int mode = SkillWindowMode;
    int skill = SkillWindowState.skill;
    int gone = skill < 0 || skill >= MAX_SKILLS || SkillRecord[skill].name[0] == '\0';
    // This tests the local copy of the mode, because setUpSkillWindowMode below overwrites
    // SkillWindowMode and the releases must match the mode being left.
    if (gone && (mode == SKILL_MODE_LEVELS || mode == SKILL_MODE_RECIPES || mode == SKILL_MODE_BATTLE_LEVELS)) {
        // The server removed the skill: its work context and locks go too.
        if (mode == SKILL_MODE_RECIPES) {
            unlockTransform();
            lowerSkillDragLock();
        }
        if (mode != SKILL_MODE_BATTLE_LEVELS)
            leaveWorkWindow();
        setUpSkillWindowMode(SKILL_MODE_LIST, 0);
    }
    // Both buttons are switched on again in each update of their modes; their handlers switch them
    // off when they do not apply, so a change of conditions shows without a new set-up.
    setActive(C_TOGGLE, SkillWindowMode == SKILL_MODE_LEVELS);
    setActive(C_PASS, SkillWindowMode == SKILL_MODE_PET_TECHNIQUES || SkillWindowMode == SKILL_MODE_UNIT_TECHNIQUES);
    return 1;
}

int drawSkillWindow(int arg)
{
    (void)arg;
    int mode = SkillWindowMode;
    ControlInstance* track = control(C_TRACK);
    // Only a thumb that was dragged or wheeled changes the top. Otherwise the top set by the
    // buttons or the mode stays as it is.
    if (track != nullptr && track->data != nullptr &&
        (((TrackerControlData*)track->data)->state & (SCROLL_MOVED | SCROLL_DRAGGING)))
        SkillWindowState.top = clampTop(getScrollValue(track, SkillWindowState.range));
    // The hover text goes into this run, so it is emptied before the heads below queue their
    // lines.
    clearTextRun(CONTROL_TEXT_RUN);
    switch (mode) {
    case SKILL_MODE_LIST:
        // Skills can come and go while the list is open, so range and top are brought up to date
        // before drawing.
        SkillWindowState.range = atLeastZero(usedSkillCount() - 10);
        SkillWindowState.top = clampTop(SkillWindowState.top);
        showSkillHead(0);
        break;
    case SKILL_MODE_BATTLE_LIST: showSkillHead(1); break;
    case SKILL_MODE_LEVELS:
    case SKILL_MODE_BATTLE_LEVELS: showLevelsHead(); break;
    case SKILL_MODE_RECIPES: showRecipesHead(); break;
    case SKILL_MODE_PET_TECHNIQUES:
    case SKILL_MODE_UNIT_TECHNIQUES: showPetHead(mode); break;
    default: break;
    }
    int scrolls = mode == SKILL_MODE_LIST || mode == SKILL_MODE_RECIPES || mode == SKILL_MODE_BATTLE_LIST ||
                  mode == SKILL_MODE_PET_TECHNIQUES;
    // With ten entries or fewer there is nothing to scroll and the thumb is hidden.
    setActive(C_THUMB, scrolls && SkillWindowState.range > 0);
    drawSkillWindowRows();
    drawControls();
    return 1;
}

int closeSkillWindow(void)
{
    // Gives back what the mode holds: the work context for levels and recipes and, for recipes,
    // also the transform lock and the drag lock. The battle and pet modes hold none of these.
    if (SkillWindowMode == SKILL_MODE_LEVELS || SkillWindowMode == SKILL_MODE_RECIPES)
        leaveWorkWindow();
    if (SkillWindowMode == SKILL_MODE_RECIPES) {
        unlockTransform();
        lowerSkillDragLock();
    }
    return 1;
}

int handleSkillWindowClose(int controlIndex, unsigned bits)
{
    showButtonLooks(controlIndex, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        if (CurrentWindow != nullptr)
            CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

int handleSkillBackButton(int controlIndex, unsigned bits)
{
    showButtonLooks(controlIndex, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    int mode = SkillWindowMode;
    setHintText(mode == SKILL_MODE_RECIPES ? BIG5("切換回技能等級窗口。 ") : BIG5("回到技能主窗口。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    // Each step back releases only what the left mode added. From the recipes to the levels the
    // two locks go but the work context stays, and it goes with the step to the list. The skill is
    // passed along so that the list scrolls to it.
    if (mode == SKILL_MODE_LEVELS) {
        setUpSkillWindowMode(SKILL_MODE_LIST, SkillWindowState.skill);
        leaveWorkWindow();
    } else if (mode == SKILL_MODE_RECIPES) {
        setUpSkillWindowMode(SKILL_MODE_LEVELS, -1);
        unlockTransform();
        lowerSkillDragLock();
    } else if (mode == SKILL_MODE_BATTLE_LEVELS) {
        setUpSkillWindowMode(SKILL_MODE_BATTLE_LIST, SkillWindowState.skill);
    }
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

int handleTransformToggle(int controlIndex, unsigned bits)
{
    ControlInstance* c = control(controlIndex);
    int skill = SkillWindowState.skill;
    // When transforming does not apply, the button switches itself off for this frame; the next
    // update in the level mode switches it on for a new check.
    if (ownActionsRefused() || PlayerRecord.workFlag == 0 || PlayerRecord.timeLeft < 1 || skill < 0 ||
        skill >= MAX_SKILLS || SkillRecord[skill].hasRecipes == SKILL_CATEGORY_BATTLE) {
        if (c != nullptr)
            c->active = 0;
        return 0;
    }
    // A transform lock shows the button as held, and a press then only gives the refusal sound.
    int held = transformLockCount > 0 || (bits & CONTROL_LEFT_HELD);
    setGraphic(controlIndex, held ? TOGGLE_HELD : (bits & CONTROL_OVER) ? TOGGLE_OVER : TOGGLE_GRAPHIC);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(spiritTransformed ? BIG5("解除精靈變身。 ") : BIG5("進行精靈變身。 "));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (transformLockCount > 0) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 1;
    }
    // The start raises the busy count of the transformation's item slot and the end lowers it, so
    // the two must alternate. The flag is turned over at once, without waiting for an answer.
    if (!spiritTransformed) {
        sendAC(Connection.socket, WalkState.playerX, WalkState.playerY, TRANSFORMATION_START_CODE);
        raiseItemBusyCount(TRANSFORMATION_ITEM_SLOT);
    } else {
        sendAC(Connection.socket, WalkState.playerX, WalkState.playerY, TRANSFORMATION_END_CODE);
        lowerItemBusyCount(TRANSFORMATION_ITEM_SLOT);
    }
    spiritTransformed = !spiritTransformed;
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

// Offers to pass only when no technique can be used. It counts the pet's named techniques and
// those that cost more FP than the unit has or are barred by the mask: 3 named with 3 unusable
// shows the button, 3 with 2 hides it. Without a pet both counts are 0 and it is shown.
int handlePassTurnButton(int controlIndex, unsigned bits)
{
    int pet = skillWindowPet();
    int named = 0, unusable = 0;
    if (pet >= 0) {
        int mode = SkillWindowMode;
        const Action* unit =
            unitAt(mode == SKILL_MODE_PET_TECHNIQUES ? getPartnerPosition(OwnBattlePosition) : OwnBattlePosition);
        unsigned mask = (unsigned)BattleStateValues[BATTLE_USABLE_PET_TECHNIQUES];
        for (int i = 0; i < MAX_PET_TECHNIQUES; ++i) {
            int t = PetRecord[pet].techniqueOrder[i].row;
            if (t < 0 || t >= MAX_PET_TECHNIQUES || !PetRecord[pet].techniques[t].used ||
                PetRecord[pet].techniques[t].name[0] == '\0')
                continue;
            ++named;
            int fp = unit != nullptr ? unit->fp : 0;
            // The mask bit belongs to the order place i, not to the technique index t.
            if (fp < PetRecord[pet].techniques[t].value5 || !((mask >> i) & 1))
                ++unusable;
        }
    }
    if (named > unusable) {
        setActive(controlIndex, 0);
        return 0;
    }
    showButtonLooks(controlIndex, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(CP949("이 턴을 패스합니다. "), CP_949);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    // The callback gets -1 in place of a technique, which stands for the pass.
    if (TechniqueChosen != nullptr)
        TechniqueChosen(-1);
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

int handleSkillScrollButton(int controlIndex, unsigned bits)
{
    showButtonLooks(controlIndex, bits);
    int& top = SkillWindowState.top;
    int range = SkillWindowState.range;
    // The arrows move one entry and repeat while held. At an end they play the refusal sound and
    // leave the top alone.
    if (controlIndex == C_UP || controlIndex == C_DOWN) {
        if (!(bits & CONTROL_LEFT_REPEAT))
            return (bits & CONTROL_OVER) != 0;
        int up = controlIndex == C_UP;
        if (up ? top < 1 : top >= range) {
            playSe(REFUSAL_SOUND, SOUND_X);
        } else {
            top += up ? -1 : 1;
            playSe(CLICK_SOUND, SOUND_X);
        }
        placeThumb();
        return 1;
    }
    if (!(bits & CONTROL_LEFT_PRESS))
        return (bits & CONTROL_OVER) != 0;
    int up = controlIndex == C_TEN_UP;
    // Ten-step buttons react to a single press. With range 6, a step down from top 4 is clamped to
    // 6, and the next one gets the refusal sound.
    int atEnd = up ? top < 1 : (range < 1 || top >= range);
    playSe(atEnd ? REFUSAL_SOUND : CLICK_SOUND, SOUND_X);
    top = clampTop(top + (up ? -10 : 10));
    placeThumb();
    return 1;
}

int handleSkillScrollTrack(int controlIndex, unsigned bits)
{
    return trackScrollThumb(controlIndex, bits);
}

int handleSkillWheel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    ControlInstance* track = control(C_TRACK);
    if (track == nullptr || MouseState.wheel == 0)
        return 0;
    // The wheel also works while something is dragged over the window. The new top is stored at
    // once, although the thumb may stand a few pixels off its exact place after a partial step.
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER))
        SkillWindowState.top = clampTop(scrollByWheel(track, SkillWindowState.top, SkillWindowState.range,
                                                       MouseState.wheel));
    return 0;
}
