// Placeholder art of the player data sheet, the mini mail and the profile
// view: the mini-mail button (244251, hovered 244253; an envelope 40 by 17
// from its hit box's corner, also the mail windows' send and reply), the
// plate behind the mini mail's cost (246051) and the cost digits
// 245520-245529 where no other art gives them. A number some other art
// already holds is left to it. The mini mail shows its cost plate at
// (20, 28) and nothing under its text field: the set's cost plate reaches
// down and is black under the text field, edged white, so that the field
// shows as an input line from the window's first frame.
#pragma once

#include "datagen/dg_sample_set.h"

// The cost plate's picture: the plate at its top, the text field's strip
// (the field is 170 by 120 at (22, 70) of the window, the picture placed at
// (20, 28)) below, transparent between and around them. The cost's digits,
// font 3's pictures shown at y 30, stand 5 rows above their point (where
// the digit texts put them on their texts' lines): the picture rises as
// much above its point, the plate under them.
enum {
    DG_MINI_MAIL_PLATE_RISE = 5,
    DG_MINI_MAIL_PLATE_W = 72,
    DG_MINI_MAIL_PLATE_H = 16,
    DG_MINI_MAIL_FIELD_X = 22 - 20,
    DG_MINI_MAIL_FIELD_Y = 70 - 28 + DG_MINI_MAIL_PLATE_RISE,
    DG_MINI_MAIL_FIELD_W = 170,
    DG_MINI_MAIL_FIELD_H = 120,
};

// Adds them to slot 3 of the set.
void dgAddPlayerSheetGraphics(DgSampleSet& set);
