// Placeholder art of the item window: its background (244290, 278 by 259),
// the drop-gold button (244291-244293), the equipment tab (244294-244296),
// the further tabs (244306), the equipment panel and its alternative
// (244307, 244308, 293 by 222), the amount dialog's two backgrounds (244309
// for item moves, 244310 for gold, 126 by 136), the not-choosable cross
// (23040), the unmarked-equipment mark (22739), the stamp icon (26569) and
// ten item icons (27000-27009) with their numbers on them; each icon is 40
// by 40 around its centre with a black strip along its foot, where the
// windows write a stack's count.
#pragma once

#include "datagen/dg_sample_set.h"

enum {
    DG_ITEM_ICON_FIRST = 27000,
    DG_ITEM_ICON_COUNT = 10,
    DG_ITEM_STAMP_ICON = 26569,
    DG_ITEM_ICON_COUNT_STRIP_Y = 25,   // the strip's first row; it ends above the icon's frame
};

void dgAddItemWindowGraphics(DgSampleSet& set);
