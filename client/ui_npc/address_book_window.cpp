// The address book window: its controls, the tabs, views and sort modes,
// the order rebuilt and sorted every frame, the refresh of cards and list
// rows from the tables, the unread blink, the family rules, the deletion
// through the confirm dialog, and the profile request on a right press.
#include "ui_npc/address_book_window.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/family_title_choice.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"
#include "ui/zoom_box.h"
#include "ui_npc/address_sort.h"
#include "ui_npc/confirm_dialog.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>
#include <cstring>

AddressBookStateData AddressBookState;

namespace {

enum {
    SOUND_X = 320,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    TAB_SOUND = 56,
    CLOSE_SOUND = 57,
    DELETED_SOUND = 78,
    LEFT_ARROW = 243030,
    RIGHT_ARROW = 243033,
    SCROLL_UP = 243090,
    SCROLL_DOWN = 243093,
    THUMB = 243096,
    CLOSE = 243000,
    GROUP_MAIL = 243009,
    FAMILY_SETTINGS = 244197,
    HISTORY = 243015,
    HISTORY_BLINK = 243017,
    SEND = 243012,
    DELETE = 243018,
    VIEW_DETAIL = 243218,
    VIEW_LIST = 243217,
    CARD_BACK = 244192,
    MEMBER_BACK = 244200,
    ROW_PICTURE = 243142,
    BACKGROUND_CARDS = 244190,
    BACKGROUND_FAMILY = 244195,
    FRAME = 244191,
    MINI_HEADING = 246036,
    PREVIEW_FRAME = 245042,
    TITLE_LEADER = 0x80,
    TITLE_EXPEL = 2,
    OFFLINE_COLOUR = 7,
    FAMILY_SERVER_COLOUR = 0,
    FAMILY_LINE_X = 165,
    OTHER_FAMILY_LINE_X = 141,
    MINI_MOVE_X = 110,
    MINI_MOVE_Y = 17,
    CARD_Y = 72,
    CARD_STEP = 87,
    ROW_Y = 72,
    ROW_STEP = 28,
    LOOK_X = 62 - 7,
    LOOK_Y = 115 - 5,
    PREVIEW_DX = 182,
    PREVIEW_DY = 55,
    ESCAPED_NAME_BYTES = 256,
    CONFIRM_COLUMNS = 3,
};

const int TabButtons[AB_TABS] = {243069, 243072, 246037};
const int SortLabels[AB_TABS][AB_SORT_MODES] = {
    {243212, 243213, 243215, 243216, 243219},
    {243212, 243214, 243215, 243216, 243219},
    {243212, 243213, 243215, 243216, 243219},
};
const int ServerColours[AB_SERVER_NAMES] = {7, 5, 1, 3, 4, 2, 6, 5, 1, 3, 4, 2, 6};

const TextControlDef Text = {0, 0, "", 0};
const ImageControlData LeftArrowImage = {LEFT_ARROW, 0, 0, 0, 0, -1};
const ImageControlData RightArrowImage = {RIGHT_ARROW, 0, 0, 0, 0, -1};
const ImageControlData ViewLabelImage = {VIEW_DETAIL, 0, 0, 0, 0, -1};
const ImageControlData SortLabelImage = {243212, 0, 0, 0, 0, -1};
const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData TabImages[AB_TABS] = {
    {243069, 0, 0, 0, 0, -1}, {243072, 0, 0, 0, 0, -1}, {246037, 0, 0, 0, 0, -1}};
const ImageControlData HeadingImage = {MINI_HEADING, 0, 0, 0, 0, -1};
const ImageControlData UpImage = {SCROLL_UP, 0, 0, 0, 0, -1};
const ImageControlData DownImage = {SCROLL_DOWN, 0, 0, 0, 0, -1};
const ImageControlData ThumbImage = {THUMB, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData GroupMailImage = {GROUP_MAIL, 0, 0, 0, 0, -1};
const ImageControlData FamilySettingsImage = {FAMILY_SETTINGS, 0, 0, 0, 0, -1};
const ImageControlData HistoryImage = {HISTORY, 0, 0, 0, 0, -1};
const ImageControlData SendImage = {SEND, 0, 0, 0, 0, -1};
const ImageControlData DeleteImage = {DELETE, 0, 0, 0, 0, -1};
const ImageControlData CardBackImage = {CARD_BACK, 0, 0, 0, 0, -1};
const ImageControlData RowImage = {ROW_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData BackgroundImage = {BACKGROUND_CARDS, 0, 0, 0, 0, -1};
const ImageControlData FrameImage = {FRAME, 0, 0, 0, 0, -1};

int familySettingsButton(int controlIndex, unsigned bits);
int viewArrow(int controlIndex, unsigned bits);
int sortArrow(int controlIndex, unsigned bits);
int pageArrow(int controlIndex, unsigned bits);
int closeButton(int controlIndex, unsigned bits);
int tabButton(int controlIndex, unsigned bits);
int scrollArrow(int controlIndex, unsigned bits);
int track(int controlIndex, unsigned bits);
int wheelArea(int controlIndex, unsigned bits);
int groupMailButton(int controlIndex, unsigned bits);
int titleArrow(int controlIndex, unsigned bits);
int historyButton(int controlIndex, unsigned bits);
int sendButton(int controlIndex, unsigned bits);
int deleteButton(int controlIndex, unsigned bits);
int cardBack(int controlIndex, unsigned bits);
int listRow(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);

#define ARROW(x, y, image, handler) {CONTROL_IMAGE, x, y, 18, 15, 1, &image, handler}
#define TITLE_ARROWS(k)                                                                                    \
    {CONTROL_IMAGE, 141, CARD_Y + CARD_STEP * (k) + 25, 18, 15, 0, &LeftArrowImage, nullptr},              \
        {CONTROL_IMAGE, 141, CARD_Y + CARD_STEP * (k) + 25, 18, 15, 0, &RightArrowImage, titleArrow}
#define CARD(k)                                                                                            \
    {CONTROL_IMAGE, 200, CARD_Y + CARD_STEP * (k) + 62, 30, 17, 1, &HistoryImage, historyButton},          \
        {CONTROL_IMAGE, 234, CARD_Y + CARD_STEP * (k) + 62, 30, 17, 1, &SendImage, sendButton},            \
        {CONTROL_IMAGE, 268, CARD_Y + CARD_STEP * (k) + 62, 30, 17, 1, &DeleteImage, deleteButton},        \
        {CONTROL_TEXT, 120, CARD_Y + CARD_STEP * (k) + 8, 0, 0, 1, &Text, nullptr},                        \
        {CONTROL_TEXT, 262, CARD_Y + CARD_STEP * (k) + 8, 0, 0, 1, &Text, nullptr},                        \
        {CONTROL_TEXT, FAMILY_LINE_X, CARD_Y + CARD_STEP * (k) + 27, 0, 0, 1, &Text, nullptr},             \
        {CONTROL_TEXT, 120, CARD_Y + CARD_STEP * (k) + 46, 0, 0, 1, &Text, nullptr},                       \
        {CONTROL_TEXT, 120, CARD_Y + CARD_STEP * (k) + 65, 0, 0, 1, &Text, nullptr}
#define CARD_BACK_AT(k) {CONTROL_IMAGE, 16, CARD_Y + CARD_STEP * (k), 290, 84, 1, &CardBackImage, cardBack}
#define ROW(k)                                                                                             \
    {CONTROL_IMAGE, 200, ROW_Y + ROW_STEP * (k) + 5, 30, 17, 0, &HistoryImage, historyButton},             \
        {CONTROL_IMAGE, 234, ROW_Y + ROW_STEP * (k) + 5, 30, 17, 0, &SendImage, sendButton},               \
        {CONTROL_IMAGE, 268, ROW_Y + ROW_STEP * (k) + 5, 30, 17, 0, &DeleteImage, deleteButton},           \
        {CONTROL_TEXT, 24, ROW_Y + ROW_STEP * (k) + 7, 0, 0, 0, &Text, nullptr},                           \
        {CONTROL_TEXT, 110, ROW_Y + ROW_STEP * (k) + 7, 0, 0, 0, &Text, nullptr}
#define ROW_AREA(k) {CONTROL_IMAGE, 16, ROW_Y + ROW_STEP * (k), 290, 26, 0, &RowImage, listRow}

const ControlDef Controls[ADDRESS_BOOK_CONTROLS] = {
    {CONTROL_IMAGE, 259, 45, 36, 17, 0, &FamilySettingsImage, familySettingsButton},   // 0
    ARROW(19, 30, LeftArrowImage, viewArrow), ARROW(124, 30, RightArrowImage, viewArrow),   // 1, 2
    ARROW(19, 49, LeftArrowImage, sortArrow), ARROW(124, 49, RightArrowImage, sortArrow),   // 3, 4
    ARROW(19, 333, LeftArrowImage, pageArrow), ARROW(42, 333, RightArrowImage, pageArrow),  // 5, 6
    {CONTROL_IMAGE, 42, 33, 0, 0, 1, &ViewLabelImage, nullptr},                        // 7
    {CONTROL_IMAGE, 42, 52, 0, 0, 1, &SortLabelImage, nullptr},                        // 8
    {CONTROL_IMAGE, 313, 9, 11, 11, 1, &CloseImage, closeButton},                      // 9
    {CONTROL_IMAGE, 130, 333, 46, 17, 1, &TabImages[0], tabButton},                    // 10-12
    {CONTROL_IMAGE, 180, 333, 46, 17, 1, &TabImages[1], tabButton},
    {CONTROL_IMAGE, 230, 333, 46, 17, 1, &TabImages[2], tabButton},
    {CONTROL_IMAGE, 120, 8, 0, 0, 0, &HeadingImage, nullptr},                          // 13
    {CONTROL_IMAGE, 310, 69, 11, 11, 1, &UpImage, scrollArrow},                        // 14
    {CONTROL_IMAGE, 310, 315, 11, 11, 1, &DownImage, scrollArrow},                     // 15
    {CONTROL_IMAGE, 310, 80, 11, 20, 1, &ThumbImage, nullptr},                         // 16
    {CONTROL_TRACKER, 310, 80, 11, 235, 1, &Track, track},                             // 17
    {CONTROL_AREA, 0, 0, 331, 381, 1, nullptr, wheelArea},                             // 18
    {CONTROL_IMAGE, 219, 45, 36, 17, 1, &GroupMailImage, groupMailButton},             // 19
    {CONTROL_TEXT, 150, 33, 0, 0, 1, &Text, nullptr},                                  // 20
    TITLE_ARROWS(0), TITLE_ARROWS(1), TITLE_ARROWS(2),                                 // 21-26
    CARD(0), CARD(1), CARD(2),                                                         // 27-50
    CARD_BACK_AT(0), CARD_BACK_AT(1), CARD_BACK_AT(2),                                 // 51-53
    ROW(0), ROW(1), ROW(2), ROW(3), ROW(4), ROW(5), ROW(6), ROW(7), ROW(8),            // 54-98
    ROW_AREA(0), ROW_AREA(1), ROW_AREA(2), ROW_AREA(3), ROW_AREA(4), ROW_AREA(5),      // 99-107
    ROW_AREA(6), ROW_AREA(7), ROW_AREA(8),
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &BackgroundImage, nullptr},                         // 108
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &FrameImage, nullptr},                            // 109
    {CONTROL_AREA, 0, 0, 0, 0, 0, nullptr, nullptr},                                   // 110
};

#undef ARROW
#undef TITLE_ARROWS
#undef CARD
#undef CARD_BACK_AT
#undef ROW
#undef ROW_AREA

AddressBookStateData& S = AddressBookState;

WindowInstance* bookWindow(void)
{
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_ADDRESS_BOOK_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_ADDRESS_BOOK_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(bookWindow(), index);
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

void setText(int index, const char* text, int colour)
{
    ControlInstance* c = control(index);
    setControlText(c, text, 0);
    if (c != nullptr && c->kind == CONTROL_TEXT && c->data != nullptr)
        ((TextControlData*)c->data)->colour = (uint8_t)colour;
}

// Normal, pressed and hovered images at n, n + 1 and n + 2; a button
// without a pressed image shows the hovered one while held.
void showButtonState(int index, unsigned bits, int normal, int hasPressed = 1)
{
    int graphic = normal;
    if ((bits & CONTROL_OVER) && (bits & CONTROL_LEFT_HELD))
        graphic = hasPressed ? normal + 1 : normal + 2;
    else if (bits & CONTROL_OVER)
        graphic = normal + 2;
    setControlGraphic(control(index), graphic);
}

int isListView(void)
{
    return AddressPreviewMode != 0;
}

int pageSize(void)
{
    return isListView() ? AB_LIST_ROWS : AB_DETAIL_CARDS;
}

int& firstOfView(void)
{
    return isListView() ? S.listFirst : S.detailFirst;
}

int rangeOf(int size)
{
    int range = addressBookCount(S.tab) - size;
    return range > 0 ? range : 0;
}

int clampTo(int value, int range)
{
    return value < 0 ? 0 : value > range ? range : value;
}

void placeThumb(void)
{
    setScrollValue(control(AB_C_TRACK), rangeOf(pageSize()), firstOfView());
}

void clampPositions(void)
{
    S.detailFirst = clampTo(S.detailFirst, rangeOf(AB_DETAIL_CARDS));
    S.listFirst = clampTo(S.listFirst, rangeOf(AB_LIST_ROWS));
    placeThumb();
}

int sortedCount(int tab)
{
    if (tab == AB_TAB_CARDS)
        return MAX_ADDRESS_CARDS;
    return tab == AB_TAB_FAMILY ? (int)MAX_GUILD_MEMBERS : (int)MINI_MAIL_CONTACTS;
}

int recordInUse(int tab, int r)
{
    if (r < 0 || r >= sortedCount(tab))
        return 0;
    if (tab == AB_TAB_CARDS)
        return AddressCard[r].used != 0;
    if (tab == AB_TAB_FAMILY)
        return GuildMember[r].used == 1;
    return MiniMailContact[r].inUse == 1;
}

// The record shown at position p of the current tab, -1 when the position
// lies outside the tab.
int recordAt(int p)
{
    if (p < 0 || p >= AB_ORDER_SIZE || p >= addressBookCount(S.tab))
        return -1;
    return S.order[p];
}

// The record behind a per-entry control: cards by the detail position,
// list rows by the list position.
int recordOfCardControl(int index)
{
    return recordAt(S.detailFirst + (index - AB_C_CARD) / AB_CARD_CONTROLS);
}

int recordOfRowControl(int index)
{
    return recordAt(S.listFirst + (index - AB_C_ROW) / AB_ROW_CONTROLS);
}

int recordOfEntryControl(int index)
{
    return index >= AB_C_ROW ? recordOfRowControl(index) : recordOfCardControl(index);
}

int ownTitleBits(void)
{
    int t = GuildInfo.ownTitleIndex;
    return t >= 0 && t < MAX_GUILD_TITLES ? GuildTitle[t].permissions : 0;
}

// A title index outside the titles counts as one without any bit.
int memberTitleBits(int row)
{
    if (row < 0 || row >= MAX_GUILD_MEMBERS)
        return 0;
    int t = GuildMember[row].titleIndex;
    return t >= 0 && t < MAX_GUILD_TITLES ? GuildTitle[t].permissions : 0;
}

int hasUnread(int tab, int r)
{
    if (tab == AB_TAB_CARDS)
        return cardHasUnreadMail(r);
    if (tab == AB_TAB_FAMILY)
        return memberHasUnreadMail(r);
    return miniMailContactHasUnread(r);
}

int deleteShown(int tab, int r)
{
    return tab != AB_TAB_FAMILY || canDeleteMember(r);
}

struct EntryView {
    const char* name;
    const char* familyLine;
    const char* title;
    int level;
    int server;   // -2: none (mini mail)
    int look;
};

EntryView entryOf(int tab, int r)
{
    EntryView e = {"", "", "", 0, -2, 0};
    if (tab == AB_TAB_CARDS) {
        const AddressCardData& c = AddressCard[r];
        e = {c.name, c.familyName, c.title, c.level, c.server, c.look};
    } else if (tab == AB_TAB_FAMILY) {
        const GuildMemberData& m = GuildMember[r];
        int t = m.titleIndex;
        e = {m.name, t >= 0 && t < MAX_GUILD_TITLES ? GuildTitle[t].name : "", m.title, m.level, m.server, m.look};
    } else {
        const MiniMailContactData& c = MiniMailContact[r];
        e = {c.name, c.familyName, c.title, c.level, -2, c.look};
    }
    return e;
}

void putLook(int x, int y, int look)
{
    if (look != 0)
        putSprite(x, y, WINDOW_DRAW_LAYER, mapLookForEdition(look), 0, nullptr);
}

void showHistoryBlink(int index, int tab, int r)
{
    if (hasUnread(tab, r))
        setControlGraphic(control(index), S.blink ? HISTORY_BLINK : HISTORY);
}

void setServerText(int index, int server)
{
    if (server == -2)
        return;
    setText(index, addressServerName(server), addressServerColour(server));
}

static_assert(AB_CARD_HISTORY == AB_ROW_HISTORY && AB_CARD_SEND == AB_ROW_SEND && AB_CARD_DELETE == AB_ROW_DELETE &&
                  AB_CARD_NAME == AB_ROW_NAME,
              "cards and list rows share the order of their first controls");

// The controls a card and a list row both have, from the entry's first
// control base: history, send and delete offered while record r is in use,
// the name, the server at serverPart and the unread blink; an entry without
// a record clears its texts from the name to the server. 1 when r is in use.
int refreshEntryControls(int base, int serverPart, int r)
{
    int used = recordInUse(S.tab, r);
    setActive(base + AB_CARD_HISTORY, used);
    setActive(base + AB_CARD_SEND, used);
    setActive(base + AB_CARD_DELETE, used && deleteShown(S.tab, r));
    if (!used) {
        for (int t = AB_CARD_NAME; t <= serverPart; ++t)
            setText(base + t, "", 0);
        return 0;
    }
    EntryView e = entryOf(S.tab, r);
    setText(base + AB_CARD_NAME, e.name, 0);
    setServerText(base + serverPart, e.server);
    showHistoryBlink(base + AB_CARD_HISTORY, S.tab, r);
    return 1;
}

void refreshCards(void)
{
    WindowInstance* w = bookWindow();
    for (int k = 0; k < AB_DETAIL_CARDS; ++k) {
        int base = AB_C_CARD + AB_CARD_CONTROLS * k;
        setControlGraphic(control(AB_C_CARD_BACK + k), S.tab == AB_TAB_FAMILY ? MEMBER_BACK : CARD_BACK);
        int r = recordAt(S.detailFirst + k);
        setActive(AB_C_TITLE_ARROW + 2 * k + 1, recordInUse(S.tab, r) && S.tab == AB_TAB_FAMILY && canRetitleMember(r));
        if (!refreshEntryControls(base, AB_CARD_SERVER, r))
            continue;
        EntryView e = entryOf(S.tab, r);
        char level[16];
        snprintf(level, sizeof level, "%3d", e.level);
        setText(base + AB_CARD_LEVEL, level, 0);
        setText(base + AB_CARD_FAMILY, e.familyLine, 0);
        setText(base + AB_CARD_TITLE, e.title, 0);
        if (w != nullptr)
            putLook(w->x + LOOK_X, w->y + LOOK_Y + CARD_STEP * k, e.look);
    }
}

void refreshRows(void)
{
    WindowInstance* w = bookWindow();
    for (int k = 0; k < AB_LIST_ROWS; ++k) {
        int r = recordAt(S.listFirst + k);
        if (!refreshEntryControls(AB_C_ROW + AB_ROW_CONTROLS * k, AB_ROW_SERVER, r))
            continue;
        if (k == S.hoveredRow && w != nullptr) {
            ControlInstance* row = control(AB_C_ROW_AREA + k);
            if (row != nullptr) {
                int x = w->x + row->x + PREVIEW_DX, y = w->y + row->y + PREVIEW_DY;
                putSprite(x, y, WINDOW_DRAW_LAYER, PREVIEW_FRAME, 0, nullptr);
                putLook(x, y, entryOf(S.tab, r).look);
            }
        }
    }
}

void refreshFamilyServer(void)
{
    if (S.tab != AB_TAB_FAMILY)
        return;
    int server = familyServerNumber();
    setActive(AB_C_FAMILY_SERVER, server != -1);
    setText(AB_C_FAMILY_SERVER, familyServerName(server), FAMILY_SERVER_COLOUR);
}

void refresh(void)
{
    int mode = S.sortMode >= 0 && S.sortMode < AB_SORT_MODES ? S.sortMode : 0;
    setControlGraphic(control(AB_C_SORT_LABEL), SortLabels[S.tab][mode]);
    if (isListView())
        refreshRows();
    else
        refreshCards();
    refreshFamilyServer();
}

void moveToDefined(int index, int dx, int dy)
{
    ControlInstance* c = control(index);
    if (c == nullptr)
        return;
    c->x = Controls[index].x + dx;
    c->y = Controls[index].y + dy;
}

void layOut(void)
{
    int list = isListView();
    for (int i = AB_C_VIEW_LEFT; i <= AB_C_FAMILY_SERVER; ++i)
        setActive(i, 1);
    for (int i = AB_C_TITLE_ARROW; i < AB_C_ROW; ++i)
        setActive(i, !list);
    for (int i = AB_C_ROW; i < AB_C_BACKGROUND; ++i)
        setActive(i, list);
    setControlGraphic(control(AB_C_VIEW_LABEL), list ? VIEW_LIST : VIEW_DETAIL);
    // By tab.
    for (int i = AB_C_TITLE_ARROW; i < AB_C_CARD; ++i)
        setActive(i, 0);
    for (int k = 0; k < AB_DETAIL_CARDS; ++k) {
        ControlInstance* c = control(AB_C_CARD + AB_CARD_CONTROLS * k + AB_CARD_FAMILY);
        if (c != nullptr)
            c->x = S.tab == AB_TAB_FAMILY ? FAMILY_LINE_X : OTHER_FAMILY_LINE_X;
    }
    int mini = S.tab == AB_TAB_CONTACTS;
    int move = mini ? 1 : 0;
    moveToDefined(AB_C_VIEW_LEFT, MINI_MOVE_X * move, MINI_MOVE_Y * move);
    moveToDefined(AB_C_VIEW_RIGHT, MINI_MOVE_X * move, MINI_MOVE_Y * move);
    moveToDefined(AB_C_VIEW_LABEL, MINI_MOVE_X * move, MINI_MOVE_Y * move);
    setActive(AB_C_MINI_HEADING, mini);
    if (mini) {
        setActive(AB_C_SORT_LEFT, 0);
        setActive(AB_C_SORT_RIGHT, 0);
        setActive(AB_C_SORT_LABEL, 0);
        setActive(AB_C_GROUP_MAIL, 0);
        for (int k = 0; k < AB_DETAIL_CARDS; ++k)
            setActive(AB_C_CARD + AB_CARD_CONTROLS * k + AB_CARD_SERVER, 0);
        for (int k = 0; k < AB_LIST_ROWS; ++k)
            setActive(AB_C_ROW + AB_ROW_CONTROLS * k + AB_ROW_SERVER, 0);
    }
    // The family's server line belongs to the family tab alone.
    if (S.tab != AB_TAB_FAMILY)
        setActive(AB_C_FAMILY_SERVER, 0);
    setActive(AB_C_FAMILY_SETTINGS, S.tab == AB_TAB_FAMILY);
}

void rebuildOrder(void)
{
    for (int i = 0; i < AB_ORDER_SIZE; ++i)
        S.order[i] = i;
    sortAddressEntries(S.tab, S.order, sortedCount(S.tab), savedSortMode);
}

int windowUpdate(int arg)
{
    S.hoveredRow = -1;
    if (arg != -1)
        return 1;
    S.tab = AB_TAB_CARDS;
    // A sort mode outside the five (a damaged settings record) shows the first.
    S.sortMode = savedSortMode >= 0 && savedSortMode < AB_SORT_MODES ? savedSortMode : 0;
    layOut();
    selectFirstUnreadContact();
    clampPositions();
    return 1;
}

int windowDraw(int arg)
{
    (void)arg;
    ControlInstance* t = control(AB_C_TRACK);
    if (t != nullptr && t->data != nullptr && (((TrackerControlData*)t->data)->state & SCROLL_DRAGGING))
        firstOfView() = getScrollValue(t, rangeOf(pageSize()));
    if (++S.blinkCounter >= AB_BLINK_FRAMES) {
        S.blinkCounter = 0;
        S.blink ^= 1;
    }
    rebuildOrder();
    refresh();
    drawControls();
    return 1;
}

// ---- controls

int familySettingsButton(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, FAMILY_SETTINGS);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("開啟家族詳細數據窗口。"));
    if (bits & CONTROL_LEFT_PRESS)
        openWindowAnimated(WINDOW_FAMILY_SETTINGS_WINDOW, 1, ZOOM_VERTICAL, nullptr);
    return 1;
}

int viewArrow(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, controlIndex == AB_C_VIEW_LEFT ? LEFT_ARROW : RIGHT_ARROW);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(isListView() ? BIG5("切換為詳細顯示。") : BIG5("切換為預覽顯示。"));
    if (bits & CONTROL_LEFT_PRESS) {
        AddressPreviewMode = isListView() ? 0 : 1;
        layOut();
        S.detailFirst = S.listFirst = 0;
        clampPositions();
        writeSaveDat();
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int sortArrow(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, controlIndex == AB_C_SORT_LEFT ? LEFT_ARROW : RIGHT_ARROW);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("切換名片的排序方式。"));
    if (bits & CONTROL_LEFT_PRESS) {
        int step = controlIndex == AB_C_SORT_LEFT ? AB_SORT_MODES - 1 : AB_SORT_MODES + 1;
        S.sortMode = (S.sortMode + step) % AB_SORT_MODES;
        savedSortMode = S.sortMode;
        writeSaveDat();
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int pageArrow(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, controlIndex == AB_C_PAGE_UP ? LEFT_ARROW : RIGHT_ARROW);
    if (!(bits & CONTROL_OVER))
        return 0;
    if (bits & CONTROL_LEFT_PRESS) {
        firstOfView() += controlIndex == AB_C_PAGE_UP ? -pageSize() : pageSize();
        clampPositions();
        writeSaveDat();
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int closeButton(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, CLOSE);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        requestWindowClose(WINDOW_ADDRESS_BOOK_WINDOW);
        playSe(CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

int tabButton(int controlIndex, unsigned bits)
{
    int tab = controlIndex - AB_C_TAB;
    if (tab < 0 || tab >= AB_TABS)
        return 0;
    showButtonState(controlIndex, bits, TabButtons[tab]);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(tab == AB_TAB_CARDS    ? BIG5("切換至名片窗口。")
                : tab == AB_TAB_FAMILY ? BIG5("切換至家族名簿窗口。")
                                       : BIG5("切換到迷你郵件群組。"));
    if (!(bits & CONTROL_LEFT_PRESS) || tab == S.tab)
        return 1;
    S.tab = tab;
    S.detailFirst = S.listFirst = 0;
    clampPositions();
    layOut();
    if (tab == AB_TAB_CARDS)
        setControlGraphic(control(AB_C_BACKGROUND), BACKGROUND_CARDS);
    else if (tab == AB_TAB_FAMILY)
        setControlGraphic(control(AB_C_BACKGROUND), BACKGROUND_FAMILY);
    playSe(TAB_SOUND, SOUND_X);
    return 1;
}

int scrollArrow(int controlIndex, unsigned bits)
{
    int up = controlIndex == AB_C_SCROLL_UP;
    showButtonState(controlIndex, bits, up ? SCROLL_UP : SCROLL_DOWN);
    if (!(bits & CONTROL_OVER))
        return 0;
    if (bits & CONTROL_LEFT_REPEAT) {
        int next = firstOfView() + (up ? -1 : 1);
        playSe(next != clampTo(next, rangeOf(pageSize())) ? REFUSAL_SOUND : CLICK_SOUND, SOUND_X);
        firstOfView() = next;
        clampPositions();
        writeSaveDat();
    }
    return 1;
}

int track(int controlIndex, unsigned bits)
{
    return trackScrollThumb(controlIndex, bits);
}

int wheelArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & CONTROL_OVER) || MouseState.wheel == 0)
        return 0;
    firstOfView() = scrollByWheel(control(AB_C_TRACK), firstOfView(), rangeOf(pageSize()), MouseState.wheel);
    clampPositions();
    return 0;
}

int groupMailButton(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, GROUP_MAIL);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("對一群人寄送郵件。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    if (findOpenWindow(WINDOW_GROUP_MAIL_WINDOW) != nullptr) {
        requestWindowClose(WINDOW_GROUP_MAIL_WINDOW);
        playSe(CLOSE_SOUND, SOUND_X);
        return 1;
    }
    MailTarget.kind = MAIL_KIND_CARD;
    MailTarget.group = 1;
    openWindowAnimated(WINDOW_MAIL_COMPOSE_WINDOW, 1, ZOOM_VERTICAL, nullptr);
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

int titleArrow(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, RIGHT_ARROW);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("變更此家族成員的稱號。"));
    if (!(bits & CONTROL_LEFT_REPEAT) || S.tab != AB_TAB_FAMILY)
        return 1;
    int r = recordAt(S.detailFirst + (controlIndex - AB_C_TITLE_ARROW) / 2);
    if (!recordInUse(AB_TAB_FAMILY, r))
        return 1;
    playSe(CLICK_SOUND, SOUND_X);
    openFamilyTitleChoiceFor(findGuildMember(GuildMember[r].memberId), GuildMember[r].titleIndex);
    return 1;
}

int historyButton(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, HISTORY);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(S.tab == AB_TAB_CARDS    ? BIG5("察看此名片之主人的郵件紀錄")
                : S.tab == AB_TAB_FAMILY ? BIG5("察看此家族成員的郵件紀錄")
                                         : BIG5("瀏覽此迷你郵件的歷程。"));
    int r = recordOfEntryControl(controlIndex);
    if (!(bits & CONTROL_LEFT_PRESS) || !recordInUse(S.tab, r))
        return 1;
    MailHistoryView.contact = r;
    MailHistoryView.kind = S.tab;
    openWindowAnimated(WINDOW_MAIL_HISTORY_WINDOW, 1, ZOOM_VERTICAL, nullptr);
    return 1;
}

int sendButton(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, SEND, 0);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(S.tab == AB_TAB_CARDS    ? BIG5("寄送郵件給此名片的主人。")
                : S.tab == AB_TAB_FAMILY ? BIG5("對此家族成員寄送郵件。")
                                         : BIG5("傳送迷你郵件。"));
    int r = recordOfEntryControl(controlIndex);
    if (!(bits & CONTROL_LEFT_PRESS) || !recordInUse(S.tab, r))
        return 1;
    MailTarget.kind = S.tab;
    MailTarget.index = r;
    MailTarget.group = 0;
    openWindowAnimated(WINDOW_MAIL_COMPOSE_WINDOW, 1, ZOOM_VERTICAL, nullptr);
    return 1;
}

// ---- deletion

void deleteCard(int, int)
{
    int card = S.deleteTarget;
    // As for members: the card asked about (its registration number), not
    // whatever card the row holds by the time yes is pressed.
    if (card < 0 || card >= MAX_ADDRESS_CARDS || !recordInUse(AB_TAB_CARDS, card) ||
        AddressCard[card].registration != S.deleteKey)
        return;
    sendDAB(Connection.socket, card);
    clearCardMail(card);
    writeMailFile();
    writeGuildMailFile();
    playSe(DELETED_SOUND, SOUND_X);
}

void deleteMember(int, int)
{
    int r = S.deleteTarget;
    // The row may have been freed or given to another member while the
    // question was open: only the member that was asked about is removed.
    if (!recordInUse(AB_TAB_FAMILY, r) || GuildMember[r].memberId != S.deleteKey)
        return;
    sendRGM(Connection.socket, GuildMember[r].memberId);
    writeMailFile();
    writeGuildMailFile();
    playSe(DELETED_SOUND, SOUND_X);
}

void deleteContact(int, int)
{
    int r = S.deleteTarget;
    // As for members: the contact asked about, not whoever holds the row now.
    if (!recordInUse(AB_TAB_CONTACTS, r) || MiniMailContact[r].key != S.deleteKey)
        return;
    char escaped[ESCAPED_NAME_BYTES];
    escapeFieldText(MiniMailContact[r].name, escaped, (int)sizeof escaped);
    sendPRE(Connection.socket, MiniMailContact[r].key, escaped);
    clearMiniMailContact(r);
    playSe(DELETED_SOUND, SOUND_X);
}

void askDeletion(int r)
{
    S.deleteTarget = r;
    ConfirmDialogSetupData& d = ConfirmDialogSetup;
    memset(&d, 0, sizeof d);
    d.buttonMask = CONFIRM_MASK_YES | CONFIRM_MASK_NO;
    d.widthColumns = CONFIRM_COLUMNS;
    const char* format;
    if (S.tab == AB_TAB_CARDS) {
        S.deleteKey = AddressCard[r].registration;
        format = BIG5("\n     確定將 %s \n從名片中刪除嗎?\n(請按著CTRL鍵選擇是刪除)");
        d.onButton[0] = deleteCard;
    } else if (S.tab == AB_TAB_FAMILY) {
        S.deleteKey = GuildMember[r].memberId;
        format = BIG5("\n     確定將\n　\n　%s\n　\n從家族會員名單中刪除嗎？\n\n (確定刪除時，請按住\n  CTRL鍵再選擇「是」)");
        d.onButton[0] = deleteMember;
    } else {
        S.deleteKey = MiniMailContact[r].key;
        format = BIG5("\n     確定將\n﹛\n﹛%s\n﹛\n從迷你郵刪除嗎？\n\n (確定刪除時，請按住\n  CTRL鍵再選擇「是」)");
        d.onButton[0] = deleteContact;
    }
    snprintf(S.deleteText, sizeof S.deleteText, format, entryOf(S.tab, r).name);
    d.text = S.deleteText;
    openConfirmDialog();
}

int deleteButton(int controlIndex, unsigned bits)
{
    showButtonState(controlIndex, bits, DELETE);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(S.tab == AB_TAB_CARDS    ? BIG5("刪除此名片。")
                : S.tab == AB_TAB_FAMILY ? BIG5("對此家族成員進行除名。")
                                         : BIG5("檜 鳩R除此迷你郵件的名片。"));
    int r = recordOfEntryControl(controlIndex);
    if (!(bits & CONTROL_LEFT_PRESS) || !recordInUse(S.tab, r) || !deleteShown(S.tab, r))
        return 1;
    playSe(CLICK_SOUND, SOUND_X);
    askDeletion(r);
    return 1;
}

// ---- profile requests and the list preview

void requestProfile(int r)
{
    if (!recordInUse(S.tab, r))
        return;
    if (S.tab == AB_TAB_CARDS)
        sendPRD(Connection.socket, 0, r);
    else if (S.tab == AB_TAB_FAMILY)
        sendPRD(Connection.socket, 1, GuildMember[r].memberId);
    else
        sendPRD(Connection.socket, 2, MiniMailContact[r].key);
}

int cardBack(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_OVER))
        return 0;
    if (bits & CONTROL_RIGHT_PRESS)
        requestProfile(recordAt(S.detailFirst + controlIndex - AB_C_CARD_BACK));
    return 0;
}

int listRow(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_OVER))
        return 0;
    int k = controlIndex - AB_C_ROW_AREA;
    int r = recordAt(S.listFirst + k);
    if (recordInUse(S.tab, r))
        S.hoveredRow = k;
    if (bits & CONTROL_RIGHT_PRESS)
        requestProfile(r);
    return 0;
}

} // namespace

const WindowDef AddressBookWindowRow = {
    0, WINDOW_LAYER_WINDOW, 2, 64, 331, 381, ADDRESS_BOOK_CONTROLS, Controls, windowUpdate, windowDraw, returnOne,
};

int addressBookCount(int tab)
{
    if (tab == AB_TAB_CARDS)
        return MAX_ADDRESS_CARDS;
    if (tab == AB_TAB_FAMILY) {
        int n = GuildMemberCount;
        if (n > MAX_GUILD_MEMBERS)
            n = MAX_GUILD_MEMBERS;
        return n < 100 ? 100 : n;
    }
    return MINI_MAIL_CONTACTS;
}

const char* addressServerName(int server)
{
    switch (server) {
    case 1: return BIG5("牧羊          ");
    case 2: return BIG5("金牛          ");
    case 3: return BIG5("雙子          ");
    case 4: return BIG5("巨蟹          ");
    case 5: return BIG5("獅子          ");
    case 6: return BIG5("水瓶          ");
    case 7: return BIG5("處女          ");
    case 8: return BIG5("天枰          ");
    case 9: return BIG5("天蠍          ");
    case 10: return BIG5("射手          ");
    case 11: return BIG5("摩羯          ");
    case 12: return BIG5("雙魚          ");
    default: return BIG5("離線");
    }
}

int addressServerColour(int server)
{
    return server >= 0 && server < AB_SERVER_NAMES ? ServerColours[server] : OFFLINE_COLOUR;
}

const char* familyServerName(int server)
{
    switch (server) {
    case 1: return BIG5("牧羊          ");
    case 2: return BIG5("金牛          ");
    case 3: return BIG5("在線          ");
    case 4: return BIG5("巨蟹          ");
    case 5: return BIG5("獅子          ");
    case 6: return BIG5("水瓶          ");
    case 7: return BIG5("處女          ");
    case 8: return BIG5("天枰          ");
    case 9: return BIG5("天蠍          ");
    case 10: return BIG5("射手          ");
    case 11: return BIG5("魔羯          ");
    case 12: return BIG5("雙魚          ");
    default: return "";
    }
}

int familyServerNumber(void)
{
    return GuildInfo.value7;
}

int ownFamilyMemberId(void)
{
    return GuildInfo.value8;
}

int canRetitleMember(int row)
{
    if (row < 0 || row >= MAX_GUILD_MEMBERS)
        return 0;
    return (ownTitleBits() & TITLE_LEADER) != 0 && !(memberTitleBits(row) & TITLE_LEADER);
}

int canDeleteMember(int row)
{
    if (row < 0 || row >= MAX_GUILD_MEMBERS)
        return 0;
    if (ownTitleBits() & TITLE_EXPEL)
        return !(memberTitleBits(row) & TITLE_LEADER);
    return GuildMember[row].memberId == ownFamilyMemberId();
}
