/*
 * Holds the one logout flag, zero until something sets it.
 */
#include "battle/logout_pending.h"

int LogoutPending;
