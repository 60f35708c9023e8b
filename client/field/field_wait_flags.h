// The flags with which the field waits for the server after entering the
// game, a map change or an event.
#pragma once

#include <cstdint>

enum {
    MAP_ARRIVAL_REGION = 0x01,   // the map around the player is current
    MAP_ARRIVAL_OWN = 0x02,      // the own character's record has come
};
// Bits still awaited at entry (3 from the field reset until both came).
extern uint8_t mapArrivalFlags;
// 1 from a map header or an event step until the map data is current.
extern int waitingForMap;
// 1 while a map change comes from the field's own event step.
extern int eventMapChange;
// 1 while the scene change waits for the server's answer to an event.
extern int sceneWaiting;
