// Controls of the headless backend, for tests and scripted runs.
//
// The fake clock starts at PLAT_HEADLESS_CLOCK_START and moves only when the
// client sleeps or a test advances it. Messages can be queued at once or at a
// tick; message boxes are answered from a queue of answers.
//
// A scripted run of the program itself reads the file named by the
// environment variable TOVI_HEADLESS_SCRIPT (see platHeadlessLoadScript for
// its lines).
#pragma once

#include "plat_core.h"

enum { PLAT_HEADLESS_CLOCK_START = 1000 };
// The fake wall clock starts at 2026-01-01 00:00:00 and moves with the fake
// clock. Headless local time is this wall clock read as local time, whatever
// the machine's time zone, so tests see the same dates everywhere.
static const int64_t PLAT_HEADLESS_WALL_START = 1767225600;

void platHeadlessSetClock(uint32_t tick);
void platHeadlessAdvanceClock(uint32_t ms);
void platHeadlessSetWallClock(int64_t seconds);

// Queues a message for the next platPeekMessage, or for the first peek at or
// after the given tick (ticks compare by difference, so a wrap of the 32-bit
// clock is harmless). Messages due at the same tick keep their order. When
// the queue or the table of timed messages is full the message is dropped
// with a line on stderr.
void platHeadlessQueueMessage(const PlatMessage* msg);
void platHeadlessQueueMessageAt(uint32_t tick, const PlatMessage* msg);
// Timed messages not yet due (at most PLAT_HEADLESS_MAX_TIMED wait).
enum { PLAT_HEADLESS_MAX_TIMED = 1024, PLAT_HEADLESS_MAX_ANSWERS = 256 };
int platHeadlessTimedMessageCount(void);

// The desktop's input method, as the SDL backend reports it (plat_input.h):
// a composition with the cursor before character cursorChars (UTF-8
// characters) and selectedChars selected from there, an empty text ending
// it; and committed text, which ends the composition and arrives as PM_CHAR
// bytes in the input code page. Translated when queued.
void platHeadlessQueueCompositionAt(uint32_t tick, const char* utf8, int cursorChars, int selectedChars);
void platHeadlessQueueCommitAt(uint32_t tick, const char* utf8);
// The clipboard's text (UTF-8), none at start; null empties it.
void platHeadlessSetClipboardText(const char* utf8);

// Answers for the next message boxes, in order (PLAT_IDOK, PLAT_IDCANCEL ...).
// An answer that is not one of the box's buttons gives the first button. At
// most PLAT_HEADLESS_MAX_ANSWERS wait; more are dropped with a line on stderr.
void platHeadlessQueueBoxAnswer(int answer);
int platHeadlessBoxAnswersLeft(void);

struct PlatHeadlessBox {
    char text[512];      // UTF-8
    char caption[128];   // UTF-8
    int style;
    int answer;
};
// Every box shown is counted; the first PLAT_HEADLESS_MAX_BOXES are kept
// (platHeadlessBox gives null for any other index).
enum { PLAT_HEADLESS_MAX_BOXES = 256, PLAT_HEADLESS_MAX_URLS = 64 };
int platHeadlessBoxCount(void);
const PlatHeadlessBox* platHeadlessBox(int index);

// Addresses accepted by platOpenUrl (the first PLAT_HEADLESS_MAX_URLS kept).
int platHeadlessUrlCount(void);
const char* platHeadlessUrl(int index);

// Loads a script of timed messages and box answers. One command a line,
// '#' starts a comment, blank lines are skipped; numbers are decimal or
// 0x-prefixed hexadecimal. The times count from the fake clock at loading
// (platInit loads TOVI_HEADLESS_SCRIPT while it stands at
// PLAT_HEADLESS_CLOCK_START):
//   at <ms> close                 a close request (PM_SYSCOMMAND_CLOSE) at tick start + ms
//   at <ms> key <vk>              key down and up (vk 1..255)
//   at <ms> char <code>           PM_CHAR (1..255; 256..65535 a double-byte
//                                 character, lead byte first)
//   at <ms> click <x> <y>         pointer moved there, left button down and up
//   at <ms> down <x> <y>          pointer moved there, left button down (a
//                                 press the frame sees as held and repeated)
//   at <ms> up <x> <y>            pointer moved there, left button up
//   at <ms> move <x> <y>
//   at <ms> rclick|rdown|rup <x> <y>   the right button, as click, down and up
//   at <ms> dblclick|rdblclick <x> <y> the second press of a double click
//                                 (double-click message and release)
//   at <ms> wheel <delta>         the wheel, 120 a notch, positive away
//   at <ms> keydown|keyup <vk>    a key pressed or released on its own (held
//                                 Ctrl or Shift)
//   at <ms> compose <cursor> <selected> [text]
//                                 an input-method composition (UTF-8 text,
//                                 cursor and selection in characters); no
//                                 text ends the composition
//   at <ms> commit <text>         committed input-method text (UTF-8)
//                                 Texts are the rest of the line, its words
//                                 joined by single blanks.
//   at <ms> await <condition>     from then on, waits until the condition
//                                 holds (asked of the client's hook,
//                                 platSetScriptAwaitHook, once a peek); the lines after it move by as long
//                                 as it waited. A program run against a
//                                 server waits this way for its answers
//                                 instead of for a number of frames.
//   answer ok|cancel|yes|no       the next message box's answer
// Returns 1, or 0 when the file cannot be read or a line is malformed (the
// line goes to stderr and nothing of the file is queued), or when an earlier
// script still waits on an await.
int platHeadlessLoadScript(const char* path);
// The same for a script held in memory (path names it in diagnostics).
int platHeadlessLoadScriptText(const char* text, const char* path);
// 1 while a script's await is due and its condition does not hold yet:
// each headless sleep then also gives up a millisecond of real time, so
// that the frames do not race through the fake clock while the answer the
// script waits for is on its way.
int platHeadlessScriptAwaiting(void);
// Forgets what a script still holds back behind an await (a reset of the
// queues, a fuzz input's end).
void platHeadlessForgetScript(void);

// Cursor and window records: platCursorShape, platSystemCursorShown and
// platMainWindowState (plat_core.h) serve both backends.
