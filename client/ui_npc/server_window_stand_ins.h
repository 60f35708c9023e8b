// The message board and catalog windows that
// the server opens, before those windows exist: each stand-in records its
// call and opens nothing, so their server windows end at once or stay
// recorded until the server closes them.
#pragma once

void parseMessageBoard(int buttons, const char* text);
void openCatalogListWindow(int buttons, const char* text);
void openCatalogSearchWindow(int buttons, const char* text);
