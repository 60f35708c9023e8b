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
// Room for the play-time notice, which takes the name's place in the
// banner: at 32 bytes its end was cut off.
enum { MAP_NAME_SIZE = 64 };
// The map's name for the banner and the map windows.
extern char MapName[MAP_NAME_SIZE];
// The code page of MapName's bytes: Big5 from MN, 949 for the play-time notice.
extern int MapNameCodePage;
// Tick at which the map-name banner was asked for; 0 none.
extern uint32_t MapBannerRequestTime;

// The steps of the field (ScreenStep in game state 9).
enum {
    FIELD_STEP_ENTER = 0,
    FIELD_STEP_FROM_BATTLE = 1,
    FIELD_STEP_FADE_IN = 2,
    FIELD_STEP_PLAY = 3,
    FIELD_STEP_TO_BATTLE = 4,
    FIELD_STEP_BATTLE_FADE = 5,
    FIELD_STEP_LOAD_WAIT = 11,
    FIELD_STEP_REDRAW = 20,
    FIELD_STEP_PREPARE = 100,
    FIELD_STEP_WAIT_MAP = 101,
    FIELD_STEP_FIRST_FADE = 103,
    FIELD_STEP_FIRST_PICTURE = 104,
    FIELD_STEP_SCENE_START = 200,
    FIELD_STEP_SCENE_OUT = 201,
    FIELD_STEP_SCENE_WAIT = 202,
    FIELD_STEP_SCENE_IN = 204,
    FIELD_STEP_SCENE_DRAW = 205,
    FIELD_STEP_FLIGHT_START = 250,
    FIELD_STEP_FLIGHT = 251,
    FIELD_STEP_FLIGHT_NEXT = 252,
};

enum {
    FIELD_ENTER_WAIT_FRAMES = 5,
    FIELD_LOAD_WAIT_FRAMES = 30,
    FIELD_SCENE_WAIT_FRAMES = 5,
    FIELD_WEATHER_PREFILL = 80,
    MAP_BANNER_WINDOW = 39,
    MAP_WINDOW_KIND = 1,
    EXCLUSIVE_WINDOW_KIND = 98,
};

// The field mode's own state besides ScreenStep.
struct FieldModeStateData {
    int waitCounter;          // frames waited in the current step
    int firstPictureShown;    // 1 after the first fade-in of this game
    int fieldMusicRow;        // the field's music, played again after a battle
    int rainBefore, snowBefore;   // weather levels before the map change
    void* bannerZoom;         // the zoom of window 39 this step opened
    int transitionType, transitionCount;   // the transition run last
};
extern FieldModeStateData FieldModeState;

// The field's per-frame step.
void runFieldMode(void);
// Draws and presents one field frame at once.
void redrawFieldNow(void);
// A scene change starts (an event tile, or CC on the field): the weather is
// remembered, and a carrier flight takes over when the own character rides.
void prepareMapChange(void);
// A pending palette request of the map: its palette (time palette off), or
// the day-phase palette (time palette on).
void applyFieldPalette(void);
// The map-name banner, or the map window opened again after a scene change.
void updateMapNameBanner(void);

// One whole field frame drawn at once into the back buffer and kept as the
// picture the transitions start from; reloadView first reloads the viewport.
void drawFullFieldFrame(int reloadView);
// The frame of step 3, in its order.
void runFieldPlayingFrame(void);
// The end of a playing frame that found the battle request set.
void enterBattleFromField(void);
// The field music of the step (104, 11, 204 or 252).
void chooseFieldMusic(int step);
// The weather after a map change: particles cleared when the weather ended
// (initWhenEnded), wind objects gone, the screen pre-filled when it began.
void applyMapChangeWeather(int initWhenEnded);
