// The return to the town's login point the player asked for in the settings
// window. While it is set an encounter is answered at once with "EO" 0, a
// running battle leaves with the logout's transition and the "C" records
// are skipped; the field clears it when its scene change is over, and
// entering the game clears it.
#pragma once

extern int GateReturnPending;
