// Map files and the cut data of map mode 1.
#pragma once

// Kills the Actions of the cut map cells.
void killCutMapActions(void);
