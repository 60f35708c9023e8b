// Placeholder art of the skill window and the production window: the skill
// window's backgrounds by mode (244260 list, 244261 recipes, 244262 levels,
// 244264 pet techniques; 241 by 258) and its decoration strip (244263), the
// back (243057-243059), transformation (243066-243068) and pass-turn
// (245374-245376) buttons, the list rows' highlights by category and state
// (243103-243126, 243130-243138, small marks at their point), and the
// production window's backgrounds (244280 crafting, 244281 item work; 563 by
// 239), its label (244282), slot frame (244283) and result frame (244284).
#pragma once

#include "datagen/dg_sample_set.h"

void dgAddWorkGraphics(DgSampleSet& set);
