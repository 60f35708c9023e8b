// The golden renderer tests' frame: a colour ramp of their own for the 256
// indexes, and the queued frame drawn, presented and compared.
#pragma once

#include "golden_compare.h"

#include "base/action.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "field/map_renderer.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A colour ramp of our own for the 256 indexes, at the screen's depth.
inline void setGoldenRamp(void)
{
    for (int i = 0; i < 256; ++i) {
        int r = (i * 7) & 0xFF, g = (i * 3 + 40) & 0xFF, b = 255 - i;
        uint16_t p = (uint16_t)(Display->channelTable[r].red | Display->channelTable[g].green |
                                Display->channelTable[b].blue);
        pixelTable16[i] = i == 0 ? 0 : (p == 0 ? 1 : p);
    }
    paletteVersion++;
}

// Draws the queued frame, presents it and compares it with the golden
// picture of that name.
inline void renderAndCompare(const std::string& name)
{
    closeDisplayQueue();
    renderDisplayQueue();
    presentFrame();
    expectGolden(name, presentedFrame());
}

// The windowed display in the draw mode with its work surfaces, the colour
// ramp, an empty map renderer and action list: where the field's golden
// tests start. Callers wrap it in ASSERT_NO_FATAL_FAILURE.
inline void startGoldenField(int drawMode = 1)
{
    WindowMode = 1;
    RequestedDrawMode = (int8_t)drawMode;
    ASSERT_EQ(initDirectDraw(), 0);
    ASSERT_EQ(createWorkSurfaces(), 1);
    setGoldenRamp();
    resetMapRenderer();
    InitActionList();
}
