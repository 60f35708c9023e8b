#include "datagen/dg_legacy_message_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int MESSAGE_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A button of the size in a shade by its number, its number inside when it
// fits; centred on the point it is drawn at.
DgGraphic button(int number, int width, int height)
{
    int look = number % 5;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(1 + look % 3, look % 2, 2 + look % 3));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 100;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, (width - dgNumberWidth(label, 1)) / 2, (height - dgNumberHeight(1)) / 2, 1, label, WHITE);
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

// A window picture: a dark panel with a border and its number.
DgGraphic picture(int number, int width, int height)
{
    DgImage image = dgMakeImage(width, height, dgCubeIndex(0, 1, 1));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 8, height - 8 - dgNumberHeight(2), 2, number, dgCubeIndex(4, 4, 2));
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

void add(DgSampleSet& set, const DgGraphic& g)
{
    if (!dgGraphicTaken(set, g.graphicNo))
        set.graphics[MESSAGE_ART_SLOT].push_back(g);
}

} // namespace

void dgAddLegacyMessageGraphics(DgSampleSet& set)
{
    add(set, picture(23050, 292, 260));
    add(set, picture(23330, 576, 432));
    for (int n : {23331, 23332, 23333, 23076, 23077})
        add(set, button(n, 80, 32));
    for (int n : {23020, 23021, 23022, 23023, 23024, 23025, 23026, 23027})
        add(set, button(n, 28, 24));
}
