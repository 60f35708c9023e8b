// The older item choices on the bag grid: the item to stamp (kind 79, IH),
// the item to bury for a server window (kind 80, its WN reply) and the item
// sent along with a pet mail (kind 50).
#include "ui_legacy/legacy_address_book.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/item_skill_windows.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>

// Three windows let the player pick an item from the bag grid, each with its own choice record in
// which slot -1 means nothing chosen. They share the hover, paging and drawing steps and differ in
// what follows. The stamp and bury windows act on a left press, send the slot in the same call and
// close. The mail window toggles its choice by double click and only keeps it. Grid cells count
// from 0, while the slots sent to the server start ITEM_EQUIP_SLOTS higher.
LegacyItemChoiceData LegacyStampChoice = {-1, 0, 0, 0, -1};
LegacyItemChoiceData LegacyBuryChoice = {-1, 0, 0, 0, -1};
LegacyItemChoiceData LegacyMailItemChoice = {-1, 0, 0, 0, -1};
// At -1 nothing is excluded, since no bag slot has that number.
int legacyBuryExcludedSlot = -1;
LegacyFrame LegacyStampChoiceFrame = {368, 0, 272, 252, LEGACY_STAMP_KIND, {23358}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyBuryChoiceFrame = {368, 0, 272, 252, LEGACY_BURY_KIND, {23358}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyMailItemFrame = {368, 0, 272, 252, LEGACY_MAIL_ITEM_KIND, {23205}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    STAMP_SOUND = 77,
    CHOOSE_SOUND = 79,
    UNCHOOSE_SOUND = 54,
    STAMP_REFUSED_KIND = 47,
    FLAG_TRADEABLE = 0x01,
    FLAG_NOT_BURIED = 0x60,
    FLAG_SECOND_NAME = 0x100,
    FLAG_HIGHLIGHT = 0x200,
    FLAG_HIGHLIGHT_STAMPABLE = 0x400,
    BURY_REPLY_BYTES = 15,
};

// The chosen bag slot, escaped once into at most BURY_REPLY_BYTES bytes.
const WindowReplyRow BuryReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, BURY_REPLY_BYTES};

// Passed on as the open callback of each window. This matters for stamp and bury, which act as
// soon as slot is 0 or more: a slot left from last time would be sent on opening, without a press.
void resetChoice(LegacyItemChoiceData& c)
{
    c.slot = -1;
    c.row = 0;
    c.column = 0;
    c.page = 0;
    c.hovered = -1;
}

// Maps a slot back to its grid cell: ITEM_EQUIP_SLOTS + 3 gives 3. Equipment slots, slots past the
// bag and the empty value -1 all give -1, so no cell is marked for them.
int cellOfSlot(int slot)
{
    int cell = slot - ITEM_EQUIP_SLOTS;
    return cell >= 0 && cell < LEGACY_BAG_CELLS ? cell : -1;
}

// The grid's common step: the hovered cell (its description page back to 0
// when it changed) and the right press paging the description. Returns the
// hovered cell, -1 none.
int hoverGrid(const LegacyFrame& f, LegacyItemChoiceData& c)
{
    int cell = legacyBagCellAt(f, MouseState.x, MouseState.y);
    // The page is reset before the right press is looked at, so a press on a newly hovered item
    // opens that item's second page, whatever page the last item was on.
    if (cell != c.hovered)
        c.page = 0;
    c.hovered = cell;
    // cell may be -1 here and is passed on unchecked; the callers too rely on legacyBagItem giving
    // null when no cell is hovered.
    const ItemRecordData* item = legacyBagItem(cell);
    if (item != nullptr && (MouseState.events & MOUSE_RIGHT_DOWN))
        c.page ^= 1;
    return cell;
}

// An empty cell is not highlighted and has no description. The panel goes at y + 252, the height
// of these frames, so it hangs directly below them.
void drawGrid(const LegacyFrame& f, const LegacyItemChoiceData& c, int cell, int markedSlot)
{
    drawLegacyBagGrid(f, legacyBagItem(cell) != nullptr ? cell : -1, nullptr, cellOfSlot(markedSlot), -1);
    if (legacyBagItem(cell) != nullptr)
        drawLegacyItemInfo(f.x, f.y + 252, cell + ITEM_EQUIP_SLOTS, c.page);
}

int stampRefused(int slot, const ItemRecordData& item)
{
    // StampChoice.slot holds the item that sendIH names beside the target, so it cannot be its own
    // target. Any count above 0 also refuses. FLAG_HIGHLIGHT refuses only by itself: flags 0x200
    // are turned down, while 0x600 pass this test because FLAG_HIGHLIGHT_STAMPABLE lifts it.
    return slot == LegacyStampChoice.slot || slot == StampChoice.slot || item.kind == STAMP_REFUSED_KIND ||
           (item.flags & FLAG_SECOND_NAME) || item.count > 0 ||
           ((item.flags & FLAG_HIGHLIGHT) && !(item.flags & FLAG_HIGHLIGHT_STAMPABLE));
}

// Either bit of 0x60 keeps an item from being buried.
int buryRefused(int slot, const ItemRecordData& item)
{
    return slot == LegacyBuryChoice.slot || slot == legacyBuryExcludedSlot || (item.flags & FLAG_NOT_BURIED);
}

// Takes the item in bag cell cell as the choice: its slot, row and column.
void chooseCell(LegacyItemChoiceData& c, int cell)
{
    c.slot = cell + ITEM_EQUIP_SLOTS;
    // The grid is five cells wide: cell 13 lies in row 2, column 3, both counted from 0.
    c.row = cell / 5;
    c.column = cell % 5;
}

// A left press on a bag item chooses it, or plays the refusal when refused
// turns it down.
void chooseOnLeftPress(LegacyItemChoiceData& c, int cell, int (*refused)(int slot, const ItemRecordData& item))
{
    const ItemRecordData* item = legacyBagItem(cell);
    if (item == nullptr || !(MouseState.events & MOUSE_LEFT_DOWN))
        return;
    // A refused item leaves the choice as it was, so the window stays open for another try. The
    // rule comes in as a function because stamping and burying refuse different items.
    if (refused(cell + ITEM_EQUIP_SLOTS, *item))
        playLegacySe(LEGACY_REFUSE_SOUND);
    else
        chooseCell(c, cell);
}

} // namespace

void resetLegacyStampChoice(void)
{
    resetChoice(LegacyStampChoice);
}

void resetLegacyBuryChoice(void)
{
    resetChoice(LegacyBuryChoice);
}

void resetLegacyMailItemChoice(void)
{
    resetChoice(LegacyMailItemChoice);
}

// ---------------------------------------------------------------- kind 79

void runLegacyStampChoiceWindow(int open)
{
    // A single press completes the action: the choice is made, sent and the window closed within
    // one call, with no question in between.
    LegacyFrame& f = LegacyStampChoiceFrame;
    int result = runLegacyFrame(open, &f, resetLegacyStampChoice, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        closeWindowKind(LEGACY_STAMP_KIND);
        return;
    }
    // The kind is checked as well as the frame, so a window whose kind was closed elsewhere takes
    // no more input.
    if (result != LEGACY_FRAME_OPEN || !isWindowKindOpen(f.kind))
        return;
    LegacyItemChoiceData& c = LegacyStampChoice;
    int cell = hoverGrid(f, c);
    chooseOnLeftPress(c, cell, stampRefused);
    const ItemRecordData* item = legacyBagItem(cell);
    int slot = cell + ITEM_EQUIP_SLOTS;
    // The reset on opening leaves slot at -1, so reaching this with a slot means that an item was
    // accepted. Both slots go out in bag numbering: the target first, then the stamping item.
    if (c.slot >= 0) {
        sendIH(Connection.socket, c.slot, StampChoice.slot);
        playLegacySe(STAMP_SOUND);
        closeWindowKind(LEGACY_STAMP_KIND);
        return;
    }
    drawGrid(f, c, cell, StampChoice.slot);
    if (item != nullptr) {
        // setMarkedItemHint gets the first say; the general texts are used only when it returns 0.
        if (!setMarkedItemHint(*item)) {
            if (item->kind == STAMP_REFUSED_KIND || item->count > 0 || slot == StampChoice.slot)
                setHintText(CP949("이 아이템에는 스탬프 할 수 없습니다. "), CP_949);
            else
                setHintText(CP949("이 아이템에 스탬프 합니다. "), CP_949);
        }
    } else if (isLegacyCloseHovered(&f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else {
        setHintText(CP949("스탬프 하는 아이템을 선택해 주세요. "), CP_949);
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ---------------------------------------------------------------- kind 80

void runLegacyBuryChoiceWindow(int open)
{
    LegacyFrame& f = LegacyBuryChoiceFrame;
    int result = runLegacyFrame(open, &f, resetLegacyBuryChoice, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        closeWindowKind(LEGACY_BURY_KIND);
        // This window belongs to a server window, so its type is reset here as well as after an
        // answer. The stamp window has no such step.
        resetServerWindowType();
        return;
    }
    if (result != LEGACY_FRAME_OPEN || !isWindowKindOpen(f.kind))
        return;
    LegacyItemChoiceData& c = LegacyBuryChoice;
    int cell = hoverGrid(f, c);
    chooseOnLeftPress(c, cell, buryRefused);
    const ItemRecordData* item = legacyBagItem(cell);
    int slot = cell + ITEM_EQUIP_SLOTS;
    if (c.slot >= 0) {
        // The reply holds the slot number, not the grid cell. buryRefused has already been
        // applied, as chooseOnLeftPress sets the slot only for an accepted item.
        replyServerWindowRow(0, BuryReply, {c.slot}, {});
        closeWindowKind(LEGACY_BURY_KIND);
        resetServerWindowType();
        return;
    }
    drawGrid(f, c, cell, cellOfSlot(legacyBuryExcludedSlot) >= 0 ? legacyBuryExcludedSlot : -1);
    if (item != nullptr) {
        if ((item->flags & FLAG_NOT_BURIED) || slot == legacyBuryExcludedSlot)
            setHintText(CP949("이 아이템은, 묻을 수가 없습니다. "), CP_949);
        else
            setHintText(CP949("이 아이템을 묻습니다. "), CP_949);
    } else if (isLegacyCloseHovered(&f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else {
        setHintText(CP949("묻는 아이템을 선택해 주세요. "), CP_949);
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ---------------------------------------------------------------- kind 50

void runLegacyMailItemChoiceWindow(int open)
{
    LegacyFrame& f = LegacyMailItemFrame;
    int result = runLegacyFrame(open, &f, resetLegacyMailItemChoice, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Closing this grid closes the pet mail kind, not the grid's own kind: the item choice is
        // treated as part of that window.
        closeWindowKind(LEGACY_PET_MAIL_KIND);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    LegacyItemChoiceData& c = LegacyMailItemChoice;
    int cell = hoverGrid(f, c);
    const ItemRecordData* item = legacyBagItem(cell);
    int slot = cell + ITEM_EQUIP_SLOTS;
    // Takes a double click, unlike the other two windows, and only items with FLAG_TRADEABLE.
    // Other items are passed over without a sound.
    if (item != nullptr && (item->flags & FLAG_TRADEABLE) && (MouseState.events & MOUSE_LEFT_DOUBLE)) {
        // Double clicking the chosen item again takes the choice back; another item simply
        // replaces it. Nothing is sent here: the slot stays in LegacyMailItemChoice, and the grid
        // keeps it marked until the next opening resets it.
        if (c.slot == slot) {
            c.slot = -1;
            playLegacySe(UNCHOOSE_SOUND);
        } else {
            chooseCell(c, cell);
            playLegacySe(CHOOSE_SOUND);
        }
    }
    drawGrid(f, c, cell, c.slot);
    if (item != nullptr)
        setMarkedItemHint(*item);
    else if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (cell >= 0 && slot == c.slot)
        setHintText(CP949("이 아이템을 명함 교환 상대에게 보냅니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
