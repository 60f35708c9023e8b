// Stated allowances of the whole-screen check (screen_cover.h) that more
// than one test's frames need.
#pragma once

#include "screen_cover.h"

#include "datagen/dg_skill_master_art.h"
#include "ui/window_table.h"
#include "ui_npc/skill_master_window.h"

#include <string>

// The skill master's learn cards: each card's picture runs round the value
// the window writes past the card's button into the left list's scroll
// column, so its top and bottom edges (two rows each) cross the track
// there, 11 pixels wide.
inline const CoverAllowance SkillMasterCardOverTrack = {
    244386, "window " + std::to_string(WINDOW_SKILL_MASTER_WINDOW) + " control " + std::to_string(SKM_C_L_TRACK),
    2 * 2 * 11 / (double)(DG_SKILL_CARD_WIDTH * 55)};
