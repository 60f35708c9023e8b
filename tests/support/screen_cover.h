// What covers what in this frame's display queue, judged over the whole
// screen: every text against every picture, every button picture against
// every hit area. Each text is drawn once alone to find its ink.
// - A text lies under no picture drawn over it: no opaque pixel of a sprite
//   drawn later (a higher layer, or on its layer queued before the text's
//   run) falls on its ink, and none on a digit of the digit fonts. A text
//   hidden whole stands behind what hides it, and a text or digit of a
//   lower layer than a frame box drawn over it, or queued by another window
//   (display_order.h: a frame whose window pass was not noted counts as one
//   window's), stands behind the box where it reaches under it. What the
//   box's own window queued on the box's layer is the box's own, which the
//   box covers nowhere, inside it or not.
// - A text stands on its plate or strip: under every pixel of a word's line
//   (its cells, the font's line high, and the shadow's row and column) the
//   sprites drawn before it show a colour that stands out from the text's
//   colour (a glyph run past a strip lands on the plate beyond, or past the
//   plate on whatever lies behind the window).
// - A digit of the digit fonts stands on its plate: every pixel it shows
//   lies on a picture of its own layer drawn before it, and on no button's
//   picture but the one under its middle.
// - A text or digit lies across no picture's printed label: where the
//   sample set printed a picture's number or a button's digits, the picture
//   under the text (and any seen through it) shows its own label, which the
//   text would run into.
// - A number set into a text's line (a digit field whose middle lies within
//   the text's cells, on the rows of its line) keeps to the rows the text's
//   glyphs take.
// - The digits a screen writes outside the digit fonts (the battle's
//   countdown) lie under no picture and across no printed label.
// - A button's picture reaches into no other control's hit area: each
//   queued sprite of a hit area's pictures belongs to the hit area of those
//   pictures that holds its middle; it may lie on its own hit area, on
//   those that meet its own (the controls behind it, or a place the window
//   shares between buttons) and on areas that hold another hit area whole
//   (a list's wheel area, a panel), on no other: no pixel it draws falls
//   there (a frame open inside reaches only where its frame runs). A
//   stated allowance lets a picture reach that far into another hit area
//   (its drawn pixels there, a share of its drawn box) and no further.
#pragma once

#include <string>
#include <vector>

struct CoverHit {
    int x, y, width, height;    // the hit area on the screen
    std::vector<int> pictures;  // the graphic numbers it shows (none: a hit area only)
    std::string what;
};

struct CoverAllowance {
    int picture;          // a graphic number
    std::string into;     // the hit area it reaches into (its `what`)
    double share;         // the share of the drawn picture on that hit area, at most
};

struct ControlInstance;

// The hit areas of the open windows' controls that answer a press (a
// handler of their own, a size), with the picture each shows now: an image
// control's graphic, or what `pictureOf` (window id, control) gives when it
// is given (0: none).
std::vector<CoverHit> openWindowHitAreas(int (*pictureOf)(int id, const ControlInstance& c) = nullptr);
// The number pads this frame draws, found by the sprite of their key 0 (a
// pad hit-tests its keys itself, inside one control): the thirteen keys'
// hit areas with their pictures, named "pad key 0" to "pad key 12" and OK.
std::vector<CoverHit> queuedNumberPadHitAreas(void);

// Every fault of the frame, one line each; "" when none. `hits` are the
// hit areas of what the frame shows; `allowed` the stated exceptions.
std::string screenCoverFaults(const std::vector<CoverHit>& hits, const std::vector<CoverAllowance>& allowed = {});

// The buttons' pictures that lie over each other, one line each; "" when
// none do: no pixel of one hit area's picture falls on a pixel of
// another's, though their hit areas meet (an arrow's over its track's first
// row). A scroll thumb is its track's picture (the smallest hit area holding
// its middle); areas that hold other hit areas whole are ground, not
// buttons, and two controls over one area are one button.
std::string buttonPicturesOverEachOther(const std::vector<CoverHit>& hits);

// The contrast the colour under a text keeps with the text's colour.
constexpr double COVER_MIN_CONTRAST = 3.0;
