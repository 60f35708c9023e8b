// Text input boxes: the chat line, the login fields, the name field of
// character creation and the text fields of windows. One box at most has the
// keyboard focus; typed characters, input-method results, pasted text and
// the editing keys act on it. Texts are double-byte (Big5 as a rule) and no
// edit leaves half a character.
#pragma once

enum {
    TEXT_INPUT_SIZE = 288,           // text bytes with the terminator
    TEXT_INPUT_MAX = TEXT_INPUT_SIZE - 1,
};

struct TextInputBox {
    char text[TEXT_INPUT_SIZE];   // NUL-terminated, at most 287 bytes
    int caretX, caretY;           // caret on the screen, kept by the box drawing
    int caret;                    // caret as a byte index into text
    int length;                   // bytes in text
    int x, y;                     // position of the text
    int run;                      // text run (0 screens, 2 windows)
    int font;                     // font slot
    int colour;                   // text colour
    int lines;                    // 1 single line, 2 or more a multi-line box
    int bytesPerLine;             // line width (single line: the maximum length)
    int lineSpacing;              // pixels between lines
    int masked;                   // 1: drawn as '*'
    int widthLimit;               // pixel width of a single line's visible text, 0 none
    int scrollOffset;             // first byte shown in a single-line box
};

void insertTextInputChar(int code);
// Draws the caret of the focused box.
void drawTextCaret(void);
// A hook foreseen at many places; it does nothing and callers expect nothing.
void emptyHook(void);
