// Directions 0 to 7 from values the server sends unchecked.
#pragma once

// The direction moved by whole turns of 8 into 0 to 7 (-5 gives 3, 12
// gives 4); 0 to 7 stay as they are. Tables indexed by direction rely on it.
int wrapDirection(int direction);
