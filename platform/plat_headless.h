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

void platHeadlessSetClock(uint32_t tick);
void platHeadlessAdvanceClock(uint32_t ms);
void platHeadlessSetWallClock(int64_t seconds);

// Queues a message for the next platPeekMessage, or for the first peek at or
// after the given tick.
void platHeadlessQueueMessage(const PlatMessage* msg);
void platHeadlessQueueMessageAt(uint32_t tick, const PlatMessage* msg);

// Answers for the next message boxes, in order (PLAT_IDOK, PLAT_IDCANCEL ...).
void platHeadlessQueueBoxAnswer(int answer);

struct PlatHeadlessBox {
    char text[512];      // UTF-8
    char caption[128];   // UTF-8
    int style;
    int answer;
};
int platHeadlessBoxCount(void);
const PlatHeadlessBox* platHeadlessBox(int index);

int platHeadlessUrlCount(void);
const char* platHeadlessUrl(int index);

// Loads a script of timed messages and box answers. One command a line,
// '#' starts a comment:
//   at <ms> close                 a close request (PM_SYSCOMMAND_CLOSE) at tick start + ms
//   at <ms> key <vk>              key down and up
//   at <ms> char <code>
//   at <ms> click <x> <y>         left button down and up
//   at <ms> move <x> <y>
//   answer ok|cancel|yes|no       the next message box's answer
// Returns 1, or 0 when the file cannot be read or a line is malformed.
int platHeadlessLoadScript(const char* path);
