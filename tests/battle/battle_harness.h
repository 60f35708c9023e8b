// The battle harness: the client started headless on the sample data with
// its display and sound, put into a battle with a given game model; the
// server's texts go through the client's own receive handlers, frames run
// through the main loop on the fake clock, and every frame leaves a trace
// line (sub-state, lines sent, chat log, sounds, queued sprites and texts,
// the hint line). Mouse and keys come from the headless input script;
// golden pictures compare what was presented.
#pragma once

#include "battle_text_builder.h"
#include "temp_folder.h"

#include <functional>
#include <string>
#include <vector>

struct Action;

// A new unit entered at position with an empty act queue and target list
// (the table-driven command tests place their units so).
Action* placeIdleUnit(int position);

// A unit as a frame left it.
struct BattleUnitTrace {
    int position = -1;
    int act = 0;                 // the battle act
    int motion = 0;              // the animation's motion
    int queueRead = 0, queueWrite = -1;
    std::vector<int> queue;      // the acts from the read index to the end mark
    int targetIndex = 0, targetCount = 0;
    float x = 0, y = 0;
    int lp = 0, maxLp = 0, fp = 0, maxFp = 0;
    int statusFlags = 0;
};

// What one frame did, recorded after its main-loop pass.
struct BattleFrameTrace {
    int frame = 0;
    int gameModeBefore = 0;
    int gameMode = 0;
    int stepBefore = 0;     // ScreenStep when the frame started
    int stepAfter = 0;
    int drawMode = 0;
    std::vector<std::string> sent;      // lines sent in the frame
    std::vector<std::string> chat;      // chat log lines added in the frame
    int soundEvents = 0;                // sound starts in the frame
    int sprites = 0;                    // display queue entries
    int texts = 0;                      // text queue entries
    std::string hint;                   // the hint line's bytes
    int hintCodePage = 0;
    int musicRow = -1;                  // the music playing after the frame
    int transition = -1;                // the battle's last screen transition
    std::vector<BattleUnitTrace> units; // the units standing at 0-21
};

// A command's first working frame under a test tag handler.
struct BattleCommandStart {
    int frame;          // trace index of the frame it worked first in
    int tag;
    int slot;
    int positionMask;
};

class BattleHarness : public ClientTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The battle's start as the server sends it: EN with the encounter type
    // and background through the handler, then game mode 10 at sub-state 0
    // (as the field hands over). The own character's map is mapNumber in
    // map mode mapMode.
    void enterBattle(int encounterType, int background, int mapNumber = 100, int mapMode = 0);
    // One "B" text through the receive handler.
    void feed(const std::string& text);
    // Any server line through the dispatcher ("RS", "RD", "EN", ...).
    int dispatch(const char* name, const std::vector<std::string>& texts, const std::vector<int>& ints = {});

    // One frame of the main loop, traced.
    const BattleFrameTrace& frame();
    // Frames until cond holds after one (at most limit); true when it did.
    bool framesUntil(const std::function<bool()>& cond, int limit = 1200);
    // framesUntil, with a running command time limit run out once the input
    // has run settle frames (lapseCommandLimit, command_limit.h).
    bool framesUntilPastCommandLimit(const std::function<bool()>& cond, int limit = 600, int settle = 60);
    void frames(int n);
    // The sub-states the traced frames of game state 10 started in, each run
    // once; a frame of another game state adds minus that state.
    std::vector<int> subStateRuns(size_t from = 0) const;
    // Every line sent so far, in order.
    std::vector<std::string> allSent() const;

    // Queues scripted input (the headless script's format, times from now).
    void script(const std::string& text);
    // GetAction fails after n more allocations (-1: never).
    void failGetActionAfter(int n);
    // The logout the settings window would ask for.
    void setGateReturnPending(int on);

    std::vector<BattleFrameTrace> trace;
    // The draw mode the display starts in (2 with Direct3D, 1 without);
    // a test sets it in its constructor.
    int displayDrawMode = 2;

    // Test tag handlers in the dispatch table: a command of the tag holds
    // its units for frames working frames (counted by the handler), then
    // ends; every command's first working frame is logged in commandStarts.
    void useCountingHandler(int tag, int frames);
    // A test handler that pushes the wait act waitAct (30, 60 or 120 frames)
    // onto every unit its command involves and ends the command once they
    // are settled; its start is logged in commandStarts as well.
    void useWaitingHandler(int tag, int waitAct);
    static std::vector<BattleCommandStart> commandStarts;

public:
    static void recordCommandStart(const BattleCommandStart& start) { commandStarts.push_back(start); }

private:
    int chatSeen_ = 0;
    size_t sentSeen_ = 0;
    int audioSeen_ = 0;
    bool started_ = false;
};
