// Reading and writing golden pictures: 8-bit RGB
// PNG files, pixels as 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Returns false (and why in error) when the file is missing or not an 8-bit
// RGB or RGBA PNG without interlacing.
bool readPng(const std::string& path, RgbImage* out, std::string* error);
bool writePng(const std::string& path, const RgbImage& image);
