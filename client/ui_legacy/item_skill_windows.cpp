// The older item-skill windows: the action and result window (kind 33), the
// target item choice with its repair and appraisal timer (31) and the
// engraving name entry (32).
#include "ui_legacy/item_skill_windows.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_wrap.h"
#include "base/dbcs_text.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/item_values.h"
#include "ui/production_window.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui/work_state.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/work_result_view.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>
#include <cstring>

// Carries an item skill from picking a bag item to showing its outcome. The window procedures
// share one shape: closing is handled first, then input, then drawing. onItemTargetOpen resets the
// shared itemSkill state, a double click sets itemSkillTarget, and pressAction checks it. Repair
// and appraisal then run on a timer that ends in finishWork, while engraving goes on to the name
// entry, which sends its own request. The name entry and the result window still read
// itemSkillTarget after the choice window has gone, so its close path must not reset it.
LegacyFrame ItemSkillResultFrame = {0, 0, 272, 440, 33, {23353}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame EngravingNameFrame = {368, 0, 272, 104, 32, {23355}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame ItemTargetFrame = {368, 0, 272, 440, 31, {23354}, {}, 0, LEGACY_NO_TAB, {}};
TextInputBox EngravingNameBox;
// 0 until the name box is set up for the current opening. Without it the box would be initialised
// again each frame and lose what was typed.
uint8_t engravingBoxStarted;

int itemTargetCell;
int itemTargetPage;

namespace {

// The KIND_ values are window kinds and must match the numbers in the frames above. MESSAGE_WIDTH
// counts bytes, not characters, so a double-byte character takes two of the 28.
enum {
    KIND_RESULT = 33,
    KIND_ENGRAVING = 32,
    KIND_TARGET = 31,
    KIND_SKILL = 19,
    KIND_RESERVED_BOX = 81,
    KIND_BLANK_BOX = 82,
    CHOOSE_SOUND = 79,
    UNCHOOSE_SOUND = 54,
    START_SOUND = 78,
    BUTTON_LAYER = 212,
    FLAG_SECOND_NAME = 0x100,
    FLAG_HIGHLIGHT = 0x200,
    FLAG_RULES = 0x400,
    MESSAGE_LINES = 3,
    MESSAGE_WIDTH = 28,
};

// Turns frame-relative positions into screen ones: x, y place the picture and hx, hy the corner of
// the hit area. Callers here give the picture the centre of the hit area, as with 192, 408 for an
// 80 by 20 area at 152, 398.
LegacyImageButton at(const LegacyFrame& f, int x, int y, int hx, int hy, int hw, int hh, int normal, int pressed)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hx, f.y + hy, hw, hh, normal, pressed};
}

// The message state doubles as the timer flag, so writing any other state while the work runs
// would also stop the timer.
int working(void)
{
    return itemSkillState == ITEM_SKILL_REPAIRING || itemSkillState == ITEM_SKILL_APPRAISING;
}

// Bag cells count from 0, but ItemRecord holds the equipment first, hence the shift. Gives -1 for
// no target, and callers test for that before they index.
int targetRecord(void)
{
    return itemSkillTarget >= 0 && itemSkillTarget < LEGACY_BAG_CELLS ? itemSkillTarget + ITEM_EQUIP_SLOTS : -1;
}

// Engraving costs a flat 10; other skills cost ten times the level of the chosen item, so a level
// 7 item needs 70. With no target the cost is 0.
int requiredFp(void)
{
    if (itemSkillKind == SKILL_KIND_ENGRAVE)
        return 10;
    int slot = targetRecord();
    return slot >= 0 ? 10 * itemLevel(slot) : 0;
}

// The message: its own line feeds first, each part wrapped at 28 bytes,
// three lines at most.
void drawStateMessage(const LegacyFrame& f)
{
    char message[160];
    itemSkillStateText(message, sizeof message, itemSkillState, itemSkillKind, requiredFp());
    int line = 0;
    const char* part = message;
    while (line < MESSAGE_LINES) {
        const char* end = strchr(part, '\n');
        char piece[160];
        size_t n = end != nullptr ? (size_t)(end - part) : strlen(part);
        // A part longer than the buffer is cut at 159 bytes, which leaves room for the terminator.
        if (n >= sizeof piece)
            n = sizeof piece - 1;
        memcpy(piece, part, n);
        piece[n] = '\0';
        char wrapped[64];
        if (piece[0] == '\0')
            ++line;   // an empty part is one empty line
        // Wrapped lines and line feeds share one line counter. For "A", an empty part and "B", the
        // rows are 255, 275 (left blank) and 295, and anything further is dropped.
        for (int k = 0; piece[0] && line < MESSAGE_LINES; ++k) {
            if (!getWrappedLine(wrapped, sizeof wrapped, piece, k, MESSAGE_WIDTH))
                break;
            putLegacyText(f, 9, 255 + 20 * line, 0, 0, wrapped, CP_949);
            ++line;
        }
        if (end == nullptr)
            break;
        part = end + 1;
    }
}

void itemHint(const ItemRecordData& item, int slot, int skill)
{
    // A name mark takes the place of the skill's own hint. The exception is engraving on a kind
    // that can't be engraved: there the mark is not even looked up, so the player reads the
    // refusal.
    int engraving = itemSkillKind == SKILL_KIND_ENGRAVE;
    if (!(engraving && item.kind == ITEM_KIND_NOT_ENGRAVABLE) && setMarkedItemHint(item))
        return;
    int appraised = isItemAppraised(slot);
    int cls = getEquipmentClass(item.kind);
    const char* text = nullptr;
    switch (itemSkillKind) {
    case SKILL_KIND_REPAIR_WEAPONS:
    case SKILL_KIND_REPAIR_ARMOUR: {
        // Classes 1 and 2 are the two repairable groups, so 3 - own is the group of the other
        // repair skill: own 1 gives 2, own 2 gives 1. Another class can't be repaired by either.
        int own = itemSkillKind == SKILL_KIND_REPAIR_WEAPONS ? 1 : 2;
        if (!appraised)
            text = CP949("미감정 아이템은 수리할 수 없습니다. ");
        else if (cls == 3 - own)
            text = CP949("이 스킬에서는 수리할 수 없습니다. ");
        else if (cls == own)
            text = CP949("이 아이템을 수리합니다. ");
        else
            text = CP949("이 아이템은 수리할 수 없습니다. ");
        break;
    }
    case SKILL_KIND_APPRAISE:
        // The level test needs a valid skill index; with skill at -1 it is skipped and the plain
        // appraisal hint is shown.
        if (appraised)
            text = CP949("이 아이템은 이미 감정되어 있습니다. ");
        else if (skill >= 0 && SkillRecord[skill].level < itemLevel(slot))
            text = CP949("이 스킬 레벨에서는 감정 할 수 없습니다. ");
        else
            text = CP949("이 아이템을 감정합니다. ");
        break;
    case SKILL_KIND_ENGRAVE:
        // Four conditions must hold together: appraised, no count, no second name yet, and a kind
        // that allows engraving.
        if (appraised && item.count < 1 && !item.secondName[0] && item.kind != ITEM_KIND_NOT_ENGRAVABLE)
            text = CP949("이 아이템에 각인 합니다. ");
        else
            text = CP949("이 아이템에는 각인 할 수 없습니다. ");
        break;
    default:
        break;
    }
    if (text != nullptr)
        setHintText(text, CP_949);
}

void actionHint(void)
{
    int has = itemSkillTarget >= 0;
    const char* text;
    if (itemSkillMode == ITEM_SKILL_MODE_APPRAISE)
        text = has ? CP949("선택한 아이템을 감정합니다. ") : CP949("감정할 아이템을 선택해 주세요. ");
    else if (itemSkillMode == ITEM_SKILL_MODE_ENGRAVE)
        text = has ? CP949("선택한 아이템에 각인 합니다. ") : CP949("각인 할 아이템을 선택해 주세요. ");
    else
        text = has ? CP949("선택한 아이템을 수리합니다. ") : CP949("수리할 아이템을 선택해 주세요. ");
    setHintText(text, CP_949);
}

// Ends the timed work by sending the TU request. If the target or skill is no longer valid, the
// window closes and nothing is sent.
void finishWork(int skill)
{
    int slot = targetRecord();
    if (slot < 0 || skill < 0) {
        closeWindowKind(KIND_TARGET);
        return;
    }
    const char* name = itemSkillKind == SKILL_KIND_ENGRAVE ? engravingName : "";
    sendTU(Connection.socket, skill, Production.row, slot, name);
    // Set before the window closes, because closeWorkRequest consumes a sent request but otherwise
    // ends a held work pose.
    workRequestSent = 1;
    // The result window draws these copies, so it does not depend on what the bag slot holds by
    // then.
    snprintf(shownTargetName, sizeof shownTargetName, "%s", ItemRecord[slot].name);
    shownTargetGraphic = ItemRecord[slot].graphic;
    closeWindowKind(KIND_TARGET);
}

// Runs the checks again at the moment of the press, since a refused item can stay chosen.
// checkItemSkillTarget sets the message state itself when it refuses.
void pressAction(int skill)
{
    if (itemSkillTarget < 0) {
        itemSkillState = ITEM_SKILL_NO_TARGET;
        playLegacySe(LEGACY_REFUSE_SOUND);
        return;
    }
    if (checkItemSkillTarget(requiredFp(), skill)) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return;
    }
    if (itemSkillKind == SKILL_KIND_REPAIR_WEAPONS || itemSkillKind == SKILL_KIND_REPAIR_ARMOUR ||
        itemSkillKind == SKILL_KIND_APPRAISE) {
        // This state makes working() true at once, so the same frame already draws the busy
        // button.
        itemSkillState = itemSkillKind == SKILL_KIND_APPRAISE ? ITEM_SKILL_APPRAISING : ITEM_SKILL_REPAIRING;
        itemSkillWorkStart = platTickCount();
        // The time grows with the item level: at level 2 it is 6 + 5 seconds plus a draw of 0 to
        // 5, so 11 to 16 seconds.
        itemSkillWorkTime = legacyWorkTime(itemLevel(targetRecord()));
        startItemSkillPose();
    } else if (itemSkillKind == SKILL_KIND_ENGRAVE) {
        // Other exclusive windows are left alone while the chat line has the focus.
        if (!isChatLineFocused())
            clearOtherExclusiveKind(KIND_ENGRAVING);
        openWindowKind(KIND_ENGRAVING);
    }
    playLegacySe(START_SOUND);
}

} // namespace

void onItemTargetOpen(void)
{
    // The position kept here is the one hasWalkedAway measures from in itemTargetChoiceProc.
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
    itemSkillTarget = -1;
    int skill = legacyChosenSkill();
    // Stays -1 without a chosen skill. The mode below then falls to repair, as it does for any
    // kind other than appraisal and engraving.
    itemSkillKind = skill >= 0 ? SkillRecord[skill].kind : -1;
    itemSkillMode = itemSkillKind == SKILL_KIND_APPRAISE  ? ITEM_SKILL_MODE_APPRAISE
                    : itemSkillKind == SKILL_KIND_ENGRAVE ? ITEM_SKILL_MODE_ENGRAVE
                                                          : ITEM_SKILL_MODE_REPAIR;
    itemSkillState = ITEM_SKILL_PICK;
    itemTargetCell = -1;
    itemTargetPage = 0;
}

void itemTargetChoiceProc(int open)
{
    LegacyFrame& f = ItemTargetFrame;
    int result = runLegacyFrame(open, &f, onItemTargetOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // The request is kept when the skill window is the main one or the engraving entry has
        // taken the side, because the work goes on there.
        closeWorkRequest(mainKind == KIND_SKILL || sideKind == KIND_ENGRAVING);
        dropFigure(&itemSkillPose);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (hasWalkedAway(1, 1)) {
        closeWindowKind(KIND_TARGET);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    // The figure is made on the first open frame and again whenever its handle no longer yields
    // one.
    if (heldFigure(&itemSkillPose) == nullptr)
        itemSkillPose = actionHandleOf(createPlayerPreview(PlayerRecord.graphic, f.x + 78, f.y + 408));
    int skill = legacyChosenSkill();
    int cell = legacyBagCellAt(f, MouseState.x, MouseState.y);
    // A popup page belongs to one item, so moving to another cell starts at page 0 again.
    if (cell != itemTargetCell)
        itemTargetPage = 0;
    itemTargetCell = cell;
    const ItemRecordData* item = legacyBagItem(cell);
    // One row for each mode, with the columns normal, pressed and busy. Appraisal, row 1, uses
    // 23369, 23371 and 23370 while working.
    static const int pictures[3][3] = {{23366, 23368, 23367}, {23369, 23371, 23370}, {23372, 23374, 23373}};
    int mode = itemSkillMode >= 0 && itemSkillMode < 3 ? itemSkillMode : 0;
    LegacyImageButton action = at(f, 192, 408, 152, 398, 80, 20, pictures[mode][0], pictures[mode][1]);
    int actionBits = getLegacyButtonFlags(&action);
    if (working()) {
        // Unsigned subtraction survives a wrap of the tick counter: from 0xFFFFFF00 to 0x100 it
        // gives 512 ms. While the work runs the click branches below are not reached, so the
        // target can't change before finishWork reads it.
        if ((uint32_t)(platTickCount() - itemSkillWorkStart) > itemSkillWorkTime) {
            finishWork(skill);
            return;
        }
    } else if (!(actionBits & BUTTON_LEFT_PRESS)) {
        if (item != nullptr && (MouseState.events & MOUSE_LEFT_DOUBLE)) {
            if (cell == itemSkillTarget) {
                itemSkillTarget = -1;
                itemSkillState = ITEM_SKILL_PICK;
                playLegacySe(UNCHOOSE_SOUND);
            } else {
                // The target must be set before requiredFp, which reads the item level through it.
                // The cost message is only a first value: the check replaces it on refusal, yet
                // the cell stays chosen.
                itemSkillTarget = cell;
                itemSkillState = ITEM_SKILL_COST;
                playLegacySe(CHOOSE_SOUND);
                checkItemSkillTarget(requiredFp(), skill);
            }
        } else if (item != nullptr && (MouseState.events & MOUSE_RIGHT_DOWN)) {
            itemTargetPage = itemTargetPage == 0 ? 1 : 0;
        }
    } else {
        pressAction(skill);
    }

    drawLegacyBagGrid(f, item != nullptr ? cell : -1, nullptr, itemSkillTarget, -1);
    if (item != nullptr)
        drawLegacyItemInfo(f.x, f.y + 244, cell + ITEM_EQUIP_SLOTS, itemTargetPage);
    drawStateMessage(f);
    if (working()) {
        // Only the picture changes in this copy; the pressed state is not offered while the work
        // runs.
        LegacyImageButton busy = action;
        busy.normalGraphic = pictures[mode][2];
        drawLegacyImageButton(&busy, BUTTON_LAYER, 0, 0, 1);
        if (item != nullptr)
            setMarkedItemHint(*item);
    } else {
        drawLegacyImageButton(&action, BUTTON_LAYER, 1, HoverPulseColour, 0);
        if (actionBits & BUTTON_OVER)
            actionHint();
        else if (item != nullptr)
            itemHint(*item, cell + ITEM_EQUIP_SLOTS, skill);
    }
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

void engravingNameProc(int open)
{
    LegacyFrame& f = EngravingNameFrame;
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // The focus goes back to the chat line before the box is cleared, and only if this box
        // held it.
        if (FocusedTextBox == &EngravingNameBox)
            setTextInputFocus(&ChatLineBox);
        clearTextInputBox(&EngravingNameBox);
        engravingBoxStarted = 0;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (!engravingBoxStarted) {
        initTextInputBox(&EngravingNameBox, f.x + 19, f.y + 41, 2, 0, 0, "", 1, ENGRAVING_NAME_BYTES, 0, 0);
        setTextInputFocus(&EngravingNameBox);
        engravingBoxStarted = 1;
    }
    LegacyImageButton ok = at(f, 218, 50, 178, 40, 80, 20, 22712, 22713);
    LegacyImageButton back = at(f, 218, 78, 178, 68, 80, 20, 22710, 22711);
    const char* text = EngravingNameBox.text;
    int slot = targetRecord();
    // This item flag decides how an empty name is treated below.
    int rules = slot >= 0 && (ItemRecord[slot].flags & FLAG_RULES);
    if (getLegacyButtonFlags(&ok) & BUTTON_LEFT_PRESS) {
        char copy[sizeof EngravingNameBox.text];
        // The stripped copy serves only this test for a name of nothing but blanks. The name that
        // is sent keeps its blanks.
        int blank = stripEngravingBlanks(text, copy, sizeof copy);
        int next = 0;   // 0 nothing, 1 send, else the box to open
        // With the flag set, reserved characters are checked first and an empty text passes the
        // blank check, so it can be sent. Without the flag an empty text does nothing. A name of
        // two spaces leads to the blank box either way.
        if (rules)
            next = containsReservedChar(text) ? KIND_RESERVED_BOX : (blank && text[0]) ? KIND_BLANK_BOX : 1;
        else if (text[0])
            next = blank ? KIND_BLANK_BOX : containsReservedChar(text) ? KIND_RESERVED_BOX : 1;
        if (next == 1) {
            // The box holds 16 bytes; the copy is bounded all the same.
            size_t n = strnlen(text, ENGRAVING_NAME_BYTES);
            memcpy(engravingName, text, n);
            // engravingName has 17 places, so with n at its limit of 16 the terminator takes the
            // last one.
            engravingName[n] = '\0';
            sendLegacyEngraving();
            closeWindowKind(WINDOW_KIND_EXCLUSIVE);
        } else if (next != 0) {
            openWindowKind(next);
        }
    } else if (getLegacyButtonFlags(&back) & BUTTON_LEFT_PRESS) {
        // Opening the choice window runs onItemTargetOpen, so the target has to be picked again.
        openWindowKind(KIND_TARGET);
    }
    putInputBoxText(&EngravingNameBox);
    drawLegacyImageButton(&ok, BUTTON_LAYER, 0, 0, 0);
    drawLegacyImageButton(&back, BUTTON_LAYER, 0, 0, 0);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

void itemSkillResultProc(int open)
{
    LegacyFrame& f = ItemSkillResultFrame;
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // A work action still running under the spirit transformation is ended here, before the
        // preview is dropped.
        if (spiritTransformed)
            endLegacyWorkAction();
        dropFigure(&itemSkillPreview);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    WorkResultView view = itemWorkResultView();
    runResultPreview(&itemSkillPreview, f, view.present);
    LegacyImageButton back = at(f, 140, 418, 100, 408, 80, 20, 23390, 23391);
    int bits = getLegacyButtonFlags(&back);
    if (bits & BUTTON_LEFT_PRESS) {
        // The rest of this frame is still drawn after the switch, as there is no return here.
        closeWindowKind(KIND_RESULT);
        openWindowKind(KIND_TARGET);
    }
    drawSkillHeading(f, legacyChosenSkill());
    if (itemSkillTarget >= 0) {
        // Name and picture come from the copies kept when the request was sent, and only while a
        // target is set.
        putLegacyCentredText(f, 136, 91, 0, shownTargetName, CP_BIG5);
        DrawParams d{};
        d.colour = -1;
        putSprite(f.x + 192, f.y + 184, 212, shownTargetGraphic, 0, &d);
    }
    drawResultLines(f, view);
    drawLegacyImageButton(&back, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (bits & BUTTON_OVER)
        setHintText(CP949("타겟 아이템 셀렉트 윈도우에 돌아옵니다. "), CP_949);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
