/*
 * Shows the description box of an item, whichever window holds it. Each show function gets the
 * item's data, own items straight from ItemRecord and the others through ItemPopupSources, then
 * settles the position by the item's key, picks title, colour and page, and hands all of it to
 * drawItemInfoPopup. The position is shared state that changes only with the key, and the key
 * offsets keep the kinds of item apart.
 */
#include "ui/item_popup.h"

#include "base/draw_params.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/item_moves.h"

#include <cstdio>
#include <cstring>

int ItemPopupKey = ITEM_POPUP_NO_KEY;
int16_t itemPopupX, itemPopupY;
ItemPopupSourcesData ItemPopupSources;

namespace {

enum {
    TITLE_FONT = 12,
    LINE_FONT = 12,
    TEXT_BOX_COLOUR = 249,
    LINE_BYTES_MAX = 255,
    SHOP_TITLE_SIZE = 256,
    COLOUR_PLAIN = 0,
    COLOUR_NAMED = 1,
    COLOUR_FOOTER = 4,
    COLOUR_SECOND_NAME = 5,
};

// The box stays where it first appeared while the mouse rests on the same
// item; a new item places it beside the mouse, away from the screen edges.
void placeForKey(int key)
{
    if (key == ItemPopupKey)
        return;
    // The box opens towards the larger part of the screen: a mouse x of 100 gives 160, one of 500
    // gives 243. The y coordinate works the same way around 240.
    itemPopupX = (int16_t)(MouseState.x < 320 ? MouseState.x + 60 : MouseState.x - 257);
    itemPopupY = (int16_t)(MouseState.y < 240 ? MouseState.y + 60 : MouseState.y - 174);
    ItemPopupKey = key;
}

// The page's first line, or null for a page the item does not have.
const char* pageLines(const char* lines, int pageCount, int page)
{
    if (lines == nullptr || page < 0 || page >= pageCount)
        return nullptr;
    // Pages lie one after another: page 2 starts 2 * 8 * 96 = 1536 bytes in.
    return lines + page * ITEM_POPUP_PAGE_LINES * ITEM_POPUP_LINE_SIZE;
}

// Own, storage and trade items: the second name when it is shown, else the
// name, coloured when the item says so.
void showNamedItem(int key, const char* name, const char* secondName, int flags, const char* lines, int pageCount,
                   int page)
{
    placeForKey(key);
    const char* title = name;
    int colour = (flags & ITEM_NAME_COLOURED) ? COLOUR_NAMED : COLOUR_PLAIN;
    // Tested after the colour flag, so a shown second name overrides both the title and the
    // colour.
    if (flags & ITEM_SECOND_NAME_SHOWN) {
        title = secondName;
        colour = COLOUR_SECOND_NAME;
    }
    // Null for a missing page; the line count then becomes 0 and the box still shows its title.
    const char* first = pageLines(lines, pageCount, page);
    drawItemInfoPopup(itemPopupX, itemPopupY, title, colour, first, ITEM_POPUP_LINE_SIZE,
                      first != nullptr ? ITEM_POPUP_PAGE_LINES : 0, nullptr, 0);
}

} // namespace

void showItemInfo(int slot, int page)
{
    if (slot < 0 || slot >= MAX_ITEMS || !ItemRecord[slot].used)
        return;
    const ItemRecordData& r = ItemRecord[slot];
    // Whole pages only: the division drops any lines left over.
    int pages = (int)ITEM_DESCRIPTION_LINES / (int)ITEM_POPUP_PAGE_LINES;
    showNamedItem(slot, r.name, r.secondName, r.flags, &r.description[0][0], pages, page);
}

void showStoredItemInfo(int row, int page)
{
    // Zeroed first, so that a field the reader leaves alone is null or 0.
    ItemPopupRecord r{};
    if (ItemPopupSources.storedItem == nullptr || !ItemPopupSources.storedItem(row, &r))
        return;
    showNamedItem(ITEM_POPUP_STORAGE_KEY + row, r.name, r.secondName, r.flags, r.lines, r.pageCount, page);
}

void showTradeItemInfo(int side, int row, int page)
{
    ItemPopupRecord r{};
    if (ItemPopupSources.tradeItem == nullptr || !ItemPopupSources.tradeItem(side, row, &r))
        return;
    showNamedItem(ITEM_POPUP_TRADE_KEY + row, r.name, r.secondName, r.flags, r.lines, r.pageCount, page);
}

void showShopItemInfo(int row, int page, int markFlag)
{
    ItemPopupRecord r{};
    if (ItemPopupSources.shopItem == nullptr || !ItemPopupSources.shopItem(row, &r))
        return;
    placeForKey(ITEM_POPUP_SHOP_KEY + row);
    char title[SHOP_TITLE_SIZE];
    int colour = (r.flags & ITEM_NAME_COLOURED) ? COLOUR_NAMED : COLOUR_PLAIN;
    const char* name = r.name != nullptr ? r.name : "";
    // A shown second name wins over the count. Otherwise the count is added in brackets from 2 up,
    // as in "name(5)", and a single item shows its bare name.
    if (r.flags & ITEM_SECOND_NAME_SHOWN) {
        snprintf(title, sizeof title, "%s", r.secondName != nullptr ? r.secondName : "");
        colour = COLOUR_SECOND_NAME;
    } else if (r.count >= 2) {
        snprintf(title, sizeof title, "%s(%d)", name, r.count);
    } else {
        snprintf(title, sizeof title, "%s", name);
    }
    // The footer needs both: goods the player cannot equip and a caller that asks for the mark.
    const char* footer = (r.canEquip == 0 && markFlag != 0) ? BIG5("＊現在無法裝備") : nullptr;
    const char* first = pageLines(r.lines, r.pageCount, page);
    drawItemInfoPopup(itemPopupX, itemPopupY, title, colour, first, ITEM_POPUP_LINE_SIZE,
                      first != nullptr ? ITEM_POPUP_PAGE_LINES : 0, footer, COLOUR_FOOTER);
}

void showRequestedItemInfo(int page)
{
    ItemPopupRecord r{};
    if (ItemPopupSources.requestedItem == nullptr || !ItemPopupSources.requestedItem(&r))
        return;
    placeForKey(ITEM_POPUP_REQUESTED_KEY);
    const char* first = pageLines(r.lines, r.pageCount, page);
    drawItemInfoPopup(itemPopupX, itemPopupY, r.name, COLOUR_PLAIN, first, ITEM_POPUP_LINE_SIZE,
                      first != nullptr ? ITEM_POPUP_PAGE_LINES : 0, nullptr, 0);
}

void drawItemInfoPopup(int x, int y, const char* title, int titleColour, const char* lines, int lineStride,
                       int lineCount, const char* footer, int footerColour)
{
    const int run = ITEM_POPUP_TEXT_RUN;
    // Clears whatever the run held, including the row of a carried pet, which uses the same run
    // number.
    clearTextRun(run);
    putTextFont(0, 0, run, 1, 0, "", 0);
    if (title != nullptr)
        putTextFont(x + 10, y + 10, run, TITLE_FONT, titleColour, title, 0);
    // Colour codes of a line carry into the next lines, from plain.
    CarriedTextColour = 0;
    for (int k = 0; lines != nullptr && k < lineCount; ++k) {
        // A line is read within its stride, so an unterminated one stops there.
        char line[LINE_BYTES_MAX + 1];
        // The copy stops at the smaller of the stride and 255 bytes, 96 for a description line,
        // which leaves room in the buffer for the terminator.
        int room = lineStride < LINE_BYTES_MAX ? lineStride : LINE_BYTES_MAX;
        const char* src = lines + (size_t)k * (size_t)lineStride;
        int n = (int)strnlen(src, (size_t)room);
        memcpy(line, src, (size_t)n);
        line[n] = '\0';
        if (n > 0)
            drawColourText(x + 10, y + 22 + 13 * k, run, LINE_FONT, 0, line, 0, TEXT_BOX_COLOUR);
    }
    if (footer != nullptr)
        putTextFont(x + 10, y + 127, run, LINE_FONT, footerColour, footer, 0);
    // Cleared first, so that the parameters not set here are 0 and not leftover stack bytes.
    DrawParams p;
    memset(&p, 0, sizeof p);
    p.colour = -1;
    p.flags = DRAW_NO_FADE;
    putSpriteAt(x, y, ITEM_POPUP_LAYER, ITEM_POPUP_FRAME, 1, 1, &p);
}
