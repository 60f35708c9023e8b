/*
 * Adds a box to LineBreakBoxes in two passes, since a free place may come before the box's
 * existing entry.
 */
#include "input/line_break_boxes.h"

#include "input/text_input.h"

void joinLineBreakBoxes(TextInputBox* box)
{
    if (box == nullptr)
        return;
    for (TextInputBox* joined : LineBreakBoxes)
        if (joined == box)
            return;
    for (TextInputBox*& place : LineBreakBoxes)
        if (place == nullptr) {
            place = box;
            return;
        }
}
