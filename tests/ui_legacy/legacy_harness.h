// The harness of the older window set: the client headless on the sample
// data with its display and sound, and the loop the live client leaves out:
// every frame each registry row's handler runs with its kind's open flag,
// then the frame's actions, mouse, hover test and drawing run as the main
// loop runs them. Kinds open through the real bookkeeping; the mouse and
// keys are set per frame; the clock is the fake one and the generator
// seeded; the lines sent are decoded into received().
#pragma once

#include "temp_folder.h"

#include <string>
#include <vector>

struct LegacyFrameTrace {
    std::vector<std::string> sent;   // lines sent in the frame
    std::vector<std::string> chat;   // chat log lines added
    std::vector<int> sounds;         // effect numbers started (of the watched ones)
    std::string hint;                // the hint line's bytes after the frame
};

class LegacyHarness : public ClientTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // One frame. The mouse stands at (x, y) with the events given
    // (MOUSE_*_DOWN ...) and the buttons held; keys pressed this frame get
    // the pressed, held and message bits, held keys the held bit.
    const LegacyFrameTrace& frame();
    void frames(int n);
    void mouseAt(int x, int y);
    void leftPress(int x, int y);
    void rightPress(int x, int y);
    void leftDouble(int x, int y);
    void leftHeldRepeat(int x, int y);   // held with the auto-repeat pulse
    void pressKey(int vk);               // for the next frame
    void holdKey(int vk, bool held);
    // Opens a kind through the bookkeeping, then frames until its frame box
    // has opened (false when it did not within 30 frames).
    bool openKind(int kind);
    // Frames until a kind another window opened is open and its frame box
    // ready (false when it was not within 30 frames).
    bool readies(int kind);
    // Frames until cond holds (at most limit).
    bool framesUntil(bool (*cond)(void), int limit = 60);

    // Every line the client sent, decoded, in order.
    std::vector<std::string> received() const;
    // Lines sent since the last call of takeReceived.
    std::vector<std::string> takeReceived();
    // The hint line as UTF-8.
    std::string utf8Hint() const;
    // Sounds started in all frames so far (of the watched numbers).
    int soundCount(int number) const;

    // Fixtures.
    void putItem(int slot, const char* name, int icon, int count, int useFlags = 1, int flags = 0);
    void putPet(int index, const char* ownName, const char* species, int level, int state);
    // The own character on the player's cell (PlayerRecord.objectId).
    void makeOwnCharacter(void);

    std::vector<LegacyFrameTrace> trace;
    bool soundOn = false;

private:
    bool started_ = false;
    size_t receivedSeen_ = 0;
    size_t sentSeen_ = 0;
    int chatSeen_ = 0;
    std::vector<int> pressed_;
    std::vector<int> soundCounts_;
};
