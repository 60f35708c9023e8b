#include "datagen/dg_shop_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int SHOP_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A filled panel with a border and its number (the last three digits) in
// the top-left corner.
DgImage labelled(int w, int h, uint8_t fill, int number)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, WHITE);
    int scale = h >= 16 ? 2 : 1;
    dgDrawNumber(image, 3, 3, scale, number % 1000, WHITE);
    return image;
}

// A button face 66 by 17: a framed bar with its number's last three digits
// small in the middle, as every other button of the windows shows them.
DgImage buttonFace(int w, int h, uint8_t fill, int number)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, WHITE);
    int label = number % 1000;
    dgDrawNumber(image, (w - dgNumberWidth(label, 1)) / 2, (h - dgNumberHeight(1)) / 2, 1, label, WHITE);
    return image;
}

} // namespace

DgImage dgServerWindowPlate(int number, uint8_t tagFill)
{
    DgImage image = dgMakeImage(DG_SERVER_WINDOW_WIDTH, DG_SERVER_WINDOW_HEIGHT, dgCubeIndex(0, 0, 1));
    dgFrameRect(image, 0, 0, DG_SERVER_WINDOW_WIDTH, DG_SERVER_WINDOW_HEIGHT, 1, WHITE);
    dgFillRect(image, DG_SERVER_NAME_BAND_X, DG_SERVER_NAME_BAND_Y, DG_SERVER_NAME_BAND_W, DG_SERVER_NAME_BAND_H,
               dgCubeIndex(4, 5, 5));
    DgImage tag = labelled(40, 11, tagFill, number);
    for (int y = 0; y < tag.height; ++y)
        for (int x = 0; x < tag.width; ++x)
            image.pixels[(size_t)y * image.width + x] = tag.pixels[(size_t)y * tag.width + x];
    return image;
}

void dgAddShopGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[SHOP_ART_SLOT];
    // Buttons placed by their corner: the answer buttons with their number
    // in the middle, the small row tags with it in their corner.
    const struct {
        int number, w, h;
        uint8_t fill;
    } buttons[] = {
        {245320, 66, 17, dgCubeIndex(3, 0, 0)}, {245321, 66, 17, dgCubeIndex(2, 0, 0)},
        {245322, 66, 17, dgCubeIndex(5, 1, 1)}, {244382, 40, 11, dgCubeIndex(0, 2, 2)},
        {244389, 40, 11, dgCubeIndex(2, 2, 0)},
    };
    for (const auto& b : buttons)
        slot.push_back(dgGraphicAt(b.number, b.h == 17 ? buttonFace(b.w, b.h, b.fill, b.number)
                                                       : labelled(b.w, b.h, b.fill, b.number), 0, 0));
    // The corner decoration is the rearmost control: the window's plate.
    slot.push_back(dgGraphicAt(244380, dgServerWindowPlate(244380, dgCubeIndex(4, 3, 0)), 0, 0));
    // The list panels behind the five rows.
    slot.push_back(dgGraphicAt(244381, labelled(274, 325, dgCubeIndex(0, 0, 1), 244381), 0, 0));
    slot.push_back(dgGraphicAt(244388, labelled(274, 325, dgCubeIndex(1, 0, 1), 244388), 0, 0));
}
