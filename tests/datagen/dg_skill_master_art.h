// Placeholder art of the skill master window and the appearance window: the
// title tag 244383, the left panels of the skill pages and the pet pages
// (244384, 244385), the learn card 244386, and faces of each look family
// with parts set (31034, 200255, 200800, 241555), beside the portraits the
// character screens already have. Each shows its number.
#pragma once

#include "datagen/dg_sample_set.h"

// The left panels, drawn at (17, 28) of the window: a dark band of the top
// rows under the fee, a light body under the black slot counter and lines.
enum {
    DG_SKILL_PANEL_WIDTH = 274,
    DG_SKILL_PANEL_HEIGHT = 325,
    DG_SKILL_PANEL_BAND = 22,
};

// The learn card's picture: wider than its 241-pixel button, round the
// value's five digits that the window writes past the button's right edge.
enum { DG_SKILL_CARD_WIDTH = 256 };

// Adds them to slot 3 of the set.
void dgAddSkillMasterGraphics(DgSampleSet& set);
