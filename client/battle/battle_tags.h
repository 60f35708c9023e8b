// The tag handlers of the movie commands that move, send out, equip and
// show single units: ESC, CLR, SUP, PDN, PLV (tags_escape.cpp), POS, MON
// (tags_position.cpp), EQU, ITM (tags_items.cpp), PNO, ANR, PUE
// (tags_poses.cpp), and what they share (tags_common.cpp). Each is one
// frame of its command: phase 0 reads the fields and pushes acts and target
// records, a later phase waits for the units to settle and ends the
// command. A handler that needs a unit and finds none ends its command
// through its settle phase, with the cursor behind the command's fields.
#pragma once

#include "base/action.h"

void handleEscapeTag(Action* command);          // ESC
void handleClearTag(Action* command);           // CLR
void handleSupportTag(Action* command);         // SUP
void handlePositionTag(Action* command);        // POS
void handlePartnerTag(Action* command);         // MON
void handleEquipTag(Action* command);           // EQU
void handleItemTag(Action* command);            // ITM
void handleRecoverPoseTag(Action* command);     // ANR
void handleStrainPoseTag(Action* command);      // PUE
void handleNoEffectTag(Action* command);        // PNO
void handleLeaveTag(Action* command);           // PLV
void handleDownTag(Action* command);            // PDN

// Moves the command's cursor behind its fields and goes to phase 1, the
// settle phase (phase 0's last step, and the way out without a unit).
void toSettlePhase(Action* command);
// Phase 1 of most tags: once the command's units are settled the unit at
// battleParse.actorPos turns (when turn is 1 and it stands there) and the
// command ends.
void settleAndEnd(Action* command, int waitForDown, int turn);
// The unit at the position code read next; its mapped position goes to
// *position.
Action* readTagUnit(Action* command, int* position);
