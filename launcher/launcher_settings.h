// The launcher's installation settings: the game server's host, written
// into the client's server entry, and the game's web site, which the
// web-site spot opens (the forum spot opens it followed by "/bbs").
//
// The host is TOVI_LAUNCHER_HOST (CMake cache variable for the built-in
// value, environment variable of the same name to override it); the web
// site is the platform's TOVI_WEB_SITE (plat_settings.h).
#pragma once

enum {
    LAUNCHER_HOST_SIZE = 96,
    LAUNCHER_URL_SIZE = 1024,
};

extern char LauncherServerHost[LAUNCHER_HOST_SIZE];
extern char LauncherWebSite[LAUNCHER_URL_SIZE];

// Reads the settings. A host that is not a plain host name or address
// (letters, digits, '.', '-', '_') is refused with a line on stderr and the
// built-in value is kept.
void loadLauncherSettings(void);

// 1 when the host can stand in the server entry.
int isValidServerHost(const char* host);
