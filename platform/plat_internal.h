// State and helpers shared by the files of the platform layer. Nothing
// outside platform/ includes this.
#pragma once

#include "plat_core.h"

// The backend in use (PLAT_BACKEND_NONE before platInit).
extern int platCurrentBackend;
// The main window's record (plat_window.cpp).
extern PlatWindowState platWindow;

// 1 when TOVI_HEADLESS asks for the headless backend.
int platEnvWantsHeadless(void);
// 1 while the headless backend runs, and before platInit when the
// environment asks for it (so the fake clock and the records work for code
// that runs before the layer is started).
int platIsHeadless(void);

// Puts a message at the end of the queue. Returns 0 when it is full; the
// kinds that end the program (PM_QUIT, PM_DESTROY, PM_CLOSE,
// PM_SYSCOMMAND_CLOSE) have room kept for them.
int platQueueAppend(const PlatMessage* msg);
// Empties the queue and the timed messages.
void platQueueClear(void);
// Queues the script lines whose await has ended (plat_headless_script.cpp).
void platHeadlessReleaseAwaited(void);
// A message of the given kind with every other field 0.
PlatMessage platMakeMessage(int kind);

// Writes the code-page text as UTF-8 into out (what converts; a text that
// does not convert is cut where the fault lies).
void platTextToUtf8(const char* text, int codePage, char* out, int outSize);

// The button a box of this style gives when nothing else decides (its first).
int platFirstButton(int style);
// 1 when answer is one of the buttons of a box of this style.
int platIsBoxButton(int style, int answer);

// 1 when the address may be handed to the desktop's opener.
int platUrlAcceptable(const char* url);

// Each file's part of platReset (plat_core.h): its records back as a new
// process finds them.
void platResetClock(void);
void platResetMessageBoxes(void);
void platResetUrls(void);
void platResetCursor(void);
void platResetKeyStates(void);
void platResetImeState(void);
void platResetInputEvents(void);
void platResetProcessStarts(void);
void platResetFontSource(void);
