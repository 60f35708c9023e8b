// A small map scene for the renderer's tests: graphics for ground diamonds,
// objects of several footprints and draw classes, characters and cut-outs,
// placed from graphic index 1000 on (the display queue refuses lower
// indexes), and a map cache written from a text description.
#pragma once

#include <string>

enum {
    MS_ANCHOR = 1,          // the ordering anchor, never drawn
    MS_GROUND = 1200,       // a plain diamond
    MS_GROUND_CELL = 1100,  // 1100 + 10 x + y: diamonds naming their cell (x, y < 10)
    MS_GROUND_UNDER = 5003, // queued under everything else
    MS_GROUND_4999 = 4999,
    MS_GROUND_5010 = 5010,
    MS_GROUND_HIGH = 220000,// tile value 20,000 through the remap
    MS_OBJECT_1X1 = 3000,
    MS_OBJECT_2X2 = 3001,
    MS_OBJECT_3X1 = 3002,
    MS_OBJECT_CLASS3 = 3003,// draw class 3: over everything standing
    MS_OBJECT_WIDE = 3004,  // 1 x 1, a sprite reaching far to the right
    MS_CHARACTER = 4000,
    MS_CHARACTER_2 = 4001,
    MS_SHADOW = 4002,
    MS_MARK = 4003,
    MS_CUT_SHEET = 6000,    // a sheet the cut-outs are taken from
    MS_CUT_ANIMATED = 6001,
};

// Writes the graphic files into the working folder and builds the sprite
// manager on them; false after a test failure.
bool loadMapSceneGraphics(void);
// The graphic index of a number of the scene.
int msIndex(int number);
// Writes the cache file of a map description (datagen's dgParseMap format)
// below "map" and makes it the current map (mode as given), with the player
// at (px, py) and the camera on that cell; the viewport is stale.
bool useMapScene(const std::string& description, int mode, int px, int py);
