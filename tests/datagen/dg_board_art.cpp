#include "datagen/dg_board_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int BOARD_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A filled panel with a border and, when it has room, its number (the last
// three digits) in the top-left corner, or in the top-right one (`right`)
// where the window writes a text from the left end.
DgImage labelled(int w, int h, uint8_t fill, int number, bool right = false)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, WHITE);
    const int scale = h >= 30 ? 2 : 1;
    if (w >= 40 && h >= 20)
        dgDrawNumber(image, right ? w - 3 - dgNumberWidth(number % 1000, scale) : 3, 3, scale, number % 1000, WHITE);
    return image;
}

// A button of w by h showing the last digits of its number that fit.
DgImage button(int w, int h, uint8_t fill, long number)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, WHITE);
    long shown = number;
    for (long mod = 1000000; dgNumberWidth(shown, 1) > w - 2 && mod > 1; mod /= 10)
        shown = number % mod;
    if (dgNumberWidth(shown, 1) <= w - 2)
        dgDrawNumber(image, (w - dgNumberWidth(shown, 1)) / 2, (h - dgNumberHeight(1)) / 2, 1, shown, WHITE);
    return image;
}

void add(DgSampleSet& set, int number, const DgImage& image)
{
    if (!dgGraphicTaken(set, number))
        set.graphics[BOARD_ART_SLOT].push_back(dgGraphicAt(number, image, 0, 0));
}

// Normal, held and hovered looks of a button: numbers first, first + 1 and
// first + 2.
void addButton(DgSampleSet& set, int first, int w, int h, int r, int g, int b)
{
    for (int look = 0; look < 3; ++look) {
        int lift = look == 2 ? 1 : look == 1 ? -1 : 0;
        auto shade = [lift](int v) { return v + lift < 0 ? 0 : v + lift > 5 ? 5 : v + lift; };
        add(set, first + look, button(w, h, dgCubeIndex(shade(r), shade(g), shade(b)), first + look));
    }
}

} // namespace

void dgAddBoardGraphics(DgSampleSet& set)
{
    // The group mail picker.
    add(set, 244245, labelled(280, 317, dgCubeIndex(1, 0, 1), 244245));
    add(set, 244246, labelled(260, 282, dgCubeIndex(1, 1, 2), 244246));
    // Its rows and heading, under the names and the heading the picker
    // writes 7 pixels in from their left ends and 7 below their tops (the
    // line 13 rows high, the frame's bottom row below it).
    add(set, 244247, labelled(196, 22, dgCubeIndex(0, 1, 2), 244247, true));
    add(set, 244248, labelled(196, 22, dgCubeIndex(2, 1, 2), 244248, true));
    addButton(set, 244254, 44, 17, 1, 3, 2);
    add(set, 244257, labelled(15, 15, dgCubeIndex(0, 5, 1), 244257));
    add(set, 244258, labelled(15, 15, dgCubeIndex(1, 1, 1), 244258));
    // The message board.
    // Its plate carries the post line's strip: black under the text box's
    // two lines (the text-box control, 503 by 42 at (27, 362)), edged white.
    DgImage board = labelled(634, 424, dgCubeIndex(1, 1, 0), 244540);
    dgFrameRect(board, DG_BOARD_POST_LINE_X - 1, DG_BOARD_POST_LINE_Y - 1, DG_BOARD_POST_LINE_W + 2,
                DG_BOARD_POST_LINE_H + 2, 1, WHITE);
    dgFillRect(board, DG_BOARD_POST_LINE_X, DG_BOARD_POST_LINE_Y, DG_BOARD_POST_LINE_W, DG_BOARD_POST_LINE_H,
               dgCubeIndex(0, 0, 0));
    add(set, 244540, board);
    addButton(set, 244542, 57, 17, 1, 3, 1);
    addButton(set, 244545, 57, 17, 3, 1, 1);
    addButton(set, 243063, 44, 17, 3, 0, 2);
    // Shared by both windows.
    addButton(set, 243000, 11, 11, 4, 0, 0);
    addButton(set, 243030, 18, 18, 1, 2, 4);
    addButton(set, 243033, 18, 18, 1, 2, 4);
    addButton(set, 243090, 11, 11, 2, 2, 4);
    addButton(set, 243093, 11, 11, 2, 2, 4);
    add(set, 243096, labelled(11, 20, dgCubeIndex(3, 3, 4), 243096));
}
