// Map files and the cut data of map mode 1.
#pragma once

// The current map.
struct CurrentMapData {
    int kind;
    int id;
    int width, height;
    int mode;    // 1: drawn from cut data
    int group;
};
extern CurrentMapData CurrentMap;

// Kills the Actions of the cut map cells.
void killCutMapActions(void);
