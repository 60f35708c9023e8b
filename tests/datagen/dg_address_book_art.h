// Placeholder art of the address book window: the window picture and its
// frame (244190, 244195, 244191), the card pictures (244192, 244200), the
// list row (243142), the look preview frame (245042), the arrows, scroll
// arrows and thumb, the close, group-mail, family-settings, mail-history,
// send and delete buttons, the three tabs, the view and sort labels, the
// mini-mail heading, and four character looks (245960-245963) for sample
// cards. A number some other art already holds is left to it.
#pragma once

#include "datagen/dg_sample_set.h"

enum { DG_ADDRESS_LOOK_FIRST = 245960, DG_ADDRESS_LOOKS = 4 };

// Adds them to slot 3 of the set.
void dgAddAddressBookGraphics(DgSampleSet& set);
