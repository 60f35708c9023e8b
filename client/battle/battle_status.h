// The battle status text: the battle flags and one record per combatant
// (position, name, graphic, level, LP, max LP, FP, max FP, status flags,
// mount graphic, extra graphic). Parsing it creates the units of positions
// named for the first time, updates every listed unit and turns its status
// flags into its status bits, icons, scale and spirit form. It never
// removes a unit.
#pragma once

#include "base/action.h"

enum {
    BATTLE_STATUS_TEXT_SIZE = 4096,
    BATTLE_FLAG_OVER = 0x20,        // the battle is over
};

// The status text being parsed ("C", a separator, then the fields), its
// cursor, and the battle flags of the last one parsed.
extern char statusText[BATTLE_STATUS_TEXT_SIZE];
extern int statusCursor;
extern int statusTextFlags;

// Parses statusText; statusTextFlags tells whether the battle is over.
void parseBattleStatus(void);
// The number and text fields at the status cursor.
int readStatusNumber(void);
void readStatusText(char* buffer, int length);

// Empties the act queue and target list of the unit at a position.
void resetUnitActs(int position);
// As resetUnitActs, and forgets the technique, but only for a unit that is
// not down and not fleeing; then turns it when the turn is an ambush.
void resetUnitActsIfIdle(int position);

// The spirit form's four overlays of an element 1-4 on a unit (its
// spiritFront and spiritLayers), and their removal.
struct BattleUnit;
void attachSpiritOverlays(Action* unit, int element);
void removeSpiritOverlays(BattleUnit* u);

// The unit's element markers from status bits 24-27.
void setElementMarkers(Action* unit);
