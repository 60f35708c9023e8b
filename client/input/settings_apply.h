// The whole settings record at once: applied to the running client at start,
// gathered from it and written to save.dat by a save-all step.
#pragma once

// Sets the option globals and the registered words from the working record;
// returns 1.
int applySettings(void);
// Copies every option global and the registered words into the working
// record and writes save.dat.
void saveAllSettings(void);
