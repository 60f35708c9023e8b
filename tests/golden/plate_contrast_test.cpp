// The sample set's window plates against the texts the client writes on
// them: every text colour has a contrast of at least 4.5 to 1 with every
// colour of the plate under the texts (relative luminance as the web's
// accessibility guidelines define it). A plate the client draws half
// transparent is taken as blended with each colour of the picture under it.
// A colour byte past the colour table (the windows' names in 127, the skill
// master's lines in 138) draws only its black shadow, or nothing but black.
#include "datagen/dg_palette.h"
#include "datagen/dg_sample_set.h"
#include "gfx/text_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

double linear(double channel)
{
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c)
{
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b)
{
    double la = luminance(a), lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Rgb textColour(int colour)
{
    int index = colour & 0x7F;
    uint32_t v = index < TEXT_COLOUR_COUNT ? TextColours[index] : 0x000000;
    return {(double)((v >> 16) & 0xFF), (double)((v >> 8) & 0xFF), (double)(v & 0xFF)};
}

const DgGraphic* findGraphic(const DgSampleSet& set, int number)
{
    const DgGraphic* found = nullptr;
    for (const std::vector<DgGraphic>& slot : set.graphics)
        for (const DgGraphic& g : slot)
            if (g.graphicNo == number)
                found = &g;
    return found;
}

struct Area {
    int x, y, w, h;   // w 0: the whole picture but its frame
};

// The colours (palette entries) of a picture inside the area (the whole
// picture with the outer `inset` pixels left out) that cover at least
// `share` of it.
std::vector<int> areaColours(const DgImage& image, int inset, double share, Area area = {0, 0, 0, 0})
{
    if (area.w == 0)
        area = {inset, inset, image.width - 2 * inset, image.height - 2 * inset};
    std::map<int, int> counts;
    int total = 0;
    for (int y = area.y; y < area.y + area.h && y < image.height; ++y)
        for (int x = area.x; x < area.x + area.w && x < image.width; ++x) {
            counts[image.pixels[(size_t)y * image.width + x]]++;
            total++;
        }
    std::vector<int> out;
    for (auto [index, n] : counts)
        if (n >= share * total)
            out.push_back(index);
    return out;
}

struct Plate {
    const char* window;
    int graphic;
    int ground;                   // the picture under a half-transparent plate, 0: opaque
    std::vector<int> colours;     // the text colours written on it (TextColours rows)
    Area area = {0, 0, 0, 0};     // where on the plate they stand (picture pixels)
    Area groundArea = {0, 0, 0, 0};   // where on the ground picture the plate lies
};

// The windows' plates and the colours of the texts on them: white names
// and values, red changed names and titles, grey private or grounded
// entries; the creation page writes its name and points in blue.
const Plate Plates[] = {
    {"character pages", 246030, 0, {0, 6, 7}, {2, 27, 311, 232}},
    {"character pages' and player sheet's name and level", 246030, 0, {127}, {2, 2, 311, 23}},
    {"character pages' plate", 244401, 246030, {0, 6, 7}, {0, 0, 0, 0}, {12, 27, 291, 196}},
    {"pet list", 244450, 0, {0, 7}},
    {"pet list's panel", 244451, 244450, {0, 7}},
    {"pet list row", 243140, 0, {0, 7}},
    {"pet list row dragged", 244452, 0, {0, 7}},
    {"pet pages", 244460, 0, {0, 6}},
    {"pet pages' panel", 244461, 244460, {0, 6}},
    {"pet technique row", 243127, 0, {0}},
    {"battle result", 244350, 0, {0}},
    {"battle result's panel", 244351, 244350, {0}},
    {"album list", 244480, 0, {0}},
    {"album list's plate", 244481, 244480, {0}},
    {"album row", 244482, 0, {0}},
    {"album row hovered", 244484, 0, {0}},
    {"album page", 244490, 0, {0}},
    {"album page's plate", 244491, 244490, {0}},
    {"creation detail page", 245051, 0, {3}},
    // The shop and the skill master: the whole window's plate under the
    // messages, the right list's numbers and the bag counts, the band under
    // the NPC's name; the skill master's black lines on its left panels.
    {"shop's right half", 244380, 0, {0, 11}, {290, 58, 257, 306}},
    {"shop's NPC name", 244380, 0, {127}, {406, 41, 137, 17}},
    {"skill master's right half", 244383, 0, {0, 11}, {290, 58, 257, 306}},
    {"skill master's NPC name", 244383, 0, {127}, {406, 41, 137, 17}},
    {"skill master's skill page", 244384, 0, {138}, {2, 22, 270, 301}},
    {"skill master's pet page", 244385, 0, {138}, {2, 22, 270, 301}},
    // The input-line strip above its underline: the message window's white
    // inputs and the catalog's red keyword.
    {"input line", 243225, 0, {0, 6}, {0, 0, 300, 15}},
};

TEST(PlateContrast, EveryTextColourStandsOutFromThePlateUnderIt)
{
    DgSampleSet set = dgMakeSampleSet(4);
    std::vector<DgColor> palette = dgStandardColours();
    auto colourOf = [&palette](int index) {
        EXPECT_GE(index, DG_PALETTE_FILE_FIRST) << "a plate drawn with a fixed or transparent entry";
        const DgColor& c = palette[(size_t)(index - DG_PALETTE_FILE_FIRST) % palette.size()];
        return Rgb{(double)c.r, (double)c.g, (double)c.b};
    };
    for (const Plate& p : Plates) {
        SCOPED_TRACE(p.window);
        const DgGraphic* plate = findGraphic(set, p.graphic);
        ASSERT_NE(plate, nullptr) << p.graphic;
        // A plate that does not reach under all of the texts leaves them on
        // whatever lies behind the window.
        const Area& a = p.area;
        if (a.w != 0 && (a.x + a.w > plate->image.width || a.y + a.h > plate->image.height)) {
            ADD_FAILURE() << "graphic " << p.graphic << " (" << plate->image.width << " by " << plate->image.height
                          << ") does not reach under the texts";
            continue;
        }
        // Every pixel inside the frame counts; under a half-transparent
        // plate, every colour that covers a twentieth of the ground.
        std::vector<int> plateColours = areaColours(plate->image, 2, 0.0, p.area);
        std::vector<Rgb> shown;
        if (p.ground == 0) {
            for (int index : plateColours)
                shown.push_back(colourOf(index));
        } else {
            const DgGraphic* ground = findGraphic(set, p.ground);
            ASSERT_NE(ground, nullptr) << p.ground;
            for (int index : plateColours)
                for (int under : areaColours(ground->image, 2, 0.05, p.groundArea)) {
                    Rgb a = colourOf(index), b = colourOf(under);
                    shown.push_back({(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2});
                }
        }
        ASSERT_FALSE(shown.empty());
        for (int colour : p.colours)
            for (const Rgb& c : shown)
                EXPECT_GE(contrast(textColour(colour), c), 4.5)
                    << "graphic " << p.graphic << ", text colour " << colour << " on (" << c.r << ", " << c.g << ", "
                    << c.b << ")";
    }
}

// The measure itself: the guidelines' own end points and a known pair.
TEST(PlateContrast, TheMeasureGivesTheKnownRatios)
{
    EXPECT_NEAR(contrast({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrast({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
    EXPECT_NEAR(contrast({0, 0, 255}, {0, 0, 0}), 2.44, 0.01);
}

} // namespace
