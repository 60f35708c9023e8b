/*
 * Translates body and face graphic numbers between numbering schemes by plain arithmetic, with
 * tables where the row order is irregular. The functions share no changing state.
 * convertClassicToLook undoes convertLookToClassic, and convertLookToNewer undoes
 * convertLookToOlder, so a row or offset changed in one must be changed in its partner.
 */
#include "model/look_graphics.h"

enum {
    RIDING_BASE = 114000,
    RIDING_BLOCK = 28,        // riding graphics per body range
    RIDING_RANGE = 174,       // body graphics per range
};

static const int RidingRangeBases[] = {100000, 100250, 105000, 105250, 106000, 106250};

// Row bases of the older numbering, by row of family 5.
static const int OlderRowBases[] = {
    200000, 200200, 200800, 201000, 201200, 201400, 201600,
    200400, 200600, 201800, 202000, 202200, 202400, 202600,
};
enum { OLDER_ROWS = sizeof OlderRowBases / sizeof OlderRowBases[0] };

int getRidingGraphic(int graphic)
{
    for (int k = 0; k < (int)(sizeof RidingRangeBases / sizeof RidingRangeBases[0]); ++k) {
        int base = RidingRangeBases[k];
        if (graphic >= base && graphic < base + RIDING_RANGE) {
            int r = graphic - base;
            // Each range has its own block of 28, and every 25 graphics move four places on. For
            // 100306, k is 1 and r is 56: 114000 + 28 + 1 + 8 = 114037.
            return RIDING_BASE + RIDING_BLOCK * k + (r % 25) / 6 + (r / 25) * 4;
        }
    }
    if (graphic == 100900)
        return 114169;
    if (graphic == 100901)
        return 114168;
    return graphic;
}

int getLookFamily(int graphic)
{
    if (graphic >= 30000 && graphic <= 98000)
        return 0;
    if (graphic >= 200000 && graphic <= 200799)
        return 1;
    if (graphic >= 200800 && graphic <= 202799)
        return 2;
    if (graphic >= 202800 && graphic <= 204199)
        return 3;
    if (graphic >= 240000 && graphic <= 241399)
        return 4;
    if (graphic >= 241400 && graphic <= 242799)
        return 5;
    return 0;
}

int convertLookToClassic(int graphic)
{
    if (graphic < 202800 || graphic > 204199)
        return graphic;
    int r = graphic - 202800;
    int row = r / 100;
    int c = r % 100;
    // Rows 3 and 4 trade places in the classic numbering; convertClassicToLook swaps them back.
    int block = row == 3 ? 4 : row == 4 ? 3 : row;
    int result = 30000 + 4000 * block + 1000 * (c / 25) + 10 * ((c % 25) / 5) + (c % 25) % 5;
    // Row 7 would start at 58000 but starts at 70000, so later rows all shift by 12000.
    if (result >= 58000)
        result += 12000;
    return result;
}

int convertClassicToLook(int graphic)
{
    if (graphic < 30000 || graphic > 97999)
        return graphic;
    int r = graphic >= 70000 ? graphic - 12000 - 30000 : graphic - 30000;
    int block = r / 4000;
    int q = (r % 4000) / 1000;
    int t = r % 1000;
    if (block == 3)
        return 203200 + 25 * q + 5 * (t / 10) + t % 10;
    if (block == 4)
        block = 3;
    // 5 * 40560 is 202800. For 55022, block is 6, q 1 and t 22, giving 203437.
    return 5 * (40560 + 20 * block + 5 * q + t / 10) + t % 10;
}

int convertLookToOlder(int graphic)
{
    if (graphic >= 240000 && graphic <= 241399)
        return graphic - 37200;
    if (graphic >= 241400 && graphic <= 242799) {
        int row = (graphic - 241400) / 100;
        // 242137 is in row 7, whose base is 200400, so it becomes 200437.
        if (row < OLDER_ROWS)
            return OlderRowBases[row] + graphic % 100;
    }
    return graphic;
}

int convertLookToNewer(int graphic)
{
    if (graphic >= 202800 && graphic <= 204200)
        return graphic + 37200;
    int hundreds = graphic / 100;
    for (int i = 0; i < OLDER_ROWS; ++i)
        if (OlderRowBases[i] / 100 == hundreds)
            return 241400 + 100 * i + graphic % 100;
    return graphic;
}

int mapLookForEdition(int graphic)
{
    return graphic;
}

int mapGraphicForEdition(int graphic)
{
    return graphic;
}
