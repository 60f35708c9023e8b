/*
 * Storage for the pick lists' shared state, zeroed at start, so both openers begin as null.
 */
#include "ui/npc_window_services.h"

int PickListPage;
int PickListPageCount;
NpcWindowServicesData NpcWindowServices;
