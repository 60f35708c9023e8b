// The one-unit tags that show or change something of a unit: a value over
// it (PSN), the status overlay (ACT), its FP (CFP), its look and values
// (CBC), the rebound act (REB) and a time penalty (BST).
#pragma once

#include "base/action.h"

void handleValueTag(Action* command);      // PSN
void handleOverlayTag(Action* command);    // ACT
void handleFpTag(Action* command);         // CFP
void handleLookTag(Action* command);       // CBC
void handleReboundTag(Action* command);    // REB
void handlePenaltyTag(Action* command);    // BST
