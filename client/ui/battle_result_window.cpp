/*
 * Fills and runs two windows shown after a battle, the result list and the duel record. Their
 * update functions get -1 at opening, when they write texts and marks into the window's controls
 * and store a closing tick in its WindowSlot; later passes just test that tick. The draw functions
 * add what the control tables don't hold, the item pictures and the duel frame. A press on the
 * close area or the OK button sets the same close flag as the timer.
 */
#include "ui/battle_result_window.h"

#include "battle/battle_result.h"
#include "battle/command_timeout.h"
#include "gfx/display_queue.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/frame_box.h"
#include "ui/pet_values.h"
#include "ui/window_manager.h"

#include <array>
#include <cstdio>

namespace {

enum {
    SOUND_X = 320,
    CLOSE_SOUND = 57,
    LEVEL_UP_MARK = 244352,
    ROW_FONT = 8,
    DUEL_FONT = 1,
    TEXT_COLOUR = 0,
    WHO_NONE = -1,
    WHO_OWN = -2,
    SKILL_KIND_BATTLE = 0,
    SKILL_KIND_OTHER_SHOWN = 5,
    OK_BUTTON = 243048,          // 243049 held, 243050 hovered
    DUEL_FRAME_SET = 245300,
    FRAME_PIECE_WIDTH = 74,
    FRAME_PIECE_HEIGHT = 54,
    CLOSE_TIME = 0,              // the window slot's state: the tick it closes at
};
const int HALF_ALPHA = (int)0x80FFFFFFu;

const ImageControlData MarkImage = {LEVEL_UP_MARK, 0, 0, 0, 0, -1};
const ImageControlData IconImage = {RESULT_INJURY_ICON, 0, 0, 0, 0, -1};
const ImageControlData Background = {244350, 0, 0, 0, 0, -1};
const ImageControlData Panel = {244351, 0, 0, 0, 0, HALF_ALPHA};
const ImageControlData OkImage = {OK_BUTTON, 0, 0, 0, 0, -1};
const TextControlDef RowText = {TEXT_COLOUR, ROW_FONT, "", 0};
const TextControlDef ItemText = {TEXT_COLOUR, 0, "", 0};
const TextControlDef DuelTitle = {TEXT_COLOUR, DUEL_FONT, BIG5("結果"), 0};
const TextControlDef DuelText = {TEXT_COLOUR, DUEL_FONT, "", 0};

// Each block starts at its RESULT_ constant plus a row number, which is how the fill functions
// reach a control: the name of row 2 is control 9 + 2 = 11, at y 46 + 19 * 2 = 84. The participant
// rows start inactive, and fillRows turns on those in use.
constexpr std::array<ControlDef, BATTLE_RESULT_CONTROLS> buildResultControls()
{
    std::array<ControlDef, BATTLE_RESULT_CONTROLS> t{};
    t[RESULT_CLOSE_AREA] = {CONTROL_AREA, 0, 27, 490, 274, 1, nullptr, handleResultClose};
    for (int r = 0; r < RESULT_PARTICIPANTS; ++r) {
        t[RESULT_ROW_MARK + r] = {CONTROL_IMAGE, 268, 40 + 19 * r, 0, 0, 0, &MarkImage, nullptr};
        t[RESULT_ROW_ICON + r] = {CONTROL_IMAGE, 72, 47 + 19 * r, 0, 0, 0, &IconImage, nullptr};
        t[RESULT_ROW_NAME + r] = {CONTROL_TEXT, 86, 46 + 19 * r, 0, 0, 0, &RowText, nullptr};
        t[RESULT_ROW_EXPERIENCE + r] = {CONTROL_TEXT, 226, 46 + 19 * r, 0, 0, 0, &RowText, nullptr};
    }
    // All 14 skill rows get controls though fillSkills fills at most 10. Names and gains start
    // active, so unused ones are blanked with empty text.
    for (int s = 0; s < RESULT_SKILL_ROW_CONTROLS; ++s) {
        t[RESULT_SKILL_MARK + s] = {CONTROL_IMAGE, 468, 44 + 16 * s, 0, 0, 0, &MarkImage, nullptr};
        t[RESULT_SKILL_NAME + s] = {CONTROL_TEXT, 283, 51 + 16 * s, 0, 0, 1, &RowText, nullptr};
        t[RESULT_SKILL_EXPERIENCE + s] = {CONTROL_TEXT, 448, 51 + 16 * s, 0, 0, 1, &RowText, nullptr};
    }
    for (int k = 0; k < RESULT_ITEMS; ++k)
        t[RESULT_ITEM_NAME + k] = {CONTROL_TEXT, 72, 171 + 49 * k, 0, 0, 1, &ItemText, nullptr};
    // The item names end at control 61, so these take 62 to 65. The indexes are literals and have
    // to move if a block above grows.
    t[62] = {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr};
    t[63] = {CONTROL_IMAGE, 15, 27, 0, 0, 1, &Panel, nullptr};
    t[64] = {CONTROL_AREA, 9, 0, 481, 27, 1, nullptr, raiseOnClick};
    t[65] = {CONTROL_AREA, 493, 7, 18, 78, 1, nullptr, raiseOnClick};
    return t;
}

void setText(int control, const char* text)
{
    setCurrentControlText(control, text);
}

void setActive(int control, int on)
{
    setControlActive(currentWindowControl(control), on);
}

// The tick the window closes at, kept in its slot.
void startCloseTimer(void)
{
    // The window's own id: the pass's current id is not set while the
    // window opens.
    WindowInstance* w = CurrentWindow;
    // The id indexes WindowSlot, so its range is checked first. A window opened at tick 10000 is
    // due at 15000.
    if (w != nullptr && w->id > 0 && w->id < WINDOW_ID_COUNT)
        WindowSlot[w->id].state[CLOSE_TIME] = (int)(platTickCount() + RESULT_CLOSE_AFTER_MS);
}

// Once the close time has passed (ticks compared unsigned, so a wrap of
// the counter neither closes the window early nor keeps it open): a close
// request and sound 57.
void closeWhenDue(void)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr || w->id <= 0 || w->id >= WINDOW_ID_COUNT)
        return;
    uint32_t due = (uint32_t)WindowSlot[w->id].state[CLOSE_TIME];
    // A time left of zero or more keeps the window open. The flag test stops the sound from
    // playing again while a close by timer or click is already requested.
    if (commandTimeLeft(due, platTickCount()) >= 0 || (w->flags & WINDOW_CLOSE_REQUEST))
        return;
    w->flags |= WINDOW_CLOSE_REQUEST;
    playSe(CLOSE_SOUND, SOUND_X);
}

// The row's name, next-level experience and injury value, from the own
// character or a pet; 0 when the row names neither.
int rowSource(int who, const char** name, int* nextExperience, int* injury)
{
    if (who == WHO_OWN) {
        *name = PlayerRecord.name;
        *nextExperience = PlayerRecord.nextExperience;
        *injury = PlayerRecord.injury;
        return 1;
    }
    // A who outside the five pets shows an empty row rather than reading
    // past the pet table.
    if (who < 0 || who >= MAX_PETS)
        return 0;
    const PetRecordData& p = PetRecord[who];
    *name = petCurrentName(p);
    *nextExperience = petNextExperience(p);
    *injury = petInjuryValue(p);
    return 1;
}

// Each row is switched off first and only a row with a valid participant is turned on again, so
// one left by continue stays hidden.
void fillRows(void)
{
    char text[32];
    for (int r = 0; r < RESULT_PARTICIPANTS; ++r) {
        setActive(RESULT_ROW_MARK + r, 0);
        setActive(RESULT_ROW_ICON + r, 0);
        setActive(RESULT_ROW_NAME + r, 0);
        setActive(RESULT_ROW_EXPERIENCE + r, 0);
        const auto& row = BattleResult.participants[r];
        const char* name = "";
        int next = 0, injury = 0;
        if (row.who == WHO_NONE || !rowSource(row.who, &name, &next, &injury))
            continue;
        setActive(RESULT_ROW_ICON + r, 1);
        setActive(RESULT_ROW_NAME + r, 1);
        setActive(RESULT_ROW_EXPERIENCE + r, 1);
        // The icon graphics follow one another by injury level, so level 2 shows 243220 + 2 =
        // 243222.
        setControlGraphic(currentWindowControl(RESULT_ROW_ICON + r), RESULT_INJURY_ICON + getInjuryLevel(injury));
        setText(RESULT_ROW_NAME + r, name);
        setActive(RESULT_ROW_MARK + r, row.levelUp != 0);
        // A next-level experience of -1 shows dashes instead of the gain. Both forms fill seven
        // characters: a gain of 120 becomes three spaces and +120.
        if (next == -1)
            snprintf(text, sizeof text, "%s", "  ---  ");
        else
            snprintf(text, sizeof text, "%+7d", row.experience);
        setText(RESULT_ROW_EXPERIENCE + r, text);
    }
}

void fillItems(void)
{
    for (int k = 0; k < RESULT_ITEMS; ++k)
        setText(RESULT_ITEM_NAME + k, BattleResult.items[k].name);
}

// Goes through the skills in display order: the order key gives the record index, and that same
// index picks the gain. The row counter s advances only after a row is written, so skills left out
// make no gaps.
void fillSkills(void)
{
    char text[32];
    int s = 0;
    for (int i = 0; i < MAX_SKILLS && s < RESULT_SKILL_ROWS_SHOWN; ++i) {
        const OrderKey& key = SkillOrderKeys[i];
        if (!key.used || key.row < 0 || key.row >= MAX_SKILLS)
            continue;
        const SkillRecordData& skill = SkillRecord[key.row];
        const auto& gain = BattleResult.skills[key.row];
        if (skill.kind != SKILL_KIND_BATTLE && skill.kind != SKILL_KIND_OTHER_SHOWN)
            continue;
        if (gain.levelUp == 0 && gain.experience == 0)
            continue;
        if (skill.level >= skill.maxLevel)
            snprintf(text, sizeof text, "%s", " --- ");
        else
            snprintf(text, sizeof text, "%+5d", gain.experience);
        setText(RESULT_SKILL_EXPERIENCE + s, text);
        setText(RESULT_SKILL_NAME + s, skill.name);
        setActive(RESULT_SKILL_MARK + s, gain.levelUp != 0);
        ++s;
    }
    // Clears from the first unused row to the last control; after three listed skills that is rows
    // 3 to 13.
    for (; s < RESULT_SKILL_ROW_CONTROLS; ++s) {
        setText(RESULT_SKILL_EXPERIENCE + s, "");
        setText(RESULT_SKILL_NAME + s, "");
        setActive(RESULT_SKILL_MARK + s, 0);
    }
}

void requestCloseWithSound(void)
{
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    playSe(CLOSE_SOUND, SOUND_X);
}

} // namespace

const std::array<ControlDef, BATTLE_RESULT_CONTROLS> BattleResultControls = buildResultControls();

const ControlDef DuelRecordControls[DUEL_RECORD_CONTROLS] = {
    {CONTROL_IMAGE, 42, 106, 66, 17, 1, &OkImage, handleDuelOk},
    {CONTROL_TEXT, 20, 10, 0, 0, 1, &DuelTitle, nullptr},
    {CONTROL_TEXT, 20, 40, 0, 0, 1, &DuelText, nullptr},
    {CONTROL_TEXT, 20, 65, 0, 0, 1, &DuelText, nullptr},
};

int updateBattleResultWindow(int arg)
{
    // The closing tick has to be stored during this opening call, because closeWhenDue reads it on
    // later passes and the slot could still hold the tick of an earlier showing.
    if (arg == -1) {
        fillRows();
        fillItems();
        fillSkills();
        startCloseTimer();
        return 1;
    }
    closeWhenDue();
    return 1;
}

int drawBattleResultWindow(int arg)
{
    (void)arg;
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return 1;
    // A negative value means no picture for that item. The pictures step by 49 pixels like the
    // names, at y offsets 166, 215 and 264.
    for (int k = 0; k < RESULT_ITEMS; ++k)
        if (BattleResult.items[k].value >= 0)
            putSprite(w->x + 39, w->y + 166 + 49 * k, WINDOW_DRAW_LAYER, BattleResult.items[k].value, 0, nullptr);
    drawControls();
    return 1;
}

int handleResultClose(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    requestCloseWithSound();
    return 1;
}

int updateDuelRecordWindow(int arg)
{
    if (arg == -1) {
        char text[64];
        snprintf(text, sizeof text, "%s%+9d", BIG5("戰績 "), DuelRecord[0]);
        setCurrentControlText(DUEL_RECORD_TEXT, text);
        snprintf(text, sizeof text, "%s%9d", BIG5("總共 "), DuelRecord[1]);
        setCurrentControlText(DUEL_TOTAL_TEXT, text);
        startCloseTimer();
        return 1;
    }
    closeWhenDue();
    return 1;
}

int drawDuelRecordWindow(int arg)
{
    (void)arg;
    drawControls();
    WindowInstance* w = CurrentWindow;
    if (w != nullptr)
        drawFrameBox(DUEL_FRAME_SET, w->x, w->y, w->width, w->height, WINDOW_DRAW_LAYER, -1, HALF_ALPHA,
                     FRAME_PIECE_WIDTH, FRAME_PIECE_HEIGHT);
    return 1;
}

int handleDuelOk(int controlIndex, unsigned bits)
{
    // Held wins over hovered; with neither, the graphic goes back to 243048.
    int graphic = OK_BUTTON;
    if (bits & CONTROL_LEFT_HELD)
        graphic += 1;
    else if (bits & CONTROL_OVER)
        graphic += 2;
    setCurrentControlGraphic(controlIndex, graphic);
    if (!(bits & CONTROL_LEFT_PRESS))
        return (bits & CONTROL_OVER) ? 1 : 0;
    requestCloseWithSound();
    return 1;
}
