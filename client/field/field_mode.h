// Game state 9: the field.
#pragma once

#include <cstdint>

// Music asked for by the server for the field (code -1 none).
struct FieldMusicRequestData {
    int pending;
    int code;
};
extern FieldMusicRequestData FieldMusicRequest;
// The map's palette asked for by the server (MN): a palette number, or -1
// for the day-phase palette.
struct FieldPaletteRequestData {
    int pending;
    int palette;
};
extern FieldPaletteRequestData FieldPaletteRequest;
// Map changes passed inside the current carrier flight.
extern int FieldFlightCount;
enum { MAP_NAME_SIZE = 32 };
// The map's name for the banner and the map windows.
extern char MapName[MAP_NAME_SIZE];
// Tick at which the map-name banner was asked for; 0 none.
extern uint32_t MapBannerRequestTime;

// The field's per-frame step.
void runFieldMode(void);
// Draws and presents one field frame at once.
void redrawFieldNow(void);
// A scene change starts (an event tile, or CC on the field): the weather is
// remembered, and a carrier flight takes over when the own character rides.
void prepareMapChange(void);
