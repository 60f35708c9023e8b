// The client's input method: its context, the pending composition and the
// conversion modes. The client draws the composition itself.
#pragma once

#include "plat_core.h"

enum { COMPOSITION_SIZE = 256 };

extern char CompositionString[COMPOSITION_SIZE];
extern int CompositionCursor;
extern int ConversionMode;
extern int SentenceMode;

void initIme(void);
void endIme(void);
int isImeOpen(void);
void resetIme(void);
// A composition message: the result text is typed, the composition kept.
void handleImeComposition(const PlatMessage* msg);
// The input method ended its composition.
void clearComposition(void);
// Reads the context's conversion and sentence modes (input-method notices).
void readImeModes(void);
void drawImeComposition(void);
