// Fixtures of the older item-skill and craft windows: a skill listed at a
// display place with its recipes, and bag items with the values the target
// and material checks read.
#pragma once

#include <initializer_list>
#include <utility>

// Fills skill record `row` (name, kind code, level, FP percentage, the first
// technique's FP cost), sorts the display order and chooses its place.
void putLegacySkill(int row, const char* name, int kind, int level, int costPercentage, int techniqueFp = 0);
// Recipe `index` of skill `row`; materials are {item id, count} pairs with
// their names "M<id>"; the rest are absent.
void putLegacyRecipe(int row, int index, int id, const char* name, int fpCost, int timeFactor, int usable,
                     std::initializer_list<std::pair<int, int>> materials);
// A bag item (cell 0-19) with its kind, level, id, appraised mark, flags and
// count.
void putBagItem(int cell, const char* name, int icon, int kind, int level, int id, int appraised, int flags = 0,
                int count = 0);
