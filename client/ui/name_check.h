// Names and titles the player types.
#pragma once

// 1 when the text may be used as a name or title: not empty, no one-byte
// ',', '|' or '\', and something other than blanks.
int isValidName(const char* text);
