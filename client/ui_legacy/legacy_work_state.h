// What the older work windows share: the skill the older skill window
// chose (a position in the skill display order) and whether a work window
// has sent its request, so that closing it does not also end the work pose.
#pragma once

// Position of the chosen skill in the skill display order.
extern int chosenSkillSlot;
// Set once a work window has sent its request ("TU" or "GFL"); a window
// that closes with it set clears it instead of ending the work pose.
extern int workRequestSent;

// The record index of the skill the display order lists at
// chosenSkillSlot; -1 when the slot does not name a skill in use.
int legacyChosenSkill(void);
