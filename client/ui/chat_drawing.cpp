/*
 * Queues the text of the chat log and of the focused field, and the tiles that mark the speaking
 * range. Sizes and scroll position come from the globals the chat bar keeps, so a change there
 * shows at the next drawing. Drawing also changes state: a field's view start is moved to keep the
 * caret visible, and RangeMarkerTimer counts down.
 */
#include "ui/chat_drawing.h"

#include "base/action.h"
#include "base/options.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/text_input.h"
#include "model/own_character.h"
#include "ui/chat_bar.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <cstring>

namespace {

enum {
    FIELD_WIDTH = 1024,
    LOG_RUN = 3,
    MARKER_LAYER = 100,
    MARKER_INDEX = 3,
    RANGE_LIMIT = 5,
};

// An unknown font number takes the line height of slot 0, so it cannot index outside FontSlots.
int fontHeight(int font)
{
    return font >= 0 && font < FONT_SLOT_COUNT ? FontSlots[font].lineHeight : FontSlots[0].lineHeight;
}

// Moves the box's view start so that the caret lies within width pixels,
// then queues the visible text.
void drawBoxFromCaret(TextInputBox* box, int width)
{
    if (box == nullptr)
        return;
    int length = (int)strnlen(box->text, TEXT_INPUT_SIZE - 1);
    // The caret is limited to the text in a local value; the box's own caret stays unchanged.
    int caret = box->caret < 0 ? 0 : box->caret > length ? length : box->caret;
    if (box->scrollOffset < 0 || box->scrollOffset > length)
        box->scrollOffset = 0;
    box->widthLimit = width;
    if (caret < box->scrollOffset) {
        box->scrollOffset = caret;
    } else {
        // Drops characters from the left until the part up to the caret fits. A byte from 0x80 up
        // starts a two-byte character, so the view does not begin in the middle of one.
        while (box->scrollOffset < caret &&
               getTextPrefixWidth(box->text + box->scrollOffset, box->font, caret - box->scrollOffset) > width)
            box->scrollOffset += (unsigned char)box->text[box->scrollOffset] >= 0x80 ? 2 : 1;
        // A two-byte step can land one past the caret when the caret stands inside a character.
        if (box->scrollOffset > caret)
            box->scrollOffset = caret;
    }
    putInputBoxText(box);
}

// A row takes at least one byte, so a text cannot yield more rows than it has bytes.
enum { ROWS_MAX = CHAT_LOG_TEXT_SIZE };

// Cuts text into rows greedily: a row takes characters until it is wider
// than width, the character that made it wider included; a double-byte
// character is never split. Returns the number of rows; starts[] and
// ends[] hold their byte ranges.
int cutRows(const char* text, int font, int width, int* starts, int* ends)
{
    int length = (int)strnlen(text, CHAT_LOG_TEXT_SIZE - 1);
    int rows = 0;
    int start = 0;
    while (start < length && rows < ROWS_MAX) {
        int end = start;
        while (end < length) {
            // A lead byte at the very end counts as one byte, which keeps the row's end within the
            // text.
            int size = (unsigned char)text[end] >= 0x80 && end + 1 < length ? 2 : 1;
            end += size;
            // Tested after the character is added, so each row moves forward even when one
            // character is wider than the row.
            if (getTextPrefixWidth(text + start, font, end - start) > width)
                break;
        }
        starts[rows] = start;
        ends[rows] = end;
        ++rows;
        start = end;
    }
    return rows;
}

} // namespace

void drawChatLine(TextInputBox* box)
{
    drawBoxFromCaret(box, CHAT_UNIT * ChatColumns);
}

void drawTextField(TextInputBox* box)
{
    drawBoxFromCaret(box, FIELD_WIDTH);
}

void drawFocusedTextField(TextInputBox* box)
{
    if (box == &ChatLineBox) {
        if (ChatBarShown)
            drawChatLine(box);
        return;
    }
    drawTextField(box);
}

// Draws upwards from the newest line not scrolled away, and each line's rows from last to first.
// It stops when the height is used up, the counted lines are done or an empty line is met.
void drawChatLog(int x, int y)
{
    int minimal = CurrentWindow != nullptr && CurrentWindow->id == WINDOW_CHAT_BAR_MINIMAL;
    int columns = ChatColumns >= CHAT_COLUMNS_MIN && ChatColumns <= CHAT_COLUMNS_MAX ? ChatColumns : CHAT_COLUMNS_MIN;
    // The full bar's rows are 7 columns wider than its chat line setting: 20 columns give 27 x 12
    // = 324 pixels. The minimal bar has 44 x 12 = 528.
    int rowWidth = minimal ? CHAT_MINIMAL_LOG_COLUMNS * CHAT_UNIT : (columns + 7) * CHAT_UNIT;
    int heightLimit = CHAT_UNIT * ChatLines;
    int count = ChatLogCount < 0 ? 0 : ChatLogCount > CHAT_LOG_LINES ? CHAT_LOG_LINES : ChatLogCount;
    // The newest line not scrolled away; a non-negative remainder.
    int index = ((ChatLogWritePos - 1 - ChatScrollOffset) % CHAT_LOG_LINES + CHAT_LOG_LINES) % CHAT_LOG_LINES;
    int pen = y - fontHeight(ChatLog[index].kind);
    int total = 0;
    static int starts[ROWS_MAX], ends[ROWS_MAX];
    for (int n = 0; n < count; ++n) {
        const ChatLogLine& line = ChatLog[index];
        if (line.text[0] == '\0')
            break;
        int font = line.kind;
        int height = fontHeight(font);
        int older = (index + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES;
        int rows = cutRows(line.text, font, rowWidth, starts, ends);
        for (int r = rows - 1; r >= 0; --r) {
            total += height;
            // Tested before drawing, so no partly fitting row appears; a long line at the top
            // shows just its last rows. With 10 lines the limit is 120 pixels, which holds seven
            // rows of 16.
            if (total > heightLimit)
                return;
            char row[CHAT_LOG_TEXT_SIZE];
            int bytes = ends[r] - starts[r];
            memcpy(row, line.text + starts[r], (size_t)bytes);
            row[bytes] = '\0';
            if (row[0] != '\0')
                putTextFont(x, pen, LOG_RUN, font, line.colour, row, 0, line.codePage != 0 ? line.codePage : CP_BIG5);
            // The pen marks a row's top, so it moves up by the height of the row drawn next: this
            // line's font while rows remain, then the older line's.
            pen -= r > 0 ? height : fontHeight(ChatLog[older].kind);
        }
        index = older;
    }
}

void drawChatLogAt(int x, int y)
{
    drawChatLog(x, y);
}

void drawRangeMarker(void)
{
    const Action* own = ownCharacterAction;
    if (own == nullptr || RangeMarkerTimer <= 0)
        return;
    int r = SpeakingRange < 0 ? 0 : SpeakingRange > RANGE_LIMIT ? RANGE_LIMIT : SpeakingRange;
    int px = own->x, py = own->y;
    // Draws (2r + 1) squared tiles, 9 for range 1. The middle one, i = j = r, lies at px - 31, py
    // - 23, which centres the diamond on the character.
    for (int i = 0; i <= 2 * r; ++i)
        for (int j = 0; j <= 2 * r; ++j)
            putSpriteOrIndex(px - 64 * r - 31 + 32 * (i + j), py - 23 + 24 * (i - j), MARKER_LAYER, MARKER_INDEX, 0,
                             nullptr);
    // Reached only when the tiles were drawn, so the time does not run while there is no own
    // character.
    --RangeMarkerTimer;
}
