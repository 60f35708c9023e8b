// Placeholder art of the title, login and server select screens: the frame
// set of the boxes and popups, their buttons, the server select screen's
// background, panel, rows and page marks, and per data edition its title
// pictures, logos, form panels and button highlights. Every graphic has the
// size and offset the screens place it by: pictures drawn by their top-left
// corner have offset 0, the ones drawn centred on a point carry the offset
// that centres them. Colours are entries of the standard palette, so the
// pictures the screens draw with the palette fade follow it.
#pragma once

#include "datagen/dg_sample_set.h"

// Frame pieces of the boxes (nine graphics from 245300).
enum {
    DG_FRAME_BASE = 245300,
    DG_FRAME_PIECE_WIDTH = 74,
    DG_FRAME_PIECE_HEIGHT = 54,
};

// Adds the screens' graphics for set.edition to slot 3 of the set.
void dgAddTitleGraphics(DgSampleSet& set);

// Where the screens write the brand "Tovi42" (font 0, one line): x 540, y 424
// under the older login form, 462 under the newer ones and on server select.
enum { DG_BRAND_X = 540, DG_BRAND_Y_OLDER_FORM = 424, DG_BRAND_Y = 462 };
// A plate of `fill` under the brand written at (DG_BRAND_X, y) on a full
// screen picture: its line and shadow with four pixels round them, down to
// the screen's bottom edge at most, so that the brand stands on one colour
// and not across the picture's bands or frame.
void dgBrandPlate(DgImage& image, int y, uint8_t fill);

// Portraits of the character screens (each shows its number, 64 by 64,
// centred on its point): the demo character's face in its three families,
// the two special faces, and the face creation makes with its default
// choices (241400) and its older variant (200000). Besides them the 28 face
// base graphics of the creation page, 240000 + 100i and 241400 + 100i.
enum { DG_PORTRAIT_SIZE = 64, DG_CREATE_FACES = 14 };
inline constexpr int DG_SAMPLE_PORTRAITS[] = {30000, 202800, 240000, 33100, 33101, 200000};
