/*
 * Creates and animates the figures that the older windows show, and draws their item description
 * panel. Windows hold a figure through a handle and go through heldFigure or dropFigure, which
 * cope with a figure that has already gone. Body graphics are sorted into sets of six, and the
 * snap functions move a graphic to a fixed member of its set so that the preview keeps the
 * player's set. The item popup gathers its lines and passes them to the shared panel, which other
 * windows also call with their own texts.
 */
#include "ui_legacy/legacy_figures.h"

#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "model/game_model.h"
#include "ui/colour_text.h"
#include "ui_legacy/legacy_frame.h"

namespace {

enum {
    FIGURE_RUN_PRIORITY = 2,
    FIGURE_DIRECTION = 5,
    FIGURE_FLAGS = 22,
    PREVIEW_FLAGS = 20,
    BODY_A_FIRST = 100000,
    BODY_A_LAST = 100999,
    BODY_B_FIRST = 105000,
    BODY_B_LAST = 106800,
    WORK_FIRST = 110350,
    WORK_LAST = 110373,
    UNSNAPPED_A = 100900,
    UNSNAPPED_B = 100901,
    INFO_WIDTH = 272,
    INFO_RUN = 4,
    INFO_PICTURE = 22541,
    INFO_PICTURE_LAYER = 222,
    SECOND_NAME_FLAG = 0x100,
    HIGHLIGHT_NAME_FLAG = 0x200,
};

int inRange(int g, int first, int last)
{
    return g >= first && g <= last;
}

// Graphics lie in blocks of 25, divided into sets of six, and the result is the third graphic of
// the set. For 100031, k is 31: block 25, set 1, giving 100000 + 25 + 6 + 2 = 100033.
int snapIn(int g, int base)
{
    int k = g - base;
    return base + (k / 25) * 25 + ((k % 25) / 6) * 6 + 2;
}

// Work poses have no blocks of 25, only sets of six: 110357 gives 110350 + 6 + 2 = 110358.
int snapWork(int g)
{
    return ((g - WORK_FIRST) / 6) * 6 + WORK_FIRST + 2;
}

// The set of 6 a body graphic lies in, -1 outside the ranges.
int setOf(int g)
{
    if (inRange(g, BODY_A_FIRST, BODY_A_LAST))
        return (g - BODY_A_FIRST) / 25 * 25 + ((g - BODY_A_FIRST) % 25) / 6;
    // The added 100000 and 200000 keep set numbers of the three ranges apart, so equal numbers
    // mean the same range and the same set.
    if (inRange(g, BODY_B_FIRST, BODY_B_LAST))
        return 100000 + (g - BODY_B_FIRST) / 25 * 25 + ((g - BODY_B_FIRST) % 25) / 6;
    if (inRange(g, WORK_FIRST, WORK_LAST))
        return 200000 + (g - WORK_FIRST) / 6;
    return -1;
}

} // namespace

int snapBodyGraphic(int g)
{
    return g == UNSNAPPED_A || g == UNSNAPPED_B ? g : snapToWalkingSet(g);
}

int snapToWalkingSet(int g)
{
    if (inRange(g, WORK_FIRST, WORK_LAST))
        return snapWork(g);
    if (inRange(g, BODY_A_FIRST, BODY_A_LAST))
        return snapIn(g, BODY_A_FIRST);
    if (inRange(g, BODY_B_FIRST, BODY_B_LAST))
        return snapIn(g, BODY_B_FIRST);
    return g;
}

int isBodyGraphic(int g)
{
    return setOf(g) >= 0;
}

void setBodyVariantBytes(Action* act, int graphic)
{
    // The second byte is written for work poses only; for other graphics it keeps the value it
    // had.
    int work = inRange(graphic, WORK_FIRST, WORK_LAST);
    act->genBytes[0] = work ? 4 : 0;
    if (work)
        act->genBytes[1] = 4;
}

Action* createLegacyFigure(int graphic, int x, int y, int layer)
{
    Action* act = GetAction(FIGURE_RUN_PRIORITY, 0);
    // Returns null when no action can be had, so callers have to allow for a missing figure.
    if (act == nullptr)
        return nullptr;
    act->animId = graphic;
    act->x = x;
    act->y = y;
    act->posX = (float)x;
    act->posY = (float)y;
    // The layer is narrowed to one byte, so it has to be below 256.
    act->drawPriority = (uint8_t)layer;
    act->act = 0;
    act->dir = FIGURE_DIRECTION;
    act->flags = FIGURE_FLAGS;
    act->callback = animateLegacyFigure;
    return act;
}

Action* heldFigure(ActionHandle* handle)
{
    Action* act = actionFromHandle(*handle);
    // An action already marked dead counts as gone, even if the handle still finds it.
    if (act == nullptr || act->dead) {
        *handle = ACTION_HANDLE_NONE;
        return nullptr;
    }
    return act;
}

void dropFigure(ActionHandle* handle)
{
    if (Action* act = heldFigure(handle))
        KillAction(act);
    *handle = ACTION_HANDLE_NONE;
}

Action* createPlayerPreview(int graphic, int x, int y)
{
    Action* act = GetAction(FIGURE_RUN_PRIORITY, 0);
    if (act == nullptr)
        return nullptr;
    act->animId = snapBodyGraphic(graphic);
    act->x = x;
    act->y = y;
    act->posX = (float)x;
    act->posY = (float)y;
    act->drawPriority = PREVIEW_LAYER;
    act->act = 0;
    act->dir = FIGURE_DIRECTION;
    act->flags = PREVIEW_FLAGS;
    setBodyVariantBytes(act, graphic);
    act->callback = animatePlayerPreview;
    return act;
}

int animatePlayerPreview(Action* act)
{
    // The graphic is read from the player's record on each step, so the preview follows a change
    // while it is shown. Work poses are not taken over here; the preview then keeps the graphic it
    // had.
    int g = PlayerRecord.graphic;
    if (inRange(g, BODY_A_FIRST, BODY_A_LAST) || inRange(g, BODY_B_FIRST, BODY_B_LAST))
        act->animId = snapBodyGraphic(g);
    int a = act->act;
    int loops = a == 0 || a == 1 || a == 5 || a == 6 || (a >= 12 && a <= 16);
    stepAnimation(act, 100, loops ? 0 : 1, 0);
    return 0;
}

int snapPreviewGraphic(int shown, int player)
{
    if (shown == player)
        return shown;
    // This test must come before the comparison of sets: both graphics outside the ranges would
    // give -1 and pass as the same set.
    if (setOf(player) < 0)
        return player;
    // Within one set the shown graphic stays: 100033 is kept for a player graphic of 100031, as
    // both are in set 26.
    if (setOf(shown) == setOf(player))
        return shown;
    return snapBodyGraphic(player);
}

void drawCentredItemName(int x, int y, int width, int run, int font, const char* text, const char* secondText,
                         int flags)
{
    const char* shown = (flags & SECOND_NAME_FLAG) ? secondText : text;
    // The second name wins over the highlight when both flags are set.
    int colour = (flags & SECOND_NAME_FLAG) ? 5 : (flags & HIGHLIGHT_NAME_FLAG) ? 1 : 0;
    if (shown == nullptr)
        return;
    int cx = x + width / 2 - getTextWidth(shown, font) / 2;
    putTextFont(cx, y + 5, run, font, colour, shown, 0);
}

void drawLegacyItemInfo(int x, int y, int slot, int page)
{
    // Slots from a caller outside 0-27 would index past the item table.
    if (slot < 0 || slot >= MAX_ITEMS)
        return;
    const ItemRecordData& item = ItemRecord[slot];
    if (!item.used)
        return;
    if (page < 0)
        page = 0;
    const char* lines[8] = {};
    for (int line = 0; line < 8; ++line) {
        // Page 1 starts at description row 8. Rows past the end stay null and are skipped by the
        // panel, so a page beyond the text shows just the name and picture.
        int row = page * 8 + line;
        if (row < ITEM_DESCRIPTION_LINES)
            lines[line] = item.description[row];
    }
    drawLegacyInfoPanel(x, y, item.name, item.secondName, item.flags, lines);
}

void drawLegacyInfoPanel(int x, int y, const char* name, const char* secondName, int flags,
                         const char* const lines[8])
{
    drawCentredItemName(x, y, INFO_WIDTH, INFO_RUN, 0, name, secondName, flags);
    for (int line = 0; line < 8; ++line)
        if (lines[line] != nullptr && lines[line][0] != '\0')
            drawColourText(x + 10, y + 34 + 18 * line, INFO_RUN, 1, 0, lines[line], 0, 0);
    DrawParams p{};
    p.colour = -1;
    putSprite(x + 136, y + 92, INFO_PICTURE_LAYER, INFO_PICTURE, 0, &p);
}
