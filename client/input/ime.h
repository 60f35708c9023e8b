// The client's input method: the pending composition with its attributes
// and cursor, the conversion modes, and the composition drawn by the client
// itself at the caret of the focused box.
//
// The desktop's input method shows its own candidate window; no candidate
// list reaches the client (plat_input.h), so ImeCandidateCount stays 0 and
// the candidate column draws nothing. The conversion and sentence modes are
// the platform layer's fixed answers.
#pragma once

#include "plat_core.h"

enum {
    COMPOSITION_SIZE = 256,
    IME_CANDIDATES_MAX = 16,
    IME_CANDIDATE_SIZE = 64,
};

// Attributes of the composition's bytes.
enum {
    IME_ATTR_INPUT = 0,
    IME_ATTR_TARGET_CONVERTED = 1,
    IME_ATTR_CONVERTED = 2,
    IME_ATTR_TARGET_NOT_CONVERTED = 3,
};

// The pending composition (at most 255 bytes), empty when there is none,
// in CompositionCodePage.
extern char CompositionString[COMPOSITION_SIZE];
// One attribute per composition byte.
extern char CompositionAttr[COMPOSITION_SIZE];
extern int CompositionCursor;
extern int CompositionCodePage;
extern int ImeConversionMode;
extern int SentenceMode;
// The candidate list: count, the selected one and their texts.
extern int ImeCandidateCount;
extern int ImeCandidateSelection;
extern char ImeCandidates[IME_CANDIDATES_MAX][IME_CANDIDATE_SIZE];

void initIme(void);
void endIme(void);
int isImeOpen(void);
// Drops a pending composition (entering the game).
void resetIme(void);
// A composition message: the result text is typed, the composition kept.
void handleImeComposition(const PlatMessage* msg);
// The input method ended its composition.
void clearComposition(void);
// Reads the context's conversion and sentence modes (input-method notices).
// The platform cannot read them and answers 0 for both on purpose, so this
// sets both to 0.
void readImeModes(void);
// Once per frame in the states with text input, the field and the battle.
void drawImeComposition(void);
