// Fixtures of the older work windows: a work skill chosen in the display
// order, and the target stores the "GFL" and "GPD" answers fill.
#pragma once

#include <initializer_list>

// A skill at record row `row` with one technique of the FP cost, chosen as
// the older skill window chooses it (its display position, technique 0).
void putWorkSkill(int row, const char* name, int kindCode, int fpCost, int percentage);
// Candidates "T0", "T1"... with the row kinds given, of the sub-kind.
void putTargetCandidates(int subKind, std::initializer_list<int> kinds);
// Detail rows "D0", "D1"... with the row kinds given; row i carries the
// server list index 10 + i.
void putTargetDetails(std::initializer_list<int> kinds);
// Fills every bag slot (8-27).
void fillBag(void);
