#include "datagen/dg_family_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int FAMILY_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A filled panel with a border and, when it has room, its number (the last
// three digits) in the top-left corner.
DgImage labelled(int w, int h, uint8_t fill, int number)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, WHITE);
    if (w >= 40 && h >= 20)
        dgDrawNumber(image, 3, 3, h >= 30 ? 2 : 1, number % 1000, WHITE);
    return image;
}

// A 57 by 17 button showing its whole number.
DgImage button(uint8_t fill, long number)
{
    DgImage image = dgMakeImage(57, 17, fill);
    dgFrameRect(image, 0, 0, 57, 17, 1, WHITE);
    dgDrawNumber(image, (57 - dgNumberWidth(number, 1)) / 2, (17 - dgNumberHeight(1)) / 2, 1, number, WHITE);
    return image;
}

// The family pet window's picture: the feed slot's empty cell at the lower
// left (48 by 48 at 15, 225) and the feed button's place beside it (57 by 17
// at 74, 237, in the button's off look), so both show before an item is
// chosen; the live button is drawn over its place.
DgImage familyPetWindow(void)
{
    DgImage image = labelled(231, 305, dgCubeIndex(1, 1, 0), 244330);
    dgFillRect(image, 15, 225, 48, 48, dgCubeIndex(0, 0, 0));
    dgFrameRect(image, 15, 225, 48, 48, 2, WHITE);
    dgFillRect(image, 74, 237, 57, 17, dgCubeIndex(0, 2, 0));
    dgFrameRect(image, 74, 237, 57, 17, 1, WHITE);
    dgDrawNumber(image, 74 + (57 - dgNumberWidth(244332, 1)) / 2, 237 + (17 - dgNumberHeight(1)) / 2, 1, 244332,
                 WHITE);
    return image;
}

void add(DgSampleSet& set, int number, const DgImage& image)
{
    if (!dgGraphicTaken(set, number))
        set.graphics[FAMILY_ART_SLOT].push_back(dgGraphicAt(number, image, 0, 0));
}

} // namespace

void dgAddFamilyGraphics(DgSampleSet& set)
{
    // The window pictures and their plates.
    add(set, 244330, familyPetWindow());
    add(set, 244331, labelled(207, 266, dgCubeIndex(0, 1, 0), 244331));
    add(set, 244210, labelled(317, 325, dgCubeIndex(0, 1, 1), 244210));
    add(set, 244211, labelled(293, 290, dgCubeIndex(0, 0, 1), 244211));
    // Rename and feed: normal, the second look (pressed or off), hovered.
    for (int look = 0; look < 3; ++look) {
        int lift = look == 2 ? 1 : look == 1 ? -1 : 0;
        add(set, 244215 + look, button(dgCubeIndex(2 + lift, 1 + lift, 3 + lift), 244215 + look));
        add(set, 244332 + look, button(dgCubeIndex(1 + lift, 3 + lift, 1 + lift), 244332 + look));
    }
    // The title rows: the row picture, the leader mark and the right cells.
    add(set, 244212, labelled(180, 17, dgCubeIndex(1, 1, 1), 244212));
    add(set, 244213, labelled(12, 12, dgCubeIndex(5, 4, 0), 244213));
    add(set, 244214, labelled(15, 15, dgCubeIndex(0, 4, 1), 244214));
    add(set, 244221, labelled(15, 15, dgCubeIndex(1, 0, 0), 244221));
}
