// The sample data set: a small installation the client starts on, written
// in the layout the launcher's command line expects. Below the client's
// working folder: the folders "data", "Bin" and "map"; in "Bin" the graphic
// and graphic-information files of the slots under the versioned names the
// launcher passes (graphic_32.bin, ORB2\graphic_orb2_2.bin ...), slot 0's
// animation files and slot 3's coordinate files, and the palette files in
// "Bin\pal"; beside the folders the known-sizes file for
// TOVI_DATA_SIZES (dg_data_sizes.h).
//
// The graphics are placeholder art of our own: the opening logos, the
// loading pictures, the sprite cursors, the title picture by which the data
// edition is recognised, and at index 0 of slot 0 a marker that shows where
// a graphic number without a record is drawn; and walking figures for the
// body animations.
//
// Extending it: write a dgAdd... function that puts graphics into the set's
// slots or files into its file list (with slot and kind for a data file, so
// that it gets its row in the sizes file) and call it from dgMakeSampleSet.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_bytes.h"
#include "datagen/dg_data_files.h"
#include "datagen/dg_data_sizes.h"
#include "datagen/dg_map.h"
#include "datagen/dg_slot_files.h"

#include <string>
#include <vector>

// The known-sizes file, in the working folder beside "Bin".
extern const char DG_DATA_SIZES_FILE[];   // "datasizes.txt"

// Graphic numbers the client asks for at start.
extern const int DG_LOGO_GRAPHICS[6];      // 245158, 245159, 22027, 238564, 22029, 22028
extern const int DG_LOADING_GRAPHICS[3];   // editions 3-4, 1-2, 0 and below
// The title graphic whose presence makes each data edition 0 to 4.
extern const int DG_EDITION_GRAPHICS[5];   // 22002, 22212, 22311, 245151, 246687

// The sprite cursors: graphic number and hot spot of each cursor shape.
struct DgCursorSprite {
    int graphicNo;
    int hotX;
    int hotY;
};
extern const DgCursorSprite DG_CURSOR_SPRITES[11];

// Every picture the start graphics use is this big; cursors are 32 x 32.
enum {
    DG_SCREEN_WIDTH = 640,
    DG_SCREEN_HEIGHT = 480,
    DG_CURSOR_SIZE = 32,
};

struct DgSampleFile {
    std::string path;  // Windows-style, relative to the client's working folder
    DgBytes bytes;
    int slot = -1;     // a data file of a slot: slot and kind give its sizes row
    int kind = -1;
};

struct DgSampleSet {
    int edition = 4;                          // -1: no edition graphic at all
    std::vector<DgGraphic> graphics[DG_SLOTS];
    std::vector<DgSampleFile> files;          // everything but the slots' graphic files
};

// The logos, loading pictures, cursors, index-0 marker and the edition's
// title graphic, spread over slots 0, 2, 3, 4, 5 and 6. Slot 1 stays empty
// (the launcher names no slot-1 file). Logo 22028 is in slot 0 as a crossed-
// out picture and again in slot 5 as the right one, so a client that lets a
// lower slot win shows the cross. Raw and run-length records, with and
// without an own palette, all occur.
// Whether some slot of the set already holds a picture of that number: art
// files that may share numbers with another add theirs only when it is not.
bool dgGraphicTaken(const DgSampleSet& set, int number);
// The picture the client shows for a graphic number: the one of the highest
// slot that holds it (a higher slot wins); nullptr when no slot does.
const DgGraphic* dgShownGraphic(const DgSampleSet& set, int number);

// Appends a picture to slot 0; its index in the slot.
int dgAddPicture(DgSampleSet& set, DgImage image, int xOffset, int yOffset, int number = 0);
void dgAddStartGraphics(DgSampleSet& set);

// Every palette file that the palette table names, below "Bin\pal".
void dgAddPaletteFiles(DgSampleSet& set);

// Body animations: three families of 14 faces in 4 colours, numbered
// family base + face offset + colour x 6 (the numbers the character screens
// compute), and the two face animations. Each has the actions 0 to
// DG_SAMPLE_ACTIONS - 1 in all eight directions, four frames each; actions
// from 2 on lunge towards the facing direction and actions 2 to 4 carry a
// battle cue (10000 + action) on their third frame. The third family has
// extended action headers and draws directions 6, 7 and 0 as the mirrored
// pictures of 4, 3 and 2.
enum {
    DG_BODY_FAMILIES = 3,
    DG_BODY_FACES = 14,
    DG_BODY_COLOURS = 4,
    DG_SAMPLE_ACTIONS = 14,
};
extern const int DG_BODY_FAMILY_BASES[DG_BODY_FAMILIES];   // 100000, 105000, 106000
extern const int DG_BODY_FACE_OFFSETS[DG_BODY_FACES];      // 2, 27, 52 ... 402
extern const int DG_FACE_ANIMATIONS[2];                    // 100900, 100901
// The animation number of a body, 0 when an argument is out of range.
int dgBodyAnimation(int family, int face, int colour);

// The figure pictures (slot 0), the slot-0 animation and
// animation-information files with the body animations, and slot 3's
// coordinate files with the head positions of the first family's pictures.
void dgAddSampleAnimations(DgSampleSet& set);

// The whole sample set for a data edition (-1 to 4).
DgSampleSet dgMakeSampleSet(int edition);

// The field's graphics from index 1000 of slot 0 on (the depth lists of the
// map draw nothing below; added before the animations, whose pictures
// follow them): ground diamonds (a
// plain one, a second, 5003 drawn under everything, 220000 which the map
// holds as tile 20000; all walkable but the pond 5003), map objects (a 1 x 1 tree, a 2 x 2 house and a
// 3 x 1 fence that block, 1 x 1 flowers that do not, an arch of draw class
// 3 over everything) and the sheet the cut map is cut from; and the .cut and
// .aut files of cut id DG_MAP_CUT_ID.
enum {
    DG_MAP_TREE = 3000,
    DG_MAP_HOUSE = 3001,
    DG_MAP_FENCE = 3002,
    DG_MAP_FLOWERS = 3003,
    DG_MAP_ARCH = 3004,
    DG_MAP_CUT_SHEET = 6000,
    DG_MAP_CUT_ID = 500,
};
extern const int DG_MAP_GROUND[4];   // 1200, 1201, 5003, 220000
// The cut map's records: two ground cut-outs, a still stone block and an
// animated walking figure (map values 1000 to 1003).
std::vector<DgCutRecord> dgSampleCutRecords(void);
void dgAddMapGraphics(DgSampleSet& set);

// Every file of the set: the graphic and graphic-information files of every
// slot that has graphics or a launcher word (slots 0 and 3 always) under
// "Bin" with their release names, then the set's own files.
std::vector<DgSampleFile> dgSampleSetFiles(const DgSampleSet& set);

// The sizes rows of those files that belong to a slot: the release version
// (1 for a file the launcher gives no version) and the byte count.
std::vector<DgDataSize> dgSampleDataSizes(const std::vector<DgSampleFile>& files);

// Writes the set below root: the folders "data", "Bin" and "map", every
// file, and DG_DATA_SIZES_FILE. Existing files of the same names are
// replaced; nothing else is touched. Returns true, or false with a reason.
bool dgWriteSampleSet(const DgSampleSet& set, const std::string& root, std::string* error);
