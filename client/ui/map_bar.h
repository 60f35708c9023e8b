// The map bar (window 33): map name, own cell and the auto-map around it.
#pragma once

enum {
    MAP_BAR_CONTROLS = 7,
    MAP_BAR_ZOOM_WIDTH = 184,
    MAP_BAR_ZOOM_HEIGHT = 159,
};

struct ControlDef;
extern const ControlDef MapBarControls[MAP_BAR_CONTROLS];

void openMapBar(void);
int updateMapBar(int arg);
int showMapBarX(int controlIndex, unsigned bits);
int showMapBarY(int controlIndex, unsigned bits);
int drawMapBarAutoMap(int controlIndex, unsigned bits);

// The small close button of the map bar and the gesture menu: its hint, and
// a left press closes the window with sound 57.
int handleHudCloseButton(int controlIndex, unsigned bits);
