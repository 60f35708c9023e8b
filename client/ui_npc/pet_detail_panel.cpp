/*
 * Draws one pet panel for three kinds of pet record: own, stored and traded. Each detail function
 * checks its indexes, copies its record into a PetPanelView and passes that to drawPetDetailPanel,
 * which knows nothing of the records. The skill row functions skip the view and draw a single
 * technique line. The picture is animated through one Action shared by all panels and found again
 * by its handle.
 */
#include "ui_npc/pet_detail_panel.h"

#include "base/action.h"
#include "base/action_handles.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/pet_values.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/trade_data.h"

#include <cstdio>

ActionHandle PetPanelAction = (ActionHandle)ACTION_HANDLE_NONE;

namespace {

enum {
    ACTION_RUN_PRIORITY = 2,
    PICTURE_PRIORITY = 10,
    PICTURE_FACING = 5,
    // First picture of element 0. Element 2 starts at 243151 + 5 * 2 = 243161, and its single
    // piece is 243164.
    ELEMENT_FIRST = 243151,
    ELEMENT_STRIDE = 5,   // left, middle, right, single, then the next element
    ELEMENT_STEP = 6,
    TEXT_COLOUR = 0,
};

// Skips null and empty strings, so callers can pass a missing name straight on.
void text(int x, int y, const char* s)
{
    if (s != nullptr && s[0] != '\0')
        drawColourText(x, y, PET_PANEL_TEXT_RUN, PET_PANEL_FONT, TEXT_COLOUR, s, 0, 0);
}

void piece(int x, int y, int graphic)
{
    putSprite(x, y, PET_PANEL_LAYER, graphic, 0, nullptr);
}

// The technique row named by entry k of an own pet's technique order, or
// null when the entry names no row.
const char* ownTechnique(const PetRecordData& p, int k)
{
    // The name takes two steps: entry k of the order gives a row, and the row gives the technique.
    // If entry 0 holds row 3, the first line shows techniques[3].
    if (k < 0 || k >= MAX_PET_TECHNIQUES || !p.techniqueOrder[k].used)
        return nullptr;
    int row = p.techniqueOrder[k].row;
    // The order comes from the server: a row outside the table is an empty row.
    if (row < 0 || row >= MAX_PET_TECHNIQUES || !p.techniques[row].used)
        return nullptr;
    return p.techniques[row].name;
}

} // namespace

Action* petPanelAction(void)
{
    // The handle is resolved on each call instead of keeping a pointer, so an Action that is gone
    // is noticed and replaced.
    Action* act = actionFromHandle(PetPanelAction);
    if (act != nullptr)
        return act;
    act = GetAction(ACTION_RUN_PRIORITY, 0);
    // On failure the handle goes back to none: the caller gets null and the next call tries again.
    PetPanelAction = act != nullptr ? actionHandleOf(act) : (ActionHandle)ACTION_HANDLE_NONE;
    return act;
}

// Draws one piece for every full ten of value. 45 gives four: left at x, middles at x + 6 and x +
// 12, right at x + 18. 10 to 19 gives the single piece, and anything below 10 draws nothing.
void drawElementBar(int x, int y, int element, int value)
{
    if (element < 0 || element >= PET_PANEL_ELEMENTS)
        return;
    int base = ELEMENT_FIRST + ELEMENT_STRIDE * element;
    int n = value / 10;
    if (n == 1) {
        piece(x, y, base + 3);
        return;
    }
    if (n < 2)
        return;
    // A value past 100 would draw past the panel: the bar stops at ten pieces.
    if (n > 10)
        n = 10;
    piece(x, y, base);
    int px = x + ELEMENT_STEP;
    for (int k = 0; k < n - 2; ++k, px += ELEMENT_STEP)
        piece(px, y, base + 1);
    piece(px, y, base + 2);
}

// Does not clear the text run, so rows drawn one by one add to the text already there.
void drawPetSkillRowText(int x, int y, const char* name)
{
    text(x + 7, y + 2, name);
    piece(x + 105, y + 8, PET_PANEL_ROW_PICTURE);
}

void drawPetDetailPanel(int x, int y, const PetPanelView& view)
{
    // Must come before the first text: cleared later, the run would lose the name and values just
    // added.
    clearTextRun(PET_PANEL_TEXT_RUN);
    text(x + 60, y + 11, view.name);
    for (int i = 0; i < PET_PANEL_VALUES; ++i) {
        char number[16];
        snprintf(number, sizeof number, "%10d", view.values[i]);
        text(x + 144, y + 23 + 15 * i, number);
    }
    // Without an Action only the picture is left out; the rest of the panel is still drawn.
    if (Action* act = petPanelAction()) {
        act->animId = view.graphic;
        act->drawPriority = PICTURE_PRIORITY;
        // The Action only steps the animation. It stays hidden because the panel queues the
        // current graphic itself, at its own place and layer.
        act->flags |= ACT_FLAG_HIDDEN;
        act->callback = nullptr;
        act->dir = PICTURE_FACING;
        if (stepAnimation(act, 100, 0, 0) == 0 && act->graphic >= 0)
            putSpriteIndex(x + 70, y + 120, PET_PANEL_LAYER, act->graphic, 0, &act->drawParams);
    }
    for (int e = 0; e < PET_PANEL_ELEMENTS; ++e)
        drawElementBar(x + 149, y + 97 + 11 * e, e, view.elements[e]);
    // Ten rows, 16 apart, from y + 141 to y + 285. A null name still gets its row picture.
    for (int k = 0; k < PET_PANEL_TECHNIQUES; ++k)
        drawPetSkillRowText(x + 10, y + 141 + 16 * k, view.techniques[k]);
    piece(x, y, PET_PANEL_FRAME);
}

void drawOwnPetDetail(int x, int y, int pet)
{
    if (pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return;
    const PetRecordData& p = PetRecord[pet];
    // The view starts zeroed and only borrows the name pointers from the record, so it must not
    // outlive this call.
    PetPanelView v{};
    v.name = p.speciesName;
    for (int i = 0; i < PET_PANEL_VALUES; ++i)
        v.values[i] = petBaseStat(p, i);
    v.graphic = p.graphic;
    for (int e = 0; e < PET_PANEL_ELEMENTS; ++e)
        v.elements[e] = petElement(p, e);
    for (int k = 0; k < PET_PANEL_TECHNIQUES; ++k)
        v.techniques[k] = ownTechnique(p, k);
    drawPetDetailPanel(x, y, v);
}

void drawStoredPetDetail(int x, int y, int row)
{
    if (row < 0 || row >= BANK_PET_ROWS || !StoredPets[row].used)
        return;
    const StoredPetRecord& p = StoredPets[row];
    PetPanelView v{};
    v.name = p.speciesName;
    // Stored pets carry their five values ready in the record, while own pets get theirs through
    // petBaseStat.
    for (int i = 0; i < PET_PANEL_VALUES; ++i)
        v.values[i] = p.values[i];
    v.graphic = p.graphic;
    for (int e = 0; e < PET_PANEL_ELEMENTS; ++e)
        v.elements[e] = p.elements[e];
    for (int k = 0; k < PET_PANEL_TECHNIQUES; ++k)
        v.techniques[k] = p.techniques[k];
    drawPetDetailPanel(x, y, v);
}

void drawOwnPetSkillRow(int x, int y, int pet, int row)
{
    if (pet < 0 || pet >= MAX_PETS || row < 0 || row >= PET_PANEL_TECHNIQUES)
        return;
    drawPetSkillRowText(x, y, ownTechnique(PetRecord[pet], row));
}

void drawStoredPetSkillRow(int x, int y, int storedRow, int row)
{
    if (storedRow < 0 || storedRow >= BANK_PET_ROWS || row < 0 || row >= PET_PANEL_TECHNIQUES)
        return;
    drawPetSkillRowText(x, y, StoredPets[storedRow].techniques[row]);
}

namespace {

// Shared check of the trade drawers. The indexes are tested before the row is read, and null
// stands for both a bad index and an unused row.
const TradePetRecord* tradePetRow(int side, int pet)
{
    if (side < 0 || side >= TRADE_SIDES || pet < 0 || pet >= TRADE_PET_ROWS || !TradePets[side][pet].used)
        return nullptr;
    return &TradePets[side][pet];
}

} // namespace

void drawTradePetDetail(int x, int y, int side, int pet)
{
    const TradePetRecord* p = tradePetRow(side, pet);
    if (p == nullptr)
        return;
    PetPanelView v{};
    v.name = p->speciesName;
    for (int i = 0; i < PET_PANEL_VALUES; ++i)
        v.values[i] = p->detailValues[i];
    v.graphic = p->graphic;
    for (int e = 0; e < PET_PANEL_ELEMENTS; ++e)
        v.elements[e] = p->elements[e];
    for (int k = 0; k < PET_PANEL_TECHNIQUES; ++k)
        v.techniques[k] = p->skills[k].name;
    drawPetDetailPanel(x, y, v);
}

void drawTradePetSkillRow(int x, int y, int side, int pet, int row)
{
    const TradePetRecord* p = tradePetRow(side, pet);
    if (p == nullptr || row < 0 || row >= PET_PANEL_TECHNIQUES)
        return;
    drawPetSkillRowText(x, y, p->skills[row].name);
}
