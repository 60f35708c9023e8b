#include "datagen/dg_player_sheet_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int SHEET_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A 40 by 17 button with an envelope: a frame and the flap's two strokes.
DgImage envelopeButton(uint8_t fill)
{
    DgImage image = dgMakeImage(40, 17, fill);
    dgFrameRect(image, 0, 0, 40, 17, 1, WHITE);
    dgFrameRect(image, 10, 3, 20, 11, 1, WHITE);
    for (int i = 0; i < 10; ++i) {
        dgFillRect(image, 10 + i, 3 + i / 2, 1, 1, WHITE);
        dgFillRect(image, 29 - i, 3 + i / 2, 1, 1, WHITE);
    }
    return image;
}

DgImage digit(int d)
{
    DgImage image = dgMakeImage(8, 12, 0);
    dgDrawNumber(image, 1, 2, 1, d, WHITE);
    return image;
}

void add(DgSampleSet& set, int number, DgImage image, int offsetX = 0, int offsetY = 0)
{
    if (dgGraphicTaken(set, number))
        return;
    set.graphics[SHEET_ART_SLOT].push_back(dgGraphicAt(number, image, offsetX, offsetY));
}

} // namespace

void dgAddPlayerSheetGraphics(DgSampleSet& set)
{
    // The envelope is also the mail windows' send and reply button, whose
    // hit box is 66 by 17 at its corner: 40 by 17 from the corner, it lies
    // whole on the sheet's and the mini mail's 40 by 30 boxes and on theirs.
    add(set, 244251, envelopeButton(dgCubeIndex(1, 2, 4)));
    add(set, 244253, envelopeButton(dgCubeIndex(2, 3, 5)));
    // The cost's plate lies under the eight digit places (x 24 to 88); the
    // text field's strip below it, edged white one pixel outside the field.
    DgImage plate = dgMakeImage(DG_MINI_MAIL_FIELD_X + DG_MINI_MAIL_FIELD_W + 1,
                                DG_MINI_MAIL_FIELD_Y + DG_MINI_MAIL_FIELD_H + 1, 0);
    dgFillRect(plate, 0, 0, DG_MINI_MAIL_PLATE_W, DG_MINI_MAIL_PLATE_H, dgCubeIndex(4, 3, 0));
    dgFrameRect(plate, 0, 0, DG_MINI_MAIL_PLATE_W, DG_MINI_MAIL_PLATE_H, 1, WHITE);
    dgFrameRect(plate, DG_MINI_MAIL_FIELD_X - 1, DG_MINI_MAIL_FIELD_Y - 1, DG_MINI_MAIL_FIELD_W + 2,
                DG_MINI_MAIL_FIELD_H + 2, 1, WHITE);
    dgFillRect(plate, DG_MINI_MAIL_FIELD_X, DG_MINI_MAIL_FIELD_Y, DG_MINI_MAIL_FIELD_W, DG_MINI_MAIL_FIELD_H,
               dgCubeIndex(0, 0, 0));
    add(set, 246051, plate, 0, -DG_MINI_MAIL_PLATE_RISE);
    for (int d = 0; d < 10; ++d)
        add(set, 245520 + d, digit(d));
}
