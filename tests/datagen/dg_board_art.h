// Placeholder art of the group mail picker and the message board: the
// picker's picture (244245), its frame (244246), row and heading pictures
// (244247, 244248), select all (244254-244256) and the marks (244257 on,
// 244258 off); the board's picture (244540), its write (244542-244544) and
// cancel (244545-244547) buttons, the delete buttons (243063-243065), and
// the close button (243000-243002), page arrows (243030-243035) and scroll
// arrows and thumb (243090-243096) both windows share. The larger ones show
// their numbers; a number some other art already holds is left to it.
// The board's picture is black under the post line's text box, edged white.
#pragma once

#include "datagen/dg_sample_set.h"

// Where the board's picture is black: the text-box control of the post line.
enum {
    DG_BOARD_POST_LINE_X = 27,
    DG_BOARD_POST_LINE_Y = 362,
    DG_BOARD_POST_LINE_W = 503,
    DG_BOARD_POST_LINE_H = 42,
};

// Adds them to slot 3 of the set.
void dgAddBoardGraphics(DgSampleSet& set);
