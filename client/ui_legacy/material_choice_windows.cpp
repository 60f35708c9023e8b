// The older material choice windows beside the craft recipe (kind 27) and
// the gem insertion (kind 30): choosing bag items by double click, moving
// them by drag (MI) and registering the choice as the material entries.
#include "ui_legacy/item_skill_windows.h"

#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/production_window.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <cstring>

// Lets the player mark bag items as materials in two windows that share one code path. Each window
// keeps its marks, state and drag source in a MaterialChoice, which its proc hands to runChoice
// while the frame is open. runChoice handles the mouse first and draws afterwards, so a new mark
// or drag shows in the same frame. registerChoice puts the result of the check into the state, and
// choosing, dragging and registering are taken only while that state is below
// MATERIALS_REGISTERED. Opening a window starts the choice afresh, and closing it also closes its
// partner kind.
LegacyFrame CraftMaterialFrame = {368, 0, 272, 380, 27, {23352}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GemMaterialFrame = {368, 0, 272, 380, 30, {23352}, {}, 0, LEGACY_NO_TAB, {}};
int craftDragSource = -1, gemDragSource = -1;
MaterialChoice CraftMaterialChoice = {&CraftMaterialFrame, craftMaterialChosen, &craftState, &craftDragSource,
                                      0, -1, 0, 0};
MaterialChoice GemMaterialChoice = {&GemMaterialFrame, gemMaterialChosen, &gemState, &gemDragSource, 0, -1, 0, 1};

namespace {

enum {
    CHOOSE_SOUND = 79,
    UNCHOOSE_SOUND = 54,
    REGISTER_SOUND = 78,
    DRAG_LAYER = 221,
    BUTTON_LAYER = 212,
    MARK_LAYER = 213,
    NOT_MATERIAL_MARK = 22739,
    CRAFT_MAX_CHOSEN = 6,
    GEM_MAX_CHOSEN = 2,
};

int chosenCount(const MaterialChoice& m)
{
    int n = 0;
    for (int i = 0; i < LEGACY_BAG_CELLS; ++i)
        n += m.chosen[i] != 0;
    return n;
}

void resetChoice(MaterialChoice& m)
{
    *m.dragSource = -1;
    m.hovered = -1;
    m.page = 0;
}

// In the craft window every cell passes here, and the choice is judged as a whole when it is
// registered. In the gem window the bag cell is shifted past the equipment slots to get the item
// position.
int isMaterial(const MaterialChoice& m, int cell)
{
    return !m.gem || isDecorationMaterial(cell + ITEM_EQUIP_SLOTS);
}

void registerChoice(MaterialChoice& m)
{
    int result;
    if (!m.gem) {
        result = checkRecipeMaterials();
    } else {
        int n = chosenCount(m);
        // Fewer than two gems or materials is short, exactly two goes on to the real check, and
        // three or more is wrong without one.
        result = n >= 3 ? MATERIALS_WRONG : n == 2 ? checkLegacyMaterialChoice() : MATERIALS_SHORT;
    }
    *m.state = result;
    if (result == MATERIALS_REGISTERED) {
        // The old entries are cleared only after the check has passed, so a refused choice leaves
        // them as they were.
        clearProductionMaterials();
        if (m.gem)
            fillGemMaterials();
        else
            fillProductionMaterials();
        playLegacySe(REGISTER_SOUND);
    } else {
        playLegacySe(LEGACY_REFUSE_SOUND);
    }
}

// Toggles the mark of a cell. Unmarking is tested first, so it still works when the limit is
// reached; marking one more at the limit does nothing and makes no sound. The drag is ended as
// well, because the first click of the pair may have picked the item up through leftPress.
void doubleClick(MaterialChoice& m, int cell)
{
    if (m.chosen[cell]) {
        m.chosen[cell] = 0;
        playLegacySe(UNCHOOSE_SOUND);
    } else if (m.gem && !isMaterial(m, cell)) {
        playLegacySe(LEGACY_REFUSE_SOUND);
    } else if (chosenCount(m) < (m.gem ? GEM_MAX_CHOSEN : CRAFT_MAX_CHOSEN)) {
        m.chosen[cell] = 1;
        playLegacySe(CHOOSE_SOUND);
    }
    *m.dragSource = -1;
}

// The first press on an item picks it up and a second press puts it down. A press on the source
// cell itself only ends the drag and sends nothing.
void leftPress(MaterialChoice& m, int cell, const ItemRecordData* item)
{
    int& drag = *m.dragSource;
    if (drag >= 0) {
        if (cell != drag) {
            // MI takes item positions, so both bag cells are shifted by the equipment slots. The
            // marks belong to cells and not to items, so both are removed, or a mark would end up
            // on whatever the move brings there.
            sendMI(Connection.socket, drag + ITEM_EQUIP_SLOTS, cell + ITEM_EQUIP_SLOTS, 0);
            m.chosen[drag] = 0;
            m.chosen[cell] = 0;
        }
        drag = -1;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (item != nullptr) {
        drag = cell;
        m.dragIcon = item->graphic;
        playLegacySe(LEGACY_STEP_SOUND);
    }
}

void itemHint(const MaterialChoice& m, int cell, const ItemRecordData& item)
{
    if (setMarkedItemHint(item))
        return;
    if (m.chosen[cell])
        setHintText(CP949("이 아이템을 선택하고 있습니다. "), CP_949);
    else if (!isMaterial(m, cell))
        setHintText(CP949("이 아이템을 선택할 수 없습니다. "), CP_949);
    else
        setHintText(CP949("이 아이템을 선택합니다. "), CP_949);
}

void runChoice(MaterialChoice& m)
{
    LegacyFrame& f = *m.frame;
    int cell = legacyBagCellAt(f, MouseState.x, MouseState.y);
    // Another cell means another item, whose information must start at its first page.
    if (cell != m.hovered)
        m.page = 0;
    m.hovered = cell;
    const ItemRecordData* item = legacyBagItem(cell);
    // The hit area is 80 by 20 around the drawing point: 100 + 40 = 140 and 347 + 10 = 357.
    LegacyImageButton reg = {f.x + 140, f.y + 357, f.x + 100, f.y + 347, 80, 20, 23363, 23365};
    int regBits = getLegacyButtonFlags(&reg);
    int events = MouseState.events;
    // Read before the input is handled, so in the frame that registers the choice the button is
    // still drawn as active.
    int open = *m.state < MATERIALS_REGISTERED;
    int& drag = *m.dragSource;
    // A right click first cancels a drag and only without one turns the information page. Both
    // work after registering too, as they come before the test of open.
    if ((events & MOUSE_RIGHT_DOWN) && drag >= 0) {
        drag = -1;
    } else if ((events & MOUSE_RIGHT_DOWN) && item != nullptr) {
        // A page count of 0 is taken as 1, which keeps the remainder below from dividing by zero.
        // With 3 pages, page 2 goes back to 0.
        int pages = item->pageCount > 0 ? item->pageCount : 1;
        m.page = (m.page + 1) % pages;
    } else if (open) {
        // The double click comes before the plain press, so a frame that holds both events toggles
        // the mark and does not start a drag.
        if (item != nullptr && (events & MOUSE_LEFT_DOUBLE)) {
            doubleClick(m, cell);
        } else if (regBits & BUTTON_LEFT_PRESS) {
            registerChoice(m);
            drag = -1;
        } else if (cell >= 0 && (events & MOUSE_LEFT_DOWN)) {
            leftPress(m, cell, item);
        }
    }
    // The drag source may have emptied since the drag began.
    if (drag >= 0 && legacyBagItem(drag) == nullptr)
        drag = -1;

    DrawParams d{};
    d.colour = -1;
    if (drag >= 0)
        putSprite(MouseState.x, MouseState.y, DRAG_LAYER, m.dragIcon, 0, &d);
    drawLegacyBagGrid(f, item != nullptr ? cell : -1, m.chosen, -1, drag);
    // The cells run five to a row, 52 pixels apart across and 53 down. Cell 7 is column 2 of row
    // 1, so its mark stands at x + 241, y + 206.
    if (m.gem)
        for (int c = 0; c < LEGACY_BAG_CELLS; ++c)
            if (legacyBagItem(c) != nullptr && !isMaterial(m, c))
                putSprite(f.x + 137 + 52 * (c % 5), f.y + 153 + 53 * (c / 5), MARK_LAYER, NOT_MATERIAL_MARK, 0, &d);
    if (item != nullptr)
        drawLegacyItemInfo(f.x, f.y + f.h / 2 + 54, cell + ITEM_EQUIP_SLOTS, m.page);
    if (open) {
        drawLegacyImageButton(&reg, BUTTON_LAYER, 1, HoverPulseColour, 0);
    } else {
        LegacyImageButton done = reg;
        done.normalGraphic = 23364;
        drawLegacyImageButton(&done, BUTTON_LAYER, 0, 0, 1);
    }
    const char* message = m.gem ? gemStateText(*m.state) : craftStateText(*m.state);
    if (message[0])
        putLegacyCentredText(f, f.w / 2, 278, 0, message, CP_949);

    // The gem window keeps its button hint in the registered state as well, while the craft window
    // drops it once registered.
    int buttonHint = m.gem ? *m.state <= MATERIALS_REGISTERED : open;
    if ((regBits & BUTTON_OVER) && buttonHint) {
        if (chosenCount(m) == 0)
            setHintText(CP949("재료가 선택되지 않았습니다. "), CP_949);
        else
            setHintText(CP949("선택한 아이템을 재료로 등록합니다. "), CP_949);
    } else if (item != nullptr) {
        if (open || m.gem)
            itemHint(m, cell, *item);
        else
            setMarkedItemHint(*item);
    }
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

} // namespace

void onCraftMaterialOpen(void)
{
    clearCraftMaterials();
    craftState = 0;
    resetChoice(CraftMaterialChoice);
}

void onGemMaterialOpen(void)
{
    memset(gemMaterialChosen, 0, sizeof gemMaterialChosen);
    gemState = 0;
    resetChoice(GemMaterialChoice);
}

void craftMaterialProc(int open)
{
    int result = runLegacyFrame(open, &CraftMaterialFrame, onCraftMaterialOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // The drag source lives outside the frame, so it is dropped here or it would outlast the
        // window.
        craftDragSource = -1;
        closeWindowKind(26);
        return;
    }
    if (result == LEGACY_FRAME_OPEN)
        runChoice(CraftMaterialChoice);
}

void gemMaterialProc(int open)
{
    int result = runLegacyFrame(open, &GemMaterialFrame, onGemMaterialOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        gemDragSource = -1;
        closeWindowKind(29);
        return;
    }
    if (result == LEGACY_FRAME_OPEN)
        runChoice(GemMaterialChoice);
}
