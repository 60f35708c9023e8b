// Placing a window's text input box relative to the window, every frame, so
// that the box follows the window.
#pragma once

struct TextInputBox;

enum { TEXT_FIELD_INITIAL_SIZE = 516 };

struct TextFieldDef {
    TextInputBox* box;
    int dx, dy;   // from the window position
    int layer, font, colour;
    char initialText[TEXT_FIELD_INITIAL_SIZE];
    int lines, bytesPerLine, flag, masked;
};

enum {
    PLACE_FIELD_INIT = 0,        // set the box up, emptied, with the initial text
    PLACE_FIELD_MOVE = 1,        // position, colour and layer
    PLACE_FIELD_POSITION = 2,    // position only
    PLACE_FIELD_WITH_FONT = 3,   // position, layer and font; the colour kept
};

void placeTextField(const TextFieldDef* field, int baseX, int baseY, int mode);
void placeTextBox(TextInputBox* box, int x, int y, int colour, int layer);
void placeTextBoxWithFont(TextInputBox* box, int x, int y, int colour, int layer, int font);
// 1 when the box has the keyboard focus.
int isInputFocused(const TextInputBox* box);
