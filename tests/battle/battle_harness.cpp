/*
 * Runs the client headless for battle tests, feeding it server lines and recording a trace entry
 * for each main loop pass made through frame(). Sent lines, chat and sounds are read from cursors
 * that enterBattle sets and frame() moves on, so a trace holds only what is new since the previous
 * one. The waiting helpers step through frame() too, which leaves no gap in the trace. Test
 * handlers can take the place of a movie tag's handler; they log each command start under the
 * index of the running frame.
 */
#include "battle_harness.h"

#include "client_display_start.h"
#include "command_limit.h"
#include "payload_builder.h"
#include "sample_data.h"
#include "sample_sound.h"
#include "sent_lines.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/battle_movie.h"
#include "battle/command_tags.h"
#include "field/gate_return_pending.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "field/map_files.h"
#include "gfx/data_edition.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_audio.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sound/bgm.h"

#include <gtest/gtest.h>

void BattleHarness::SetUp()
{
    ClientTest::SetUp();
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_NO_FATAL_FAILURE(startClientDisplay(displayDrawMode));
    // Set only once the display has started, so that TearDown, which also runs after a failed
    // SetUp, knows whether there is a game to shut down.
    started_ = true;
    startSampleSound();
    DataEdition = 4;
    ASSERT_EQ(captureSentLines(), 0);
    PlayerRecord.objectId = 500;
}

void BattleHarness::TearDown()
{
    if (started_)
        shutdownGame();
    platShutdown();
    TempFolderTest::TearDown();
}

// The map is set before EN is dispatched, and the mode is then put at battle step 0 directly. No
// pass runs here, and the trace of an earlier battle is kept.
void BattleHarness::enterBattle(int encounterType, int background, int mapNumber, int mapMode)
{
    CurrentMap.id = mapNumber;
    CurrentMap.mode = mapMode;
    ASSERT_EQ(dispatchLine("EN", {encounterType, background}), 0);
    setGameModeStep(GAME_MODE_BATTLE, 0);
    // The cursors skip what is already there, including anything the EN line itself caused;
    // allSent still returns those earlier lines.
    chatSeen_ = ChatLogWritePos;
    sentSeen_ = sent.size();
    audioSeen_ = platHeadlessAudioEventCount();
}

void BattleHarness::feed(const std::string& text)
{
    ASSERT_EQ(dispatchLine("B", {text}), 0) << text;
}

// Takes either two integers or a single text. Another combination records a failure and returns
// -1, but the test goes on.
int BattleHarness::dispatch(const char* name, const std::vector<std::string>& texts, const std::vector<int>& ints)
{
    // Integers first, then texts: the order of the messages used here.
    if (texts.empty() && ints.size() == 2)
        return dispatchLine(name, {ints[0], ints[1]});
    if (ints.empty() && texts.size() == 1)
        return dispatchLine(name, {texts[0]});
    ADD_FAILURE() << "no form for " << name;
    return -1;
}

// Runs one pass and records the state around it. The step and mode before the pass must be read
// first, as the pass can change both. The returned reference points into the trace vector, so the
// next call may invalidate it.
const BattleFrameTrace& BattleHarness::frame()
{
    BattleFrameTrace t;
    t.frame = (int)trace.size();
    t.stepBefore = ScreenStep;
    t.gameModeBefore = GameMode;
    EXPECT_EQ(runMainLoopPass(), 1);
    t.gameMode = GameMode;
    t.stepAfter = ScreenStep;
    t.drawMode = FrameDrawMode;
    for (; sentSeen_ < sent.size(); ++sentSeen_)
        t.sent.push_back(sent[sentSeen_]);
    // The chat log is a ring: the cursor wraps to 0 after the last line, so it is compared for
    // inequality, not order.
    for (; chatSeen_ != ChatLogWritePos; chatSeen_ = (chatSeen_ + 1) % CHAT_LOG_LINES)
        t.chat.push_back(ChatLog[chatSeen_].text);
    int audio = platHeadlessAudioEventCount();
    for (int i = audioSeen_; i < audio; ++i) {
        PlatAudioEvent e;
        // Only play events count; the condition adds 1 or 0.
        t.soundEvents += platHeadlessAudioGetEvent(i, &e) && e.kind == PLAT_AUDIO_EV_PLAY;
    }
    audioSeen_ = audio;
    t.sprites = DisplayQueue.count;
    t.texts = TextQueueCount;
    t.hint = HintText;
    t.hintCodePage = HintCodePage;
    t.musicRow = currentBgmRow;
    t.transition = BattleTransitionType;
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        Action* a = getActiveUnit(p);
        BattleUnit* u = getBattleUnit(a);
        // Empty positions are left out, so an entry of t.units is found by its position field, not
        // by its index.
        if (u == nullptr)
            continue;
        BattleUnitTrace ut;
        ut.position = p;
        ut.act = u->act;
        ut.motion = a->act;
        ut.queueRead = u->actRead;
        ut.queueWrite = u->actWrite;
        // Copies the acts still to be played, from the read index up to the end mark. A negative
        // read index gives an empty list, and the slot bound stops a queue without a mark.
        for (int i = u->actRead; i >= 0 && i < ACT_QUEUE_SLOTS && u->actQueue[i] != ACT_QUEUE_END_MARK; ++i)
            ut.queue.push_back(u->actQueue[i]);
        ut.targetIndex = u->targetIndex;
        ut.targetCount = u->targetCount;
        ut.x = a->posX;
        ut.y = a->posY;
        ut.lp = a->lp;
        ut.maxLp = a->maxLp;
        ut.fp = a->fp;
        ut.maxFp = a->maxFp;
        ut.statusFlags = u->statusFlags;
        t.units.push_back(ut);
    }
    trace.push_back(t);
    return trace.back();
}

// The condition is checked after each pass, so at least one frame runs even if it already holds; a
// limit of 0 returns false unchecked.
bool BattleHarness::framesUntil(const std::function<bool()>& cond, int limit)
{
    for (int i = 0; i < limit; ++i) {
        frame();
        if (cond())
            return true;
    }
    return false;
}

bool BattleHarness::framesUntilPastCommandLimit(const std::function<bool()>& cond, int limit, int settle)
{
    // Kept outside the loop because lapseCommandLimit gets the same counter after each frame that
    // leaves the condition unmet.
    int inputFrames = 0;
    for (int i = 0; i < limit; ++i) {
        frame();
        if (cond())
            return true;
        lapseCommandLimit(&inputFrames, settle);
    }
    return false;
}

void BattleHarness::frames(int n)
{
    for (int i = 0; i < n; ++i)
        frame();
}

std::vector<int> BattleHarness::subStateRuns(size_t from) const
{
    std::vector<int> runs;
    for (size_t i = from; i < trace.size(); ++i) {
        // Frames outside battle appear as the negated game mode, which keeps them apart from
        // battle steps. Equal neighbours merge: steps 0, 0, 1, 1, 0 give 0, 1, 0.
        int step = trace[i].gameModeBefore == GAME_MODE_BATTLE ? trace[i].stepBefore : -trace[i].gameModeBefore;
        if (runs.empty() || runs.back() != step)
            runs.push_back(step);
    }
    return runs;
}

std::vector<std::string> BattleHarness::allSent() const
{
    return sent;
}

void BattleHarness::script(const std::string& text)
{
    ASSERT_EQ(platHeadlessLoadScriptText(text.c_str(), "battle"), 1);
}

void BattleHarness::failGetActionAfter(int n)
{
    ActionAllocationsLeft = n;
}

void BattleHarness::setGateReturnPending(int on)
{
    GateReturnPending = on;
}

// ------------------------------------------------------------ test tag handlers

std::vector<BattleCommandStart> BattleHarness::commandStarts;

namespace {

int CountingFrames[BATTLE_TAG_COUNT];
const std::vector<BattleFrameTrace>* CountingTrace;

// Phase 0 logs the start and loads the count into the parse state (kept
// from frame to frame by the command); each working frame lowers it.
void countingHandler(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c->phase == 0) {
        BattleHarness::recordCommandStart(
            {CountingTrace ? (int)CountingTrace->size() : 0, c->head.tag, c->slot, c->head.positionMask});
        battleParse.runningTotal = CountingFrames[c->head.tag];
        c->phase = 1;
    }
    // The starting call counts as a working frame: a count of 3 ends the command on its third
    // call, and a count of 1 on the first.
    battleParse.runningTotal -= 1;
    if (battleParse.runningTotal <= 0)
        endBattleCommand(command);
}

int WaitingActs[BATTLE_TAG_COUNT];

// Phase 0 pushes the wait onto the command's units and lets them play it;
// phase 1 ends the command once they are settled.
void waitingHandler(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c->phase == 0) {
        BattleHarness::recordCommandStart(
            {CountingTrace ? (int)CountingTrace->size() : 0, c->head.tag, c->slot, c->head.positionMask});
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            // Bit p of the mask selects position p, so a mask of 0x401 means positions 0 and 10;
            // selected positions without a unit are skipped.
            Action* unit = (c->head.positionMask & (1 << p)) ? getActiveUnit(p) : nullptr;
            if (unit == nullptr)
                continue;
            pushAct(command, unit, WaitingActs[c->head.tag]);
            resumeCurrentAct(unit);
        }
        c->phase = 1;
        // The settled check waits for the next call, so the command lasts at least two calls.
        return;
    }
    if (areUnitsSettled(command, 0))
        endBattleCommand(command);
}

} // namespace

// Clears the logged starts, as useCountingHandler does, so install the handlers for all tags
// before running commands whose starts matter.
void BattleHarness::useWaitingHandler(int tag, int waitAct)
{
    ASSERT_TRUE(tag >= 0 && tag < BATTLE_TAG_COUNT);
    CountingTrace = &trace;
    WaitingActs[tag] = waitAct;
    battleTagHandlers[tag] = waitingHandler;
    commandStarts.clear();
}

void BattleHarness::useCountingHandler(int tag, int frames)
{
    ASSERT_TRUE(tag >= 0 && tag < BATTLE_TAG_COUNT);
    CountingTrace = &trace;
    CountingFrames[tag] = frames;
    battleTagHandlers[tag] = countingHandler;
    commandStarts.clear();
}

// Puts a unit with no act queued and no target at the position. A failed creation is recorded
// without stopping, so the result can be null.
Action* placeIdleUnit(int position)
{
    Action* x = createBattleUnit(position);
    EXPECT_NE(x, nullptr) << position;
    setActiveUnit(position, x);
    BattleUnit* b = getBattleUnit(x);
    if (b != nullptr) {
        b->actRead = 0;
        b->actWrite = -1;
        b->actQueue[0] = -1;
        b->targetCount = 0;
        b->targets[0].position = -1;
    }
    return x;
}
