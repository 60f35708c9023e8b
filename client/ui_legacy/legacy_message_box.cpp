// The older message box (kind 53) with its buttons and optional input line,
// and the selection list (kind 54) whose rows answer their number; with the
// helpers the older server message windows share.
#include "ui_legacy/legacy_message_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/text_field_place.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_message_buttons.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>

LegacyMessageBoxStateData LegacyMessageBoxState;
TextInputBox LegacyMessageInputBox;
// The fifth value is the window kind. legacyMessageBoxProc closes itself with the literal 53, so
// the two have to change together; the list frame below does the same with 54.
LegacyFrame LegacyMessageBoxFrame = {0, 0, 0, 0, 53, {0}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacySelectListFrame = {0, 0, 0, 0, 54, {0}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    TEXT_RUN = 2,
    BOX_LINE_STEP = 16,
    LIST_ROW_STEP = 20,
    CHAR_WIDTH = 9,
    ROW_BOX_LAYER = 214,
    ANSWER_SOUND = 79,
    TYPE_INPUT_A = 1,
    TYPE_INPUT_B = 11,
};

// The one text field of every answer, escaped into at most
// LEGACY_REPLY_TEXT_MAX bytes.
const WindowReplyRow LegacyMessageReply = {"%s", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED,
                                           LEGACY_REPLY_TEXT_MAX};

int hasInputLine(void)
{
    return ServerWindowState.type == TYPE_INPUT_A || ServerWindowState.type == TYPE_INPUT_B;
}

// The opener's line count, kept inside the store.
int shownLines(void)
{
    // A negative count gives 0 and one above the store gives SERVER_TEXT_LINES, so the loops that
    // use it stay inside the store.
    int n = LegacyMessageBoxState.lineCount;
    return n < 0 ? 0 : n > SERVER_TEXT_LINES ? SERVER_TEXT_LINES : n;
}

int isEmptyLine(int i)
{
    const char* line = legacyStoreLine(i);
    return line == nullptr || line[0] == '\0';
}

} // namespace

const char* legacyStoreLine(int i)
{
    if (i < 0 || i >= SERVER_TEXT_LINES)
        return nullptr;
    return ServerTextStore[i];
}

const char* legacyStateRow(int state, int i)
{
    // LEGACY_MESSAGE_STATES is both the number of states and the rows per state: state 2 with i 1
    // reads store row 4 * 2 + 1 = 9.
    if (state < 0 || state >= LEGACY_MESSAGE_STATES || i < 0 || i >= LEGACY_MESSAGE_STATES)
        return nullptr;
    return serverTextRow(LEGACY_MESSAGE_STATES * state + i);
}

void replyLegacyWindow(int buttons, const char* text)
{
    replyServerWindowRow(buttons, LegacyMessageReply, {}, {text});
}

void legacyHint(const char* text, int codePage)
{
    setHintText(text, codePage);
}

// A call cleans up after closing, leaves on walking away, answers a pressed button or draws. The
// first that applies ends the call, so nothing is drawn in the frame that answers.
void legacyMessageBoxProc(int open)
{
    LegacyFrame& f = LegacyMessageBoxFrame;
    LegacyMessageBoxStateData& s = LegacyMessageBoxState;
    int result = runLegacyFrame(open, &f, nullptr, 0);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Focus goes back to the chat line just when the input line still holds it, so another box
        // that took the focus meanwhile keeps it.
        if (s.input != nullptr && isInputFocused(s.input))
            setTextInputFocus(&ChatLineBox);
        resetServerWindowType();
        s.input = nullptr;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    int withInput = hasInputLine();
    // s.input doubles as the mark that focus was given: closing sets it to null and the first open
    // frame fills it, so later frames don't pull the focus back.
    if (withInput && s.input == nullptr) {
        s.input = &LegacyMessageInputBox;
        setTextInputFocus(s.input);
    }
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(53);
        return;
    }
    int bits = getLegacyMessageButtonBits();
    if (bits != 0) {
        // Answered before the close, because the just-closed branch drops s.input and resets the
        // server window type. Without an input line the field is empty.
        replyLegacyWindow(bits, withInput && s.input != nullptr ? s.input->text : "");
        closeWindowKind(53);
        playLegacySe(ANSWER_SOUND);
        return;
    }
    for (int i = 0; i < shownLines(); ++i)
        if (!isEmptyLine(i))
            putTextFont(f.x + s.textX, f.y + s.textY + BOX_LINE_STEP * i, TEXT_RUN, 0, 0, legacyStoreLine(i), 0);
    drawLegacyMessageButtons();
    if (withInput && s.input != nullptr)
        putInputBoxText(s.input);
    drawLegacyFrame(&f, 0);
}

void legacySelectListProc(int open)
{
    LegacyFrame& f = LegacySelectListFrame;
    const LegacyMessageBoxStateData& s = LegacyMessageBoxState;
    int result = runLegacyFrame(open, &f, nullptr, 0);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(54);
        return;
    }
    int lines = shownLines();
    int first = s.firstRow < 0 ? 0 : s.firstRow;
    // At 9 pixels a character, rowChars 20 gives a width of 180, starting 2 pixels left of the
    // text.
    int left = f.x + s.textX - 2, right = f.x + s.textX + CHAR_WIDTH * s.rowChars - 2;
    int hovered = -1, picked = -1;
    // Lines before firstRow are drawn further down but can't be picked: with 5 lines and firstRow
    // 2, rows 2 to 4 are tested.
    for (int r = first; r < lines; ++r) {
        int top = f.y + s.textY + LIST_ROW_STEP * r - 2;
        int flags = getButtonFlagsInRect(left, top, right - left, LIST_ROW_STEP);
        if (!(flags & BUTTON_OVER))
            continue;
        hovered = r;
        if ((flags & BUTTON_LEFT_PRESS) && !isEmptyLine(r)) {
            picked = r;
            playLegacySe(ANSWER_SOUND);
        }
        break;
    }
    int bits = getLegacyMessageButtonBits();
    if (bits != 0 || picked >= 0) {
        char text[16];
        snprintf(text, sizeof text, "%d", (picked >= 0 ? picked : -1) - s.firstRow + 1);
        replyLegacyWindow(bits, text);
        closeWindowKind(54);
        if (bits != 0)
            playLegacySe(ANSWER_SOUND);
        return;
    }
    for (int i = 0; i < lines; ++i)
        if (!isEmptyLine(i))
            putTextFont(f.x + s.textX, f.y + s.textY + LIST_ROW_STEP * i, TEXT_RUN, 0, 0, legacyStoreLine(i), 0);
    if (hovered >= 0 && !isEmptyLine(hovered)) {
        // The same rectangle as in the hit test above, so the box covers what a click would pick.
        int top = f.y + s.textY + LIST_ROW_STEP * hovered - 2;
        putBox(left, top, right, top + LIST_ROW_STEP, ROW_BOX_LAYER, HoverPulseColour, 0);
    }
    drawLegacyMessageButtons();
    drawLegacyFrame(&f, 0);
}
