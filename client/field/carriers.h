// Carriers.
#pragma once

// Forgets the carrier list without touching its Actions.
void clearCarrierList(void);
// Ends every carrier's Actions (the logout's transition).
void killAllCarriers(void);
// 1 while the flight scene runs.
int isInFlightScene(void);
