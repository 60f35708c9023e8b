#include "input/text_input.h"

#include "base/dbcs_text.h"
#include "input/chat_bar.h"
#include "input/chat_history.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "plat_core.h"
#include "plat_input.h"

#include <cstring>

TextInputBox* FocusedTextBox;
int CaretBlink;
TextInputBox* LineBreakBoxes[LINE_BREAK_BOXES];

enum { CARRIAGE_RETURN = 13 };

namespace {

int compositionPending(void)
{
    return CompositionString[0] != '\0';
}

// Where the text must be cut so that it keeps to the box's lines, or its
// length when it fits. A line ends after a CR, or after bytesPerLine bytes
// (one less when that would split a double-byte character); what is left
// and no longer than a line is the last line and is not counted. When the
// counted lines reach the box's line count the text ends with the last
// allowed line (the CR that ends it is cut too).
int fittingLength(const TextInputBox* box)
{
    if (box->lines <= 0 || box->bytesPerLine <= 0)
        return 0;
    const char* t = box->text;
    int length = box->length;
    int perLine = box->bytesPerLine;
    int counted = 0;
    int pos = 0;
    while (pos < length) {
        int scan = length - pos < perLine ? length - pos : perLine;
        const char* cr = (const char*)memchr(t + pos, CARRIAGE_RETURN, (size_t)scan);
        int lineEnd;   // end of the line's text
        int next;      // start of the next line
        if (cr != nullptr) {
            lineEnd = (int)(cr - t);
            next = lineEnd + 1;
        } else {
            if (length - pos <= perLine)
                break;   // the last line
            int take = perLine;
            if (checkCharBoundary(t + pos, take) == 2)
                take--;
            lineEnd = pos + take;
            next = lineEnd;
            // A line too narrow for the character that follows holds
            // nothing more: the text ends here.
            if (take == 0)
                return pos;
        }
        if (++counted >= box->lines)
            return lineEnd;
        pos = next;
    }
    return length;
}

// Cuts the text of a box to n bytes; a lone lead byte left at the end goes too.
void cutText(TextInputBox* box, int n)
{
    box->text[n] = '\0';
    box->length = n;
    if (n > 0 && getLastCharKind(box->text) == 3) {
        box->text[n - 1] = '\0';
        box->length = n - 1;
    }
    if (box->caret > box->length)
        box->caret = box->length;
}

// The start of the character before byte index pos.
int previousCharStart(const char* text, int pos)
{
    int i = 0;
    int last = 0;
    while (i < pos) {
        last = i;
        i += getCharByteCount((unsigned char)text[i]);
    }
    return last;
}

void removeBytes(TextInputBox* box, int at, int count)
{
    if (count <= 0 || at < 0 || at >= box->length)
        return;
    if (at + count > box->length)
        count = box->length - at;
    memmove(box->text + at, box->text + at + count, (size_t)(box->length - at - count + 1));
    box->length -= count;
}

// The lines of a multi-line box, laid out as its drawing lays them out.
struct BoxLines {
    int count;
    int start[TEXT_INPUT_SIZE + 1];
    int end[TEXT_INPUT_SIZE + 1];    // end of the line's text (its CR excluded)
    int next[TEXT_INPUT_SIZE + 1];   // start of the following line
    int crEnded[TEXT_INPUT_SIZE + 1];
};

void layoutLines(const TextInputBox* box, BoxLines* out)
{
    const char* t = box->text;
    int length = box->length;
    int perLine = box->bytesPerLine;
    out->count = 0;
    int pos = 0;
    while (out->count < TEXT_INPUT_SIZE) {
        int i = out->count;
        out->start[i] = pos;
        int scan = length - pos < perLine ? length - pos : perLine;
        const char* cr = scan > 0 ? (const char*)memchr(t + pos, CARRIAGE_RETURN, (size_t)scan) : nullptr;
        if (cr != nullptr) {
            out->end[i] = (int)(cr - t);
            out->next[i] = out->end[i] + 1;
            out->crEnded[i] = 1;
        } else if (length - pos < perLine) {
            out->end[i] = out->next[i] = length;
            out->crEnded[i] = 0;
            out->count++;
            return;
        } else {
            int take = perLine;
            if (checkCharBoundary(t + pos, take) == 2)
                take--;
            if (take <= 0)
                take = getCharByteCount((unsigned char)t[pos]);
            out->end[i] = out->next[i] = pos + take;
            out->crEnded[i] = 0;
        }
        out->count++;
        pos = out->next[i];
    }
}

int caretLine(const BoxLines* lines, int caret)
{
    for (int i = 0; i + 1 < lines->count; ++i)
        if (caret < lines->next[i])
            return i;
    return lines->count - 1;
}

void moveCaretVertically(int step)
{
    TextInputBox* box = FocusedTextBox;
    if (box == nullptr || compositionPending() || box->lines < 2 || box->bytesPerLine <= 0)
        return;
    static BoxLines lines;
    layoutLines(box, &lines);
    int line = caretLine(&lines, box->caret);
    int target = line + step;
    CaretBlink = CARET_SHOW_FRAMES;
    if (target < 0 || target >= lines.count)
        return;
    int column = box->caret - lines.start[line];
    int last;   // the last caret position that shows on the target line
    if (target == lines.count - 1 || lines.crEnded[target])
        last = lines.end[target];
    else
        last = lines.next[target] - 1;
    int pos = lines.start[target] + column;
    if (pos > last)
        pos = last;
    if (pos > lines.start[target] && checkCharBoundary(box->text, pos) == 2)
        pos--;
    box->caret = pos;
}

} // namespace

void clearTextInputBox(TextInputBox* box)
{
    if (box == nullptr)
        return;
    box->text[0] = '\0';
    box->length = 0;
    box->caret = 0;
    box->scrollOffset = 0;
}

void initTextInputBox(TextInputBox* box, int x, int y, int run, int font, int colour, const char* initialText,
                      int lines, int bytesPerLine, int lineSpacing, int masked)
{
    if (box == nullptr)
        return;
    box->x = x;
    box->y = y;
    box->run = run;
    box->font = font;
    box->colour = colour;
    box->lines = lines;
    box->bytesPerLine = bytesPerLine;
    box->lineSpacing = lineSpacing;
    box->masked = masked;
    clearTextInputBox(box);
    box->widthLimit = 0;
    if (initialText != nullptr) {
        TextInputBox* focused = FocusedTextBox;
        FocusedTextBox = box;
        insertTextInputString(initialText);
        FocusedTextBox = focused;
    }
}

TextInputBox* setTextInputFocus(TextInputBox* box)
{
    FocusedTextBox = box;
    return box;
}

void insertTextInputChar(int code)
{
    TextInputBox* box = FocusedTextBox;
    if (box == nullptr)
        return;
    // Control characters other than CR are not typed; neither is anything
    // that is not one byte.
    if (code <= 0 || code > 0xFF || (code < 32 && code != CARRIAGE_RETURN))
        return;
    if (box->length < 0 || box->length > TEXT_INPUT_MAX)
        box->length = (int)strnlen(box->text, TEXT_INPUT_MAX);
    if (box->caret < 0 || box->caret > box->length)
        box->caret = box->length;
    // The whole text never grows past 287 bytes. At the limit nothing more
    // is typed at the end (a lead byte left waiting there goes), and typing
    // before the end drops the last character whole to make room.
    if (box->length >= TEXT_INPUT_MAX) {
        box->length = TEXT_INPUT_MAX;
        box->text[box->length] = '\0';
        if (box->caret >= box->length) {
            if (getLastCharKind(box->text) == 3)
                cutText(box, box->length - 1);
            CaretBlink = CARET_SHOW_FRAMES;
            return;
        }
        int last = previousCharStart(box->text, box->length);
        box->text[last] = '\0';
        box->length = last;
        if (box->caret > box->length)
            box->caret = box->length;
    }
    memmove(box->text + box->caret + 1, box->text + box->caret, (size_t)(box->length - box->caret + 1));
    box->text[box->caret] = (char)code;
    box->length++;
    box->caret++;
    int fits = fittingLength(box);
    if (fits < box->length)
        cutText(box, fits);
    CaretBlink = CARET_SHOW_FRAMES;
}

void insertTextInputString(const char* text)
{
    if (FocusedTextBox == nullptr || text == nullptr)
        return;
    int n = (int)strnlen(text, TEXT_INPUT_MAX);
    for (int i = 0; i < n; ++i)
        insertTextInputChar((unsigned char)text[i]);
}

void moveCaretLeft(void)
{
    TextInputBox* box = FocusedTextBox;
    if (box == nullptr || compositionPending())
        return;
    if (box->caret > 0)
        box->caret = previousCharStart(box->text, box->caret);
    CaretBlink = CARET_SHOW_FRAMES;
}

void moveCaretRight(void)
{
    TextInputBox* box = FocusedTextBox;
    if (box == nullptr || compositionPending())
        return;
    if (box->caret < box->length) {
        box->caret += getCharByteCount((unsigned char)box->text[box->caret]);
        if (box->caret > box->length)
            box->caret = box->length;
    }
    CaretBlink = CARET_SHOW_FRAMES;
}

void moveCaretUp(void)
{
    moveCaretVertically(-1);
}

void moveCaretDown(void)
{
    moveCaretVertically(1);
}

void deleteCharBeforeCaret(void)
{
    TextInputBox* box = FocusedTextBox;
    if (box == nullptr || box->caret <= 0)
        return;
    int start = previousCharStart(box->text, box->caret);
    removeBytes(box, start, box->caret - start);
    box->caret = start;
    CaretBlink = CARET_SHOW_FRAMES;
}

void deleteCharAtCaret(void)
{
    TextInputBox* box = FocusedTextBox;
    if (box == nullptr || box->caret >= box->length)
        return;
    removeBytes(box, box->caret, getCharByteCount((unsigned char)box->text[box->caret]));
    CaretBlink = CARET_SHOW_FRAMES;
}

void submitTextInput(void)
{
    TextInputBox* box = FocusedTextBox;
    if (box == nullptr || compositionPending())
        return;
    if (box == &ChatLineBox) {
        if (box->length > 0) {
            storeChatHistoryLine(box->text);
            RecallIndex = -1;
            if (ChatLineSubmitHook)
                ChatLineSubmitHook(box, ChatColour);
            clearTextInputBox(box);
        }
    } else {
        for (TextInputBox* lineBreak : LineBreakBoxes) {
            if (lineBreak != nullptr && lineBreak == box) {
                insertTextInputChar(CARRIAGE_RETURN);
                break;
            }
        }
    }
    CaretBlink = CARET_SHOW_FRAMES;
}

void pasteClipboardText(void)
{
    if (FocusedTextBox == nullptr)
        return;
    char text[TEXT_INPUT_SIZE];
    if (platGetClipboardText(platInputCodePage(), text, (int)sizeof text) > 0)
        insertTextInputString(text);
}

// Does nothing on purpose (see the header).
void emptyHook(void)
{
}
