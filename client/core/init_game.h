// Start-up behind the opening logos and the loading screen, and shutdown.
#pragma once

enum { SITE_ADDRESS_SIZE = 256 };
// The brand's web site, offered when the data files fail their check. A
// setting: TOVI_SITE_ADDRESS in the environment replaces the default.
extern char BrandSiteAddress[SITE_ADDRESS_SIZE];

// Brings up every service in order; 1 when everything is up, 0 when the
// client must end (after its box; nothing is released then).
int initGame(void);
// Releases everything, in order.
void shutdownGame(void);
