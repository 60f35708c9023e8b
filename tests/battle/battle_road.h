// What the battle road tests share: the demo script without its timed
// lines, the texts of a scripted turn with the hero, the wolf and the bat,
// a dump of the units for failure messages, and a fixture that enters the
// field of the demo character.
#pragma once

#include "client_road.h"

#include <string>

// The demo script without its timed lines, its answer to "EO" and its
// one-time answers: the test starts the battle and plays the turns itself.
std::string demoScriptWithoutTimedLines();
// A script line that sends the battle text text.
std::string sendB(const std::string& text);
// Hero (own, 0), Wolf (10) and Bat (11) with their LP; batGraphic, when not
// 0, is the bat's figure.
std::string roadStatusText(int hero, int wolf, int bat, int batGraphic = 0);
// Turn values that skip command input (the player's, the pet's and the
// rider's), then the status text.
std::string turnTexts(int turn, int hero, int wolf, int bat, int batGraphic = 0);
// Every unit's act, LP, motion, frame, graphic, flags and queued acts.
std::string unitsDump();

class BattleRoad : public ClientRoad {
protected:
    // The demo character in the field of the demo script (without its timed
    // lines); options are added to the client's command line. The opening
    // logos play in full with playLogos (startClientMain).
    void enterField(const std::string& options = "", bool playLogos = false);
};
