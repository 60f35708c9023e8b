// Carriers.
#pragma once

// Forgets the carrier list without touching its Actions.
void clearCarrierList(void);
// 1 while the flight scene runs.
int isInFlightScene(void);
