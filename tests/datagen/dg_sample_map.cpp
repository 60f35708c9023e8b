// The sample set's field: ground diamonds, map objects of several
// footprints, hit kinds and draw classes, and the cut data of a small map of
// map mode 1. The maps themselves are map descriptions (dg_map.h) the
// scripted server serves.
#include "datagen/dg_art.h"
#include "datagen/dg_map.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_sample_set.h"

namespace {

// A 64 x 48 diamond, its centre on the cell's point, a rim of its own and
// its number in the middle; hit kind 1 lets the player walk on it, 0 blocks.
DgGraphic groundDiamond(int number, uint8_t fill, uint8_t rim, int hitKind)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(64, 48, 0);
    for (int y = 0; y < 48; y++) {
        int half = y < 24 ? (y + 1) * 32 / 24 : (48 - y) * 32 / 24;
        for (int x = 32 - half; x < 32 + half; x++) {
            bool edge = x - (32 - half) < 2 || (32 + half) - x <= 2;
            g.image.pixels[static_cast<size_t>(y) * 64 + x] = edge ? rim : fill;
        }
    }
    int digits = number >= 100000 ? number % 100000 : number;
    dgDrawNumber(g.image, 32 - dgNumberWidth(digits, 1) / 2, 20, 1, digits, rim);
    g.xOffset = -32;
    g.yOffset = -24;
    g.attribute = static_cast<uint16_t>(hitKind);
    return g;
}

// An upright panel standing on its cell with its footprint, hit kind and
// draw class (attribute = draw class x 100 + hit kind), showing its number.
DgGraphic mapObject(int number, int width, int height, int dx, uint8_t fill, int east, int north, int attribute)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(width, height, 0);
    dgFillRect(g.image, 0, 0, width, height, fill);
    dgFrameRect(g.image, 0, 0, width, height, 2, dgCubeIndex(0, 0, 0));
    dgDrawNumber(g.image, (width - dgNumberWidth(number, 1)) / 2, 6, 1, number, dgCubeIndex(5, 5, 5));
    g.xOffset = -width / 2 + dx;
    g.yOffset = -height;
    g.tilesEast = static_cast<uint8_t>(east);
    g.tilesNorth = static_cast<uint8_t>(north);
    g.attribute = static_cast<uint16_t>(attribute);
    return g;
}

// The sheet the cut map is cut from: 64 x 48 cells of two greens in a
// checker, a stone block at its right end.
DgGraphic cutSheet(void)
{
    DgGraphic g;
    g.graphicNo = DG_MAP_CUT_SHEET;
    g.image = dgMakeImage(256, 96, 0);
    for (int y = 0; y < 96; y++)
        for (int x = 0; x < 192; x++)
            g.image.pixels[static_cast<size_t>(y) * 256 + x] =
                ((x / 8 + y / 6) % 2) ? dgCubeIndex(1, 3 + x / 64, 1) : dgCubeIndex(0, 2 + y / 48, 1);
    dgFillRect(g.image, 192, 0, 64, 96, dgGreyIndex(3));
    dgFrameRect(g.image, 192, 0, 64, 96, 2, dgCubeIndex(0, 0, 0));
    dgDrawNumber(g.image, 200, 8, 1, DG_MAP_CUT_SHEET, dgCubeIndex(5, 5, 5));
    return g;
}

} // namespace

const int DG_MAP_GROUND[4] = {1200, 1201, 5003, 220000};

std::vector<DgCutRecord> dgSampleCutRecords(void)
{
    // Cut values on the map are 1000 + the record's index.
    return {
        {DG_MAP_CUT_SHEET, 0, 320, 240, 64, 48, 32, 24},        // 1000: ground, light
        {DG_MAP_CUT_SHEET, 0, 384, 240, 64, 48, 32, 24},        // 1001: ground, dark
        {DG_MAP_CUT_SHEET, 0, 512, 240, 64, 96, 32, 72},        // 1002: a stone block, still
        {dgBodyAnimation(0, 0, 1), 1, 0, 0, 0, 0, 0, 0},        // 1003: a walking figure, animated
    };
}

void dgAddMapGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[0];
    // The display queue draws map objects by graphic index and refuses
    // indexes below 1000: empty records fill slot 0 up to there.
    while (slot.size() < 1000) {
        DgGraphic blank;
        blank.image = dgMakeImage(1, 1, 0);
        slot.push_back(blank);
    }
    slot.push_back(groundDiamond(DG_MAP_GROUND[0], dgCubeIndex(1, 3, 1), dgCubeIndex(0, 2, 0), 1));
    slot.push_back(groundDiamond(DG_MAP_GROUND[1], dgCubeIndex(3, 3, 1), dgCubeIndex(2, 2, 0), 1));
    slot.push_back(groundDiamond(DG_MAP_GROUND[2], dgCubeIndex(0, 2, 5), dgCubeIndex(0, 0, 3), 0));
    slot.push_back(groundDiamond(DG_MAP_GROUND[3], dgCubeIndex(4, 3, 2), dgCubeIndex(2, 1, 0), 1));
    slot.push_back(mapObject(DG_MAP_TREE, 32, 80, 0, dgCubeIndex(0, 3, 0), 1, 1, 0));
    slot.push_back(mapObject(DG_MAP_HOUSE, 128, 120, 0, dgCubeIndex(4, 2, 1), 2, 2, 0));
    slot.push_back(mapObject(DG_MAP_FENCE, 112, 40, 32, dgCubeIndex(3, 2, 0), 3, 1, 0));
    slot.push_back(mapObject(DG_MAP_FLOWERS, 40, 24, 0, dgCubeIndex(5, 2, 4), 1, 1, 1));
    slot.push_back(mapObject(DG_MAP_ARCH, 96, 32, 0, dgCubeIndex(2, 1, 3), 1, 1, 301));
    slot.back().yOffset = -112;   // overhead: drawn high above its cell
    slot.push_back(cutSheet());

    DgSampleFile cut;
    cut.path = "Bin\\ORB2\\cutdat\\" + std::to_string(DG_MAP_CUT_ID) + ".cut";
    cut.bytes = dgCutFile(dgSampleCutRecords());
    set.files.push_back(cut);
    DgSampleFile aut;
    aut.path = "Bin\\ORB2\\cutdat\\" + std::to_string(DG_MAP_CUT_ID) + ".aut";
    aut.bytes = dgAutFile(40, 120, 40);
    set.files.push_back(aut);
}
