// Generated data sets for tests that start the client on data: the files
// are written into the working folder (a test's temporary folder) by the
// test data generator, and the client's data-file names are set to the
// versioned names the launcher passes, as a real start would.
#pragma once

#include "datagen/datagen.h"

// Writes the generator's sample set for the data edition (-1 to 4), points
// TOVI_DATA_SIZES at its sizes file and builds the client's data-file paths
// for it. Returns true, or false after a test failure.
bool writeSampleData(int edition = 4);
// The same for a set a test has made itself.
bool writeDataSet(const DgSampleSet& set);
// Builds the sprite manager's tables and index on the data written, as the
// start does (allocSpriteTables, initSprMgr); true when that succeeded.
bool loadSampleGraphics(void);
