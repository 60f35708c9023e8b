// The message window (37) of the server's messages, questions and lists.
#pragma once

int openMessageWindow(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                      const char* text);
