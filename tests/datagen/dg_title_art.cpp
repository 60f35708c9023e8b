#include "datagen/dg_title_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

const int TITLE_SLOT = 3;

uint8_t cube(int r, int g, int b)
{
    return dgCubeIndex(r, g, b);
}

const uint8_t WHITE = 231;

// A framed panel with a fill colour.
DgImage panel(int width, int height, uint8_t fill, uint8_t border, int thickness)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, thickness, border);
    return image;
}

// A button face: a framed bar with a number in the middle (the number tells
// the graphics apart in a picture).
DgImage button(int width, int height, uint8_t fill, uint8_t ink, long label)
{
    DgImage image = panel(width, height, fill, ink, 1);
    int scale = height >= 30 ? 2 : 1;
    if (dgNumberWidth(label, scale) < width - 4)
        dgDrawNumber(image, (width - dgNumberWidth(label, scale)) / 2, (height - dgNumberHeight(scale)) / 2,
                     scale, label, ink);
    return image;
}

// A round page mark 16 by 16 on a clear ground: a disc of the fill colour
// (0: hollow) inside a two-pixel ring, with a black edge round it so that it
// stands out on any ground.
DgImage pageMark(uint8_t fill, uint8_t ring)
{
    DgImage image = dgMakeImage(16, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Twice the distance from the picture's middle (7.5, 7.5).
            int dx = 2 * x - 15, dy = 2 * y - 15;
            int d2 = dx * dx + dy * dy;
            uint8_t* p = &image.pixels[(size_t)y * 16 + x];
            if (d2 <= 8 * 8)
                *p = fill;   // radius 4
            else if (d2 <= 12 * 12)
                *p = ring;   // radius 6
            else if (d2 <= 14 * 14)
                *p = cube(0, 0, 0);
        }
    return image;
}

// A full-screen picture with bands of two colours, a frame and its number.
DgImage screenPicture(int number, uint8_t a, uint8_t b)
{
    DgImage image = dgMakeImage(DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, a);
    for (int band = 0; band < DG_SCREEN_HEIGHT / 40; band += 2)
        dgFillRect(image, 0, band * 40, DG_SCREEN_WIDTH, 40, b);
    dgFrameRect(image, 0, 0, DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, 4, WHITE);
    dgDrawNumber(image, (DG_SCREEN_WIDTH - dgNumberWidth(number, 5)) / 2, 40, 5, number, WHITE);
    return image;
}

// A form panel holding the outlines of the fields the form places at
// (fieldX, fieldY) and one row below, relative to the panel's corner.
DgImage formPanel(int width, int height, int fieldX, int fieldY, int fieldWidth, uint8_t fill)
{
    DgImage image = panel(width, height, fill, WHITE, 2);
    for (int row = 0; row < 2; ++row) {
        dgFillRect(image, fieldX, fieldY + 31 * row, fieldWidth, 26, WHITE);
        dgFrameRect(image, fieldX, fieldY + 31 * row, fieldWidth, 26, 1, cube(1, 1, 2));
    }
    return image;
}

// A portrait showing its face graphic number.
DgImage portrait(int number)
{
    DgImage image = panel(DG_PORTRAIT_SIZE, DG_PORTRAIT_SIZE, cube(number % 5, 2, 3), WHITE, 1);
    dgDrawNumber(image, (DG_PORTRAIT_SIZE - dgNumberWidth(number, 1)) / 2, DG_PORTRAIT_SIZE / 2 - 4, 1, number, WHITE);
    return image;
}

void addFrameSet(std::vector<DgGraphic>& slot)
{
    // Pieces 0-8: corners, edges and centre of a frame 74 by 54; each piece
    // shows its part of a three-pixel border.
    for (int piece = 0; piece < 9; ++piece) {
        int column = piece % 3, row = piece / 3;
        DgImage image = dgMakeImage(DG_FRAME_PIECE_WIDTH, DG_FRAME_PIECE_HEIGHT, cube(0, 0, 2));
        uint8_t border = cube(4, 4, 5);
        if (column == 0)
            dgFillRect(image, 0, 0, 3, DG_FRAME_PIECE_HEIGHT, border);
        if (column == 2)
            dgFillRect(image, DG_FRAME_PIECE_WIDTH - 3, 0, 3, DG_FRAME_PIECE_HEIGHT, border);
        if (row == 0)
            dgFillRect(image, 0, 0, DG_FRAME_PIECE_WIDTH, 3, border);
        if (row == 2)
            dgFillRect(image, 0, DG_FRAME_PIECE_HEIGHT - 3, DG_FRAME_PIECE_WIDTH, 3, border);
        slot.push_back(dgGraphicAt(DG_FRAME_BASE + piece, image, 0, 0));
    }
}

void addBoxButtons(std::vector<DgGraphic>& slot)
{
    // OK (32 by 11), Yes (47 by 11) and No (22 by 11), each in its normal,
    // held and hovered look. The windows, the shop's confirmation and the
    // skill master's question place them at the corner of their 66 by 17
    // hit boxes and add the offset; the creation pages, the yes/no box and
    // the connection-lost and engraving notices place them at a point 33
    // right of their hit area's left edge and 5 to 9 below its top, and add
    // it too (the login form and the message window draw them by their
    // corner without it, the message box and the family pet notice centre
    // OK on its hit area). One offset, a row up, serves both kinds of place:
    // each picture is narrow enough to lie across its hit area in both (OK
    // ends where the creation pages' 65 wide box does, the yes/no box's Yes
    // where No's area begins, its No where its own area ends), and short
    // enough that at most its top row or its two bottom rows lie off the 17
    // rows, so that four fifths of OK and nine tenths of Yes and No answer
    // wherever they are drawn. The label keeps a row of the fill above and
    // below it. Starting at the hit box's left edge, No keeps clear of Yes
    // beside it in the confirm dialog and of the give confirmation's header;
    // a row up, OK keeps off the bank's and the feed box's panels below it.
    struct Face {
        int number;
        uint8_t fill;
        int width, height;
    };
    const Face faces[] = {
        {243048, cube(0, 2, 0), 32, 11}, {243049, cube(0, 1, 0), 32, 11}, {243050, cube(0, 4, 0), 32, 11},
        {245323, cube(0, 2, 3), 47, 11}, {245324, cube(0, 1, 2), 47, 11}, {245325, cube(0, 4, 5), 47, 11},
        {245326, cube(3, 1, 0), 22, 11}, {245327, cube(2, 1, 0), 22, 11}, {245328, cube(5, 2, 0), 22, 11},
    };
    for (const Face& f : faces)
        slot.push_back(dgGraphicAt(f.number, button(f.width, f.height, f.fill, WHITE, f.number % 1000), 0, -1));
    // Exit and Back, by their corner.
    const Face corner[] = {
        {245153, cube(2, 0, 0), 64, 16}, {245154, cube(1, 0, 0), 64, 16}, {245155, cube(4, 0, 0), 64, 16},
        {245045, cube(1, 1, 2), 64, 16}, {245046, cube(0, 0, 1), 64, 16}, {245047, cube(2, 2, 4), 64, 16},
    };
    // The screens that place them by their corner ignore the offset; the
    // creation pages place Back centred on its point.
    for (const Face& f : corner)
        slot.push_back(dgGraphicAt(f.number, button(f.width, f.height, f.fill, WHITE, f.number % 1000), -32, -8));
}

void addServerSelect(std::vector<DgGraphic>& slot)
{
    // The brand in white at the bottom right, on the bottom band's dark
    // colour where the frame would run under it.
    DgImage background = screenPicture(245410, cube(0, 1, 1), cube(0, 1, 2));
    dgBrandPlate(background, DG_BRAND_Y, cube(0, 1, 1));
    slot.push_back(dgGraphicAt(245410, background, 0, 0));
    DgImage list = panel(540, 350, cube(0, 0, 1), cube(3, 4, 5), 3);
    slot.push_back(dgGraphicAt(245411, list, 0, 0));
    DgImage bar = dgMakeImage(190, 38, 0);
    dgFrameRect(bar, 0, 0, 190, 38, 3, cube(5, 5, 0));
    slot.push_back(dgGraphicAt(245412, bar, 0, 0));
    slot.push_back(dgGraphicAt(245413, panel(190, 38, cube(5, 5, 3), cube(5, 5, 0), 3), 0, 0));
    // Server rows: page 0 normal 30101 + 50i and hover 30102 + 50i; page 1
    // normal 245467 + i and hover 245447 + i; each shows its entry number.
    for (int row = 0; row < 6; ++row) {
        slot.push_back(dgGraphicAt(30101 + 50 * row, button(184, 32, cube(0, 1, 3), WHITE, row), 0, 0));
        slot.push_back(dgGraphicAt(30102 + 50 * row, button(184, 32, cube(1, 3, 5), WHITE, row), 0, 0));
        slot.push_back(dgGraphicAt(245467 + row, button(184, 32, cube(1, 0, 3), WHITE, 6 + row), 0, 0));
        slot.push_back(dgGraphicAt(245447 + row, button(184, 32, cube(3, 1, 5), WHITE, 6 + row), 0, 0));
    }
    // Page buttons, 7 by 9: server select draws them by the corner of their
    // 16 by 16 hit box without the offset; the windows place them at the
    // corner of their 18 by 15 to 20 by 20 hit boxes and the look page its
    // face-set and colour buttons at the middle of its 18 by 18 ones, both
    // adding the offset, 3 right: whole on the windows' boxes and clear of
    // the mail history's page count, which runs three pixels into its next
    // button's hit box, and six sevenths on the look page's. 243030-243032
    // point back (left), 243033-243035 on (right).
    for (int number = 243030; number <= 243035; ++number) {
        DgImage arrow = panel(7, 9, number % 3 == 2 ? cube(5, 5, 0) : cube(2, 2, 0), WHITE, 1);
        bool on = number >= 243033;
        for (int column = 0; column < 4; ++column)
            dgFillRect(arrow, on ? 1 + column : 5 - column, 1 + column, 1, 7 - 2 * column, cube(0, 0, 0));
        slot.push_back(dgGraphicAt(number, arrow, 3, 0));
    }
    // The page marks (also the creation page's face-set marks): 245481 a lit
    // dot, 245482 an unlit ring, 16 by 16 on a clear ground.
    slot.push_back(dgGraphicAt(245481, pageMark(cube(5, 5, 0), cube(5, 5, 0)), 0, 0));
    slot.push_back(dgGraphicAt(245482, pageMark(0, cube(3, 3, 3)), 0, 0));
}

void addEditionGraphics(std::vector<DgGraphic>& slot, int edition)
{
    if (edition == 0) {
        // Hover graphics of OK and Exit, centred on their hit rectangles.
        slot.push_back(dgGraphicAt(22003, panel(48, 44, cube(0, 3, 0), WHITE, 2), -24, -22));
        slot.push_back(dgGraphicAt(22004, panel(72, 44, cube(3, 0, 0), WHITE, 2), -36, -22));
    }
    if (edition == 1 || edition == 2) {
        // Placed at the screen's centre, the highlights land on the buttons
        // of the title picture.
        slot.push_back(dgGraphicAt(22238, panel(65, 34, cube(0, 3, 0), WHITE, 2), 379 - 320, 273 - 240));
        slot.push_back(dgGraphicAt(22239, panel(100, 39, cube(3, 0, 0), WHITE, 2), 492 - 320, 273 - 240));
    }
    if (edition == 2) {
        slot.push_back(dgGraphicAt(22312, screenPicture(22312, cube(0, 0, 2), cube(0, 1, 3)), -320, -240));
        slot.push_back(dgGraphicAt(22313, button(240, 96, cube(5, 3, 0), WHITE, 22313), -120, -48));
    }
    if (edition == 3) {
        slot.push_back(dgGraphicAt(245150, button(240, 96, cube(5, 5, 5), cube(0, 0, 3), 245150), -120, -48));
        slot.push_back(dgGraphicAt(245152, formPanel(362, 96, 257 - 139 - 5, 358 - 350 - 4, 362 - (257 - 139 - 5) - 4, cube(3, 3, 4)),
                                 0, 0));
        slot.push_back(dgGraphicAt(245156, screenPicture(245156, cube(1, 0, 2), cube(2, 0, 3)), 0, 0));
        slot.push_back(dgGraphicAt(245157, screenPicture(245157, cube(0, 2, 2), cube(0, 3, 3)), 0, 0));
    }
    if (edition == 4) {
        slot.push_back(dgGraphicAt(246680, formPanel(500, 96, 257 - 138 - 5, 358 - 350 - 4, 372, cube(3, 3, 4)), 0,
                                 0));
        const int layers[4] = {246681, 246684, 246685, 246686};
        for (int i = 0; i < 4; ++i)
            slot.push_back(dgGraphicAt(layers[i], screenPicture(layers[i], cube(i, 0, 2), cube(i, 1, 3)), 0, 0));
    }
}


void addCharacterSelect(std::vector<DgGraphic>& slot)
{
    slot.push_back(dgGraphicAt(245060, screenPicture(245060, cube(1, 1, 0), cube(2, 1, 0)), 0, 0));
    // The slot panel (at the slot's corner) and the frame round the name and
    // the level (placed 53, 78 into the slot: the name stands at 62, 99 and
    // the level's four digits at 104-128, 139; the portrait beside it from
    // 140 on).
    slot.push_back(dgGraphicAt(245061, panel(300, 300, cube(0, 1, 1), cube(4, 4, 3), 2), 0, 0));
    DgImage frame = dgMakeImage(84, 78, 0);
    dgFrameRect(frame, 0, 0, 84, 78, 2, cube(5, 4, 0));
    slot.push_back(dgGraphicAt(245062, frame, 0, 0));
    // Create, delete and enter: normal, pressed, hover.
    const int wide[] = {245069, 245070, 245071, 245072, 245073, 245074, 245075, 245076, 245077};
    for (int i = 0; i < 9; ++i) {
        int state = i % 3;
        uint8_t fill = state == 0 ? cube(0, 2, 1) : state == 1 ? cube(0, 1, 0) : cube(1, 4, 2);
        slot.push_back(dgGraphicAt(wide[i], button(64, 16, fill, WHITE, wide[i] % 1000), 0, 0));
    }
    // Arrows 9 by 13: 245063-245065 point right, 245066-245068 left. Here
    // they stand at the corner of their 12 by 16 hit boxes (the offset not
    // added); the creation page's eye, mouth and face-variant arrows at a
    // point 4 right of and 7 below the corner of their 9 by 13 ones, the
    // offset added: whole on both.
    for (int number = 245063; number <= 245068; ++number) {
        int state = (number - 245063) % 3;
        DgImage arrow = panel(9, 13, state == 2 ? cube(5, 5, 0) : state == 1 ? cube(1, 1, 0) : cube(3, 3, 0), WHITE, 1);
        bool right = number <= 245065;
        for (int row = 0; row < 4; ++row)
            dgFillRect(arrow, right ? 2 + row : 6 - row, 2 + row, 1, 9 - 2 * row, cube(0, 0, 0));
        slot.push_back(dgGraphicAt(number, arrow, -4, -7));
    }
}

// Character creation: the two pages' backgrounds and panels, the face
// selection marks, the colour label, the point buttons and element bars.
// The pages place everything at a point in its middle.
void addCharacterCreate(std::vector<DgGraphic>& slot)
{
    slot.push_back(dgGraphicAt(245040, screenPicture(245040, cube(0, 1, 1), cube(0, 2, 1)), -320, -240));
    slot.push_back(dgGraphicAt(245050, screenPicture(245050, cube(1, 0, 1), cube(2, 0, 1)), -320, -240));
    slot.push_back(dgGraphicAt(245041, panel(290, 320, cube(0, 0, 1), cube(3, 4, 5), 2), -145, -160));
    // The detail page's panel is light: the page writes its name and points
    // in blue.
    slot.push_back(dgGraphicAt(245051, panel(250, 300, cube(5, 5, 4), cube(1, 1, 3), 2), -125, -150));
    DgImage mark = dgMakeImage(68, 76, 0);
    dgFrameRect(mark, 0, 0, 68, 76, 3, cube(5, 5, 0));
    slot.push_back(dgGraphicAt(245042, mark, -34, -38));
    DgImage glow = dgMakeImage(68, 76, 0);
    dgFrameRect(glow, 3, 3, 62, 70, 2, WHITE);
    slot.push_back(dgGraphicAt(245043, glow, -34, -38));
    slot.push_back(dgGraphicAt(245044, button(80, 16, cube(1, 1, 1), WHITE, 245044 % 1000), -40, -8));
    // Point buttons 7 by 5: 243003-243005 plus, 243006-243008 minus
    // (normal, pressed, hover). The shop, the status detail page and the
    // pet pages place them at the corner of their 10 by 10 or 11 by 11 hit
    // boxes, the creation detail page 5 right of and 6 below the corner of
    // its 11 by 11 ones, both adding the offset: whole on the windows' boxes
    // and six sevenths on the page's, clear of the box of the row below, 14
    // rows down, and of the plus beside the minus.
    for (int number = 243003; number <= 243008; ++number) {
        int state = (number - 243003) % 3;
        DgImage b = panel(7, 5, state == 2 ? cube(5, 5, 0) : state == 1 ? cube(1, 1, 0) : cube(3, 3, 0), WHITE, 1);
        dgFillRect(b, 2, 2, 3, 1, cube(0, 0, 0));
        if (number <= 243005)
            dgFillRect(b, 3, 1, 1, 3, cube(0, 0, 0));
        slot.push_back(dgGraphicAt(number, b, 0, 0));
    }
    // One bar per element point, a colour per element.
    const uint8_t bars[4] = {cube(0, 4, 0), cube(5, 0, 0), cube(0, 2, 5), cube(5, 4, 0)};
    for (int j = 0; j < 4; ++j)
        slot.push_back(dgGraphicAt(245052 + j, panel(8, 10, bars[j], WHITE, 1), -4, -5));
}

} // namespace

void dgBrandPlate(DgImage& image, int y, uint8_t fill)
{
    // The brand's six cells of font 0 and their shadow are at most 64 wide
    // and 19 high.
    dgFillRect(image, DG_BRAND_X - 4, y - 4, 72, 27, fill);
}

void dgAddTitleGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[TITLE_SLOT];
    addFrameSet(slot);
    addBoxButtons(slot);
    addServerSelect(slot);
    addCharacterSelect(slot);
    addCharacterCreate(slot);
    for (int face : DG_SAMPLE_PORTRAITS)
        slot.push_back(dgGraphicAt(face, portrait(face), -DG_PORTRAIT_SIZE / 2, -DG_PORTRAIT_SIZE / 2));
    for (int i = 0; i < DG_CREATE_FACES; ++i) {
        for (int base : {240000, 241400}) {
            int face = base + 100 * i;
            if (face != 240000)
                slot.push_back(dgGraphicAt(face, portrait(face), -DG_PORTRAIT_SIZE / 2, -DG_PORTRAIT_SIZE / 2));
        }
    }
    addEditionGraphics(slot, set.edition);
}
