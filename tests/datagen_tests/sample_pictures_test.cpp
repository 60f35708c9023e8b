// How the sample set's small pictures read on screen: a button's number
// stands whole inside its frame, in the middle as on every other button, and
// the marks and arrows of server select and character creation are no blank
// boxes, which a player takes for characters the font lacks.
#include "datagen/dg_sample_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

uint8_t pixelAt(const DgImage& image, int x, int y)
{
    return image.pixels[(size_t)y * image.width + x];
}

// A picture that is one colour round its edge and one colour inside (a frame
// of up to two pixels round a plain fill).
bool isBlankBox(const DgImage& image)
{
    int w = image.width, h = image.height;
    uint8_t edge = pixelAt(image, 0, 0);
    for (int x = 0; x < w; ++x)
        if (pixelAt(image, x, 0) != edge || pixelAt(image, x, h - 1) != edge)
            return false;
    for (int y = 0; y < h; ++y)
        if (pixelAt(image, 0, y) != edge || pixelAt(image, w - 1, y) != edge)
            return false;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x)
            if (pixelAt(image, x, y) != pixelAt(image, 2, 2))
                return false;
    return true;
}

} // namespace

// Every button face (the windows' 66 by 17, the login forms' 64 by 16, the
// boxes' OK, Yes and No): inside its one-pixel frame the label's ink keeps a
// pixel of the fill all round, so no digit runs into the frame or past the
// picture, and it stands in the middle (within two pixels across, one up and
// down).
TEST(SamplePictures, ButtonNumbersStandWholeInTheMiddleOfTheirFrames)
{
    DgSampleSet set = dgMakeSampleSet(4);
    std::string wrong;
    int buttons = 0;
    for (int slot = 0; slot < DG_SLOTS; ++slot)
        for (const DgGraphic& g : set.graphics[slot]) {
            const DgImage& image = g.image;
            int w = image.width, h = image.height;
            const bool boxButton = (g.graphicNo >= 243048 && g.graphicNo <= 243050) ||
                                   (g.graphicNo >= 245323 && g.graphicNo <= 245328);
            if (!((w == 66 && h == 17) || (w == 64 && h == 16) || boxButton))
                continue;
            ++buttons;
            // The fill: the commonest colour inside the frame; the ink: the rest.
            std::map<uint8_t, int> counts;
            for (int y = 1; y < h - 1; ++y)
                for (int x = 1; x < w - 1; ++x)
                    ++counts[pixelAt(image, x, y)];
            uint8_t fill = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->first;
            int left = w, right = -1, top = h, bottom = -1;
            for (int y = 1; y < h - 1; ++y)
                for (int x = 1; x < w - 1; ++x)
                    if (pixelAt(image, x, y) != fill) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            std::string box = std::to_string(g.graphicNo) + " (ink " + std::to_string(left) + ".." +
                              std::to_string(right) + " x " + std::to_string(top) + ".." + std::to_string(bottom) +
                              " in " + std::to_string(w) + " x " + std::to_string(h) + "); ";
            if (right < 0)
                wrong += "no label " + box;
            else if (left < 2 || top < 2 || right > w - 3 || bottom > h - 3)
                wrong += "touches its frame " + box;
            else if (std::abs(left - (w - 1 - right)) > 2 || std::abs(top - (h - 1 - bottom)) > 1)
                wrong += "off the middle " + box;
        }
    EXPECT_GE(buttons, 30) << "the set's button faces";
    EXPECT_EQ(wrong, "");
}

// The small pictures of server select and the creation's look page: the
// page and face-set arrows (243030-243035) and the page marks (245481 lit,
// 245482 unlit) each show what they stand for.
TEST(SamplePictures, ServerSelectAndCreationMarksAreNoBlankBoxes)
{
    DgSampleSet set = dgMakeSampleSet(4);
    for (int number : {243030, 243031, 243032, 243033, 243034, 243035, 245481, 245482}) {
        const DgGraphic* g = dgShownGraphic(set, number);
        ASSERT_NE(g, nullptr) << number;
        EXPECT_FALSE(isBlankBox(g->image)) << number;
    }
    // Back and on point opposite ways: the one is the other's mirror.
    const DgImage& back = dgShownGraphic(set, 243030)->image;
    const DgImage& on = dgShownGraphic(set, 243033)->image;
    ASSERT_EQ(back.width, on.width);
    ASSERT_EQ(back.height, on.height);
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x)
            ASSERT_EQ(pixelAt(back, x, y), pixelAt(on, back.width - 1 - x, y)) << x << ", " << y;
    EXPECT_NE(dgShownGraphic(set, 245481)->image.pixels, dgShownGraphic(set, 245482)->image.pixels)
        << "a lit and an unlit page mark";
}
