// The start-up initialisers of the older window set, in their fixed order.
#pragma once

enum { LEGACY_STARTUP_STEPS = 20 };
// The initialisers in the order they run.
extern void (*const LegacyStartupSteps[LEGACY_STARTUP_STEPS])(void);

// Runs them once, first thing in main, before the command line is read.
void runLegacyStartupInitialisers(void);
// How often they ran (once in a running client).
extern int legacyStartupRuns;
