// The web-site and forum spots: open the configured web site, or its forum
// page (the address followed by "/bbs"), with the desktop's opener.
#pragma once

void openWebSite(void);
void openForum(void);
// The forum page's address for a web site: the address without a trailing
// '/' and "/bbs". Returns 1, or 0 when out is too small.
int forumAddress(const char* webSite, char* out, int outSize);
