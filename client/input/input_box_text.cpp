/*
 * Turns a box's bytes into queued text and works out where the caret goes. putInputBoxText picks
 * the multi-line or the single-line path, and both copy the bytes into a local buffer to terminate
 * them. The multi-line path also reports the start byte and vertical offset of the caret's line,
 * from which the focused box gets caretX and caretY. Splitting and cutting count a byte of 0x80 or
 * more as the first of a two-byte character, so they must start on a character boundary.
 */
#include "input/input_box_text.h"

#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/text_input.h"

#include <cstring>

enum { LINE_BYTES_MAX = TEXT_INPUT_SIZE };

// Queues one line of a multi-line box: bytes [start, start + count).
static void putLine(const TextInputBox* box, int start, int count, int offset)
{
    char line[LINE_BYTES_MAX];
    if (count < 0)
        count = 0;
    if (count > LINE_BYTES_MAX - 1)
        count = LINE_BYTES_MAX - 1;
    memcpy(line, box->text + start, (size_t)count);
    line[count] = '\0';
    putTextFont(box->x, box->y + offset, box->run, box->font, box->colour, line, 0);
}

static void putMultiLine(TextInputBox* box, int* caretLineStart, int* caretOffset)
{
    const char* text = box->text;
    int length = (int)strnlen(text, TEXT_INPUT_SIZE - 1);
    int perLine = box->bytesPerLine;
    int start = 0, offset = 0, counter = 0;
    int caretFound = 0;
    for (;;) {
        // A CR within the next perLine bytes ends the line there.
        int i = 0;
        while (i < perLine && start + i < length && text[start + i] != '\r')
            ++i;
        int lineBytes, next;
        // With i equal to perLine the CR directly follows a full line and is consumed with it, so
        // it adds no blank line.
        if (start + i < length && text[start + i] == '\r') {
            lineBytes = i;
            next = start + i + 1;
        } else if (length - start < perLine) {
            break;
        } else {
            lineBytes = perLine;
            // Never end a line on the first byte of a double-byte character.
            for (int k = start; k < start + perLine; ++k)
                if ((unsigned char)text[k] >= 0x80) {
                    // With perLine 5 and three double-byte characters, the one starting at byte 4
                    // has no room, so the line takes 4 bytes.
                    if (k + 1 >= start + perLine) {
                        lineBytes = perLine - 1;
                        break;
                    }
                    ++k;
                }
            next = start + lineBytes;
            // One byte per line cannot hold a double-byte character; without this exit start would
            // never advance.
            if (lineBytes <= 0)
                break;
        }
        ++counter;
        if (!caretFound) {
            int onLine = counter < box->lines ? box->caret < next : box->caret <= next;
            if (onLine) {
                caretFound = 1;
                *caretLineStart = start;
                *caretOffset = offset;
            }
        }
        putLine(box, start, lineBytes, offset);
        offset += box->lineSpacing;
        start = next;
    }
    if (!caretFound) {
        *caretLineStart = start;
        *caretOffset = offset;
    }
    putLine(box, start, length - start, offset);
}

static void putSingleLine(TextInputBox* box)
{
    char shown[TEXT_INPUT_SIZE];
    int length = (int)strnlen(box->text, TEXT_INPUT_SIZE - 1);
    int from = box->scrollOffset;
    if (from < 0)
        from = 0;
    if (from > length)
        from = length;
    int count = length - from;
    if (box->masked)
        memset(shown, '*', (size_t)count);
    else
        memcpy(shown, box->text + from, (size_t)count);
    shown[count] = '\0';
    if (box->widthLimit > 0 && count > 0) {
        // The longest prefix within the limit that ends on a character boundary.
        int cut = count;
        // Each shorter length is checked again from the start of shown, because a byte of 0x80 or
        // more does not tell by itself whether it is a first or a second byte.
        while (cut > 0) {
            int boundary = 1;
            for (int k = 0; k < cut; ++k)
                if ((unsigned char)shown[k] >= 0x80) {
                    if (k + 1 >= cut) {
                        boundary = 0;
                        break;
                    }
                    ++k;
                }
            if (boundary && getTextPrefixWidth(shown, box->font, cut) <= box->widthLimit)
                break;
            --cut;
        }
        // A limit narrower than the first character leaves the text uncut.
        if (cut > 0)
            shown[cut] = '\0';
    }
    putTextFont(box->x, box->y, box->run, box->font, box->colour, shown, 0);
}

void putInputBoxText(TextInputBox* box)
{
    // A full queue also leaves the stored caret position as it was.
    if (box == nullptr || TextQueueCount >= TEXT_QUEUE_SIZE)
        return;
    int caretLineStart = 0, caretOffset = 0;
    int multi = box->lines >= 2 && box->bytesPerLine >= 1;
    if (multi)
        putMultiLine(box, &caretLineStart, &caretOffset);
    else
        putSingleLine(box);

    if (box != FocusedTextBox)
        return;
    int length = (int)strnlen(box->text, TEXT_INPUT_SIZE - 1);
    int caret = box->caret < 0 ? 0 : box->caret > length ? length : box->caret;
    if (multi) {
        box->caretX = box->x + getTextPrefixWidth(box->text + caretLineStart, box->font, caret - caretLineStart);
        box->caretY = box->y + caretOffset;
    } else {
        // The text is already queued, so the new offset shows at the next call; here it keeps
        // caret - from from going negative.
        if (caret < box->scrollOffset)
            box->scrollOffset = caret;
        int from = box->scrollOffset < 0 ? 0 : box->scrollOffset;
        box->caretX = box->x + getTextPrefixWidth(box->text + from, box->font, caret - from);
        box->caretY = box->y;
    }
}
