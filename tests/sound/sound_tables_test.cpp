// The shared level tables at the points the client's sounds rely on.
#include "sound/sound_tables.h"

#include <gtest/gtest.h>

// Builds both tables into local arrays, so the test needs no started sound.
TEST(SoundTables, VolumeAndPanTablesHoldTheirSamplePoints)
{
    int volume[SOUND_LEVELS], pan[SOUND_LEVELS];
    buildVolumeTable(volume);
    buildPanTable(pan);
    const int volumePoints[][2] = {{0, -10000}, {1, -10000}, {16, -4499}, {64, -1489}, {100, -519}, {127, 0}};
    for (const auto& p : volumePoints)
        EXPECT_EQ(volume[p[0]], p[1]) << "volume level " << p[0];
    const int panPoints[][2] = {{0, -10000}, {1, -10000}, {2, -4067}, {63, -17}, {64, 0},
                                {65, 17},    {126, 4067}, {127, 10000}};
    for (const auto& p : panPoints)
        EXPECT_EQ(pan[p[0]], p[1]) << "pan index " << p[0];
    // Equal neighbours are allowed, as levels 0 and 1 both hold -10000.
    for (int i = 1; i < SOUND_LEVELS; ++i) {
        EXPECT_LE(volume[i - 1], volume[i]) << "louder with every level, at " << i;
        EXPECT_LE(pan[i - 1], pan[i]) << "further right with every index, at " << i;
    }
    // k = 0 compares the centre with its own negative, which only 0 passes. Index 0 is left out
    // because its mirror would be index 128.
    for (int k = 0; k <= 63; ++k)
        EXPECT_EQ(pan[64 - k], -pan[64 + k]) << "the sides mirror at " << k;
}
