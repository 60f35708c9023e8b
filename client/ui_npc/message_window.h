// The message window (window 37): the server's general dialog. A framed box
// of wrapped text rows, up to six buttons, up to two input lines, an optional
// list of pickable rows and up to ten pictures. The server openers
// (openMessageWindow, openHealList) and the number box fill one setup and
// open the window through showMessageWindow; the window answers through the
// setup's callback.
#pragma once

#include "net/window_reply.h"
#include "ui/window_table.h"

#include <cstdint>

struct WindowInstance;

enum {
    MESSAGE_WINDOW_CONTROLS = 18,
    MESSAGE_BUTTON_COUNT = 6,
    MESSAGE_CONTROL_BACKGROUND = 6,
    MESSAGE_CONTROL_INPUT = 7,
    MESSAGE_CONTROL_PICTURE_FIRST = 8,
    MESSAGE_PICTURE_SLOTS = 10,
    MESSAGE_ROW_SIZE = 81,          // one text row with its terminator
    MESSAGE_ROWS_MAX = 30,          // the most rows a window of the screen's height holds
    MESSAGE_INPUT_LINES_MAX = 2,
    MESSAGE_INPUT_SIZE = 288,       // an input line's buffer (the text box's limit plus the terminator)
    MESSAGE_BUTTON_WIDTH = 66,
    MESSAGE_BUTTON_HEIGHT = 17,
    // Setup flags.
    MESSAGE_FLAG_TAKE_MOUSE = 1,    // the background reports every mouse event over the window as handled
    MESSAGE_FLAG_INPUT_STRIPS = 2,  // a strip under each input line
    // The frame set of the server's windows.
    MESSAGE_FRAME_SET = 245300,
    MESSAGE_INPUT_STRIP = 243225,
};

// Answer: a button's bit with row -1, or bits 0 with a row index (rows
// counted from the first pickable one), or bits 0 and row -1 when the window
// ends without an answer. A non-zero result closes the window.
typedef int (*MessageAnswerProc)(int bits, int row, const char* const* inputs, int inputCount);
// Called once a frame; a non-zero result closes the window.
typedef int (*MessagePerFrameProc)(WindowInstance* window, int hoveredButtonBit, int hoveredRow, int listMouseBits);

struct MessageWindowSetupData {
    short x, y, w, h;
    int frameSet;
    int buttons;                     // bits 1, 2, 4, 8, 16, 32: which buttons exist
    char rows[MESSAGE_ROWS_MAX][MESSAGE_ROW_SIZE];
    int rowCount;
    int pitch;
    int firstPickRow;                // 0: no list
    uint8_t inputCount;
    short inputY[MESSAGE_INPUT_LINES_MAX];
    int charsPerLine;                // byte limit of an input line
    uint8_t walkTiles;
    uint8_t flags;
    MessageAnswerProc answer;
    MessagePerFrameProc perFrame;
    // The server window this one answers (type -1: no server opened it);
    // set by the opener before showMessageWindow.
    int serverType, sequence, object;
    int ready;                       // 1 from the first frame until an answer closed the window
    int focusedInput;                // the input line that has the text box, -1 none
    int hoveredButtonBit, hoveredRow, listMouseBits;
    char inputs[MESSAGE_INPUT_LINES_MAX][MESSAGE_INPUT_SIZE];
};
extern MessageWindowSetupData MessageWindowSetup;

struct MessagePictureSlot {
    int graphic;
    uint8_t motion;
    short x, y;
    uint8_t shown;
};
struct MessagePictureData {
    MessagePictureSlot slots[MESSAGE_PICTURE_SLOTS];
    int count;
};
extern MessagePictureData MessagePictures;

// The window's own text box (the input lines share it; the focused line
// holds it).
struct TextInputBox;
extern TextInputBox MessageInputBox;

extern const ControlDef MessageWindowControls[MESSAGE_WINDOW_CONTROLS];
extern const WindowDef MessageWindowRow;

// Input line bytes of a window w pixels wide; text rows of a window h high.
int getMessageCharsPerLine(int w);
int getMessageLineCount(int h, int buttons, int pitch);

void clearMessageWindowPictures(void);
void addMessageWindowPicture(int shown, int graphic, int motion, int x, int y);

// Stores the setup (rows copied, their count clipped to what the window
// holds), asks an open message window to close and opens window 37 after
// the opening animation. rows holds rowCount rows of MESSAGE_ROW_SIZE bytes;
// inputY holds inputCount offsets.
void showMessageWindow(int x, int y, int w, int h, int frameSet, int buttons, const char (*rows)[MESSAGE_ROW_SIZE],
                       int rowCount, int pitch, int firstPickRow, int inputCount, const short* inputY,
                       int charsPerLine, int walkTiles, int flags, MessageAnswerProc answer,
                       MessagePerFrameProc perFrame, int animationFlags, int animationMode);

// Server window types 0, 1, 2, 10, 11 and 35. Returns 1 (the window opens).
int openMessageWindow(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                      const char* text);
// The answer of both server openers: the WN reply of the pressed button or
// the picked row.
int replyMessageWindow(int bits, int row, const char* const* inputs, int inputCount);
// Its replies, each escaped as one field: a number (the picked row, a type-2
// list's heading count negated); the one input line; type 35's two input
// lines, each escaped as a field first (so each goes escaped twice).
extern const WindowReplyRow MessageNumberReply;
extern const WindowReplyRow MessageInputReply;
extern const WindowReplyRow MessageInputsReply;

// Window 37's procedures and control handlers.
int messageWindowUpdate(int arg);
int messageWindowDraw(int arg);
int messageWindowClose(void);
int messageButtonControl(int controlIndex, unsigned bits);
int messageListControl(int controlIndex, unsigned bits);
