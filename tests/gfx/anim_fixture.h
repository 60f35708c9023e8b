// Fixtures of the animation tests: small graphic, animation and coordinate
// files written with the data generator into the test's folder, and the
// sprite manager and animation data started on them.
#pragma once

#include "base/action.h"
#include "datagen/datagen.h"
#include "temp_folder.h"

#include <string>
#include <vector>

// The files of one test: graphics, animations (with their information
// records) and coordinates per slot. Animation files whose bytes a test sets
// itself (damaged data) replace the built ones.
struct AnimTestData {
    std::vector<DgGraphic> graphics[DG_SLOTS];
    std::vector<DgAnimation> animations[DG_SLOTS];
    std::vector<DgAnimeCoords> coords;
    DgBytes animeOverride[DG_SLOTS];
    DgBytes infoOverride[DG_SLOTS];
    bool useOverride[DG_SLOTS] = {};
    bool writeCoords = true;
    // A file (by name) that exists but cannot be read during the start.
    std::string unreadable;
};

class AnimTest : public ClientTest {
protected:
    void TearDown() override;
    // Writes the files, points every data path at them and starts the sprite
    // manager; returns InitSprBinFileOpen's result (openCrdFiles follows on
    // success). A file named by removed is taken away before the start.
    int load(const AnimTestData& data, const char* removed = nullptr);
    // A fresh Action outside the run list (freed by the fixture).
    Action* newAction(int animId, int act = 0, int dir = 0);
    // Whether the last load's unreadable file could not be read at its start.
    bool unreadableAtStart() const { return unreadableAtStart_; }

private:
    std::vector<Action*> actions_;
    bool unreadableAtStart_ = false;
};

// A graphic of w x h pixels of one index, placed at (xOffset, yOffset).
DgGraphic plainGraphic(int w, int h, int xOffset, int yOffset, uint8_t index = 20);
// An action of the given frames' graphics, each at (0, 0) without cue.
DgAnimeAction makeAction(int dir, int act, int duration, const std::vector<int>& graphics);
// An animation with one action per direction 0 to 7, each the given frames.
DgAnimation eightDirections(int number, int act, int duration, const std::vector<int>& graphics);
