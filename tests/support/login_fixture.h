// Fixtures of the login road's tests: the sample data of one edition loaded
// through the sprite manager, the action list, and frames driven by hand:
// a test moves and clicks the mouse, runs a screen's per-frame function,
// and reads what it queued.
#pragma once

#include "gfx/display_queue.h"
#include "temp_folder.h"

#include <functional>
#include <string>
#include <vector>

class LoginTest : public ClientTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes and loads the sample data of an edition (-1 to 4).
    void loadEdition(int edition);
    // The sample data of edition 4 loaded and made the data edition, with
    // the account's user name and password ("hero", "secret") entered.
    void loadAccountEdition(void);

    // The mouse for the next frame.
    void moveTo(int x, int y);
    void clickAt(int x, int y);
    // One frame: the queues emptied, fn run, the actions run and queued, the
    // frame's mouse and key events ended.
    void frame(const std::function<void()>& fn);
    // One frame of the game state dispatcher (with the palette fade step),
    // as the main loop runs it.
    void gameFrame();
    // Game frames until the state and step are reached or limit frames
    // passed; true when reached.
    bool runToStep(int mode, int step, int limit);
    // Frames until fn returned non-zero or limit frames passed; its result.
    int runUntil(const std::function<int()>& fn, int limit);
    // Game frames (with the network pumped) until cond holds; false after
    // 30000 frames (a loaded machine answers slowly).
    bool waitFor(const std::function<bool()>& cond);
};

// The graphic index the client uses for a graphic number.
int indexOf(int graphicNumber);
// Display entries of the last frame that show the graphic number.
std::vector<const DisplayEntry*> entriesOf(int graphicNumber);
int countOf(int graphicNumber);
// Boxes (putBox) of the last frame.
struct QueuedBox {
    int x1, y1, x2, y2, layer, colour, style;
};
std::vector<QueuedBox> queuedBoxes(void);
// The layer of display entry i.
int layerOfEntry(const DisplayEntry* e);
// Texts of the last frame as UTF-8, with their positions.
struct QueuedText {
    std::string text;
    int x, y, run, font, colour;
};
std::vector<QueuedText> queuedTexts(void);
// 1 when a text (UTF-8) was queued this frame.
bool hasText(const std::string& utf8);
// The colour of the first text (UTF-8) queued this frame, or -1.
int queuedTextColour(const std::string& utf8);
// UTF-8 of code-page bytes.
std::string utf8Of(const char* text, int codePage);
