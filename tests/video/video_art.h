// Small pictures written as rows of letters, for pixel-exact checks at every
// depth: each letter stands for one distinct pixel value of the format.
#pragma once

#include "plat_video.h"

#include <ostream>
#include <string>
#include <vector>

using Art = std::vector<std::string>;

// The pixel value a letter stands for in a format (never 0).
uint32_t artPixel(const PlatPixelFormat& format, char letter);
// A surface holding the picture.
PlatSurface* surfaceFromArt(const PlatPixelFormat& format, const Art& art);
// The picture a surface holds ('?' for a value no letter stands for).
Art artOf(PlatSurface* surface);
// Reads and writes one pixel through a lock.
uint32_t pixelAt(PlatSurface* surface, int x, int y);
void setPixel(PlatSurface* surface, int x, int y, uint32_t value);

// The formats every pixel test runs on, with a readable name.
struct NamedFormat {
    const char* name;
    PlatPixelFormat format;
};
std::vector<NamedFormat> allTestFormats();
// Test names show the format's name.
inline void PrintTo(const NamedFormat& f, std::ostream* os)
{
    *os << f.name;
}
