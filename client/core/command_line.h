// The client's command line: a free text in which every option word is found
// by substring search, anywhere, first occurrence; the value of an option
// starts right after its word.
#pragma once

#include "base/options.h"

// Joins argv[1] onward with single blanks into ClientCommandLine (cut at its
// size on a character boundary).
void setClientCommandLine(int argc, char** argv);
// Applies every option of ClientCommandLine, then sets GameMode to 1 and
// hands the command line to the server table.
void parseCommandLine(void);
