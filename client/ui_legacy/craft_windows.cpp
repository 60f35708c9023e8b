// The older craft windows: the recipe list (kind 25), the recipe with its
// registered materials and the craft timer (26) and the craft result (28).
#include "ui_legacy/item_skill_windows.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_wrap.h"
#include "input/mouse.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/production_window.h"
#include "ui/skill_window.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui/work_state.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_legacy/work_result_view.h"

#include <cstdio>

LegacyFrame CraftResultFrame = {0, 0, 272, 440, 28, {23353}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame CraftRecipeFrame = {0, 0, 344, 380, 26, {23351}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame RecipeListFrame = {0, 0, 344, 380, 25, {23350}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    KIND_SKILL = 19,
    KIND_LIST = 25,
    KIND_RECIPE = 26,
    KIND_MATERIALS = 27,
    KIND_RESULT = 28,
    KIND_GEM = 29,
    KIND_GEM_MATERIALS = 30,
    START_SOUND = 78,
    BUTTON_LAYER = 212,
    CELL_LAYER = 213,
    ROW_BOX_LAYER = 214,
    USABLE = 1,
    COLOUR_PLAIN = 0,
    COLOUR_REFUSED = 7,
};

// Turns offsets within the frame into screen coordinates: x and y place the picture, hx and hy the
// hit box. Buttons are rebuilt from the frame on every pass, so they follow it when it moves.
LegacyImageButton at(const LegacyFrame& f, int x, int y, int hx, int hy, int hw, int hh, int normal, int pressed)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hx, f.y + hy, hw, hh, normal, pressed};
}

// Counts the leading recipes with an id of 0 or more. The first negative id ends the list, so a
// recipe after a gap is not counted. A skill index out of range gives 0, which lets callers pass
// the -1 of no chosen skill.
int recipeCount(int skill)
{
    if (skill < 0 || skill >= MAX_SKILLS)
        return 0;
    int n = 0;
    while (n < MAX_RECIPES && SkillRecord[skill].recipes[n].id >= 0)
        ++n;
    return n;
}

// The caller must pass a valid skill, as the index is not checked here.
int recipeFp(int skill, const RecipeRecord& r)
{
    return skillFpCost(r.value6, SkillRecord[skill].costPercentage);
}

void closeHint(const LegacyFrame& f)
{
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
}

// Checks the materials first and the FP second, so a player short of both gets the
// missing-materials state. On success it only starts the clock and the pose; craftRecipeProc sends
// the request once the time is up.
void startCrafting(const RecipeRecord* r, int skill)
{
    // Only slot 0 is looked at: a negative row there counts as nothing registered.
    if (Production.slots[0].row < 0) {
        craftState = MATERIALS_MISSING;
        playLegacySe(LEGACY_REFUSE_SOUND);
    } else if (r == nullptr || PlayerRecord.fp < recipeFp(skill, *r)) {
        // A missing recipe is refused here too, which makes the r->value2 below valid to read.
        craftState = CRAFT_FP_SHORT;
        playLegacySe(LEGACY_REFUSE_SOUND);
    } else {
        craftState = CRAFT_WORKING;
        craftWorkStart = platTickCount();
        craftWorkTime = legacyWorkTime(r->value2);
        startCraftPose();
        playLegacySe(START_SOUND);
    }
}

} // namespace

// Draws the registered materials into a grid of three columns and two rows. Slot 4, for example,
// goes to column 1 of row 1, at x 229 and y 267. The position tables hold six places, so
// PRODUCTION_MATERIAL_SLOTS must not exceed 6.
void drawProductionMaterialCells(const LegacyFrame& f)
{
    static const int xs[3] = {177, 229, 281};
    static const int ys[2] = {214, 267};
    DrawParams d{};
    d.colour = -1;
    char text[16];
    for (int i = 0; i < PRODUCTION_MATERIAL_SLOTS; ++i) {
        const MaterialSlotData& m = Production.slots[i];
        // A slot without an icon is skipped whole, its count included.
        if (m.icon <= 0)
            continue;
        int x = xs[i % 3], y = ys[i / 3];
        putSprite(f.x + x + 24, f.y + y + 24, CELL_LAYER, m.icon, 0, &d);
        if (productionMaterialCount[i] > 0) {
            snprintf(text, sizeof text, "%3d", productionMaterialCount[i]);
            putLegacyText(f, x + 21, y + 31, 1, 0, text, CP_BIG5);
        }
    }
}

// Runs as the open hook of the recipe window. It drops materials and craft state from an earlier
// visit, and stores the player's position before craftRecipeProc starts testing for walking away.
void onCraftRecipeOpen(void)
{
    clearProductionMaterials();
    craftState = 0;
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
}

// Runs one frame of the recipe list: first the frame state, then the mouse, then the drawing. The
// row chosen here goes into Production.recipe, and the recipe and material windows open together.
void recipeListProc(int open)
{
    LegacyFrame& f = RecipeListFrame;
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // The work action goes on when the skill or recipe window is the main one, since those
        // continue the same job. Otherwise a transformed player has to be released here.
        if (mainKind != KIND_SKILL && mainKind != KIND_RECIPE && spiritTransformed)
            endLegacyWorkAction();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    int skill = legacyChosenSkill();
    int count = recipeCount(skill);
    int pages = countRecipePages(skill);
    // A page set from outside is brought back into the list.
    if (recipeListPage < 0 || recipeListPage >= pages)
        recipeListPage = 0;
    int hoveredRow = -1;
    for (int row = 0; row < RECIPE_PAGE_ROWS; ++row) {
        int index = recipeListPage * RECIPE_PAGE_ROWS + row;
        // Rows are 24 apart but only 20 high, so row 0 covers y 89 to 109 and row 1 covers 113 to
        // 133. The test against count keeps empty rows from being hovered, and with no skill
        // chosen no row can be.
        if (index < count && isMouseInRect(f.x + 11, f.y + 89 + 24 * row, f.x + 333, f.y + 109 + 24 * row, -1))
            hoveredRow = row;
    }
    LegacyImageButton prev = at(f, 61, 357, 47, 345, 28, 24, 23022, 23026);
    LegacyImageButton next = at(f, 153, 357, 139, 345, 28, 24, 23023, 23027);
    LegacyImageButton back = at(f, 257, 357, 217, 347, 80, 20, 22710, 22711);
    int prevBits = getLegacyButtonFlags(&prev), nextBits = getLegacyButtonFlags(&next);
    int backBits = getLegacyButtonFlags(&back);
    // The branches exclude one another, so a frame acts on one input only and a click on a row
    // wins over the buttons.
    if (hoveredRow >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        int index = recipeListPage * RECIPE_PAGE_ROWS + hoveredRow;
        // A recipe that is not usable can still be hovered and read, but a click on it only plays
        // the refusal sound.
        if (SkillRecord[skill].recipes[index].value7 == USABLE) {
            Production.recipe = index;
            openWindowKind(KIND_RECIPE);
            openWindowKind(KIND_MATERIALS);
        } else {
            playLegacySe(LEGACY_REFUSE_SOUND);
        }
    } else if (prevBits & BUTTON_LEFT_REPEAT) {
        // Paging wraps at both ends: with 3 pages, back from page 0 leads to page 2, and forward
        // from page 2 to page 0.
        recipeListPage = recipeListPage > 0 ? recipeListPage - 1 : pages - 1;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (nextBits & BUTTON_LEFT_REPEAT) {
        recipeListPage = recipeListPage + 1 < pages ? recipeListPage + 1 : 0;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (backBits & BUTTON_LEFT_PRESS) {
        closeWindowKind(KIND_LIST);
        openWindowKind(KIND_SKILL);
    }

    char text[32];
    // Without a chosen skill there is no record to read, so the name, level and rows are left out
    // while the FP and page numbers are still drawn.
    if (skill >= 0) {
        const SkillRecordData& s = SkillRecord[skill];
        putLegacyCentredText(f, 85, 35, 0, s.name, CP_BIG5);
        snprintf(text, sizeof text, "%2d", s.level);
        putLegacyText(f, 66, 60, 1, 0, text, CP_BIG5);
        for (int row = 0; row < RECIPE_PAGE_ROWS; ++row) {
            int index = recipeListPage * RECIPE_PAGE_ROWS + row;
            if (index >= count)
                break;
            const RecipeRecord& r = s.recipes[index];
            int colour = r.value7 == USABLE ? COLOUR_PLAIN : COLOUR_REFUSED;
            putLegacyText(f, 11, 90 + 24 * row, 0, colour, r.name, CP_BIG5);
            snprintf(text, sizeof text, "%4d", recipeFp(skill, r));
            putLegacyText(f, 295, 92 + 24 * row, 1, colour, text, CP_BIG5);
        }
    }
    snprintf(text, sizeof text, "%9d", PlayerRecord.fp);
    putLegacyText(f, 258, 60, 1, 0, text, CP_BIG5);
    snprintf(text, sizeof text, "%2d/%2d", recipeListPage + 1, pages);
    putLegacyText(f, 87, 350, 1, 0, text, CP_BIG5);
    if (hoveredRow >= 0) {
        const RecipeRecord& r = SkillRecord[skill].recipes[recipeListPage * RECIPE_PAGE_ROWS + hoveredRow];
        char line[64];
        // The description gets at most two lines of 28 columns, and the loop stops early when the
        // text runs out.
        for (int i = 0; i < 2 && getWrappedLine(line, sizeof line, r.text, i, 28); ++i)
            putLegacyText(f, 46, 293 + 20 * i, 0, 0, line, CP_BIG5);
        putBox(f.x + 11, f.y + 89 + 24 * hoveredRow, f.x + 333, f.y + 109 + 24 * hoveredRow, ROW_BOX_LAYER,
               HoverPulseColour, 0);
        if (r.value7 == USABLE)
            setHintText(BIG5("請選擇需要加工的物品種類。"));
        else
            setHintText(CP949("현재 이 레시피는 사용할 수 없습니다. "), CP_949);
    }
    drawLegacyImageButton(&prev, BUTTON_LAYER, 0, 0, 0);
    drawLegacyImageButton(&next, BUTTON_LAYER, 0, 0, 0);
    drawLegacyImageButton(&back, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if ((prevBits | nextBits) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    if (backBits & BUTTON_OVER)
        setHintText(CP949("스킬창에 돌아옵니다. "), CP_949);
    closeHint(f);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// Runs one frame of the recipe window and drives the craft: a press on the craft button enters
// CRAFT_WORKING through startCrafting, and when the work time has passed the request is sent and
// the state becomes CRAFT_SENT.
void craftRecipeProc(int open)
{
    LegacyFrame& f = CraftRecipeFrame;
    int result = runLegacyFrame(open, &f, onCraftRecipeOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Closing also cleans up what belongs to this window: the pose figure is dropped and the
        // material window closes with it. closeWorkRequest is told whether the recipe list is now
        // the main window.
        closeWorkRequest(mainKind == KIND_LIST);
        dropFigure(&craftPose);
        closeWindowKind(KIND_MATERIALS);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // Tested before any input or timing, so a player who has moved off cannot finish the craft.
    if (hasWalkedAway(1, 1)) {
        closeWindowKind(KIND_RECIPE);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    // The figure is made on the first open frame and made again whenever the handle no longer
    // leads to one.
    if (heldFigure(&craftPose) == nullptr)
        craftPose = actionHandleOf(createPlayerPreview(PlayerRecord.graphic, f.x + 94, f.y + 290));
    int skill = legacyChosenSkill();
    const RecipeRecord* r = legacyChosenRecipe();
    LegacyImageButton back = at(f, 257, 357, 217, 347, 80, 20, 22710, 22711);
    LegacyImageButton craft = at(f, 97, 357, 57, 347, 80, 20, 23360, 23362);
    int backBits = getLegacyButtonFlags(&back), craftBits = getLegacyButtonFlags(&craft);
    if (backBits & BUTTON_LEFT_PRESS) {
        closeWindowKind(KIND_RECIPE);
        openWindowKind(KIND_LIST);
    } else if (craftState == CRAFT_WORKING) {
        // The unsigned difference stays right when the tick counter wraps: a start of 0xFFFFFFF0
        // and a present count of 0x10 give 32.
        if ((uint32_t)(platTickCount() - craftWorkStart) > craftWorkTime) {
            char text[CRAFT_TEXT_SIZE];
            buildCraftText(text, sizeof text);
            // The name is kept in Production because craftResultProc shows it as its title later.
            // A missing recipe gives an empty title.
            snprintf(Production.resultTitle, sizeof Production.resultTitle, "%s", r != nullptr ? r->name : "");
            if (skill >= 0)
                sendTU(Connection.socket, skill, Production.row, -1, text);
            workRequestSent = 1;
            craftState = CRAFT_SENT;
        }
    } else if (craftState != CRAFT_SENT && craftState != CRAFT_FP_SHORT && (craftBits & BUTTON_LEFT_PRESS)) {
        // Reached only when no work is running, sent or refused for FP. Missing materials do not
        // block the button, so the player can register some and press again.
        startCrafting(r, skill);
    }

    char text[32];
    if (r != nullptr) {
        putLegacyCentredText(f, 137, 37, 0, r->name, CP_BIG5);
        snprintf(text, sizeof text, "%4d", recipeFp(skill, *r));
        putLegacyText(f, 295, 39, 1, 0, text, CP_BIG5);
        for (int i = MAX_RECIPE_MATERIALS - 1; i >= 0; --i) {
            const RecipeMaterial& m = r->materials[i];
            putLegacyText(f, 11, 65 + 24 * i, 0, 0, m.name, CP_BIG5);
            // A material with count 0 still has its name drawn, but no number.
            if (m.count > 0) {
                snprintf(text, sizeof text, "%3d", m.count);
                putLegacyText(f, 281, 67 + 24 * i, 1, 0, text, CP_BIG5);
            }
        }
    }
    drawProductionMaterialCells(f);
    if (craftState >= CRAFT_WORKING) {
        LegacyImageButton busy = craft;
        // The copy keeps the craft button's place and changes only its resting picture; the
        // original button stays as it was.
        busy.normalGraphic = 23361;
        drawLegacyImageButton(&busy, BUTTON_LAYER, 0, 0, 1);
    } else {
        drawLegacyImageButton(&craft, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
    drawLegacyImageButton(&back, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (craftBits & BUTTON_OVER) {
        if (Production.slots[0].row < 0)
            setHintText(CP949("재료가 등록되어 있지 않습니다. "), CP_949);
        else
            setHintText(BIG5("請選擇需要加工的物品種類。"));
    }
    if (backBits & BUTTON_OVER)
        setHintText(CP949("레시피선택창에 돌아옵니다. "), CP_949);
    closeHint(f);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// Runs one frame of the result window. What it shows was left by others: CraftResult holds the
// outcome and Production.resultTitle the name stored when the request went out.
void craftResultProc(int open)
{
    LegacyFrame& f = CraftResultFrame;
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // When the list or gem window is the main one, the player is carrying on, and the work
        // action ends only if no time is left. In all other cases it ends if the player is still
        // transformed.
        int send = (mainKind == KIND_LIST || mainKind == KIND_GEM) ? PlayerRecord.timeLeft <= 0 : spiritTransformed != 0;
        if (send)
            endLegacyWorkAction();
        dropFigure(&craftPreview);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    WorkResultView view = craftResultView();
    runResultPreview(&craftPreview, f, view.present);
    int skill = legacyChosenSkill();
    // Decoration skills work through the gem windows, the others through the recipe list. The flag
    // picks both the way back and its hint.
    int gem = skill >= 0 && SkillRecord[skill].kind == SKILL_KIND_DECORATE;
    LegacyImageButton back = at(f, 140, 418, 100, 408, 80, 20, 23390, 23391);
    int bits = getLegacyButtonFlags(&back);
    if (bits & BUTTON_LEFT_PRESS) {
        if (gem) {
            openWindowKind(KIND_GEM);
            openWindowKind(KIND_GEM_MATERIALS);
        } else {
            openWindowKind(KIND_LIST);
        }
    }
    drawSkillHeading(f, skill);
    putLegacyCentredText(f, 136, 91, 0, Production.resultTitle, CP_BIG5);
    DrawParams d{};
    d.colour = -1;
    putSprite(f.x + 192, f.y + 184, 212, CraftResult.productGraphic, 0, &d);
    drawResultLines(f, view);
    drawLegacyImageButton(&back, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (bits & BUTTON_OVER) {
        if (gem)
            setHintText(CP949("보석 추가 윈도우에 돌아옵니다. "), CP_949);
        else
            setHintText(CP949("레시피 선택창에 돌아옵니다. "), CP_949);
    }
    closeHint(f);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
