// The server's category list: every category of the three lists, marked
// where the server has entries; a marked category's button asks the server
// for a search in it.
#include "ui_npc/catalog_windows.h"

#include "base/dbcs_text.h"
#include "net/payload_fields.h"
#include "ui/hint_line.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    WIDTH = 634,
    HEIGHT = 424,
    BUTTONS = 2 * CATALOG_LIST_SHOWN_AB + CATALOG_LIST_SHOWN_C, // 79
    // The names come first: a run of texts is drawn at the place of its
    // first text in the display's order, which puts the names over the
    // buttons queued after them.
    C_NAME = 0,
    C_BUTTON = C_NAME + BUTTONS,
    C_BACKGROUND = C_BUTTON + BUTTONS,
    // Unused places that keep the control count of the window table.
    C_SPARE,
    SPARE_COUNT = 3,
    CONTROL_COUNT = C_SPARE + SPARE_COUNT,
    BUTTON_WIDTH = 90,
    BUTTON_HEIGHT = 12,
    BUTTON_HOVERED = 246042,
    ROW_Y = 78,
    ROW_STEP = 20,
    COLUMN_ROWS = 16,
    COLOUR_MARKED = 0,
    COLOUR_UNMARKED = 7,
    FONT = 12,
    TEXT_BYTES = 8192,
};

// Where button b stands and which entry it shows: buttons 0-31 the sale
// list, 32-63 the buy list, 64-78 the description list; entry 0 of each list
// is not shown.
struct Slot {
    int list, entry, x, y;
};

constexpr Slot slotOf(int b)
{
    if (b < 2 * CATALOG_LIST_SHOWN_AB) {
        int list = b / CATALOG_LIST_SHOWN_AB, i = b % CATALOG_LIST_SHOWN_AB;
        return {list, i + 1, (list == 0 ? 50 : 268) + 100 * (i / COLUMN_ROWS), ROW_Y + ROW_STEP * (i % COLUMN_ROWS)};
    }
    int i = b - 2 * CATALOG_LIST_SHOWN_AB;
    return {2, i + 1, 484, ROW_Y + ROW_STEP * i};
}

int categoryButton(int controlIndex, unsigned bits);

const ImageControlData ButtonImage = {0, 0, 0, 0, 0, -1};
const TextControlDef NameText = {COLOUR_UNMARKED, FONT, "", 0};

struct Controls {
    ControlDef defs[CONTROL_COUNT];
};

constexpr Controls makeControls()
{
    Controls c{};
    for (int b = 0; b < BUTTONS; ++b) {
        Slot s = slotOf(b);
        c.defs[C_BUTTON + b] = {CONTROL_IMAGE, s.x, s.y, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &ButtonImage, categoryButton};
        c.defs[C_NAME + b] = {CONTROL_TEXT, s.x, s.y, 0, 0, 1, &NameText, nullptr};
    }
    c.defs[C_BACKGROUND] = {CONTROL_AREA, 0, 0, WIDTH, HEIGHT, 1, nullptr, raiseOnClick};
    return c;
}

constexpr Controls ListControls = makeControls();

const CatalogEntry* shownEntry(int b)
{
    Slot s = slotOf(b);
    const CatalogEntry* list = catalogList(s.list);
    return list != nullptr && list[s.entry].used == 1 ? &list[s.entry] : nullptr;
}

void fillNames(void)
{
    WindowInstance* w = CurrentWindow;
    for (int b = 0; b < BUTTONS; ++b) {
        const CatalogEntry* e = shownEntry(b);
        ControlInstance* name = windowControl(w, C_NAME + b);
        setControlActive(name, e != nullptr);
        setControlActive(windowControl(w, C_BUTTON + b), e != nullptr);
        if (e == nullptr || name == nullptr || name->data == nullptr)
            continue;
        setControlText(name, e->name, 0);
        ((TextControlData*)name->data)->colour = e->mark ? COLOUR_MARKED : COLOUR_UNMARKED;
    }
}

void requestClose(void)
{
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
}

int categoryButton(int controlIndex, unsigned bits)
{
    int b = controlIndex - C_BUTTON;
    ControlInstance* c = currentWindowControl(controlIndex);
    setControlGraphic(c, (bits & CONTROL_OVER) ? BUTTON_HOVERED : 0);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("在此目錄中搜索。"));
    const CatalogEntry* e = shownEntry(b);
    if ((bits & CONTROL_LEFT_PRESS) && e != nullptr && e->mark) {
        replyServerWindowRow(0, CatalogCategoryReply, {slotOf(b).list, e->key}, {});
        CatalogSearch.keyword[0] = '\0';
    }
    return 1;
}

int updateListWindow(int arg)
{
    (void)arg;
    fillNames();
    if (hasWalkedAway(2, 2))
        requestClose();
    return 1;
}

int closeListWindow(void)
{
    resetServerWindowType();
    requestWindowClose(WINDOW_CATALOG_SEARCH_WINDOW);
    requestWindowClose(WINDOW_PLAYER_SHEET_WINDOW);
    requestWindowClose(WINDOW_MINI_MAIL_WINDOW);
    return 1;
}

} // namespace

const WindowReplyRow CatalogCategoryReply = {"%d|%d|", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_UNCAPPED};

const WindowDef CatalogListWindowRow = {0, WINDOW_LAYER_WINDOW, 5, 20, WIDTH, HEIGHT, CONTROL_COUNT,
                                        ListControls.defs, updateListWindow, drawWindowInFrame, closeListWindow};

void openCatalogListWindow(int buttons, const char* text)
{
    (void)buttons;
    static char copy[TEXT_BYTES];
    snprintf(copy, sizeof copy, "%s", text != nullptr ? text : "");
    unescapeText(copy);
    // A field the server left out (or left empty) marks nothing.
    int field = 1;
    int countAB = catalogListCount(0), countC = catalogListCount(2);
    for (int i = 0; i < countAB; ++i, ++field) {
        int bits = 0;
        tryGetIntegerToken(copy, '|', field, &bits);
        CatalogListA[i].mark = (bits & 1) ? 1 : 0;
        CatalogListB[i].mark = (bits & 2) ? 1 : 0;
    }
    for (int j = 0; j < countC; ++j, ++field) {
        int bits = 0;
        tryGetIntegerToken(copy, '|', field, &bits);
        CatalogListC[j].mark = (bits & 1) ? 1 : 0;
    }
}
