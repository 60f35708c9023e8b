// The platform layer's core: backend choice, clock, the main window and its
// message queue, message boxes, cursors, opening a web address, local time
// and Windows-style paths.
//
// Two backends stand behind this interface. The SDL backend opens a real
// window and reads real input; the headless backend has no window or device,
// runs on a fake clock that sleeps advance, and takes its input, message-box
// answers and close requests from a script (plat_headless.h). platInit picks
// headless when the environment variable TOVI_HEADLESS is set to a non-empty
// value other than "0", and falls back to headless, with one line on stderr,
// when SDL cannot open a display.
//
// Every text handed to this layer is bytes in a code page (plat_text.h); the
// layer converts to UTF-8 where the desktop needs it.
#pragma once

#include <cstdint>
#include <cstdio>

enum PlatBackend {
    PLAT_BACKEND_NONE = 0,
    PLAT_BACKEND_SDL = 1,
    PLAT_BACKEND_HEADLESS = 2,
};

// Starts the layer once per process. Returns the backend in use, or
// PLAT_BACKEND_NONE when it could not start: a headless run whose
// TOVI_HEADLESS_SCRIPT cannot be read or holds a malformed line (the reason
// goes to stderr). Calling it again while started returns the same backend.
int platInit(void);
// The client's answer to a headless script's "await" line (plat_headless.h):
// 1 when the condition (the words after "await", joined by single blanks)
// holds, 0 while it does not yet, -1 when it is not understood (a line on
// stderr, and the script goes on). Without a hook no await is understood.
void platSetScriptAwaitHook(int (*holds)(const char* condition));
// Releases whatever the backend holds (window, devices). Safe to call twice.
void platShutdown(void);
// platShutdown, then everything the layer keeps from one start to the next
// as a new process finds it: the fake clocks, queued messages and box
// answers, the recorded boxes, web addresses and process starts, the
// clipboard, key states, cursor, input method and input code page, the
// sound recorders, the font source, and the desktop format, surface limits
// and device record that tests set. Test programs call it between cases.
void platReset(void);
int platBackend(void);

// ---------------------------------------------------------------- clock

// Milliseconds from a monotonic source, as a 32-bit count that wraps.
uint32_t platTickCount(void);
// Sleeps about ms milliseconds (headless: advances the fake clock by ms).
void platSleep(uint32_t ms);

struct PlatLocalTime {
    int year;    // e.g. 2026
    int month;   // 1..12
    int day;     // 1..31
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..59
    int weekday; // 0 Sunday .. 6
};
void platGetLocalTime(PlatLocalTime* out);
// Wall-clock seconds since 1970 (headless: a fixed start that the fake clock advances).
int64_t platWallClockSeconds(void);

// ---------------------------------------------------------------- main window

// The logical screen is always 640 by 480. In window mode the window's
// client area is 640 by 480 at (x, y); full screen is a desktop-sized window
// with the picture scaled to fit (letter-boxed, nearest neighbour).
// Returns 1 when the window exists afterwards. Calling it again re-styles
// the existing window for the given mode and position.
int platCreateMainWindow(const char* title, int titleCodePage, int windowMode, int x, int y);
int platMainWindowExists(void);
void platSetMainWindowTitle(const char* title, int titleCodePage);
// Destroys the window; a PM_DESTROY message follows in the queue.
void platDestroyMainWindow(void);
// Headless: minimising queues PM_SIZE 1 and PM_ACTIVATE 0; activating a
// minimised window queues PM_SIZE 0 and PM_ACTIVATE 1.
void platMinimiseMainWindow(void);
void platActivateMainWindow(void);

// The main window as this layer last made it (both backends).
struct PlatWindowState {
    int exists;
    int windowMode;     // 1 window, 0 full screen
    int x, y;           // position asked for in window mode
    int minimised;
    int createCount;    // windows created
    int restyleCount;   // re-styles of an existing window (mode switches)
    char title[256];    // UTF-8
};
const PlatWindowState* platMainWindowState(void);

// ---------------------------------------------------------------- messages

// What the window procedure receives, as plain records. Kinds follow the
// window messages the client handles.
enum PlatMessageKind {
    PM_NONE = 0,
    PM_QUIT,              // posted by platPostQuit; never given to the window procedure
    PM_DESTROY,           // the window was destroyed
    PM_SIZE,              // param: 1 minimised, 0 any other size change
    PM_ACTIVATE,          // param: 0 inactive, 1 active, 2 activated by a click
    PM_CLOSE,             // a request to close the window
    PM_SYSCOMMAND_CLOSE,  // the system close command (close button, Alt+F4)
    PM_SETCURSOR,         // param: 1 when the pointer is over the client area
    PM_NCMOUSEMOVE,       // the pointer moved outside the client area
    PM_KEYDOWN,           // key: virtual-key number; param: 1 for an auto-repeat
    PM_KEYUP,             // key: virtual-key number
    PM_SYSKEYDOWN,        // key with Alt held, and F10: key: virtual-key number
    PM_SYSKEYUP,
    PM_CHAR,              // key: one character code; a double-byte character
                          // arrives as two messages, lead byte first
    PM_IME_STARTCOMPOSITION,
    PM_IME_COMPOSITION,   // text: composition (or result) in code-page bytes
    PM_IME_ENDCOMPOSITION,
    PM_IME_NOTIFY,
    PM_MOUSEMOVE,         // x, y: position in the 640 by 480 logical screen
    PM_LBUTTONDOWN,
    PM_LBUTTONUP,
    PM_LBUTTONDBLCLK,
    PM_RBUTTONDOWN,
    PM_RBUTTONUP,
    PM_RBUTTONDBLCLK,
    PM_MBUTTONDOWN,
    PM_MOUSEWHEEL,        // wheel: signed delta, 120 a notch, positive away from the user
    PM_KIND_COUNT
};

enum {
    PLAT_IME_TEXT_SIZE = 256,
};

struct PlatMessage {
    int kind;
    int key;       // virtual-key number, or a character code for PM_CHAR
    int param;     // kind-specific, see above
    int x, y;      // mouse position in logical screen pixels (may lie outside 0..639 / 0..479)
    int wheel;     // PM_MOUSEWHEEL delta
    // Input method: PM_IME_COMPOSITION carries the composition text (flags
    // bit 0) and/or the committed result text (flags bit 1) in codePage.
    int imeFlags;
    int imeCursor;        // caret position in the composition, in bytes
    int imeClauseStart;   // selected clause, in bytes (-1 none)
    int imeClauseEnd;
    int codePage;
    char text[PLAT_IME_TEXT_SIZE];
    char resultText[PLAT_IME_TEXT_SIZE];
};

// Removes the next waiting message. Returns 1 when one was removed, 0 when
// the queue is empty. Backends translate their own events on the way.
int platPeekMessage(PlatMessage* out);
// Appends a message to the queue (PM_CLOSE, PM_SYSKEYDOWN ... sent by the client to itself).
void platPostMessage(const PlatMessage* msg);
// Appends PM_QUIT with the exit code.
void platPostQuit(int exitCode);
// What the window does with a message the client leaves to the default:
// PM_SYSCOMMAND_CLOSE posts PM_CLOSE, PM_CLOSE destroys the main window,
// PM_SYSKEYDOWN of F4 (Alt+F4) posts PM_SYSCOMMAND_CLOSE; everything else is
// ignored.
void platDefaultHandling(const PlatMessage* msg);

// Virtual-key numbers the client names.
enum {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
    VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D,
    VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9,
    VK_F10, VK_F11, VK_F12,
};
// The other virtual-key numbers the SDL backend produces.
enum {
    VK_CLEAR = 0x0C, VK_KANA = 0x15, VK_HANJA = 0x19, VK_LWIN = 0x5B, VK_RWIN = 0x5C,
    VK_APPS = 0x5D, VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F13 = 0x7C, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2,
};
// Letters and digits are their upper-case ASCII codes ('A', '0').

// The code page of typed characters (PM_CHAR bytes); CP_BIG5 at start.
void platSetInputCodePage(int codePage);
int platInputCodePage(void);

// ---------------------------------------------------------------- message boxes

enum {
    PLAT_MB_OK = 0x0,
    PLAT_MB_OKCANCEL = 0x1,
    PLAT_MB_YESNO = 0x4,
    PLAT_MB_ICONERROR = 0x10,
    PLAT_IDOK = 1,
    PLAT_IDCANCEL = 2,
    PLAT_IDYES = 6,
    PLAT_IDNO = 7,
};
// Shows a modal box and returns the button chosen. The text and the caption
// may be in different code pages. SDL: a window of the layer's own, drawn
// with the font of plat_font.h, centred on the main window; Enter presses the
// focused button (the first at the start), Escape the last, Tab and the
// arrows move the focus, and a close of the box, or SIGINT or SIGTERM, gives
// the last button (a signal then also closes the main window without asking,
// PM_CLOSE). Headless: the box is written to stderr in UTF-8, recorded, and
// answered from the scripted answers (default: the first button).
int platMessageBox(const char* text, int textCodePage, const char* caption, int captionCodePage,
                   int style);

// ---------------------------------------------------------------- cursor

enum { PLAT_CURSOR_SHAPES = 11 };
// Shapes 0..10 of the client's cursor table, shown as desktop cursors. A
// shape outside 0..10 is ignored.
void platSetCursorShape(int shape);
void platShowSystemCursor(int show);
// What was last set (shape 0 and shown at start).
int platCursorShape(void);
int platSystemCursorShown(void);

// ---------------------------------------------------------------- web addresses

// Opens the address with the desktop's opener, started without a shell.
// Returns 1 when the opener was started. Headless: recorded, never run.
// Only http:// and https:// addresses without control characters or blanks
// are accepted (anything else returns 0 and starts nothing): the opener
// would otherwise run files or take the address for one of its options.
int platOpenUrl(const char* url);

// ---------------------------------------------------------------- paths and files

// Resolves a Windows-style relative path ('\' or '/' separators, any letter
// case) against the working directory: each component that exists is matched
// case-insensitively (an exact match wins), the missing rest is kept as
// written. Absolute paths are taken as they are ('\' still becomes '/').
// Never changes the working directory. Letter case is folded for ASCII
// letters only; a byte of 0x80 or more and the byte after it are compared as
// they stand. When several names differ only in case, the first in byte
// order is taken. Returns 1, or 0 (out empty) when out is too small or path
// is null.
int platResolvePath(const char* path, char* out, int outSize);
FILE* platOpenFile(const char* path, const char* mode);
int platFileExists(const char* path);      // a regular file
int platDirectoryExists(const char* path);
int platMakeDirectory(const char* path);   // 1 when it exists afterwards
int platRemoveFile(const char* path);      // 1 when removed
// Writes length bytes as the file at path by way of a new file beside it
// (the name with ".new" added) that then takes the old file's place, so a
// failed write never leaves a damaged file behind. Returns 1, or 0 with the
// old file as it was. A file that holds those bytes already is left as it
// is (not written again).
int platReplaceFile(const char* path, const void* data, long length);
long platFileSize(const char* path);       // -1 when missing
