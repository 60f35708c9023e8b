// The movie sequencer with test tag handlers that hold their units for a
// number of frames: which commands start side by side, which wait, their
// start delays, merging of same-actor, CHT, BST and CMB commands, the lone
// END and the flush of unstarted CHT and BST commands at the battle's end.
#include "battle_harness.h"

#include "base/game_state.h"
#include "battle/battle_acts.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "model/game_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each test drives a whole battle with server texts and then checks what the sequencer did with a
// movie. The path is fixed: toMovieWait brings the battle to the step that accepts a movie, the
// test swaps in its tag handlers, and the movie text is fed, through play where a next turn should
// follow. The handlers leave their starts in commandStarts and the frames leave units and chat in
// trace, and the checks read both. Tests that loop over rows end each battle with "xU" and wait
// for the field before the next row enters a new one.
class MovieSequencer : public BattleHarness {
protected:
    // A battle at the movie's wait: own position 0, units at 0, 1, 5, 10, 11.
    void toMovieWait()
    {
        // A failed ASSERT leaves only the function it stands in, so nested helpers are wrapped for
        // the failure to stop this one too.
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
        // The own unit's commands are skipped: "N" goes at once, no input waits.
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SINGLE_COMMAND));
        feed(buildCommandedText(1, 1));
        std::vector<BattleStatusRecord> units;
        for (int p : {0, 1, 5, 10, 11}) {
            BattleStatusRecord r;
            r.position = p;
            r.name = "U" + std::to_string(p);
            units.push_back(r);
        }
        feed(buildStatusText(0, units));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 900)) << ScreenStep;
        // A known limit with the clock not running lets the penalty checks compare exact values.
        PlayerRecord.timeLeft = 60000;
        PlayerRecord.timeRunning = 0;
    }
    // Plays a movie until the next turn waits for its status text.
    void play(const std::vector<MovieCommand>& movie, int limit = 1500)
    {
        feed(buildMovieText(movie));
        // A movie can also end the battle, so leaving battle mode stops the wait as well; callers
        // check which of the two happened.
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS || GameMode != GAME_MODE_BATTLE; },
                                limit))
            << ScreenStep;
    }
    std::vector<std::string> chatLines() const
    {
        std::vector<std::string> out;
        for (const BattleFrameTrace& t : trace)
            for (const std::string& line : t.chat)
                out.push_back(line);
        return out;
    }
};

MovieCommand skill(int attacker, int target)
{
    return skillAttack(attacker, target);
}
MovieCommand chat(int position, const std::string& text)
{
    return chatCommand(position, text);
}
MovieCommand penalty(int position, int seconds)
{
    return penaltyCommand(position, (uint32_t)seconds);
}

// Start frames follow from the handlers' lengths: an attack held for 30 frames lets the next
// command on its units start at 31, and a CHT held for 10 lets the BST after it start at 11.
// Attacks on separate units overlap instead, 60 frames apart and in separate slots. The two ride
// rows differ only in the number before "Mount", 2 or 0, and that decides whether the ride shows
// up as a start of its own.
TEST_F(MovieSequencer, CommandsStartSideBySideWaitForTheirUnitsAndMerge)
{
    struct Case {
        const char* name;
        std::vector<MovieCommand> movie;
        // Per start: tag, slot, frames after the first start (a chained or
    // later command waits one frame with its delay 0 after the last one's end).
        std::vector<std::vector<int>> starts;
    } cases[] = {
        {"two attacks on different units: the second 60 frames later",
         {skill(0, 10), skill(1, 11)}, {{0, 0, 0}, {0, 1, 60}}},
        {"the same attacker on the same target waits for the first to end",
         {skill(0, 10), skill(0, 10)}, {{0, 0, 0}, {0, 0, 31}}},
        {"a CHT after an attack merges and plays after it",
         {skill(0, 10), chat(5, "hi")}, {{0, 0, 0}, {14, 0, 31}}},
        {"a CHT first in its pass is a command of its own; a BST after it merges",
         {chat(5, "hi"), penalty(5, 1)}, {{14, 0, 0}, {20, 0, 11}}},
        {"ANR and CHT do not stagger the commands after them",
         {{"ANR", {11}}, skill(0, 10), skill(1, 5)}, {{10, 0, 0}, {0, 1, 0}, {0, 2, 60}}},
        {"two CMB commands of one pass merge",
         {{"CMB", {0, 10, 1, 5, 0xFF}}, {"CMB", {1, 11, 1, 5, 0xFF}}}, {{8, 0, 0}, {8, 0, 31}}},
        {"a downed ride after an attack belongs to it",
         {skill(0, 10), {"RID", {0, 11, 16, 0, "Rider", 1, 2, 3, 4, 5, 6, 7, 2, "Mount", 1, 2, 3, 4, 5, 6, 0}}},
         {{0, 0, 0}}},
        {"a ride whose units stand after an attack starts its own command",
         {skill(0, 10), {"RID", {0, 11, 16, 0, "Rider", 1, 2, 3, 4, 5, 6, 7, 0, "Mount", 1, 2, 3, 4, 5, 6, 0}}},
         {{0, 0, 0}, {22, 1, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(toMovieWait());
        // These lengths are built into the expected frames of the table; changing one means
        // changing the rows that chain on it.
        useCountingHandler(BATTLE_TAG_SKL, 30);
        useCountingHandler(BATTLE_TAG_CHT, 10);
        useCountingHandler(BATTLE_TAG_BST, 10);
        useCountingHandler(BATTLE_TAG_ANR, 10);
        useCountingHandler(BATTLE_TAG_CMB, 30);
        useCountingHandler(BATTLE_TAG_RID, 10);
        int turn = BattleCurrentTurn;
        ASSERT_NO_FATAL_FAILURE(play(c.movie));
        EXPECT_EQ(BattleCurrentTurn, turn + 1) << "the movie's end starts the next turn";
        // This must stop the test on a mismatch, since the loop below indexes commandStarts by the
        // expected count.
        ASSERT_EQ(commandStarts.size(), c.starts.size());
        for (size_t i = 0; i < c.starts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(commandStarts[i].tag, c.starts[i][0]);
            EXPECT_EQ(commandStarts[i].slot, c.starts[i][1]);
            // Measured from the first start, so the frames the text needs before anything starts
            // do not matter.
            EXPECT_EQ(commandStarts[i].frame - commandStarts[0].frame, c.starts[i][2]);
        }
        EXPECT_EQ(activeMask, 0u);
        EXPECT_EQ(pendingDelayCount, 0);
        feed("xU");
        ASSERT_TRUE(framesUntil([] { return GameMode == GAME_MODE_FIELD; }, 900));
    }
}

TEST_F(MovieSequencer, WaitsPlayedByTheUnitsHoldTheirCommandsUntilTheUnitsSettle)
{
    ASSERT_NO_FATAL_FAILURE(toMovieWait());
    useWaitingHandler(BATTLE_TAG_SKL, ACT_WAIT_60);
    int turn = BattleCurrentTurn;
    // Marks where the movie's frames begin, so that the count below leaves out everything before
    // it.
    size_t from = trace.size();
    ASSERT_NO_FATAL_FAILURE(play({skill(0, 10), skill(1, 11), skill(0, 10)}));
    EXPECT_EQ(BattleCurrentTurn, turn + 1);
    ASSERT_EQ(commandStarts.size(), 3u);
    EXPECT_EQ(commandStarts[1].frame - commandStarts[0].frame, 60) << "staggered";
    int third = commandStarts[2].frame - commandStarts[0].frame;
    // The same units wait for their 60 frames; the second attack still
    // counts as pending then, so the third starts 60 frames after that.
    EXPECT_GE(third, 120);
    // The slack of 6 frames leaves room for the units to settle between the commands.
    EXPECT_LE(third, 126);
    // Frames in which the first attacker played the wait.
    int waiting = 0;
    // Unit 0 attacks in the first and third commands, so it should be seen waiting for about 2 x
    // 60 = 120 frames.
    for (size_t i = from; i < trace.size(); ++i)
        for (const BattleUnitTrace& u : trace[i].units)
            if (u.position == 0 && u.act == ACT_WAIT_60)
                waiting++;
    EXPECT_GE(waiting, 116) << "two waits of 60 frames";
    EXPECT_LE(waiting, 124);
    // The turn ended with every unit settled.
    for (const BattleUnitTrace& u : trace.back().units)
        EXPECT_NE(u.act, ACT_WAIT_60) << u.position;
}

TEST_F(MovieSequencer, StartDelaysCountFramesAndHandlersMissingEndAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(toMovieWait());
    useCountingHandler(BATTLE_TAG_SKL, 5);
    feed(buildMovieText({skill(0, 10), skill(1, 11), {"PNO", {5}}}));
    size_t first = trace.size();
    // The first frame of sub-state 6 starts the pass; a command of delay 0
    // works on its second frame, one of delay 60 on its 62nd.
    ASSERT_TRUE(framesUntil([] { return activeMask != 0; }, 60));
    // The wait stops on the frame that made activeMask nonzero, so the last trace entry is the
    // pass that created the commands.
    size_t created = trace.size() - 1;
    EXPECT_EQ(pendingDelayCount, 3) << "two attacks and the PNO started, each staggering the later ones";
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 600));
    // Three commands started but only two are recorded: no test handler was set for PNO.
    ASSERT_EQ(commandStarts.size(), 2u);
    EXPECT_EQ((size_t)commandStarts[0].frame, created + 1);
    // One frame after creation as for the first attack, plus its delay of 60.
    EXPECT_EQ((size_t)commandStarts[1].frame, created + 61);
    EXPECT_GT(created, first - 1);
    // One bit per position, attacker and target: 0x2 | 0x800 = 0x802.
    EXPECT_EQ(commandStarts[1].positionMask, (1 << 1) | (1 << 11));
    EXPECT_EQ(pendingDelayCount, 0);
}

TEST_F(MovieSequencer, ACommandThatNeverEndsHoldsItsUnitsAndIsLoggedOnce)
{
    ASSERT_NO_FATAL_FAILURE(toMovieWait());
    // Far longer than COMMAND_STUCK_FRAMES, so the attack cannot end while the test runs.
    useCountingHandler(BATTLE_TAG_SKL, 1000000);
    // The second attack needs unit 10, which the first holds. The third uses only 1 and 11, yet
    // may not overtake the second.
    feed(buildMovieText({skill(0, 10), skill(1, 10), skill(1, 11)}));
    frames(COMMAND_STUCK_FRAMES + 5);
    ASSERT_EQ(commandStarts.size(), 1u) << "the commands on its target wait, and so the rest of the text";
    EXPECT_EQ(ScreenStep, BATTLE_STEP_MOVIE);
    std::string log = readWholeFile("systemlog.txt");
    // The positions are the mask in hex: bit 0 for the attacker and bit 10 for the target give
    // 0x401.
    const std::string line = "battle: command SKL alive 3600 frames, positions 000401\r\n";
    size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    // If the line was not found, at + 1 wraps to 0 and this search finds nothing either, so only
    // the check above fails.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "logged once";
}

TEST_F(MovieSequencer, ALoneEndWaitsForTheUnitsAndEndsTheBattle)
{
    ASSERT_NO_FATAL_FAILURE(toMovieWait());
    int turn = BattleCurrentTurn;
    feed(buildMovieText({endCommand()}));
    ASSERT_TRUE(framesUntil([] { return GameMode == GAME_MODE_FIELD; }, 900)) << ScreenStep;
    EXPECT_EQ(BattleCurrentTurn, turn) << "no next turn";
    // The battle is already left here, so the ending step is looked up among the steps passed
    // through.
    std::vector<int> runs = subStateRuns();
    EXPECT_NE(std::find(runs.begin(), runs.end(), BATTLE_STEP_END_NOW), runs.end());
}

// The first attack is still running when "xU" ends the battle, so the CHT and BST behind it can
// only take effect through the flush. In the first row the own unit's penalties add up, 5 + 3 = 8
// seconds or 8000, while the 9 seconds of unit 1 leave the limit alone. In the second, 100 seconds
// exceed the 60000 left and the result stops at 0.
TEST_F(MovieSequencer, TheBattleEndWritesUnplayedChatsAndPenaltiesOnce)
{
    struct Case {
        const char* name;
        std::vector<MovieCommand> movie;
        std::vector<std::string> chat;
        int timeLeft;
    } cases[] = {
        {"merged and waiting CHT and BST",
         {skill(0, 10), chat(5, "first"), penalty(0, 5), skill(0, 10), chat(10, "second"), penalty(0, 3),
          penalty(1, 9)},
         {"first", "second"}, 60000 - 8000},
        {"the limit does not fall below 0", {skill(0, 10), skill(0, 10), penalty(0, 100)}, {}, 0},
        {"names holding BST and hex holding CBC are fields",
         {skill(0, 10), skill(0, 10), chat(5, "BST CHT END"), {"CBC", {0, 0xCBC, 1, 0xBC, 0xCBC, 5, 6, 7}},
          {"MON", {0, 1, 2, "BSTBST", 1, 2, 3, 4, 5, 6, 7}}},
         {"BST CHT END"}, 60000},
        {"a movie cut inside a record", {skill(0, 10), skill(0, 10), chat(5, "cut")}, {}, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(toMovieWait());
        // Longer than the 120 frames allowed for the first start, so the attack is still held when
        // the end arrives.
        useCountingHandler(BATTLE_TAG_SKL, 400);
        useCountingHandler(BATTLE_TAG_CHT, 400);
        useCountingHandler(BATTLE_TAG_BST, 400);
        std::string movie = buildMovieText(c.movie);
        // Picks out the last row, the only one expecting neither chat nor a changed limit. A new
        // row with the same expectations would be cut as well.
        if (c.chat.empty() && c.timeLeft == 60000)
            movie = cutMidRecord(movie, movie.size() - 4);
        size_t from = trace.size();
        feed(movie);
        // Exactly one start means that nothing merged or waiting has been played yet.
        ASSERT_TRUE(framesUntil([] { return commandStarts.size() == 1; }, 120));
        feed("xU");
        ASSERT_TRUE(framesUntil([] { return GameMode == GAME_MODE_FIELD; }, 900)) << ScreenStep;
        std::vector<std::string> lines;
        for (size_t i = from; i < trace.size(); ++i)
            for (const std::string& line : trace[i].chat)
                lines.push_back(line);
        // Comparing the whole list also catches a line written twice or out of order.
        EXPECT_EQ(lines, c.chat);
        EXPECT_EQ(PlayerRecord.timeLeft, c.timeLeft);
    }
}

} // namespace
