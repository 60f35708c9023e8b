/*
 * Builds script lines and battle texts for a scripted server and brings a client into the field
 * against it. The text helpers nest: roadStatusText makes the unit records, turnTexts adds the
 * turn's other two texts and wraps each with sendB. unitsDump reads the live units and changes
 * nothing.
 */
#include "battle_road.h"
#include "demo_script.h"

#include "base/game_state.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle_text_builder.h"
#include "sample_data.h"

#include <gtest/gtest.h>

#include <sstream>

std::string demoScriptWithoutTimedLines()
{
    return demoScriptWithout({"on EO:"});
}

std::string sendB(const std::string& text)
{
    return "send B \"" + text + "\"";
}

std::string roadStatusText(int hero, int wolf, int bat, int batGraphic)
{
    auto unit = [batGraphic](int position, const char* name, int lp) {
        BattleStatusRecord r;
        r.position = position;
        r.name = name;
        r.lp = (uint32_t)lp;
        r.maxLp = 100;
        r.flags = position == 0 ? 5 : 1;
        // Only the bat's record takes batGraphic; with 0 it keeps the record's default graphic.
        if (position == 11 && batGraphic != 0)
            r.graphic = batGraphic;
        return r;
    };
    return buildStatusText(0, {unit(0, "Hero", hero), unit(10, "Wolf", wolf), unit(11, "Bat", bat)});
}

std::string turnTexts(int turn, int hero, int wolf, int bat, int batGraphic)
{
    return sendB(buildTurnValues(0, 0x2001C)) + "; " + sendB(buildCommandedText(1, turn)) + "; " +
           sendB(roadStatusText(hero, wolf, bat, batGraphic));
}

std::string unitsDump()
{
    std::string out;
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        const Action* a = getActiveUnit(p);
        const BattleUnit* u = getBattleUnit(a);
        if (u == nullptr)
            continue;
        out += std::to_string(p) + ": act " + std::to_string(u->act) + " lp " + std::to_string(a->lp) + " motion " +
               std::to_string(a->act) + " frame " + std::to_string(a->frame) + " anim " + std::to_string(a->animId) +
               " flags " + std::to_string(a->flags) + " queue";
        // Both ends are included: actRead 1 and actWrite 3 print slots 1, 2 and 3. A negative
        // actRead prints none, and the slot limit keeps a bad actWrite from reading past the
        // queue.
        for (int i = u->actRead; i <= u->actWrite && i >= 0 && i < ACT_QUEUE_SLOTS; ++i)
            out += " " + std::to_string(u->actQueue[i]);
        out += "\n";
    }
    return out;
}

// A failed ASSERT returns from this function only, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop too. The server starts first because its port goes into the
// client's command line.
void BattleRoad::enterField(const std::string& options, bool playLogos)
{
    server_.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    ASSERT_NO_FATAL_FAILURE(startListedServer(server_, demoScriptWithoutTimedLines()));
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_NO_FATAL_FAILURE(
        startClientMain("updated windowmode" + options + " IP:0:127.0.0.1:" + std::to_string(server_.port()),
                        playLogos));
    ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));
    pressEnter(0);
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    runFrames(20);
}
