// Placeholder art of the mail history, compose and pet mail windows: their
// three backgrounds (with the text area, the item slot and the preview
// corner marked), and the 66 by 17 reply/send (244251) and pet-mail
// (244232) buttons in their normal, pressed and hovered looks. A number some
// other art already holds is left to it (the player sheet's envelope, 40 by
// 17, is the reply/send button's normal and hovered look). The text box
// starts two rows below the recipient's name line.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddMailWindowGraphics(DgSampleSet& set);
