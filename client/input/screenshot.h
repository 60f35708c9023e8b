// Screenshots: what the screen shows, saved as a numbered 24-bit BMP file in
// the folder "screenshot" (F12), with one chat-log line for the result.
#pragma once

#include <cstdint>

enum {
    BMP_HEADER_SIZE = 54,      // file header and information header
    SCREENSHOT_WIDTH = 640,
    SCREENSHOT_HEIGHT = 480,
    SCREENSHOTS_PER_DAY = 1000,
};

// Saves the presented picture as "screenshot\QMyymmdd_nnn.bmp" with the
// first number of the day that is free, and posts the chat line.
void saveScreenshot(void);

// Bytes of one BMP file row: width x 3 rounded up to a multiple of 4.
int bmpRowSize(int width);
// Writes a 24-bit BMP file: the 54-byte header and height x bmpRowSize(width)
// bytes from pixels (rows from the bottom of the picture up, blue, green,
// red). 1 when the file was created and every write was complete, else 0.
int writeBmpFile(const uint8_t* pixels, int width, int height, const char* path);
// The number of set bits.
int countBits(uint32_t value);
