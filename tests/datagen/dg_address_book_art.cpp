#include "datagen/dg_address_book_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ADDRESS_ART_SLOT = 3;
const uint8_t WHITE = 231;
const uint8_t CLEAR = 0;

// A filled panel with a border and, when it has room, its number (the last
// three digits) in the top-left corner.
DgImage labelled(int w, int h, uint8_t fill, int number)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, WHITE);
    if (w >= 24 && h >= 11)
        dgDrawNumber(image, 2, 2, h >= 30 ? 2 : 1, number % 1000, WHITE);
    return image;
}

void add(DgSampleSet& set, int number, const DgImage& image, int xOffset = 0, int yOffset = 0)
{
    if (!dgGraphicTaken(set, number))
        set.graphics[ADDRESS_ART_SLOT].push_back(dgGraphicAt(number, image, xOffset, yOffset));
}

// A button in its three looks: normal n, pressed n + 1 (darker), hovered
// n + 2 (lighter).
void addButton(DgSampleSet& set, int number, int w, int h, int r, int g, int b)
{
    for (int look = 0; look < 3; ++look) {
        int lift = look == 2 ? 1 : look == 1 ? -1 : 0;
        auto shade = [lift](int v) { return v + lift < 0 ? 0 : v + lift > 5 ? 5 : v + lift; };
        add(set, number + look, labelled(w, h, dgCubeIndex(shade(r), shade(g), shade(b)), number + look));
    }
}

// A standing figure: head, body and legs in the look's colours.
DgImage figure(int look)
{
    DgImage image = dgMakeImage(40, 44, CLEAR);
    uint8_t skin = dgCubeIndex(5, 4, 3);
    uint8_t cloth = dgCubeIndex(look % 3 + 2, (look + 1) % 4 + 1, 5 - look);
    dgFillRect(image, 14, 2, 12, 12, skin);
    dgFrameRect(image, 14, 2, 12, 12, 1, WHITE);
    dgFillRect(image, 10, 15, 20, 16, cloth);
    dgFillRect(image, 12, 31, 6, 12, cloth);
    dgFillRect(image, 22, 31, 6, 12, cloth);
    return image;
}

} // namespace

void dgAddAddressBookGraphics(DgSampleSet& set)
{
    // The window: backgrounds of the card and family tabs, the frame (a
    // border only), the card pictures, the list row and the preview frame.
    add(set, 244190, labelled(331, 381, dgCubeIndex(1, 1, 2), 244190));
    add(set, 244195, labelled(331, 381, dgCubeIndex(1, 2, 1), 244195));
    DgImage frame = dgMakeImage(293, 300, CLEAR);
    dgFrameRect(frame, 0, 0, 293, 300, 1, WHITE);
    add(set, 244191, frame);
    add(set, 244192, labelled(290, 84, dgCubeIndex(2, 2, 3), 244192));
    add(set, 244200, labelled(290, 84, dgCubeIndex(2, 3, 2), 244200));
    add(set, 243142, labelled(290, 26, dgCubeIndex(2, 2, 2), 243142));
    DgImage preview = dgMakeImage(60, 70, dgCubeIndex(0, 0, 1));
    dgFrameRect(preview, 0, 0, 60, 70, 2, WHITE);
    add(set, 245042, preview, -30, -50);
    // Arrows, scroll arrows, thumb and close.
    addButton(set, 243030, 18, 15, 3, 3, 1);
    addButton(set, 243033, 18, 15, 1, 3, 3);
    addButton(set, 243090, 11, 11, 3, 3, 3);
    addButton(set, 243093, 11, 11, 3, 3, 3);
    add(set, 243096, labelled(11, 20, dgCubeIndex(4, 4, 4), 243096));
    addButton(set, 243000, 11, 11, 4, 1, 1);
    // Group mail, family settings, mail history, send and delete; the
    // history's hovered look is also its blink look.
    addButton(set, 243009, 36, 17, 1, 2, 4);
    addButton(set, 244197, 36, 17, 1, 4, 2);
    addButton(set, 243015, 30, 17, 4, 4, 1);
    addButton(set, 243012, 30, 17, 1, 4, 4);
    addButton(set, 243018, 30, 17, 4, 1, 1);
    // The tabs: cards, family, mini mail.
    addButton(set, 243069, 46, 17, 2, 2, 4);
    addButton(set, 243072, 46, 17, 2, 4, 2);
    addButton(set, 246037, 46, 17, 4, 2, 2);
    // Labels: sort modes 243212-243216 and 243219, views 243217 and 243218.
    const int labels[] = {243212, 243213, 243214, 243215, 243216, 243217, 243218, 243219};
    for (int i = 0; i < 8; ++i)
        add(set, labels[i], labelled(80, 12, dgCubeIndex(i % 3 + 1, 1, 3 - i % 3), labels[i]));
    add(set, 246036, labelled(90, 16, dgCubeIndex(4, 2, 4), 246036));
    // Character looks, their feet at the point they are drawn at.
    for (int k = 0; k < DG_ADDRESS_LOOKS; ++k)
        add(set, DG_ADDRESS_LOOK_FIRST + k, figure(k), -20, -30);
}
