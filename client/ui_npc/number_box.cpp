/*
 * Shows a number as a picture with a wrapped message in the message window, and sends the number
 * back when a button is pressed. openNumberBox splits the server text, keeps the result in
 * NumberBoxState and hands its rows and answerNumberBox to the window. The answer reads the
 * sequence, object and number from that state, so opening another box replaces what a later answer
 * sends.
 */
#include "ui_npc/number_box.h"

#include "gfx/text_wrap.h"
#include "net/payload_fields.h"
#include "sound/sound_effects.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>
#include <cstring>

NumberBoxStateData NumberBoxState;

namespace {

// The number shown, as it is.
const WindowReplyRow NumberBoxReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_AS_FORMATTED, REPLY_UNCAPPED};

enum {
    MESSAGE_MAX = 1000,
    X = 96,
    Y = 108,
    W = 448,
    H = 240,
    PITCH = 16,
    INDENT = 14,
    FIRST_TEXT_ROW = 3,
    PICTURE_X = 86,
    PICTURE_Y = 98,
    WALK_TILES = 2,
    ANSWER_SOUND = 79,
    CLOSE_SOUND = 57,
    SOUND_X = 320,
};

} // namespace

int openNumberBox(int buttons, int sequence, int object, const char* text)
{
    if (text == nullptr)
        text = "";
    // Old pictures go first; clearing after the box's own picture is added would remove it again.
    clearMessageWindowPictures();
    NumberBoxState.sequence = sequence;
    NumberBoxState.object = object;
    NumberBoxState.number = getIntegerToken(text, '|', 1);
    char message[MESSAGE_MAX + 1];
    getStringToken(text, '|', 2, MESSAGE_MAX, message);
    // Unescaping follows the split, so a '|' that it produces stays inside the message.
    unescapeFieldText(message);

    int charsPerLine = getMessageCharsPerLine(W);
    int rowCount = getMessageLineCount(H, buttons, PITCH);
    // The rows the box holds, whatever the window's height gives.
    if (rowCount > NUMBER_BOX_ROWS)
        rowCount = NUMBER_BOX_ROWS;
    if (rowCount < 0)
        rowCount = 0;
    // INDENT columns stand before the text, so the text gets that much less. The cap is 81 - 1 -
    // 14 = 66 characters, which leaves room for the indent and the terminator in a row.
    int width = charsPerLine - INDENT;
    if (width > NUMBER_BOX_ROW_SIZE - 1 - INDENT)
        width = NUMBER_BOX_ROW_SIZE - 1 - INDENT;
    // Clears the rows of an earlier message and leaves the first three rows empty.
    memset(NumberBoxState.lines, 0, sizeof NumberBoxState.lines);
    for (int i = FIRST_TEXT_ROW; i < rowCount; ++i) {
        char line[NUMBER_BOX_ROW_SIZE];
        line[0] = '\0';
        if (width <= 0 || !getWrappedLine(line, sizeof line, message, i - FIRST_TEXT_ROW, width))
            line[0] = '\0';
        // The empty string padded to INDENT gives 14 spaces, also on rows without text.
        snprintf(NumberBoxState.lines[i], NUMBER_BOX_ROW_SIZE, "%*s%s", (int)INDENT, "", line);
    }
    addMessageWindowPicture(1, NumberBoxState.number, 0, PICTURE_X, PICTURE_Y);
    MessageWindowSetup.serverType = ServerWindowState.type;
    MessageWindowSetup.sequence = sequence;
    MessageWindowSetup.object = object;
    showMessageWindow(X, Y, W, H, MESSAGE_FRAME_SET, buttons, NumberBoxState.lines, rowCount, PITCH, 0, 0, nullptr,
                      charsPerLine, WALK_TILES, 0, answerNumberBox, nullptr, 1, 0);
    return 1;
}

int answerNumberBox(int bits, int row, const char* const* inputs, int inputCount)
{
    (void)inputs;
    (void)inputCount;
    if (bits != 0) {
        // The reply echoes the sequence and object the box opened with.
        replyServerWindowRowAs(NumberBoxState.sequence, NumberBoxState.object, bits, NumberBoxReply,
                               {NumberBoxState.number}, {});
        resetServerWindowType();
        playSe(ANSWER_SOUND, SOUND_X);
        playSe(CLOSE_SOUND, SOUND_X);
        return 1;
    }
    // No button bits and a negative row is a close without an answer. With a row of 0 or more the
    // server window type stays set.
    if (row < 0)
        resetServerWindowType();
    return 1;
}
