/*
 * Sets up a text input box or moves it to an offset from its window, with a mode choosing which of
 * the box's fields are written.
 */
#include "ui/text_field_place.h"

#include "input/text_input.h"

void placeTextBox(TextInputBox* box, int x, int y, int colour, int layer)
{
    if (box == nullptr)
        return;
    box->x = x;
    box->y = y;
    // The caret offsets are cleared on each call, so a caller that moves the box every frame
    // clears them every frame.
    box->colour = colour;
    box->run = layer;
    box->caretX = 0;
    box->caretY = 0;
}

// The colour argument is ignored and the box keeps its colour and caret offsets.
void placeTextBoxWithFont(TextInputBox* box, int x, int y, int, int layer, int font)
{
    if (box == nullptr)
        return;
    box->x = x;
    box->y = y;
    box->run = layer;
    box->font = font;
}

void placeTextField(const TextFieldDef* field, int baseX, int baseY, int mode)
{
    if (field == nullptr || field->box == nullptr)
        return;
    // A window at 100, 50 with offsets 105, 31 puts the box at 205, 81.
    int x = baseX + field->dx, y = baseY + field->dy;
    switch (mode) {
    case PLACE_FIELD_INIT:
        initTextInputBox(field->box, x, y, field->layer, field->font, field->colour, field->initialText, field->lines,
                         field->bytesPerLine, field->flag, field->masked);
        break;
    case PLACE_FIELD_MOVE:
        placeTextBox(field->box, x, y, field->colour, field->layer);
        break;
    case PLACE_FIELD_POSITION:
        field->box->x = x;
        field->box->y = y;
        break;
    case PLACE_FIELD_WITH_FONT:
        placeTextBoxWithFont(field->box, x, y, field->colour, field->layer, field->font);
        break;
    default:
        break;
    }
}

// A null box counts as unfocused, even when FocusedTextBox is null as well.
int isInputFocused(const TextInputBox* box)
{
    return box != nullptr && FocusedTextBox == box;
}
