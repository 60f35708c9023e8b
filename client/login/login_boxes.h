// The modal boxes of the title, server and character screens, which use no
// window manager: the message box (a text of several lines with OK) and the
// yes/no box. Each is a per-frame function that returns 0 until the player
// decides; the frame box it draws in grows for a few frames first.
#pragma once

#include "ui/frame_box.h"

enum {
    MESSAGE_TEXT_MAX = 255,     // bytes of a message; longer texts are cut
    YES_NO_DEFAULT_WIDTH = 192,
    YES_NO_DEFAULT_HEIGHT = 96,
};

// The message box's state and the geometry it was built with.
struct MessageBoxState {
    int16_t built;
    FrameBoxRef box;
    int x, y, width, height;
};
extern MessageBoxState MessageBox;
// The frame box of the yes/no box, shared with the character select
// screen's two confirmation boxes (one of them is open at a time).
extern FrameBoxRef YesNoFrameBox;

// Forget the shown box; the next showMessageBox builds a new one.
void resetMessageBox(void);
// The box for a text whose lines are separated by LF; 1 in the frame in
// which OK is clicked, else 0. Line i is in lineCodePages[i] when given (the
// texts of other code pages keep their bytes), else Big5.
int showMessageBox(const char* text, const int* lineCodePages = nullptr, int lineCodePageCount = 0);
// 0 while undecided, 1 Yes, 2 No. A width or height of 0 or less takes the
// default size.
int runYesNoBox(int centreX, int centreY, const char* text, int colour, int width, int height);
int runYesNoBoxDefault(int centreX, int centreY, const char* text, int colour);

// Copies text into dst of size bytes (at least 1), cut on a character
// boundary (a byte of 0x80 or more and the one after it are one character).
void copyTextCut(char* dst, const char* text, int size);
