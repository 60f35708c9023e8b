/*
 * Storage for the shared flag, which starts at 0, no return pending.
 */
#include "field/gate_return_pending.h"

int GateReturnPending;
