// The target lists of items used on a character or a pet: the server's
// candidate list (GFLI) shown in the character pick list, the chosen
// character's detail rows (GPDI) shown in the target detail list, and IDF
// with the chosen row. The used item stays busy while a list is open.
#pragma once

#include <cstdint>

#include "ui/npc_window_services.h"
#include "ui/window_set.h"   // TargetListItemSlot, TargetListOpenCount

enum {
    TARGET_CANDIDATE_ROWS = 10,
    TARGET_CANDIDATE_NAME = 18,   // 17 bytes and the terminating zero
    TARGET_DETAIL_NAME = 20,      // 19 bytes and the terminating zero
    TARGET_DETAIL_GROUPS = 6,     // detail rows read from the server text
    // Kinds of candidates and detail rows.
    TARGET_KIND_PLAYER = 0,
    TARGET_KIND_MEMBER = 1,
    TARGET_KIND_OTHER = 2,        // another character sent with flag 0
    TARGET_KIND_OTHER_FLAGGED = 3,
    TARGET_KIND_OWN_PET = 4,
    TARGET_KIND_MEMBER_MORE = 5,  // a party member's further rows
    TARGET_KIND_OTHER_MORE = 6,
};

struct TargetCandidate {
    int16_t kind;
    char name[TARGET_CANDIDATE_NAME];
};
struct TargetDetailRow {
    char name[TARGET_DETAIL_NAME];
    int level, injury, lp, maxLp, fp, maxFp, kind, id;
};

extern TargetCandidate TargetCandidates[TARGET_CANDIDATE_ROWS];
extern int targetCandidateCount;
// The GFLI answers read so far: a window that pages the candidates starts
// again on its first page when the count moves.
extern int targetCandidateAnswers;
extern int chosenTargetCandidate;
extern TargetDetailRow TargetDetailRows[TARGET_DETAIL_ROWS];
extern int targetDetailCount;

// The mark byte (name colour) of a row kind.
uint8_t targetNameColour(int kind);

// The GFLI and GPDI answers: fill the rows and open the list.
void parseTargetCharacterList(const char* text);
void parseTargetDetailList(const char* text);
void openItemTargetCharacterList(void);
void openItemTargetDetailList(void);
int onItemTargetCharacterChosen(int index, const char* name);
int onItemTargetDetailChosen(int row);
