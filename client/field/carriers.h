// Carriers.
#pragma once

// Forgets the carrier list without touching its Actions.
void clearCarrierList(void);
// Ends every carrier's Actions (the logout's transition).
void killAllCarriers(void);
// 1 while the flight scene runs.
int isInFlightScene(void);
// 1 while the own character is a member of a carrier.
int isOwnCharacterOnCarrier(void);
// The carrier the own character rides is kept for the flight scene.
void saveFlightCarrier(void);
// Starts the flight scene over the map change.
void startFlightScene(void);
// The flight scene's sky, once per flight frame.
void updateFlightSky(void);
// A CA record for a carrier (codes 81 and 82): 1 when the carriers took it,
// 0 when it is left to the characters.
int handleCarrierAction(int objectId, int x, int y, int direction, int code, const char* recordText);
