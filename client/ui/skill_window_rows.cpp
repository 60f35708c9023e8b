// The skill window's list rows: each mode's row handler (what a press, a
// hover or a drop on a row does) and row drawer, and the skill drag.
#include "ui/skill_window.h"

#include "base/draw_params.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/digit_text.h"
#include "ui/drag_drop.h"
#include "ui/handler_handover.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"
#include "ui/work_state.h"
#include "ui/work_windows.h"

#include <cstdio>

// Runs and paints the list rows, with SkillWindowMode choosing the branch of the drawer. A handler
// turns its control index into a row, stores the row's look in SkillRowState and looks up the
// skill, technique or recipe behind it; drawSkillWindowRows later repeats that lookup and reads
// the stored look, so it shows the current mouse state only if the handlers ran first. In the
// field a press leads from the skill list to the levels and on to useTechnique, which opens a work
// window, sends a request or switches to the recipes. In battle the last press hands the choice to
// a callback and asks the window to close. A right press in the field list starts a drag, and
// dropping it on another skill sends a swap request.
int SkillRowState[SKILL_WINDOW_ROWS];

namespace {

enum {
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    SOUND_X = 320,
    ROW_X = 14,
    ROW_Y = 46,
    ROW_HEIGHT = 16,
    TEXT_FONT = 12,
    DRAG_TEXT_RUN = 5,
    DRAG_LAYER = 230,
    DRAG_COLOUR = (int)0x80FFFFFFu,
    DRAG_CURSOR = 1,
    CHAT_COLOUR = 4,
    CHAT_KIND = 3,
    // The three row states are added to a graphic number by iconFor and drawListRow, so their
    // values must match the order of the graphics.
    ROW_NORMAL = 0,
    ROW_PRESSED = 1,
    ROW_HOVERED = 2,
    COLOUR_PLAIN = 0,
    COLOUR_SHORT = 6,
    COLOUR_REFUSED = 7,
};

// First graphic (normal; pressed and hovered follow) of each row kind's
// icon by skill category 0-5.
const int SkillIcons[6] = {243103, 243109, 243109, 243112, 243106, 243103};
// All three tables are indexed by category; categories 0 and 5 share an icon, and so do 1 and 2.
const int TechniqueIcons[6] = {243115, 243121, 243121, 243124, 243118, 243115};
const int RecipeIcons[6] = {243127, 243133, 243133, 243136, 243130, 243127};
const int PetTechniqueIcon = 243127;

// Controls 17 to 26 become rows 0 to 9; any other index gives -1, which callers must test before
// indexing SkillRowState.
int rowOf(int controlIndex)
{
    int k = controlIndex - SKILL_WINDOW_ROW_FIRST;
    return k >= 0 && k < SKILL_WINDOW_ROWS ? k : -1;
}

// A press outranks a hover, so a row that is both pressed and under the mouse shows as pressed. A
// dragged object over the row counts as a hover.
void noteRowState(int k, unsigned bits)
{
    SkillRowState[k] = (bits & CONTROL_LEFT_PRESS) ? ROW_PRESSED
                       : (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) ? ROW_HOVERED
                                                                     : ROW_NORMAL;
}

// The field hasRecipes holds the category number, not a yes or no. Values outside 0-5 fall back to
// 0 so that the icon tables are never read out of bounds.
int categoryOf(int skill)
{
    int c = SkillRecord[skill].hasRecipes;
    return c >= 0 && c < 6 ? c : 0;
}

// For example, a craft skill's level row (category 1) under the mouse (state 2) gets 243121 + 2 =
// 243123.
int iconFor(const int* table, int skill, int state)
{
    return table[categoryOf(skill)] + state;
}

// A technique's fields after its FP cost: the
// usable flag (value 4) and the level number 0-15 (value 5's bits 12-15).
int techniqueUsable(const TechniqueRecord& t)
{
    return t.value4 != 0;
}

int techniqueLevel(const TechniqueRecord& t)
{
    return t.value5High;
}

// Both indexes are used unchecked, so callers validate the skill and row first. A base cost of 25
// at a rate of 50 percent gives 12, since the half is cut off.
int techniqueCost(int skill, int row)
{
    return skillFpCost(SkillRecord[skill].techniques[row].fpCost, SkillRecord[skill].costPercentage);
}

// One bit per skill index, not per place in the list: skill 3 is allowed when bit 3 is set. The
// unsigned cast and the mask to 31 keep the shift well defined.
int battleAllows(int skill)
{
    return ((unsigned)BattleStateValues[BATTLE_USABLE_SKILLS] >> (skill & 31) & 1) != 0;
}

// With no active unit the FP reads as 0, so any technique with a cost above 0 counts as too
// expensive.
int ownUnitFp(void)
{
    const Action* unit = getActiveUnit(OwnBattlePosition);
    return unit != nullptr ? unit->fp : 0;
}

// The unit whose FP pays for a pet technique: the pet's partner unit in
// mode 5, the own unit (carrying the acting pet) in mode 6.
int petUnitFp(void)
{
    int position = SkillWindowMode == SKILL_MODE_PET_TECHNIQUES ? getPartnerPosition(OwnBattlePosition)
                                                                 : OwnBattlePosition;
    const Action* unit = getActiveUnit(position);
    return unit != nullptr ? unit->fp : 0;
}

int ownActionsRefused(void)
{
    return (PlayerRecord.actionBits & OWN_ACTION_LOCKED) || isInFlightScene();
}

// The text must be encoded in code page 949, because that is the code page handed on with it.
void chatRefusal(const char* text)
{
    addChatLogLine(text, CHAT_COLOUR, CHAT_KIND, CP_949);
    playSe(REFUSAL_SOUND, SOUND_X);
}

// Sets a flag and returns at once, so the calling handler can still play its sound afterwards.
void requestClose(void)
{
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
}

// The position of the pet's technique order at a list entry, -1 when it
// names no technique with a name.
int petTechniqueAt(int pet, int entry)
{
    // Two lookups are checked here: the entry picks a slot of the order table, and that slot holds
    // the technique's index. Callers need both numbers, the entry for the battle's permission bit
    // and the returned index for the record.
    if (pet < 0 || entry < 0 || entry >= MAX_PET_TECHNIQUES)
        return -1;
    int t = PetRecord[pet].techniqueOrder[entry].row;
    if (t < 0 || t >= MAX_PET_TECHNIQUES)
        return -1;
    const PetTechniqueRecord& r = PetRecord[pet].techniques[t];
    return r.used && r.name[0] != '\0' ? t : -1;
}

// Opens a work window for a skill level unless it is open for it already
// or its opener is still running.
void openWorkFor(int skill, int row, WorkWindowFor open, Action* guard, void (*opener)(int, int))
{
    // A negative skill means no work window is open; only then does the guard matter, holding back
    // a second opening while the first is still under way. A window open for another skill or row
    // goes straight to the opener.
    if (open.skill < 0) {
        if (guard == nullptr)
            opener(skill, row);
    } else if (open.skill != skill || open.row != row) {
        opener(skill, row);
    }
}

// Carries out a press on a level row in the field. The caller has already checked that the level
// is usable; FP, locks and bag space are checked here, depending on the category.
void useTechnique(int skill, int row)
{
    const SkillRecordData& s = SkillRecord[skill];
    int category = s.hasRecipes;
    int cost = techniqueCost(skill, row);
    int refused = ownActionsRefused();
    // Decorating is a craft skill too, so it has to be caught before the general craft branch,
    // which would show a recipe list instead.
    if (category == SKILL_CATEGORY_CRAFT && s.kind == SKILL_KIND_DECORATING) {
        if (refused)
            playSe(REFUSAL_SOUND, SOUND_X);
        else
            openDecorateWindow(skill, row);
        return;
    }
    // Picking a craft level only shows its recipes, so locked actions do not stop it;
    // handleRecipeRow applies that check when a recipe is pressed.
    if (category == SKILL_CATEGORY_CRAFT) {
        lockTransform();
        raiseSkillDragLock();
        // The recipe list is requested only when the one held was loaded for the other
        // transformation state. The state is sent as an offset of 100: skill 3 goes out as 3
        // normally and as 103 when transformed.
        if (s.recipeMode != spiritTransformed)
            sendIR(Connection.socket, skill + (spiritTransformed ? 100 : 0));
        setUpSkillWindowMode(SKILL_MODE_RECIPES, row);
        return;
    }
    if (category >= SKILL_CATEGORY_ITEM_WORK && category <= SKILL_CATEGORY_AT_ONCE && refused) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return;
    }
    switch (category) {
    case SKILL_CATEGORY_ITEM_WORK:
        openWorkFor(skill, row, productionWindowFor(), ProductionOpeningGuard, openItemWorkWindow);
        break;
    case SKILL_CATEGORY_TARGET:
        // Too little FP ends the use without a message here, as the row's hint already tells the
        // player.
        if (PlayerRecord.fp < cost)
            break;
        // The message carries only the skill, so the chosen row is kept in SkillTargetRequest,
        // which is filled before sending.
        SkillTargetRequest = {skill, row};
        sendGFL(Connection.socket, skill);
        break;
    case SKILL_CATEGORY_GATHERING:
        // The checks run from FP to bag space, so a player lacking both is told about the FP only.
        if (PlayerRecord.fp < cost)
            chatRefusal(CP949("FP가 부족합니다. "));
        else if (countFreeBagSlots() == 0)
            chatRefusal(CP949("아이템란에 빈 곳이 없습니다. "));
        else
            openWorkFor(skill, row, gatheringWindowFor(), GatheringOpeningGuard, openGatheringWindow);
        break;
    case SKILL_CATEGORY_AT_ONCE:
        // Riding a mount the use is sent whatever the FP.
        if (PlayerRecord.mountValue == 0 && PlayerRecord.fp < cost)
            chatRefusal(CP949("FP가 부족합니다. "));
        else
            sendTU(Connection.socket, skill + (spiritTransformed ? 100 : 0), row, -1, "");
        break;
    default:
        break;
    }
}

// One skill-list row: name, level, slot size and icon.
void drawSkillRowAt(int x, int y, int skill, int state, int run, int layer, int colour, int nameColour)
{
    const SkillRecordData& s = SkillRecord[skill];
    putTextFont(x + 7, y + 2, run, TEXT_FONT, nameColour, s.name, 0);
    char digits[16];
    snprintf(digits, sizeof digits, "%2d", s.level);
    drawDigitText(x + 155, y + 3, digits, 0, 0, 0, layer);
    snprintf(digits, sizeof digits, "%2d", (int8_t)s.mark);
    drawDigitText(x + 193, y + 3, digits, 0, 0, 0, layer);
    DrawParams p = {};
    p.colour = colour;
    putSprite(x + 105, y + 8, layer, iconFor(SkillIcons, skill, state), 0, &p);
}

void drawIcon(int x, int y, int graphic)
{
    DrawParams p = {};
    p.colour = -1;
    putSprite(x, y, WINDOW_DRAW_LAYER, graphic, 0, &p);
}

void drawCost(int x, int y, int cost)
{
    char digits[16];
    snprintf(digits, sizeof digits, "%3d", cost);
    drawDigitText(x + 186, y + 3, digits, 0, 0, 0, WINDOW_DRAW_LAYER);
}

void drawListRow(int k, int x, int y)
{
    int state = SkillRowState[k];
    int mode = SkillWindowMode;
    // The list entry behind the row: with top at 3, row 2 shows entry 5. The level modes ignore it
    // and use the row number itself.
    int entry = SkillWindowState.top + k;
    if (mode == SKILL_MODE_LIST || mode == SKILL_MODE_BATTLE_LIST) {
        int place = entry;
        // In battle there is one more step: the entry picks a display-order place from battleList,
        // and the place then gives the skill. Padding of -1 ends as no skill and leaves the row
        // blank.
        if (mode == SKILL_MODE_BATTLE_LIST)
            place = entry < MAX_SKILLS ? SkillWindowState.battleList[entry] : -1;
        int skill = skillAtOrderPlace(place);
        if (skill < 0)
            return;
        int colour = mode == SKILL_MODE_BATTLE_LIST && !battleAllows(skill) ? COLOUR_REFUSED : COLOUR_PLAIN;
        drawSkillRowAt(x, y, skill, state, CONTROL_TEXT_RUN, WINDOW_DRAW_LAYER, -1, colour);
        return;
    }
    int skill = SkillWindowState.skill;
    if (mode == SKILL_MODE_LEVELS || mode == SKILL_MODE_BATTLE_LEVELS) {
        if (skill < 0 || skill >= MAX_SKILLS)
            return;
        const TechniqueRecord& t = SkillRecord[skill].techniques[k];
        if (t.name[0] == '\0')
            return;
        int cost = techniqueCost(skill, k);
        // An unusable level keeps the refused colour even when FP is short too. The shortage
        // colour appears only in battle; in the field the shortage is told by the hint or on use.
        int colour = !techniqueUsable(t) ? COLOUR_REFUSED
                     : mode == SKILL_MODE_BATTLE_LEVELS && ownUnitFp() < cost ? COLOUR_SHORT
                                                                             : COLOUR_PLAIN;
        putTextFont(x + 7, y + 2, CONTROL_TEXT_RUN, TEXT_FONT, colour, t.name, 0);
        char digits[16];
        snprintf(digits, sizeof digits, "%2d", techniqueLevel(t));
        drawDigitText(x + 155, y + 3, digits, 0, 0, 0, WINDOW_DRAW_LAYER);
        int category = SkillRecord[skill].hasRecipes;
        // For craft and item work the level row shows question marks instead of a cost; the recipe
        // rows show a cost for each recipe.
        if (category == SKILL_CATEGORY_CRAFT || category == SKILL_CATEGORY_ITEM_WORK)
            putTextFont(x + 189, y + 3, CONTROL_TEXT_RUN, TEXT_FONT, colour, "???", 0);
        else
            drawCost(x, y, cost);
        drawIcon(x + 105, y + 8, iconFor(TechniqueIcons, skill, state));
        return;
    }
    if (mode == SKILL_MODE_RECIPES) {
        if (skill < 0 || skill >= MAX_SKILLS || entry < 0 || entry >= MAX_RECIPES)
            return;
        const RecipeRecord& r = SkillRecord[skill].recipes[entry];
        if (r.id < 0)
            return;
        WorkWindowFor open = productionWindowFor();
        // The recipe whose work window is open stays drawn as pressed wherever the mouse is.
        // Skill, level and recipe must all match.
        if (open.skill == skill && open.row == SkillWindowState.craftLevel && open.recipe == entry)
            state = ROW_PRESSED;
        putTextFont(x + 7, y + 2, CONTROL_TEXT_RUN, TEXT_FONT, r.value7 ? COLOUR_PLAIN : COLOUR_REFUSED, r.name, 0);
        drawCost(x, y, skillFpCost(r.value6, SkillRecord[skill].costPercentage));
        drawIcon(x + 105, y + 8, iconFor(RecipeIcons, skill, state));
        return;
    }
    int pet = skillWindowPet();
    int t = petTechniqueAt(pet, entry);
    if (t < 0)
        return;
    const PetTechniqueRecord& r = PetRecord[pet].techniques[t];
    // The permission bit belongs to the list entry, not to the technique index t. If entry 2 holds
    // technique 5, bit 2 decides.
    int colour = !((unsigned)BattleStateValues[BATTLE_USABLE_PET_TECHNIQUES] >> (entry & 31) & 1) ? COLOUR_REFUSED
                 : petUnitFp() < r.value5                                                         ? COLOUR_SHORT
                                                                                                  : COLOUR_PLAIN;
    putTextFont(x + 7, y + 2, CONTROL_TEXT_RUN, TEXT_FONT, colour, r.name, 0);
    drawCost(x, y, r.value5);
    drawIcon(x + 105, y + 8, PetTechniqueIcon + state);
}

} // namespace

// Handles one row of the field list. The tests run in order: foreign drag, drop, left press, right
// press, plain hover; each of the first four returns 1 when it applies, so the later ones are not
// reached.
int handleSkillRow(int controlIndex, unsigned bits)
{
    int k = rowOf(controlIndex);
    if (k < 0)
        return 0;
    noteRowState(k, bits);
    int entry = SkillWindowState.top + k;
    int skill = skillAtOrderPlace(entry);
    if (skill < 0)
        return 0;
    // Something other than a skill being dragged across or dropped here is swallowed, so it can
    // neither swap skills nor open the levels.
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && getDragKind() != DRAG_KIND_SKILL)
        return 1;
    if (bits & CONTROL_DROP) {
        int from = getDragValue();
        int fromSkill = skillAtOrderPlace(from);
        // Dropping a skill on its own row sends nothing, and skillSwapPending keeps a second swap
        // from going out while one is outstanding. The message names skill indexes, not places,
        // and the displayed order is not changed here.
        if (from != entry && fromSkill >= 0 && !skillSwapPending) {
            sendSKSW(Connection.socket, fromSkill, skill);
            skillSwapPending = 1;
        }
        // The drag ends whether or not a swap was sent.
        endDrag();
        return 1;
    }
    if ((bits & CONTROL_LEFT_PRESS) && (bits & (CONTROL_OVER | CONTROL_DRAG_OVER))) {
        // Silent: opening the levels plays no sound.
        setUpSkillWindowMode(SKILL_MODE_LEVELS, entry);
        enterWorkWindow();
        clearDrag();
        return 1;
    }
    // Dragging is possible only while the lock count is zero; choosing a craft level in
    // useTechnique raises that lock.
    if ((bits & CONTROL_OVER) && (bits & CONTROL_RIGHT_PRESS) && skillDragLockCount == 0) {
        if (startDrag(DRAG_KIND_SKILL, entry, skillDragProc))
            playSe(CLICK_SOUND, SOUND_X);
        return 1;
    }
    if (bits & CONTROL_OVER) {
        setHintText(BIG5("打開這個技能的技能窗口。 "));
        SkillWindowState.hoveredRow = entry;
    }
    return 0;
}

// Follows a dragged skill on each move event: right button drops it, left button cancels it,
// otherwise its row is drawn at the mouse. The place is looked up anew each time, so a drag ends
// if the place no longer holds a skill.
int skillDragProc(int event, unsigned mouseBits, int entry)
{
    (void)mouseBits;
    if (event != DRAG_EVENT_MOVE)
        return 0;
    int skill = skillAtOrderPlace(entry);
    if (skill < 0) {
        clearDrag();
        return 0;
    }
    if (MouseState.events & MOUSE_RIGHT_DOWN) {
        // The drag is cleared before the drop, so dropDragAt is given the kind, entry and position
        // explicitly.
        clearDrag();
        dropDragAt(DRAG_KIND_SKILL, entry, MouseState.x, MouseState.y, skillDragProc);
        return 0;
    }
    if (MouseState.events & MOUSE_LEFT_DOWN) {
        cancelDrag();
        return 0;
    }
    requestCursor(DRAG_CURSOR, 0);
    // The run is emptied before the row is written again, so that names from earlier positions do
    // not pile up.
    clearTextRun(DRAG_TEXT_RUN);
    // The offsets put the icon at the cursor: it is drawn 105 right and 8 down from the row's
    // corner, which lands 2 right of the mouse and level with it.
    drawSkillRowAt(MouseState.x - 103, MouseState.y - 8, skill, ROW_NORMAL, DRAG_TEXT_RUN, DRAG_LAYER, DRAG_COLOUR,
                   COLOUR_PLAIN);
    return 0;
}

namespace {

// The current skill's technique of a level row (its row in *row) while the
// mouse is over it, which makes it the hovered row; null for no skill, an
// empty technique or the mouse elsewhere.
const TechniqueRecord* hoveredTechnique(int controlIndex, unsigned bits, int* row)
{
    int k = rowOf(controlIndex);
    int skill = SkillWindowState.skill;
    if (k < 0 || skill < 0 || skill >= MAX_SKILLS)
        return nullptr;
    // The look is stored before the hover test, so a row the mouse has left goes back to normal.
    noteRowState(k, bits);
    const TechniqueRecord& t = SkillRecord[skill].techniques[k];
    if (t.name[0] == '\0' || !(bits & CONTROL_OVER))
        return nullptr;
    SkillWindowState.hoveredRow = k;
    *row = k;
    return &t;
}

} // namespace

// Chooses the hint first and acts only on a left press. A usable level goes to useTechnique, which
// makes the category's own checks.
int handleTechniqueRow(int controlIndex, unsigned bits)
{
    int k = -1;
    const TechniqueRecord* hovered = hoveredTechnique(controlIndex, bits, &k);
    if (hovered == nullptr)
        return 0;
    const TechniqueRecord& t = *hovered;
    int skill = SkillWindowState.skill;
    int category = SkillRecord[skill].hasRecipes;
    // For target and gathering skills the FP shortage replaces the usual hint, even on a level
    // that is unusable.
    if ((category == SKILL_CATEGORY_TARGET || category == SKILL_CATEGORY_GATHERING) &&
        PlayerRecord.fp < techniqueCost(skill, k))
        setHintText(CP949("FP가 부족합니다. "), CP_949);
    else
        setHintText(techniqueUsable(t) ? BIG5("使用此一等級的技能。") : BIG5("無法使用此一等級的技能。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (!techniqueUsable(t)) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 1;
    }
    useTechnique(skill, k);
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

int handleRecipeRow(int controlIndex, unsigned bits)
{
    int k = rowOf(controlIndex);
    int skill = SkillWindowState.skill;
    if (k < 0 || skill < 0 || skill >= MAX_SKILLS)
        return 0;
    noteRowState(k, bits);
    int entry = SkillWindowState.top + k;
    const SkillRecordData& s = SkillRecord[skill];
    // Rows stay dead until the loaded recipes match the current transformation state. The bound is
    // tested before the recipe is read, because top plus the row can run past the end of the
    // table.
    if (s.recipeMode != spiritTransformed || entry >= MAX_RECIPES || s.recipes[entry].id < 0)
        return 0;
    if (!(bits & CONTROL_OVER))
        return 0;
    SkillWindowState.hoveredRow = entry;
    setHintText(BIG5("請選擇需要加工的物品種類。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (ownActionsRefused() || !s.recipes[entry].value7) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 0;
    }
    WorkWindowFor open = productionWindowFor();
    int level = SkillWindowState.craftLevel;
    // The same rule as openWorkFor with the recipe added: pressing the recipe already open does
    // nothing, while another recipe of the same level does call openCraftWindow.
    if ((open.skill < 0 && ProductionOpeningGuard == nullptr) ||
        (open.skill >= 0 && (open.skill != skill || open.row != level || open.recipe != entry)))
        openCraftWindow(skill, entry, level);
    playSe(CLICK_SOUND, SOUND_X);
    return 0;
}

// Handles the battle skill list. A skill the battle does not allow still becomes the hovered row,
// but gets no hint and answers a press with the refusal sound.
int handleBattleSkillRow(int controlIndex, unsigned bits)
{
    int k = rowOf(controlIndex);
    if (k < 0)
        return 0;
    noteRowState(k, bits);
    int entry = SkillWindowState.top + k;
    int place = entry >= 0 && entry < MAX_SKILLS ? SkillWindowState.battleList[entry] : -1;
    int skill = skillAtOrderPlace(place);
    if (skill < 0 || !(bits & CONTROL_OVER))
        return 0;
    int allowed = battleAllows(skill);
    SkillWindowState.hoveredRow = entry;
    if (allowed)
        setHintText(BIG5("打開這個技能的技能窗口。 "));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (allowed) {
        setUpSkillWindowMode(SKILL_MODE_BATTLE_LEVELS, skill);
        playSe(CLICK_SOUND, SOUND_X);
        return 1;
    }
    playSe(REFUSAL_SOUND, SOUND_X);
    // Only this kind of skill gets an explanation in the chat, and only when the bag really is
    // full; other refusals stay at the sound.
    if (SkillRecord[skill].kind == SKILL_KIND_NEEDS_BAG_SLOT && countFreeBagSlots() == 0)
        addChatLogLine(CP949("소지품이 가득한 모아 두어 사용할 수 없다. "), CHAT_COLOUR, CHAT_KIND, CP_949);
    return 0;
}

// Final step of choosing a battle skill: the level must be usable and the own unit must have the
// FP, and a refused press leaves the window open.
int handleBattleTechniqueRow(int controlIndex, unsigned bits)
{
    int k = -1;
    const TechniqueRecord* hovered = hoveredTechnique(controlIndex, bits, &k);
    if (hovered == nullptr)
        return 0;
    const TechniqueRecord& t = *hovered;
    int skill = SkillWindowState.skill;
    // The battle unit's FP pays, not the player record's.
    int fpShort = techniqueCost(skill, k) > ownUnitFp();
    if (!techniqueUsable(t))
        setHintText(BIG5("無法使用此一等級的技能。"));
    else if (fpShort)
        setHintText(CP949("FP부족을 위해, 이 아비리티는 사용할 수 없습니다. "), CP_949);
    else
        setHintText(BIG5("使用此一等級的技能。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (!techniqueUsable(t) || fpShort) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 1;
    }
    // The callback receives the skill index and the level row. With no callback set, the window is
    // still asked to close.
    if (SkillChosen != nullptr)
        SkillChosen(skill, k);
    requestClose();
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

// Serves both pet technique modes; skillWindowPet and petUnitFp work out from the mode whose
// techniques are listed and who pays.
int handlePetTechniqueRow(int controlIndex, unsigned bits)
{
    int k = rowOf(controlIndex);
    if (k < 0)
        return 0;
    noteRowState(k, bits);
    int entry = SkillWindowState.top + k;
    int pet = skillWindowPet();
    int t = petTechniqueAt(pet, entry);
    if (t < 0 || !(bits & CONTROL_OVER))
        return 0;
    SkillWindowState.hoveredRow = entry;
    setHintText(BIG5("使用此一等級的技能。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (!((unsigned)BattleStateValues[BATTLE_USABLE_PET_TECHNIQUES] >> (entry & 31) & 1)) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 1;
    }
    // Too little FP ends the press without a sound and leaves the window open; the row's colour
    // already shows the shortage. The cost is taken as stored, with no percentage rate applied.
    if (petUnitFp() < PetRecord[pet].techniques[t].value5)
        return 0;
    // The callback gets the technique's own index, not its position in the list.
    if (TechniqueChosen != nullptr)
        TechniqueChosen(t);
    requestClose();
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

void drawSkillWindowRows(void)
{
    if (CurrentWindow == nullptr)
        return;
    // Rows are 16 apart starting 46 below the window's top edge, so row 9 is drawn at 190. Rows
    // without content return from drawListRow unpainted.
    for (int k = 0; k < SKILL_WINDOW_ROWS; ++k)
        drawListRow(k, CurrentWindow->x + ROW_X, CurrentWindow->y + ROW_Y + ROW_HEIGHT * k);
}
