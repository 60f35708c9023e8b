// The movie tags from end to end, headless: the demo character enters the
// field and the scripted server starts a battle of three turns whose movies
// use every tag at least once; each turn's commands run out as "do nothing"
// and reach the server before its movie is sent. The last movie's END
// returns to the field. The chat lines reach the log in order, a balloon
// shows over the speaking hero, the combo of the hero and its pet shows the
// banner and the hero's time penalty leaves the limit lower. A second
// battle ends by the own unit's escape.
//
// Checks of what a tag's handler does are made only where that handler is
// in the dispatch table (a tag without one ends its command at once).
#include "battle_road.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "battle_text_builder.h"
#include "core/init_game.h"
#include "input/chat_log.h"
#include "model/game_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum { BANNER_LAYER = 205, BANNER_RUN_PRIORITY = 11, BALLOON_GRAPHIC = 22335 };

BattleStatusRecord unitRecord(int position, const char* name, uint32_t flags)
{
    BattleStatusRecord r;
    r.position = position;
    r.name = name;
    r.flags = flags;
    return r;
}

// Turn values that ask for the player's commands, the commanded mask and
// the status text: the hero (own, 0), the wolf (10), the bat (11) and, from
// the second turn on, the hero's pet (5).
std::string turnWithInput(int turn, bool withPet)
{
    std::vector<BattleStatusRecord> units = {unitRecord(0, "Hero", 5), unitRecord(10, "Wolf", 1),
                                             unitRecord(11, "Bat", 1)};
    if (withPet)
        units.push_back(unitRecord(5, "Pup", 9));
    return sendB(buildTurnValues(0, 0)) + "; " + sendB(buildCommandedText(1, turn)) + "; " +
           sendB(buildStatusText(0, units));
}

bool liveAction(bool (*match)(const Action*))
{
    for (Action* x = ActionListHead ? ActionListHead->next : nullptr; x != nullptr && x != ActionListTail; x = x->next)
        if (!x->dead && match(x))
            return true;
    return false;
}

// The chat log's lines from the oldest to the newest.
std::vector<std::string> chatLogLines()
{
    std::vector<std::string> out;
    for (int i = 0; i < CHAT_LOG_LINES; ++i) {
        const ChatLogLine& line = ChatLog[(ChatLogWritePos + i) % CHAT_LOG_LINES];
        if (line.text[0] != '\0')
            out.push_back(line.text);
    }
    return out;
}

class TagsRoad : public BattleRoad {
protected:
    // The encounter's texts, then the battle's first command input.
    void startBattle()
    {
        ASSERT_NO_FATAL_FAILURE(enterField());
        // The BT limit held still, so that the penalty shows as a difference.
        PlayerRecord.timeRunning = 0;
        PlayerRecord.timeLeft = 3000000;
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send EN 1 238610; " + turnWithInput(1, false)));
        ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE && ScreenStep >= BATTLE_STEP_COMMAND; }))
            << GameMode << "/" << ScreenStep;
    }
    // The turn's two commands run out and reach the server as "do nothing".
    void waitForCommands(size_t total)
    {
        ASSERT_TRUE(runUntilPastCommandLimit([this, total] { return receivedNamed("B").size() >= total; }))
            << ScreenStep << " B received " << receivedNamed("B").size();
        std::vector<ReceivedCall> b = receivedNamed("B");
        ASSERT_EQ(b.size(), total);
        for (const ReceivedCall& c : b)
            EXPECT_EQ(c.texts[0], "N") << c.plain;
    }
    void leave()
    {
        script("at 100 close\n");
        runUntil([] { return false; });
        shutdownGame();
    }
};

TEST_F(TagsRoad, ABattleOfEveryTagEndsByEndAndReturnsToTheField)
{
    ASSERT_NO_FATAL_FAILURE(startBattle());
    const int logBefore = (int)chatLogLines().size();
    BattleStatusRecord pup = unitRecord(5, "Pup", 9);
    BattleStatusRecord fairy = unitRecord(20, "Fairy", 1);
    BattleStatusRecord heroLook = unitRecord(0, "Hero", 5);
    BattleStatusRecord wolfLook = unitRecord(10, "Wolf", 1);
    wolfLook.lp = 90;
    const std::vector<MovieCommand> movies[3] = {
        {skillAttack(0, 10), chatCommand(0, "Take this", 4, 0, 40), partnerCommand(0, 1, 0, pup),
         equipCommand(0, 100500, 100500), valueCommand(1, 3, 10, 0, 0x14), unitCommand("ANR", 10), unitCommand("PUE", 11),
         unitCommand("ACT", 11), fpCommand(0, 5)},
        {comboCommand(10, {{0, 1, 0x14, {}}, {5, 1, 0xA, {}}}), itemListCommand(0, 0, {{0, 0x10}}),
         itemTargetCommand(0, 11, 0), itemUserCommand(7, 0), positionListCommand("SUP", {0, 5}), swapCommand(11),
         swapCommand(16), reboundCommand(10, 1, 22331), unitCommand("PNO", 5), unitCommand("PDN", 5),
         lookCommand(10, wolfLook)},
        {extraEnterCommand(20, 1, 0, 0, 0, fairy), chatCommand(20, "A fairy appears"), extraLeaveCommand(20),
         mountCommand(1, 0, 5, 0x80000, heroLook), mountCommand(1, 0, 5, 0), escapeCommand(10, 0),
         unitCommand("PLV", 11), positionListCommand("CLR", {10}), penaltyCommand(0, 2), endCommand()},
    };
    // Every tag is played at least once.
    std::vector<bool> used(BATTLE_TAG_COUNT, false);
    for (const std::vector<MovieCommand>& movie : movies)
        for (const MovieCommand& c : movie)
            used[findBattleTag(c.tag.c_str())] = true;
    for (int tag = 0; tag < BATTLE_TAG_COUNT; ++tag)
        EXPECT_TRUE(used[tag]) << BattleTagNames[tag];

    // The first frame a balloon shows and the banner after a while are kept
    // as pictures.
    bool balloon = false, banner = false;
    int bannerFrames = 0;
    RgbImage balloonFrame, bannerFrame;
    auto watch = [&] {
        bool b = liveAction([](const Action* x) { return x->animId == BALLOON_GRAPHIC; });
        if (b && !balloon)
            balloonFrame = presentedFrame();
        balloon |= b;
        bool c = liveAction(
            [](const Action* x) { return x->drawPriority == BANNER_LAYER && x->runPriority == BANNER_RUN_PRIORITY; });
        // The banner's picture once it has stood for 20 frames.
        if (c && ++bannerFrames == 20)
            bannerFrame = presentedFrame();
        banner |= c;
    };
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_NO_FATAL_FAILURE(waitForCommands(2u * (size_t)turn));
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(sendB(buildMovieText(movies[turn - 1]))));
        if (turn < 3) {
            // The movie ends: the next turn waits for its status text.
            ASSERT_TRUE(runUntil([turn] { return BattleCurrentTurn == turn + 1; }, watch))
                << ScreenStep << " turn " << BattleCurrentTurn << "\n" << unitsDump();
            if (turn == 1) {
                EXPECT_NE(getActiveUnit(5), nullptr) << "the hero sent out its pet\n" << unitsDump();
            }
            ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(turnWithInput(turn + 1, true)));
        }
        if (turn == 1) {
            EXPECT_TRUE(balloon) << "a balloon over the speaking hero";
        } else if (turn == 2) {
            EXPECT_TRUE(banner) << "the combo of two shows its banner";
        }
    }
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD; }, watch))
        << GameMode << "/" << ScreenStep << "\n" << unitsDump();
    EXPECT_EQ(BattleCurrentTurn, 3) << "the last movie's END ended the battle";
    EXPECT_EQ(PlayerRecord.timeLeft, 3000000 - 2000) << "the hero's penalty of two seconds";

    ASSERT_TRUE(runUntil([this] { return !receivedNamed("EO").empty(); }));
    EXPECT_EQ(receivedNamed("B").size(), 6u) << "two commands a turn, nothing after the END";
    std::vector<ReceivedCall> eo = receivedNamed("EO");
    ASSERT_EQ(eo.size(), 1u);
    EXPECT_EQ(eo[0].ints, (std::vector<int32_t>{0}));
    std::vector<std::string> log = chatLogLines();
    ASSERT_GE((int)log.size(), logBefore + 2);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"Take this", "A fairy appears"}));
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    expectGolden("tags_road_chat_balloon.png", balloonFrame);
    expectGolden("tags_road_combo_banner.png", bannerFrame);
    leave();
}

TEST_F(TagsRoad, TheOwnUnitsEscapeEndsTheBattle)
{
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_NO_FATAL_FAILURE(waitForCommands(2));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        sendB(buildMovieText({skillAttack(10, 0), escapeCommand(0, 1), chatCommand(10, "Coward")}))));
    bool fled = false;
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD; },
                         [&fled] {
                             const BattleUnit* u = getBattleUnit(getActiveUnit(0));
                             fled |= u != nullptr && u->act == 221;
                         }))
        << GameMode << "/" << ScreenStep << "\n" << unitsDump();
    EXPECT_TRUE(fled) << "the hero's escape ends the battle by act 221";
    EXPECT_EQ(BattleCurrentTurn, 1);
    ASSERT_TRUE(runUntil([this] { return !receivedNamed("EO").empty(); }));
    EXPECT_EQ(receivedNamed("B").size(), 2u);
    std::vector<std::string> log = chatLogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Coward") << "the line after the escape is written as the battle ends";
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    leave();
}

} // namespace
