// The figures the older windows show: an animated figure of a graphic, the
// player's walking preview with its graphic rules, and the item popup.
#pragma once

#include "base/action.h"

enum {
    LEGACY_FIGURE_LAYER = 221,
    PREVIEW_LAYER = 221,
};

Action* createLegacyFigure(int graphic, int x, int y, int layer);
// A window keeps its figure by handle: a figure freed by a mode change's
// KillAllActions is then seen as gone instead of being used through a
// stale pointer. The figure while it lives, else null (the handle emptied).
Action* heldFigure(ActionHandle* handle);
// Kills the held figure, if any, and empties the handle.
void dropFigure(ActionHandle* handle);
// The preview of the player's body, its graphic snapped to its colour set.
Action* createPlayerPreview(int graphic, int x, int y);
int animatePlayerPreview(Action* preview);
// The graphic a preview showing `shown` should take for the player's graphic.
int snapPreviewGraphic(int shown, int player);
// The body graphic snapped to the first walking set of its colour; graphics
// outside the body ranges come back unchanged.
int snapBodyGraphic(int graphic);
// 1 for a graphic of the two body ranges or of the work poses.
int isBodyGraphic(int graphic);
// As snapBodyGraphic, without the two graphics it leaves unsnapped.
int snapToWalkingSet(int graphic);
// A figure of a work pose graphic takes its variant bytes 4 and 4; any other
// graphic variant 0 in the first byte.
void setBodyVariantBytes(Action* act, int graphic);

// The popup of own item slot 0-27 (nothing for another slot or an empty one).
void drawLegacyItemInfo(int x, int y, int slot, int page);
// The description panel every older item popup draws at (x, y): the name
// centred as drawCentredItemName shows it, eight lines of description (null
// or empty: a line left out) and the panel's picture.
void drawLegacyInfoPanel(int x, int y, const char* name, const char* secondName, int flags,
                         const char* const lines[8]);
void drawCentredItemName(int x, int y, int width, int run, int font, const char* text, const char* secondText,
                         int flags);
