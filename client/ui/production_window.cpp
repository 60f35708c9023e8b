// The production window as a whole: its controls, the openers, the
// per-frame steps with the work timer and the "TU" request, the buttons,
// drawing and the close procedure.
#include "ui/production_window.h"

#include "base/action.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/amount_dialog.h"
#include "ui/chat_line.h"
#include "ui/hint_line.h"
#include "ui/item_moves.h"
#include "ui/item_popup.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/work_state.h"
#include "ui/work_windows.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <cstring>

namespace {

// Runs the production window from opening to close around one shared record, Production, whose
// state field steers everything. An opener stores skill, row, recipe and state, and the first
// updateProductionWindow call, with -1, builds the matching set-up screen. The start button sets a
// timer, later updates send the request when it runs out, and the result functions then show the
// answer and enable the continue button, which leads back to set-up. The locks and counts raised
// in openProduction are given back in closeProductionWindow, so the two have to stay in balance.
enum {
    C_ERROR_BOX_A = 0,
    C_ERROR_BOX_B = 1,
    C_CLOSE = 2,
    C_FIGURE = 3,
    C_NAME_FIELD = 4,
    C_NAME_INPUT = 5,
    C_SET = 6,
    C_LINE_FIRST = 7,
    C_LABEL = 12,
    C_SLOT_FIRST = 13,
    C_BASE = 19,
    C_CRAFT_FRAME = 20,
    C_WORK_FRAME = 21,
    C_SLOT_FRAME = 22,
    C_START = 23,
    C_CONTINUE = 24,
    C_CLOSE_BUTTON = 25,
    C_BAG = 26,
    C_BACKGROUND = 27,
    C_HANDLE = 28,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    SOUND_X = 320,
    WORKING_LABEL = 244286,
    RESTING_LABEL = 244282,
    CRAFT_BACKGROUND = 244280,
    ITEM_WORK_BACKGROUND = 244281,
    FIGURE_DIRECTION = 5,
    DECORATE_FP = 100,
    DECORATE_TIME_MS = 8000,
    TRANSFORMED_SKILL_OFFSET = 100,
};

const ImageControlData CloseImage = {243000, 0, 0, 0, 0, -1};
const SpriteControlDef FigureDef = {110358};
const ImageControlData SetImage = {244418, 0, 0, 0, 0, -1};
const TextControlDef LineDef = {127, 12, "", 0};
const ImageControlData LabelImage = {RESTING_LABEL, 0, 0, 0, 0, -1};
const ImageControlData BaseImage = {243139, 0, 0, 0, 0, -1};
const ImageControlData ResultFrame = {244284, 0, 0, 0, 0, -1};
const ImageControlData SlotFrame = {244283, 0, 0, 0, 0, -1};
const ImageControlData StartImage = {243051, 0, 0, 0, 0, -1};
const ImageControlData ContinueImage = {244273, 0, 0, 0, 0, -1};
const ImageControlData CloseButtonImage = {243045, 0, 0, 0, 0, -1};
const ImageControlData Background = {CRAFT_BACKGROUND, 0, 0, 0, 0, -1};
const TextFieldControlData NameInput = {nullptr};

int handleClose(int controlIndex, unsigned bits);
int handleStart(int controlIndex, unsigned bits);
int handleContinue(int controlIndex, unsigned bits);

} // namespace

// A row's position is its control index and must match the C_ constants above. Start and Continue
// share one place at 21, 209, so only one of them should be active at a time: Start during set-up,
// Continue once a result shows.
const ControlDef ProductionWindowControls[PRODUCTION_WINDOW_CONTROLS] = {
    {CONTROL_AREA, 0, 0, 330, 110, 0, nullptr, handleEngravingErrorBox},
    {CONTROL_AREA, 0, 0, 330, 110, 0, nullptr, handleEngravingErrorBox},
    {CONTROL_IMAGE, 543, 8, 11, 11, 1, &CloseImage, handleClose},
    {CONTROL_SPRITE, 103, 225, 0, 0, 1, &FigureDef, nullptr},
    {CONTROL_AREA, 20, 57, 150, 12, 0, nullptr, handleEngravingNameField},
    {CONTROL_TEXT_FIELD, 20, 53, 0, 0, 0, &NameInput, nullptr},
    {CONTROL_IMAGE, 190, 54, 49, 17, 0, &SetImage, handleEngravingSet},
    {CONTROL_TEXT, 20, 29, 0, 0, 1, &LineDef, nullptr},
    {CONTROL_TEXT, 20, 43, 0, 0, 1, &LineDef, nullptr},
    {CONTROL_TEXT, 20, 57, 0, 0, 1, &LineDef, nullptr},
    {CONTROL_TEXT, 20, 71, 0, 0, 1, &LineDef, nullptr},
    {CONTROL_TEXT, 20, 85, 0, 0, 1, &LineDef, nullptr},
    {CONTROL_IMAGE, 20, 29, 0, 0, 1, &LabelImage, nullptr},
    {CONTROL_AREA, 190, 75, 48, 48, 1, nullptr, handleProductionSlot},
    {CONTROL_AREA, 190, 125, 48, 48, 1, nullptr, handleProductionSlot},
    {CONTROL_AREA, 190, 175, 48, 48, 1, nullptr, handleProductionSlot},
    {CONTROL_AREA, 243, 75, 48, 48, 1, nullptr, handleProductionSlot},
    {CONTROL_AREA, 243, 125, 48, 48, 1, nullptr, handleProductionSlot},
    {CONTROL_AREA, 243, 175, 48, 48, 1, nullptr, handleProductionSlot},
    {CONTROL_IMAGE, 231, 175, 48, 48, 0, &BaseImage, handleProductionSlot},
    {CONTROL_IMAGE, 190, 27, 0, 0, 0, &ResultFrame, nullptr},
    {CONTROL_IMAGE, 231, 45, 0, 0, 0, &ResultFrame, nullptr},
    {CONTROL_IMAGE, 188, 73, 0, 0, 1, &SlotFrame, nullptr},
    {CONTROL_IMAGE, 21, 209, 49, 17, 1, &StartImage, handleStart},
    {CONTROL_IMAGE, 21, 209, 49, 17, 0, &ContinueImage, handleContinue},
    {CONTROL_IMAGE, 126, 209, 49, 17, 0, &CloseButtonImage, handleClose},
    {CONTROL_AREA, 307, 28, 248, 204, 1, nullptr, handleProductionBag},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr},
    {CONTROL_AREA, 566, 5, 18, 79, 1, nullptr, raiseOnClick},
};

namespace {

WindowInstance* productionWindow(void)
{
    return findOpenWindow(WINDOW_PRODUCTION_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(productionWindow(), index);
}

const SkillRecordData* skill(void)
{
    return Production.skill >= 0 && Production.skill < MAX_SKILLS ? &SkillRecord[Production.skill] : nullptr;
}

int skillKind(void)
{
    const SkillRecordData* s = skill();
    return s != nullptr ? s->kind : -1;
}

const RecipeRecord* recipe(void)
{
    const SkillRecordData* s = skill();
    if (s == nullptr || Production.recipe < 0 || Production.recipe >= MAX_RECIPES)
        return nullptr;
    return &s->recipes[Production.recipe];
}

// While the spirit is transformed the server is sent the index plus 100, so skill 7 goes out as
// 107. Local lookups keep using the plain index.
int workSkillIndex(void)
{
    return Production.skill + (spiritTransformed ? TRANSFORMED_SKILL_OFFSET : 0);
}

// For example, a start at 4294967290 and a clock now at 10 give a difference of 16 ms.
int workTimeReached(void)
{
    // Unsigned differences: a wrap of the clock neither ends nor stalls work.
    return (uint32_t)(platTickCount() - Production.workStart) >= Production.workTime;
}

void startTimer(uint32_t time)
{
    Production.workStart = platTickCount();
    Production.workTime = time;
}

void sendWork(int baseSlot, const char* text)
{
    sendTU(Connection.socket, workSkillIndex(), Production.row, baseSlot, text);
}

// Step 3 of the frame: the craft request with the slots of the ingredients,
// then those of the extra gems.
void sendCraftRequest(void)
{
    // The text is the recipe id followed by item slot numbers. Pass 0 writes the items that fill
    // recipe entries and pass 1 the extra gems, so a gem in the first window slot still comes
    // last.
    char text[128];
    int n = snprintf(text, sizeof text, "%d", Production.recipeId);
    for (int pass = 0; pass < 2; ++pass)
        for (const MaterialSlotData& m : Production.slots) {
            if (m.row < 0 || (pass == 0) != (m.ingredient >= 0))
                continue;
            // snprintf returns the length it wanted, so n can pass the buffer size after a cut.
            // The test stops further writes before the remaining size would wrap.
            if (n >= 0 && n < (int)sizeof text)
                n += snprintf(text + n, sizeof text - (size_t)n, "|%d", m.row + ITEM_BAG_FIRST);
        }
    sendWork(-1, text);
}

void sendDecorateRequest(void)
{
    int material = Production.slots[0].row, gem = Production.slots[1].row;
    char text[32];
    snprintf(text, sizeof text, "%d|%d", material + ITEM_BAG_FIRST, gem + ITEM_BAG_FIRST);
    sendWork(-1, text);
    // The name is copied now because the result arrives later, when the bag may have changed;
    // showCraftResult prints this copy.
    if (material >= 0)
        snprintf(Production.resultTitle, sizeof Production.resultTitle, "%s", ItemRecord[material + ITEM_BAG_FIRST].name);
}

// The recipe list was replaced: the remembered id is looked up again.
int followRecipe(void)
{
    const SkillRecordData* s = skill();
    if (s == nullptr)
        return 0;
    // Usually the index still fits and no search is needed.
    if (Production.recipe >= 0 && Production.recipe < MAX_RECIPES &&
        s->recipes[Production.recipe].id == Production.recipeId)
        return 1;
    // A negative id ends the list. If the remembered id moved from index 2 to index 4,
    // Production.recipe becomes 4; if it is gone, the caller asks the window to close.
    for (int r = 0; r < MAX_RECIPES && s->recipes[r].id >= 0; ++r)
        if (s->recipes[r].id == Production.recipeId) {
            Production.recipe = r;
            return 1;
        }
    return 0;
}

// This only sets a flag on the window. The calling code runs on with Production intact, and the
// skill and recipe are cleared later in closeProductionWindow.
void requestClose(void)
{
    if (WindowInstance* w = productionWindow())
        w->flags |= WINDOW_CLOSE_REQUEST;
    playSe(CLOSE_SOUND, SOUND_X);
}

void syncFigure(void)
{
    ControlInstance* c = control(C_FIGURE);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return;
    Action* act = ((SpriteControlData*)c->data)->act;
    if (act == nullptr)
        return;
    // Set again on each update, so the figure follows a change of the player's graphic while the
    // window is open.
    act->animId = workGraphic(PlayerRecord.graphic, 0);
    act->dir = FIGURE_DIRECTION;
}

// Whether the craft or decorate start button may start; *fpShort is set
// when FP is the missing part.
int canStart(int* fpShort)
{
    *fpShort = 0;
    if (Production.state == PRODUCTION_CRAFT_SETUP) {
        // Entries the recipe does not use were set to 1 during set-up, so only real ingredients
        // can hold the start back. The -1 means parts are missing, as opposed to 0 for too little
        // FP.
        for (int e = 0; e < PRODUCTION_INGREDIENTS; ++e)
            if (!Production.satisfied[e])
                return -1;
        // Having exactly the cost is enough: 30 FP pay for a cost of 30.
        if (PlayerRecord.fp < recipeFpCost(Production.skill, Production.recipe)) {
            *fpShort = 1;
            return 0;
        }
        return 1;
    }
    if (Production.slots[0].row < 0 || Production.slots[1].row < 0)
        return -1;
    if (PlayerRecord.fp < DECORATE_FP) {
        *fpShort = 1;
        return 0;
    }
    return 1;
}

int handleClose(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    int base = controlIndex == C_CLOSE ? 243000 : 243045;
    // Both close buttons keep their pictures in a row: base, base + 1 while held and base + 2
    // under the pointer. The small one uses 243000 to 243002, the large one 243045 to 243047.
    setImageOf(controlIndex, (bits & CONTROL_LEFT_HELD) ? base + 1 : (bits & CONTROL_OVER) ? base + 2 : base);
    if (bits & CONTROL_LEFT_PRESS) {
        requestClose();
        return 1;
    }
    return 0;
}

int handleStart(int controlIndex, unsigned bits)
{
    if (Production.state == PRODUCTION_ITEM_WORK_SETUP)
        return handleItemWorkStart(controlIndex, bits);
    int fpShort = 0;
    int can = canStart(&fpShort);
    if (can < 0) {
        // With parts missing the button disappears instead of turning grey. updateProductionWindow
        // switches it on again in the next set-up frame, so it returns once the slots are filled.
        setActiveOf(controlIndex, 0);
        return 0;
    }
    if (bits & CONTROL_OVER) {
        if (can)
            setHintText(BIG5("開始工作。"));
        if (fpShort)
            setHintText(CP949("FP가 부족합니다. "), CP_949);
    }
    // Too little FP uses the held picture, whatever the pointer does.
    setImageOf(controlIndex, (!can || (bits & CONTROL_LEFT_HELD)) ? 243052 : (bits & CONTROL_OVER) ? 243053 : 243051);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (can) {
        if (Production.state == PRODUCTION_CRAFT_SETUP)
            startCrafting();
        else
            startDecorating();
        playSe(CLICK_SOUND, SOUND_X);
    } else {
        playSe(REFUSAL_SOUND, SOUND_X);
    }
    return 1;
}

int handleContinue(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("繼續工作。"));
    setImageOf(controlIndex, (bits & CONTROL_LEFT_HELD) ? 244274 : (bits & CONTROL_OVER) ? 244275 : 244273);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    // This state is also entered when a craft request goes out, but the button stays inactive
    // until showCraftResult switches it on, so it cannot be pressed before the answer.
    if (Production.state == PRODUCTION_CRAFT_SENT) {
        if (skillKind() == SKILL_KIND_DECORATE)
            setUpDecorating();
        else
            setUpCrafting();
    } else if (Production.state == PRODUCTION_ITEM_WORK_SENT) {
        setUpItemWork();
    }
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

// Opens the window for one skill and row in the given set-up state.
void openProduction(int skillIndex, int row, int recipeIndex, int state)
{
    if (skillIndex < 0 || skillIndex >= MAX_SKILLS)
        return;
    Production.skill = skillIndex;
    Production.row = row;
    Production.recipe = recipeIndex;
    // The id is kept beside the index because the server may replace the recipe list; followRecipe
    // uses it to find the recipe again.
    Production.recipeId = (recipeIndex >= 0 && recipeIndex < MAX_RECIPES) ? SkillRecord[skillIndex].recipes[recipeIndex].id : -1;
    // The state has to be in place before the window opens, since the first update picks the
    // set-up screen from it.
    Production.state = state;
    // The position at opening is the reference for the walk-away check made in each update.
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
    enterWorkWindow();
    lockTransform();
    raiseSkillDragLock();
    raiseWorkActionCount();
    int kind = SkillRecord[skillIndex].kind;
    // The codes run from 9 to 12, with 9 for the remaining kinds. closeProductionWindow resets
    // only this range, so a new code outside it would need that test widened.
    int actionState = kind == SKILL_KIND_NO_EXTRA_GEM_A                                      ? 10
                      : (kind == SKILL_KIND_REPAIR_WEAPONS || kind == SKILL_KIND_REPAIR_ARMOUR) ? 12
                      : kind == SKILL_KIND_APPRAISE                                          ? 11
                                                                                             : 9;
    if (getActionState() != actionState)
        setActionState(actionState);
    closeWorkWindows();
    // The guard marks a window that is still opening. The first update clears it, and until then
    // productionWindowFor counts the window as open.
    ProductionOpeningGuard = openWindowAnimated(WINDOW_PRODUCTION_WINDOW, 1, ZOOM_VERTICAL, &ProductionOpeningGuard);
}

} // namespace

void setImageOf(int index, int graphic)
{
    setControlGraphic(control(index), graphic);
}

void setActiveOf(int index, int on)
{
    setControlActive(control(index), on);
}

void setProductionLine(int line, const char* text, int codePage)
{
    if (line < 1 || line > PRODUCTION_TEXT_LINES)
        return;
    if (ControlInstance* c = control(C_LINE_FIRST + line - 1))
        setControlText(c, text, codePage);
}

void setFigurePose(int motion, int loop)
{
    ControlInstance* c = control(C_FIGURE);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return;
    SpriteControlData* d = (SpriteControlData*)c->data;
    d->loop = loop;
    if (d->act != nullptr)
        d->act->act = motion;
}

void clearProductionLines(void)
{
    for (int line = 1; line <= PRODUCTION_TEXT_LINES; ++line)
        setProductionLine(line, "", 0);
}

void emptyProductionSlots(void)
{
    // The release comes first because it needs the rows to lower the busy counts; clearing the
    // arrays alone would leave those items marked busy.
    releaseAllProductionSlots();
    memset(Production.inUse, 0, sizeof Production.inUse);
    memset(Production.decorateMark, 0, sizeof Production.decorateMark);
    // Releasing a slot reopens its recipe entry, so this fill has to come last. 1 means nothing is
    // needed, and setUpCrafting then opens the entries its recipe uses.
    for (int e = 0; e < PRODUCTION_INGREDIENTS; ++e)
        Production.satisfied[e] = 1;
}

void setUpCrafting(void)
{
    emptyProductionSlots();
    clearProductionLines();
    const RecipeRecord* r = recipe();
    if (r != nullptr) {
        // Entries from the last to the first; one without a count goes to
        // the second line and those after it follow below it.
        int line = 0;
        for (int e = PRODUCTION_INGREDIENTS - 1; e >= 0; --e) {
            const RecipeMaterial& entry = r->materials[e];
            Production.satisfied[e] = 1;
            if (entry.id < 0)
                continue;
            // The entry is marked as required before the line limit is tested, so an ingredient
            // without room on the screen is still needed.
            Production.satisfied[e] = 0;
            if (entry.count <= 0)
                line = 1;
            char text[64];
            // The name is padded to 24 characters and the count to 3, which lines the counts up in
            // a column.
            snprintf(text, sizeof text, "%-24s%3d", entry.name, entry.count);
            if (line < PRODUCTION_TEXT_LINES)
                setProductionLine(line + 1, text, 0);
            ++line;
        }
    }
    setImageOf(C_BACKGROUND, CRAFT_BACKGROUND);
    setImageOf(C_LABEL, RESTING_LABEL);
    for (int k = 0; k < PRODUCTION_MATERIAL_SLOTS; ++k)
        setActiveOf(C_SLOT_FIRST + k, 1);
    setActiveOf(C_SLOT_FRAME, 1);
    setActiveOf(C_CRAFT_FRAME, 0);
    setActiveOf(C_WORK_FRAME, 0);
    setActiveOf(C_BASE, 0);
    setActiveOf(C_CONTINUE, 0);
    setActiveOf(C_CLOSE_BUTTON, 0);
    setFigurePose(0, 0);
    Production.resultIcon = -1;
    // -1 keeps updateProductionWindow from putting the old result pose back over the resting one.
    Production.resultShown = -1;
    Production.state = PRODUCTION_CRAFT_SETUP;
}

void setUpDecorating(void)
{
    // After Continue the state is still that of the shown result, so the release leaves the
    // decorate marks alone and the wipe inside this call removes them.
    emptyProductionSlots();
    clearProductionLines();
    setProductionLine(1, BIG5("裝飾"), 0);
    char text[48];
    snprintf(text, sizeof text, "                  %s %3d", BIG5("魔力"), DECORATE_FP);
    setProductionLine(2, text, 0);
    setImageOf(C_BACKGROUND, CRAFT_BACKGROUND);
    setImageOf(C_LABEL, WORKING_LABEL);
    for (int k = 0; k < PRODUCTION_MATERIAL_SLOTS; ++k)
        setActiveOf(C_SLOT_FIRST + k, 1);
    setActiveOf(C_SLOT_FRAME, 1);
    setActiveOf(C_CRAFT_FRAME, 0);
    setActiveOf(C_WORK_FRAME, 0);
    setActiveOf(C_BASE, 0);
    setActiveOf(C_CONTINUE, 0);
    setActiveOf(C_CLOSE_BUTTON, 0);
    setFigurePose(0, 0);
    Production.resultIcon = -1;
    Production.resultShown = -1;
    // Set last, after the old items were released under the previous state.
    Production.state = PRODUCTION_DECORATE_SETUP;
}

static void showWorking(const char* line1)
{
    // Only the text is cleared. The items stay in their slots, because the request sent at the end
    // of the work reads them from there.
    clearProductionLines();
    setProductionLine(1, line1, 0);
    setImageOf(C_LABEL, WORKING_LABEL);
    setActiveOf(C_CRAFT_FRAME, 1);
    setActiveOf(C_SLOT_FRAME, 1);
    setFigurePose(figureMotion(6, 16), 0);
    Production.resultShown = -1;
}

void startCrafting(void)
{
    showWorking(BIG5("　　　ˇ　合成中 ˇ"));
    const RecipeRecord* r = recipe();
    // With value2 at 2 and a draw that leaves remainder 4, the time is 4 + 5 + 3 * 2 = 15 seconds,
    // so 15000 ms go to productionWorkTime. Without a recipe the value counts as 0.
    startTimer(randomWorkTime(r != nullptr ? r->value2 : 0));
    Production.state = PRODUCTION_CRAFTING;
}

void startDecorating(void)
{
    showWorking(BIG5("　　　ˇ　裝飾中 ˇ"));
    startTimer(productionWorkTime(DECORATE_TIME_MS));
    Production.state = PRODUCTION_DECORATING;
}

int updateProductionWindow(int arg)
{
    // The call with -1 prepares a newly opened window and must come before the frame calls.
    if (arg == -1) {
        memset(Production.inUse, 0, sizeof Production.inUse);
        ProductionOpeningGuard = nullptr;
        Production.hoveredSlot = -1;
        Production.popupPage = 0;
        Production.errorBox = ENGRAVING_BOX_NONE;
        // The slots are blanked directly, without lowering busy counts; closing has already
        // released the items. The set-up call below then finds nothing to release.
        for (MaterialSlotData& m : Production.slots)
            m = {-1, -1, -1};
        Production.baseSlot = -1;
        Production.baseIcon = -1;
        if (Production.state == PRODUCTION_ITEM_WORK_SETUP)
            setUpItemWork();
        else if (Production.state == PRODUCTION_DECORATE_SETUP)
            setUpDecorating();
        else
            setUpCrafting();
        setActiveOf(C_ERROR_BOX_A, 0);
        setActiveOf(C_ERROR_BOX_B, 0);
        // The table gives the field no text box, so the shared engraving box is attached here.
        // releaseProductionSlot compares the focused box with this same address.
        if (ControlInstance* c = control(C_NAME_INPUT))
            if (c->data != nullptr)
                ((TextFieldControlData*)c->data)->box = &Production.engravingName;
        return 1;
    }
    // Kept: a decorate result (state 2, no recipe) is not closed by the recipe check.
    if (Production.state <= PRODUCTION_CRAFT_SENT && Production.recipe >= 0 && !followRecipe())
        requestClose();
    if (hasWalkedAway(1, 1))
        requestClose();
    // Runs before the timers and buttons, so an item that left the bag during set-up is out of its
    // slot before anything relies on it.
    revalidateProductionSlots();
    // The change of state directly after sending is what limits this to one request; the timer
    // stays expired in the following frames. The other two kinds of work below follow the same
    // pattern.
    if (Production.state == PRODUCTION_CRAFTING && workTimeReached()) {
        sendCraftRequest();
        Production.state = PRODUCTION_CRAFT_SENT;
    }
    if (Production.state == PRODUCTION_ITEM_WORKING && workTimeReached()) {
        // Item work names its item through the base slot argument and sends no text, whereas
        // crafting and decorating pass -1 there and list their slots in the text.
        sendWork(Production.baseSlot, "");
        Production.state = PRODUCTION_ITEM_WORK_SENT;
    }
    if (Production.state == PRODUCTION_DECORATING && workTimeReached()) {
        sendDecorateRequest();
        Production.state = PRODUCTION_DECORATE_SENT;
    }
    // Engraving is started with its own Set button, so Start stays hidden for it. In working and
    // result states Start is hidden too, which frees the place for Continue.
    int startShown = Production.state == PRODUCTION_CRAFT_SETUP || Production.state == PRODUCTION_DECORATE_SETUP ||
                     (Production.state == PRODUCTION_ITEM_WORK_SETUP && skillKind() != SKILL_KIND_ENGRAVE);
    setActiveOf(C_START, startShown);
    // Switched off before runItemWorkFrame, so what that function does to the button stands for
    // this frame.
    setActiveOf(C_SET, 0);
    if (Production.state == PRODUCTION_ITEM_WORK_SETUP)
        runItemWorkFrame();
    syncFigure();
    // While a result shows, its pose follows the current graphic.
    if (Production.resultShown >= 0 &&
        (Production.state == PRODUCTION_CRAFT_SENT || Production.state == PRODUCTION_ITEM_WORK_SENT))
        setFigurePose(Production.resultShown ? figureMotion(5, 18) : figureMotion(10, 15), 1);
    // The hover lasts for one frame: it has to be set again after this update and before the draw,
    // or no item popup appears.
    Production.hoveredSlot = -1;
    return 1;
}

int drawProductionWindow(int arg)
{
    (void)arg;
    ControlInstance* c = control(C_FIGURE);
    if (c != nullptr && c->kind == CONTROL_SPRITE && c->data != nullptr) {
        Action* act = ((SpriteControlData*)c->data)->act;
        if (act != nullptr) {
            // Graphics 110350 to 110373, both ends included, get 4 in both fields. Others get 0,
            // so nothing remains from an earlier graphic when the player's changes.
            int own = PlayerRecord.graphic >= 110350 && PlayerRecord.graphic <= 110373;
            act->flagMask = own ? 4 : 0;
            act->flagBits = own ? 4 : 0;
        }
    }
    if (Production.hoveredSlot >= 0)
        showItemInfo(Production.hoveredSlot, Production.popupPage);
    drawEngravingParts();
    drawControls();
    return 1;
}

int closeProductionWindow(void)
{
    // The amount dialog was opened from this window's bag and must not outlive it.
    if (isAmountDialogOwnedBy(WINDOW_PRODUCTION_WINDOW, C_BAG))
        closeAmountDialog();
    leaveWorkWindow();
    unlockTransform();
    lowerSkillDragLock();
    // Gives back the busy counts of items still in the slots, which would otherwise stay marked as
    // busy after the close.
    releaseAllProductionSlots();
    lowerWorkActionCount();
    // Only the last work action resets the character, and only from states 9 to 12, so a state set
    // by something else is left alone.
    if (workActionCount == 0 && getActionState() >= 9 && getActionState() <= 12)
        setActionState(0);
    // With the skill at -1 the show functions return at once, so a late answer changes nothing
    // here.
    Production.skill = -1;
    Production.row = -1;
    Production.recipe = -1;
    return 1;
}

void openCraftWindow(int skillIndex, int recipeIndex, int row)
{
    // The argument order differs: this function takes the recipe before the row, openProduction
    // the row before the recipe.
    openProduction(skillIndex, row, recipeIndex, PRODUCTION_CRAFT_SETUP);
}

void openItemWorkWindow(int skillIndex, int row)
{
    // Recipe -1 marks work without a recipe, which also keeps the per-frame recipe check from
    // closing the window.
    openProduction(skillIndex, row, -1, PRODUCTION_ITEM_WORK_SETUP);
}

void openDecorateWindow(int skillIndex, int row)
{
    openProduction(skillIndex, row, -1, PRODUCTION_DECORATE_SETUP);
}

WorkWindowFor productionWindowFor(void)
{
    // A window whose opening animation is still running counts as open; otherwise the answer is -1
    // in all three fields.
    if (productionWindow() == nullptr && ProductionOpeningGuard == nullptr)
        return {-1, -1, -1};
    return {Production.skill, Production.row, Production.recipe};
}

void resetProductionWindow(void)
{
    // This clears the record without lowering busy counts, so it suits the start, before a slot is
    // filled. Fields where 0 is a valid index or result are set to -1 afterwards.
    memset(&Production, 0, sizeof Production);
    Production.skill = Production.row = Production.recipe = Production.recipeId = -1;
    for (MaterialSlotData& m : Production.slots)
        m = {-1, -1, -1};
    Production.baseSlot = Production.baseIcon = Production.resultIcon = Production.hoveredSlot = -1;
    Production.resultShown = -1;
    memset(&CraftResult, 0, sizeof CraftResult);
    memset(&ItemWorkResult, 0, sizeof ItemWorkResult);
}
