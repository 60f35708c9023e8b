// The contrast of two colours as a reader sees it: the ratio of their
// relative luminances (sRGB channels made linear), 1 to 21; and the colour
// a queued text is drawn in.
#pragma once

#include "gfx/text_queue.h"

#include <cmath>
#include <cstdint>

struct Rgb {
    double r, g, b;
};

inline double linearChannel(double channel)
{
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double relativeLuminance(Rgb c)
{
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

inline double contrastRatio(Rgb a, Rgb b)
{
    double la = relativeLuminance(a), lb = relativeLuminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

// The colour text colour byte `colour` draws in on text run `run`. Past
// the colour table it draws as colour 0 on run 0, and elsewhere only its
// black shadow.
inline Rgb textColour(int colour, int run)
{
    const int index = colour & 0x7F;
    const uint32_t v = index < TEXT_COLOUR_COUNT ? TextColours[index] : run == 0 ? TextColours[0] : 0x000000;
    return {(double)((v >> 16) & 0xFF), (double)((v >> 8) & 0xFF), (double)(v & 0xFF)};
}
