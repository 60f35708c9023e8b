// The scripted server's demo script for road tests, without its timed lines
// ("at ..."): a test pushes what it needs itself, so nothing of the demo's
// schedule reaches the client at a time of its own on a slow machine.
#pragma once

#include "temp_folder.h"

#include <sstream>
#include <string>

inline std::string untimedDemoScript()
{
    std::istringstream in(readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo.script"));
    std::string out, line;
    while (std::getline(in, line))
        if (line.rfind("at ", 0) != 0)
            out += line + "\n";
    return out;
}
