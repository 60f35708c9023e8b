#include "drawn_boxes.h"

#include "display_order.h"

#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "ui/digit_text.h"

#include <cstring>
#include <set>

namespace {

// 1 when the bytes at text[i] are a blank: a space or the full-width one.
int blankAt(const char* text, int i, int* length)
{
    unsigned char c = (unsigned char)text[i];
    if (c >= 0x80 && text[i + 1] != 0) {
        *length = 2;
        return c == 0xA1 && (unsigned char)text[i + 1] == 0x40;
    }
    *length = 1;
    return c == ' ';
}

std::string boxText(const DrawnBox& b)
{
    return b.what + " (" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") to (" + std::to_string(b.x1) +
           ", " + std::to_string(b.y1) + ")";
}

std::set<int> digitIndexes(void)
{
    std::set<int> indexes;
    for (int font = 0; font < DIGIT_FONT_COUNT; ++font)
        for (int colour = 0; colour < DIGIT_COLOUR_COUNT; ++colour)
            for (int n = 0; n < 14; ++n) {
                int number = n < 10 ? digitGraphic(font, colour, n) : digitSymbolGraphic(font, colour, n - 10);
                int index = 0;
                getGraphicIndex(number, &index);
                if (index != 0)
                    indexes.insert(index);
            }
    return indexes;
}

int drawnBox(int i, DrawnBox* box)
{
    int x, y, width, height;
    if (!spriteDrawnBox(i, &x, &y, &width, &height))
        return 0;
    box->x0 = x;
    box->y0 = y;
    box->x1 = x + width;
    box->y1 = y + height;
    return 1;
}

} // namespace

std::vector<DrawnBox> queuedTextWords(int layer)
{
    std::vector<DrawnBox> boxes;
    int source = 0;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind != DISPLAY_TEXT_RUN || layerOfEntry(i) != layer)
            continue;
        for (const TextEntry* t = (const TextEntry*)e.pointer; t != nullptr; t = t->next, ++source) {
            int font = t->font < FONT_SLOT_COUNT ? t->font : 0;
            int n = (int)strlen(t->text);
            for (int at = 0; at < n;) {
                int length = 1;
                if (blankAt(t->text, at, &length)) {
                    at += length;
                    continue;
                }
                int end = at;
                while (end < n && !blankAt(t->text, end, &length))
                    end += length;
                int x0 = t->x + getTextPrefixWidth(t->text, font, at);
                int x1 = t->x + getTextPrefixWidth(t->text, font, end);
                boxes.push_back({x0, t->y, x1, t->y + FontSlots[font].lineHeight, source,
                                 "\"" + std::string(t->text + at, (size_t)(end - at)) + "\""});
                at = end;
            }
        }
    }
    return boxes;
}

std::vector<DrawnBox> queuedDigitBoxes(int layer)
{
    std::set<int> digits = digitIndexes();
    std::vector<DrawnBox> boxes;
    // Sources of their own, far from the texts' numbers.
    int source = 100000;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        DrawnBox box;
        if ((e.kind != DISPLAY_SPRITE && e.kind != DISPLAY_SPRITE_RECT) || !digits.count(e.graphic) ||
            layerOfEntry(i) != layer || !drawnBox(i, &box))
            continue;
        // A digit field's digits come one after another, a digit's advance
        // apart on one line (leftwards when it is right-aligned).
        bool sameField = false;
        if (!boxes.empty()) {
            const DrawnBox& last = boxes.back();
            int gap = box.x0 > last.x0 ? box.x0 - last.x1 : last.x0 - box.x1;
            sameField = last.y0 == box.y0 && gap >= -1 && gap <= 2;
        }
        if (!sameField)
            ++source;
        box.source = source;
        box.what = "digit field " + std::to_string(source - 100000);
        boxes.push_back(box);
    }
    return boxes;
}

std::string overlappingBoxes(const std::vector<DrawnBox>& boxes)
{
    std::string found;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const DrawnBox &a = boxes[i], &b = boxes[j];
            if (a.source == b.source)
                continue;
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                found += boxText(a) + " overlaps " + boxText(b) + "\n";
        }
    return found;
}

std::string overlappingTextsAt(int layer)
{
    std::vector<DrawnBox> boxes = queuedTextWords(layer);
    std::vector<DrawnBox> digits = queuedDigitBoxes(layer);
    boxes.insert(boxes.end(), digits.begin(), digits.end());
    return overlappingBoxes(boxes);
}
