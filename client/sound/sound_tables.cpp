/*
 * Builds the shared volume and pan tables and turns levels and screen positions into indexes for
 * them. Until music_init fills the tables they hold zeros, which read as full volume and centre.
 * scaleSoundLevel and panIndexOf keep their results within 0..127, so either can index a table
 * directly.
 */
#include "sound/sound_tables.h"

#include "sound/sound_system.h"

#include <cmath>

int VolumeTable[SOUND_LEVELS];
int PanTable[SOUND_LEVELS];

const int NoteTable[SOUND_NOTES] = {
    1460,   2756,   2920,   3093,   3277,   3472,   3679,   3866,   4129,   4375,   4635,   4910,   5202,
    5512,   5840,   6187,   6555,   6945,   7358,   7732,   8259,   8750,   9270,   9821,   10405,  11025,
    11680,  12375,  13110,  13890,  14716,  15464,  16518,  17501,  18541,  19643,  20811,  22050,  23360,
    24750,  26221,  27780,  29432,  30929,  33037,  35002,  37082,  39287,  41623,  44100,  46721,  49500,
    52443,  55561,  58865,  61859,  66074,  70004,  74165,  78575,  83247,  88200,  93442,  99001,  104887,
    111123, 117731, 123718, 132149, 140008, 148331, 157150, 166495,
};

void buildVolumeTable(int* table)
{
    table[0] = SOUND_SILENCE;
    for (int v = 1; v < SOUND_LEVELS; ++v) {
        // Level 127 gives 10519 - 10519 = 0, level 2 gives -9014, and level 1 is cut from 10519 to
        // 10000.
        int down = 10519 - (int)std::trunc(5000.0 * std::log10((double)v));
        table[v] = -(down < 10000 ? down : 10000);
    }
}

void buildPanTable(int* table)
{
    for (int k = 0; k < SOUND_PAN_CENTRE; ++k) {
        // k = 62 gives 4067 for indexes 126 and 2; k = 63 gives 5259 and becomes 10000.
        int side = 5259 - (int)std::trunc(2500.0 * std::log10((double)(127 - 2 * k)));
        if (side > 5000)
            side = 10000;
        table[SOUND_PAN_CENTRE + k] = side;
        table[SOUND_PAN_CENTRE - k] = -side;
    }
    // The loop reaches down to index 1, so index 0 is set here.
    table[0] = -10000;
    table[127] = 10000;
}

int scaleSoundLevel(int level, int volume)
{
    if (level < 0)
        level = 0;
    if (level > SOUND_LEVELS - 1)
        level = SOUND_LEVELS - 1;
    if (volume < 0)
        volume = 0;
    if (volume > 15)
        volume = 15;
    return level * volume / 15;
}

int panIndexOf(int x)
{
    if (!stereoEnabled)
        return SOUND_PAN_CENTRE;
    int index = x / 5;
    return index < 0 ? 0 : index > SOUND_LEVELS - 1 ? SOUND_LEVELS - 1 : index;
}
