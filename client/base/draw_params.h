// Optional drawing parameters of a queued sprite, also held by every Action.
#pragma once

#include <cstdint>

enum {
    DRAW_MIRROR_X = 0x1,     // mirror left-right
    DRAW_MIRROR_Y = 0x2,     // mirror top-bottom
    DRAW_NO_FADE = 0x4,      // ignore the palette fade and tint
    DRAW_ADDITIVE = 0x8,     // additive blending
};

struct DrawParams {
    int16_t srcX, srcY, srcWidth, srcHeight; // a rectangle of the graphic, in its own pixels
    int32_t colour;          // ARGB; -1 opaque and untinted
    uint8_t useSrcRect;      // 1: draw only the source rectangle
    uint8_t flags;           // DRAW_*
    int16_t ownPaletteSlot;  // 0 none
};
