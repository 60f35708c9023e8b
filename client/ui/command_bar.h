// The window services command input reaches through its hooks.
#pragma once

int isCommandWindowOpen(int id);
void requestCommandWindowClose(int id);
void openCommandWindowAnimated(int id, void** holder);
void killCommandWindowZoom(void** holder);
