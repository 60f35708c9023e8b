// Conversions between the numbering families of character body and face
// graphics: the riding graphic of a body, and the classic, middle and
// newest look numbers used by the selection, creation and appearance screens.
#pragma once

// The body graphic shown while riding; any graphic without one is returned.
int getRidingGraphic(int graphic);
// 0 classic (30000..98000), 1 (200000..200799), 2 (200800..202799),
// 3 (202800..204199), 4 (240000..241399), 5 (241400..242799); 0 otherwise.
int getLookFamily(int graphic);
// Family 3 to the classic numbering; anything else unchanged.
int convertLookToClassic(int graphic);
// Classic (30000..97999) to the look numbering; anything else unchanged.
int convertClassicToLook(int graphic);
// Families 4 and 5 to the older numbering; anything else unchanged.
int convertLookToOlder(int graphic);
// The older numbering to families 4 and 5; anything else unchanged.
int convertLookToNewer(int graphic);
// The graphic as shown to the account: this client checks no edition, so
// every account sees every graphic and both return their argument.
int mapLookForEdition(int graphic);
int mapGraphicForEdition(int graphic);
