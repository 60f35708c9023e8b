// Carriers.
#pragma once

// Forgets the carrier list without touching its Actions.
void clearCarrierList(void);
