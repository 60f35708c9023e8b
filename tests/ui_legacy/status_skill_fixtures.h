// Fixtures of the older status and skill windows: skills with techniques in
// the display order, titles in their sorted copy, and the player's values.
#pragma once

// A skill in record row `row`: name, use kind, kind code, FP percentage and
// slot count; level 3 of 10. Sorts the display order.
void putLegacySkill(int row, const char* name, int useKind, int kindCode = 200, int fpPercent = 100, int slots = 1,
                    int orderValue = -1);
// A technique of a skill row: name, FP cost, usable flag.
void putLegacyTechnique(int skill, int t, const char* name, int fpCost, int usable = 1);
// No skill at all.
void clearLegacySkills(void);
// n titles with ids 100, 101, ... in rows 0..n-1; the others empty. Fills
// the sorted copy.
void putLegacyTitles(int n);
// A character with values at every field the status pages show.
void putLegacyPlayer(void);
