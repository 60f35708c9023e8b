// The message board that the server opens, before that window exists: its
// stand-in records its call and opens nothing, so its server window ends at
// once or stays recorded until the server closes it.
#pragma once

void parseMessageBoard(int buttons, const char* text);
