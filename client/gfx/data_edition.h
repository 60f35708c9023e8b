// The installed data edition, probed from the graphic data.
#pragma once

// -1 (none installed) to 4.
extern int DataEdition;

// The installed data edition -1..4.
int probeDataEdition(void);
