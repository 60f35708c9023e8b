// Fixtures of the display tests: a display opened headless in a chosen
// drawing mode, pixel access to the back buffer, pool tiles filled with
// known pixels, and small graphic files read through the sprite manager.
#pragma once

#include "datagen/dg_slot_files.h"
#include "plat_video.h"
#include "temp_folder.h"

#include <cstdint>
#include <string>
#include <vector>

class DisplayTest : public ClientTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the display in a drawing mode; the start's result.
    int startDisplay(int mode, int windowMode = 1);
    // Back-buffer pixel (any depth, raw value).
    uint32_t pixel(int x, int y);
    // The texts of the message boxes shown so far, as UTF-8.
    std::vector<std::string> boxTexts();
};

// A pool-tile surface whose pixel (x, y) holds value(x, y) inside width x
// height and 0 (the colour key) elsewhere.
PlatSurface* makeTile(int width, int height, uint32_t (*value)(int x, int y));

// Writes a slot-0 and a slot-3 graphic file pair with these graphics in
// slot 0 and starts the sprite manager on them; the pixel tables map index i
// to the 16-bit pixel i (0x0101 x i on 24 and 32 bits).
void loadGraphics(const std::vector<DgGraphic>& graphics);
// A picture whose pixel (x, y) is 1 + (x + 3 y) % 250 (never transparent).
DgImage patternImage(int width, int height);
uint8_t patternIndex(int x, int y);
