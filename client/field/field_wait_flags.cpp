/*
 * Holds the shared flags for waiting on the server, all zero at program start.
 */
#include "field/field_wait_flags.h"

uint8_t mapArrivalFlags;
int waitingForMap;
int eventMapChange;
int sceneWaiting;
