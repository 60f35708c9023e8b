#include "datagen/dg_skill_master_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_shop_art.h"
#include "datagen/dg_slot_files.h"

namespace {

const int SKILL_MASTER_ART_SLOT = 3;
const uint8_t WHITE = 231;
const int PORTRAIT_SIZE = 64;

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

// The left panel: its number and the fee on a dark band at the top, the
// slot counter and the lesson's lines (black: their colour has no shadow)
// on a light body below.
DgImage leftPanel(uint8_t band, uint8_t body, int number)
{
    DgImage image = labelled(DG_SKILL_PANEL_WIDTH, DG_SKILL_PANEL_HEIGHT, body, number);
    dgFillRect(image, 1, 1, DG_SKILL_PANEL_WIDTH - 2, DG_SKILL_PANEL_BAND - 1, band);
    dgDrawNumber(image, 3, 3, 2, number % 1000, WHITE);
    return image;
}

// A portrait showing its whole face number, centred on its point.
DgImage portrait(int number)
{
    DgImage image = dgMakeImage(PORTRAIT_SIZE, PORTRAIT_SIZE, dgCubeIndex(number % 5, 3, 2));
    dgFrameRect(image, 0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE, 1, WHITE);
    dgDrawNumber(image, (PORTRAIT_SIZE - dgNumberWidth(number, 1)) / 2, PORTRAIT_SIZE / 2 - 4, 1, number, WHITE);
    return image;
}

// A pet skill card: a frame open inside, 55 rows high like the card's
// button (241 by 55) and as wide as the fields the window writes on it. The
// card is queued before its name bar (243127 at 10, 10 of the card), its
// name, value and cost, so it is drawn over them: they show through its
// opening. The value is a five-character field from 212, 13 (the font's
// digits from 214 to 252 in rows 13 to 21), right of the name bar and past
// the button's right edge: the frame reaches round it, to 255. Its number
// stands small at the lower left, clear of the name, the value and the cost
// (ending at 203, in rows 38 to 46).
DgImage card(void)
{
    const int w = DG_SKILL_CARD_WIDTH, h = 55;
    DgImage image = dgMakeImage(w, h, 0);
    dgFrameRect(image, 0, 0, w, h, 2, dgCubeIndex(1, 1, 2));
    dgFrameRect(image, 0, 0, w, h, 1, WHITE);
    dgDrawNumber(image, 3, h - 10, 1, 244386 % 1000, WHITE);
    return image;
}

} // namespace

void dgAddSkillMasterGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[SKILL_MASTER_ART_SLOT];
    // The title tag is the rearmost control: the window's plate, as the
    // shop's.
    slot.push_back(dgGraphicAt(244383, dgServerWindowPlate(244383, dgCubeIndex(4, 2, 0)), 0, 0));
    slot.push_back(dgGraphicAt(244384, leftPanel(dgCubeIndex(0, 1, 1), dgCubeIndex(4, 5, 5), 244384), 0, 0));
    slot.push_back(dgGraphicAt(244385, leftPanel(dgCubeIndex(1, 1, 0), dgCubeIndex(5, 5, 4), 244385), 0, 0));
    slot.push_back(dgGraphicAt(244386, card(), 0, 0));
    // Faces of the older families; the newest family's faces come with the
    // demo's pictures.
    for (int face : {31034, 200255, 200800})
        slot.push_back(dgGraphicAt(face, portrait(face), -PORTRAIT_SIZE / 2, -PORTRAIT_SIZE / 2));
}
