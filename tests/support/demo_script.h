// The scripted server's demo script for road tests, taken apart by one
// filter: without its timed rules ("at ..." and "after ..."), so that
// nothing of the demo's schedule reaches the client at a time of its own,
// and without the rules a test replaces; the pieces a test pushes itself
// (a rule's actions, the steps of the timed battle) come from it too.
#pragma once

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

inline std::string demoScriptText()
{
    return readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo.script");
}

// A timed rule: one the server runs at a time of its own.
inline bool isTimedScriptLine(const std::string& line)
{
    return line.rfind("at ", 0) == 0 || line.rfind("after ", 0) == 0;
}

// The demo script without its timed rules and without the rules that start
// with one of `without`; a prefix that matches no rule fails the test (the
// script has changed under it).
inline std::string demoScriptWithout(std::initializer_list<const char*> without = {})
{
    std::istringstream in(demoScriptText());
    std::vector<int> matched(without.size(), 0);
    std::string out, line;
    while (std::getline(in, line)) {
        if (isTimedScriptLine(line))
            continue;
        bool drop = false;
        size_t k = 0;
        for (const char* prefix : without) {
            if (line.rfind(prefix, 0) == 0) {
                drop = true;
                matched[k]++;
            }
            k++;
        }
        if (!drop)
            out += line + "\n";
    }
    size_t k = 0;
    for (const char* prefix : without)
        EXPECT_GT(matched[k++], 0) << "the demo script has no rule starting with \"" << prefix << "\"";
    return out;
}

inline std::string untimedDemoScript()
{
    return demoScriptWithout();
}

// The actions (after the first ':') of the demo script's first rule that
// starts with `start` and holds `holding`; empty when there is none.
inline std::string demoRuleActions(const std::string& start, const std::string& holding = "")
{
    std::istringstream in(demoScriptText());
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(start, 0) == 0 && line.find(holding) != std::string::npos && line.find(':') != std::string::npos)
            return line.substr(line.find(':') + 1);
    return "";
}

// The demo battle's rule (the right click on the wolf) cut at its waits:
// the start (the encounter and the first turn's texts), then the server's
// answer to each turn.
inline std::vector<std::string> demoBattleSteps()
{
    std::string actions = demoRuleActions("on PI ", "send EN 1 ");
    std::vector<std::string> steps;
    size_t from = 0;
    for (;;) {
        size_t wait = actions.find("; wait ", from);
        steps.push_back(actions.substr(from, wait == std::string::npos ? std::string::npos : wait - from));
        if (wait == std::string::npos)
            break;
        size_t next = actions.find(';', wait + 7);
        if (next == std::string::npos)
            break;
        from = next + 1;
    }
    return steps;
}
