// The heal list: the message window showing the server's heal requests.
#pragma once

int openHealList(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                 const char* text);
