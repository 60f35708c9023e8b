/*
 * Reads back the last presented frame as packed pixels and holds it against a stored PNG of the
 * same name. With the update variable set, the frame overwrites that PNG instead, and the test
 * passes without any comparison.
 */
#include "golden_compare.h"

#include "plat_video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The golden picture's path. Built by appending: g++ 12 at -O1 and above
// warns falsely (array-bounds) on the sum of two strings here.
std::string imagePath(const std::string& name)
{
    std::string path = TOVI_SOURCE_DIR;
    path += "/tests/golden/images/";
    path += name;
    return path;
}

} // namespace

RgbImage presentedFrame(void)
{
    RgbImage image;
    std::vector<uint8_t> rgb((size_t)PLAT_SCREEN_WIDTH * PLAT_SCREEN_HEIGHT * 3);
    // The image stays empty here, and expectGolden's width check reports it.
    if (!platReadPresentedFrameRGB(rgb.data()))
        return image;
    image.width = PLAT_SCREEN_WIDTH;
    image.height = PLAT_SCREEN_HEIGHT;
    image.pixels.resize((size_t)PLAT_SCREEN_WIDTH * PLAT_SCREEN_HEIGHT);
    // Packs three bytes into one number, red highest: 0x12, 0x34, 0x56 become 0x123456.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = ((uint32_t)rgb[i * 3] << 16) | ((uint32_t)rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
    return image;
}

void expectGolden(const std::string& name, const RgbImage& actual)
{
    ASSERT_EQ(actual.width, PLAT_SCREEN_WIDTH) << name << ": nothing was presented";
    const char* update = getenv("TOVI_UPDATE_GOLDEN");
    if (update != nullptr && update[0] == '1') {
        ASSERT_TRUE(writePng(imagePath(name), actual)) << imagePath(name);
        return;
    }
    RgbImage golden;
    std::string error;
    ASSERT_TRUE(readPng(imagePath(name), &golden, &error)) << error;
    // Both sizes must agree before the loop below, which uses one index for both pictures.
    ASSERT_EQ(golden.width, actual.width) << name;
    ASSERT_EQ(golden.height, actual.height) << name;
    int differing = 0, first = -1;
    for (size_t i = 0; i < golden.pixels.size(); ++i)
        if (golden.pixels[i] != actual.pixels[i]) {
            if (first < 0)
                first = (int)i;
            differing++;
        }
    // Turns the index into x,y: 1290 at width 640 gives 10,2.
    EXPECT_EQ(differing, 0) << name << ": first difference at " << first % actual.width << ","
                            << first / actual.width;
}
