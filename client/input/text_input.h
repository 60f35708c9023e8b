// Text input boxes: the chat line, the login fields, the name field of
// character creation and the text fields of windows. One box at most has the
// keyboard focus; typed characters, input-method results, pasted text and
// the editing keys act on it. Texts are double-byte (Big5 as a rule) and no
// edit leaves half a character.
#pragma once

enum {
    TEXT_INPUT_SIZE = 288,           // text bytes with the terminator
    TEXT_INPUT_MAX = TEXT_INPUT_SIZE - 1,
    CARET_SHOW_FRAMES = 20,          // the caret shows for 20 frames, hides for 20
    CARET_BLINK_FRAMES = 40,
    LINE_BREAK_BOXES = 6,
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

// The box with the keyboard focus, null when none.
extern TextInputBox* FocusedTextBox;
// Frames of the caret's blink, 0..39; 20 shows the caret at once.
extern int CaretBlink;
// The multi-line fields in which Enter breaks the line (the mail, pet mail,
// mini mail and profile texts and two more window fields); the windows that
// own them put them here, null where none is.
extern TextInputBox* LineBreakBoxes[LINE_BREAK_BOXES];

// Stores the settings and empties the box; an initial text is typed into it
// as if it had the focus (the focus stays where it was).
void initTextInputBox(TextInputBox* box, int x, int y, int run, int font, int colour, const char* initialText,
                      int lines, int bytesPerLine, int lineSpacing, int masked);
// Gives the focus to the box (or to none); returns it.
TextInputBox* setTextInputFocus(TextInputBox* box);
// Empties the text of a box (text, length, caret, scroll offset).
void clearTextInputBox(TextInputBox* box);

// Typing into the focused box: one byte, or the bytes of a text (at most 287).
void insertTextInputChar(int code);
void insertTextInputString(const char* text);

// The editing keys, on the focused box.
void moveCaretLeft(void);
void moveCaretRight(void);
void moveCaretUp(void);
void moveCaretDown(void);
void deleteCharBeforeCaret(void);
void deleteCharAtCaret(void);
// Enter: sends the chat line, or breaks the line in a line-break box.
void submitTextInput(void);
// Ctrl+V: types the clipboard's text.
void pasteClipboardText(void);

// Draws the caret of the focused box.
void drawTextCaret(void);
// A hook foreseen at many places (the Tab key, the enter-game reset, the
// chat reset); it does nothing on purpose and callers expect nothing.
void emptyHook(void);
