// Installation settings of the launcher, each value checked before it
// reaches a command line.
#include "launcher_settings.h"

#include "plat_settings.h"

#include <cstdio>
#include <cstring>

#ifndef KESTRUNE_DEFAULT_SERVER_HOST
#define KESTRUNE_DEFAULT_SERVER_HOST "127.0.0.1"
#endif

char LauncherServerHost[LAUNCHER_HOST_SIZE];
char LauncherWebSite[LAUNCHER_URL_SIZE];

int isValidServerHost(const char* host)
{
    // The host ends up inside the word "IP:0:<host>:9030", which the client
    // splits at colons and finds by searching the whole command line; a
    // colon, a blank or another sign could change the entry or add options.
    if (host == nullptr || host[0] == '\0' || host[0] == '-')
        return 0;
    size_t n = strlen(host);
    if (n >= LAUNCHER_HOST_SIZE)
        return 0;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)host[i];
        int ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '-' || c == '_';
        if (!ok)
            return 0;
    }
    return 1;
}

void loadLauncherSettings(void)
{
    const char* host = platSetting("TOVI_LAUNCHER_HOST", KESTRUNE_DEFAULT_SERVER_HOST);
    if (!isValidServerHost(host)) {
        fprintf(stderr, "Kestrune: TOVI_LAUNCHER_HOST is not a plain host name or address; using %s\n",
                KESTRUNE_DEFAULT_SERVER_HOST);
        host = KESTRUNE_DEFAULT_SERVER_HOST;
    }
    snprintf(LauncherServerHost, sizeof LauncherServerHost, "%s", host);
    // The opener accepts only plain http and https addresses (platOpenUrl).
    snprintf(LauncherWebSite, sizeof LauncherWebSite, "%s", platWebSiteUrl());
}
