// The server's message texts (window types 0, 1, 2, 10, 11 and 35): layout
// by type, picture tags, wrapping, and the reply.
#include "ui_npc/message_window.h"

#include "base/dbcs_text.h"
#include "gfx/text_wrap.h"
#include "net/payload_fields.h"
#include "sound/sound_effects.h"
#include "ui/name_check.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstring>

namespace {

enum {
    SCREEN_CENTRE_X = 320,
    PICK_SOUND = 79,
    CLOSE_SOUND = 57,
    TEXT_SIZE = 16384,             // a longer text is cut: no window shows that much
    BUTTON_ROW = 24,
    ONE_INPUT_FROM_BOTTOM = 44,
    ONE_INPUT_RESERVED = 28,
    TWO_INPUTS_FIRST = 118,
    TWO_INPUTS_SECOND = 67,
    TEXT_PITCH = 16,
    LIST_PITCH = 20,
    WALK_TILES = 2,
    NUMBER_MAX = 1000000000,       // numbers of a tag saturate here
    HEADING_MAX = 1000,            // more heading rows than any window shows
};

char MessageText[TEXT_SIZE];

int isLead(unsigned char c)
{
    return c >= 0x80;
}

// Bytes of the character at p: a lead byte takes the byte after it unless
// the text ends there.
int charBytes(const char* p)
{
    return isLead((unsigned char)p[0]) && p[1] != '\0' ? 2 : 1;
}

// A number of a picture tag from p up to end: blanks are skipped, digits
// taken, and the first other byte ends it. Saturates instead of overflowing.
int tagNumber(const char* p, const char* end)
{
    int value = 0;
    for (; p < end; ++p) {
        if (*p == ' ')
            continue;
        if (*p < '0' || *p > '9')
            break;
        value = value >= NUMBER_MAX / 10 ? NUMBER_MAX : value * 10 + (*p - '0');
    }
    return value;
}

// The first of the bytes in stops from p on, outside double-byte
// characters, or end.
const char* findStop(const char* p, const char* end, const char* stops)
{
    while (p < end) {
        if (strchr(stops, *p) != nullptr)
            return p;
        p += charBytes(p);
    }
    return end;
}

// Reads the tag between "@g," and its closing "@" (content from p to end)
// into a picture.
void readPictureTag(const char* p, const char* end, int w, int h)
{
    const char* stop = findStop(p, end, ",(");
    int graphic = tagNumber(p, stop);
    int motion = 0;
    p = stop;
    if (p < end && *p == ',') {
        ++p;
        // The tag writes a blank after this comma.
        if (p < end)
            p += charBytes(p);
        if (p > end)
            p = end;
        stop = findStop(p, end, ",(");
        motion = tagNumber(p, stop);
        p = stop;
    }
    int x = w / 2, y = h / 2;
    const char* open = findStop(p, end, "(");
    if (open < end && findStop(open, end, ")") < end) {
        const char* comma = findStop(open + 1, end, ",");
        x = tagNumber(open + 1, comma);
        y = comma < end ? tagNumber(comma + 1, end) : 0;
    }
    addMessageWindowPicture(1, graphic, motion, x, y);
}

// Takes the picture tags out of the text and applies the "@@" rule.
void applyTags(char* text, int w, int h)
{
    char* p = text;
    while (*p != '\0') {
        if (*p != '@') {
            p += charBytes(p);
            continue;
        }
        if (p[1] == '@' && p[2] != '\0') {
            // The character after "@@" is dropped. A double-byte one goes
            // whole: dropping one byte of it would garble the rest of the text.
            int n = charBytes(p + 2);
            memmove(p + 2, p + 2 + n, strlen(p + 2 + n) + 1);
            p += 2;
            continue;
        }
        if (p[1] == 'g' && p[2] == ',') {
            char* content = p + 3;
            char* close = (char*)findStop(content, content + strlen(content), "@");
            if (*close != '@')
                return;   // an unclosed tag ends the scan and stays in the text
            readPictureTag(content, close, w, h);
            memmove(p, close + 1, strlen(close + 1) + 1);
            continue;
        }
        ++p;
    }
}

// The reply of the window with the sequence number and object it was opened
// with, whatever the record holds by then.
int sendMessageReply(int buttons, const WindowReplyRow& row, std::initializer_list<int> numbers,
                     std::initializer_list<const char*> texts)
{
    return replyServerWindowRowAs(MessageWindowSetup.sequence, MessageWindowSetup.object, buttons, row, numbers,
                                  texts);
}

void sendRowReply(int row)
{
    sendMessageReply(0, MessageNumberReply, {row + 1}, {});
    resetServerWindowType();
    playSe(PICK_SOUND, SCREEN_CENTRE_X);
}

// OK of a two-input window: both inputs must be names without the reserved
// characters.
int inputsAcceptable(const char* const* inputs, int count)
{
    if (inputs == nullptr || count < 2)
        return 0;
    for (int i = 0; i < 2; ++i) {
        const char* s = inputs[i] != nullptr ? inputs[i] : "";
        if (!isValidName(s) || containsReservedChar(s))
            return 0;
    }
    return 1;
}

} // namespace

int openMessageWindow(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                      const char* text)
{
    clearMessageWindowPictures();
    int type = ServerWindowState.type;
    MessageWindowSetup.serverType = type;
    MessageWindowSetup.sequence = sequence;
    MessageWindowSetup.object = object;
    copyCutOnCharacter(MessageText, sizeof MessageText, text != nullptr ? text : "");
    unescapeFieldText(MessageText);

    int buttonRow = buttons != 0 ? BUTTON_ROW : 0;
    int inputCount = 0, reserved = 0, flags = 0;
    short inputY[MESSAGE_INPUT_LINES_MAX] = {0, 0};
    if (type == 1 || type == 11) {
        inputCount = 1;
        inputY[0] = (short)(height - buttonRow - ONE_INPUT_FROM_BOTTOM);
        reserved = ONE_INPUT_RESERVED;
        // The one-line questions draw the two-name question's strip too:
        // without it their line is a bare caret on the plate until typed.
        flags = MESSAGE_FLAG_INPUT_STRIPS;
    } else if (type == 35) {
        inputCount = 2;
        inputY[0] = (short)(height - buttonRow - TWO_INPUTS_FIRST);
        inputY[1] = (short)(height - buttonRow - TWO_INPUTS_SECOND);
        flags = MESSAGE_FLAG_INPUT_STRIPS;
    }

    char* body = MessageText;
    int pitch = TEXT_PITCH, firstPickRow = 0;
    if (type == 2) {
        pitch = LIST_PITCH;
        char* lineEnd = strchr(MessageText, '\n');
        if (lineEnd == nullptr) {
            // No heading line: nothing to show and nothing to pick.
            body = lineEnd = MessageText + strlen(MessageText);
        } else {
            *lineEnd = '\0';
            int count = getIntegerToken(MessageText, '\n', 1);
            // A negative count would make a button's answer look like a row
            // pick: it counts as no heading rows.
            firstPickRow = count < 0 ? 0 : count > HEADING_MAX ? HEADING_MAX : count;
            body = lineEnd + 1;
        }
    }

    int charsPerLine = getMessageCharsPerLine(width);
    int rowCount = pitch > 0 ? (height - reserved - buttonRow - 32) / pitch : 0;
    if (rowCount > MESSAGE_ROWS_MAX)
        rowCount = MESSAGE_ROWS_MAX;
    applyTags(body, width, height);

    static char rows[MESSAGE_ROWS_MAX][MESSAGE_ROW_SIZE];
    memset(rows, 0, sizeof rows);
    for (int i = 0; i < rowCount; ++i)
        getWrappedLine(rows[i], MESSAGE_ROW_SIZE, body, i, charsPerLine);
    showMessageWindow(x, y, width, height, frameSet, buttons, rows, rowCount, pitch, firstPickRow, inputCount, inputY,
                      charsPerLine, WALK_TILES, flags, replyMessageWindow, nullptr, 1, 0);
    return 1;
}

const WindowReplyRow MessageNumberReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_UNCAPPED};
const WindowReplyRow MessageInputReply = {"%s", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_UNCAPPED};
const WindowReplyRow MessageInputsReply = {"%s|%s", REPLY_ESCAPED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_UNCAPPED};

int replyMessageWindow(int bits, int row, const char* const* inputs, int inputCount)
{
    if (bits == 0) {
        if (row >= 0)
            sendRowReply(row);
        else
            resetServerWindowType();
        return 1;
    }
    int type = MessageWindowSetup.serverType;
    if (type == 2) {
        sendMessageReply(bits, MessageNumberReply, {-MessageWindowSetup.firstPickRow}, {});
    } else if (type == 35) {
        if ((bits & 1) && !inputsAcceptable(inputs, inputCount))
            return 0;
        const char* a = inputs != nullptr && inputCount > 0 && inputs[0] != nullptr ? inputs[0] : "";
        const char* b = inputs != nullptr && inputCount > 1 && inputs[1] != nullptr ? inputs[1] : "";
        sendMessageReply(bits, MessageInputsReply, {}, {a, b});
    } else {
        const char* input = inputs != nullptr && inputCount == 1 && inputs[0] != nullptr ? inputs[0] : "";
        sendMessageReply(bits, MessageInputReply, {}, {input});
    }
    resetServerWindowType();
    playSe(PICK_SOUND, SCREEN_CENTRE_X);
    playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    if (row >= 0)
        sendRowReply(row);
    return 1;
}
