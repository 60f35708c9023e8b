// The test data generator: writers for the client's data formats (RD
// graphic records, graphic-information records, palette files, the files of
// a version slot, animation and coordinate files, the known-sizes file), the
// sample data set and the fuzz targets' seeds. Tests and the command-line
// tool tovi-datagen include this header.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_art.h"
#include "datagen/dg_bytes.h"
#include "datagen/dg_data_files.h"
#include "datagen/dg_data_sizes.h"
#include "datagen/dg_fuzz_seeds.h"
#include "datagen/dg_graphic_info.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_rd_record.h"
#include "datagen/dg_sample_set.h"
#include "datagen/dg_slot_files.h"
#include "datagen/dg_sound.h"
#include "datagen/dg_wave.h"
