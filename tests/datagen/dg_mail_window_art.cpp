#include "datagen/dg_mail_window_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int MAIL_ART_SLOT = 3;
const uint8_t WHITE = 231;

struct Box {
    int x, y, w, h;
};

// A window picture: a border, the title bar, its number top left, and the
// lighter boxes where the window puts its text or slots.
DgImage panel(int w, int h, uint8_t fill, uint8_t light, int number, const Box* boxes, int count)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 2, WHITE);
    dgFillRect(image, 2, 2, w - 4, 20, light);
    dgDrawNumber(image, 6, 6, 1, number % 1000, WHITE);
    for (int i = 0; i < count; ++i) {
        dgFillRect(image, boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h, light);
        dgFrameRect(image, boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h, 1, WHITE);
    }
    return image;
}

DgImage button(uint8_t fill, long number)
{
    DgImage image = dgMakeImage(66, 17, fill);
    dgFrameRect(image, 0, 0, 66, 17, 1, WHITE);
    dgDrawNumber(image, (66 - dgNumberWidth(number, 1)) / 2, (17 - dgNumberHeight(1)) / 2, 1, number, WHITE);
    return image;
}

void add(DgSampleSet& set, int number, const DgImage& image)
{
    if (!dgGraphicTaken(set, number))
        set.graphics[MAIL_ART_SLOT].push_back(dgGraphicAt(number, image, 0, 0));
}

} // namespace

void dgAddMailWindowGraphics(DgSampleSet& set)
{
    // History: the ten lines and the preview corner.
    const Box history[] = {{20, 48, 178, 124}, {200, 200, 56, 20}};
    add(set, 244240, panel(267, 223, dgCubeIndex(1, 0, 2), dgCubeIndex(2, 1, 3), 244240, history, 2));
    // Compose: the text box, below the recipient's name (written at row 48,
    // its line 19 rows high).
    const Box compose[] = {{18, 68, 178, 126}};
    add(set, 244241, panel(232, 210, dgCubeIndex(0, 1, 2), dgCubeIndex(1, 2, 3), 244241, compose, 1));
    // Pet mail: the text box and the item slot.
    const Box petMail[] = {{18, 68, 178, 126}, {151, 199, 50, 50}};
    add(set, 244242, panel(232, 259, dgCubeIndex(1, 1, 0), dgCubeIndex(2, 2, 1), 244242, petMail, 2));
    // Buttons: normal, pressed, hovered.
    for (int look = 0; look < 3; ++look) {
        int lift = look == 2 ? 1 : look == 1 ? -1 : 0;
        add(set, 244251 + look, button(dgCubeIndex(1 + lift, 3 + lift, 2 + lift), 244251 + look));
        add(set, 244232 + look, button(dgCubeIndex(3 + lift, 2 + lift, 1 + lift), 244232 + look));
    }
}
