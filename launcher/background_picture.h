// The launcher's own background picture and icon, drawn from code.
//
// The picture is PICTURE_WIDTH by PICTURE_HEIGHT pixels of 0xAARRGGBB;
// alpha 0 marks its transparent colour, everything else is opaque. It shows
// an outline of its own (a rounded panel with a moon rising over its upper
// edge), a pale panel behind the option buttons and check
// boxes, and the four spots as buttons: exit (a cross), web site (a globe),
// forum (a speech bubble) and start (a play mark).
#pragma once

#include <cstdint>

enum {
    PICTURE_WIDTH = 600,
    PICTURE_HEIGHT = 450,
    ICON_SIZE = 32,
};

struct PictureRect {
    int x, y, w, h;
};

// Where the picture's panels lie (pixels), for the captions drawn on them.
extern const PictureRect PICTURE_OPTION_PANEL;
extern const PictureRect PICTURE_EXIT_BUTTON;
extern const PictureRect PICTURE_WEB_BUTTON;
extern const PictureRect PICTURE_FORUM_BUTTON;
extern const PictureRect PICTURE_START_BUTTON;

// 1 when (x, y) lies inside the picture's outline.
int pictureInside(int x, int y);
// Draws the picture into out (PICTURE_WIDTH * PICTURE_HEIGHT pixels).
void drawBackgroundPicture(uint32_t* out);
// Draws the 32 by 32 icon into out (0xAARRGGBB, transparent corners).
void drawLauncherIcon(uint32_t* out);
