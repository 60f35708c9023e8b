#include "datagen/dg_legacy_skill_master_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ART_SLOT = 3;
const uint8_t WHITE = 231;

// A panel centred on the point it is drawn at, its shade by its number, the
// number inside when it fits.
DgImage panel(int number, int width, int height)
{
    int look = number % 7;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(look % 3, (look + 1) % 4, 1 + look % 4));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return image;
}

// A window picture: a dark panel, its border and its number at the top-left.
DgImage windowPicture(int number, int width, int height)
{
    DgImage image = dgMakeImage(width, height, dgCubeIndex(1, 0, 1));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 6, 6, 2, number, dgCubeIndex(5, 4, 2));
    return image;
}

void add(DgSampleSet& set, int number, DgImage image)
{
    if (dgGraphicTaken(set, number))
        return;
    int w = image.width, h = image.height;
    set.graphics[ART_SLOT].push_back(dgGraphicAt(number, std::move(image), -w / 2, -h / 2));
}

} // namespace

void dgAddLegacySkillMasterGraphics(DgSampleSet& set)
{
    add(set, 23050, windowPicture(23050, 292, 260));
    for (int number : {23300, 23301, 23090, 23091, 23092})
        add(set, number, windowPicture(number, 576, 432));
    // The forget list's skill mark and the slot mark.
    add(set, 22703, panel(22703, 16, 12));
    add(set, 23093, panel(23093, 16, 12));
    // Cancel, normal and pressed; the page buttons, normal and pressed.
    for (int number : {23076, 23077})
        add(set, number, panel(number, 80, 32));
    for (int number : {23022, 23023, 23026, 23027})
        add(set, number, panel(number, 28, 24));
}
