// Opening the web site and the forum. The opener is started without a
// shell; whether it worked is not shown, the launcher stays open either way.
#include "web_spots.h"

#include "launcher_settings.h"

#include "plat_core.h"

#include <cstdio>
#include <cstring>

int forumAddress(const char* webSite, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    size_t n = strlen(webSite);
    while (n > 0 && webSite[n - 1] == '/')
        --n;
    int written = snprintf(out, (size_t)outSize, "%.*s/bbs", (int)n, webSite);
    if (written < 0 || written >= outSize) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}

void openWebSite(void)
{
    platOpenUrl(LauncherWebSite);
}

void openForum(void)
{
    char url[LAUNCHER_URL_SIZE];
    if (forumAddress(LauncherWebSite, url, sizeof url))
        platOpenUrl(url);
}
