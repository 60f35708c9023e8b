// Weather: rain, snow and drifting specks as screen particles plotted into
// the back buffer, and the wind's drifting cloud cut-outs with the optional
// crossing sprite, queued as sprites. All of them come from one pool of 500.
#pragma once

#include "base/draw_params.h"

#include <cstdint>

struct Action;
struct PlatSurface;

enum {
    WEATHER_POOL_SIZE = 500,
    WEATHER_PLOT_RIGHT = 636,     // particles at x or y from these on are not plotted
    WEATHER_PLOT_BOTTOM = 468,
    WIND_SHEET_GRAPHIC = 14648,   // the cloud cut-outs' sheet
    CROSSING_ANIMATION = 110308,
    CROSSING_RUN_PRIORITY = 3,
    CROSSING_DRAW_PRIORITY = 26,
};

// Particle types.
enum {
    PARTICLE_FREE = 0,
    PARTICLE_RAIN = 1,
    PARTICLE_SNOW = 2,
    PARTICLE_SPECK = 4,
    WIND_OBJECT_A = 6,          // wind level A's clouds
    WIND_OBJECT_B = 7,          // wind level B's clouds
    WIND_OBJECT_CROSSING = 8,   // the cloud that carries the crossing sprite
};

struct WeatherParticle {
    int32_t x, y;           // screen position (wind objects: the fixed position's whole part)
    int32_t vx, vy;         // pixels a frame; wind objects: x and y in 16.16 fixed point
    int32_t value;          // wind objects: speed x 1000
    int32_t variantA;       // wind objects: source-rectangle row 0-2
    int32_t rectX, rectY;   // speck rectangle's offsets, always 0
    int32_t width, height;  // speck rectangle, 1-8 each
    int32_t timer;          // frames until the speck's next change
    WeatherParticle* prev;
    WeatherParticle* next;
    int16_t type;           // PARTICLE_* / WIND_OBJECT_*
    int16_t colourChoice;   // speck: 0-2
    int16_t variantB;       // snow: flake size 0-1; speck: colour row 0-3
};

extern WeatherParticle WeatherPool[WEATHER_POOL_SIZE];

// The particle levels (rain, snow, specks): the field's, set by EF, and the
// battle's, used instead while the game state is battle.
struct WeatherLevelsData {
    int16_t rain, snow, specks;
};
extern WeatherLevelsData WeatherLevels;

struct WeatherStateData {
    WeatherParticle* freeList;
    WeatherParticle* activeList;     // newest first
    uint32_t lastSpawn[3];           // rain, snow, specks: tick of the last spawn
    int16_t spawnClockTaken;         // 1 once the first step took the tick count
    WeatherLevelsData battle;
    int16_t rainBefore, snowBefore;  // the levels before the last scene change
    int16_t windA, windB;            // wind levels 0-9
    int16_t angle;                   // wind direction in degrees
    float speed;
    int16_t crossingCountdown;       // frames, -1 off
    int16_t crossingDirection;
    int16_t crossingParameter;
    Action* crossing;                // the crossing sprite, or null
    int16_t walkDirection;           // the own character's walking direction, -1 standing
    int32_t lastOriginX, lastOriginY;// the map origin of the last step, -1 before the first
    int16_t dirty;                   // 1 when a particle moved since the last plot
};
extern WeatherStateData Weather;

// The wind's extra drift vector (set by the map ambient effects).
extern float WindDriftX, WindDriftY;

// The pool empty, levels, wind levels and drift 0, standing; the wind's angle
// and speed and the crossing settings stay.
void initWeather(void);
// The EF handler's second half: wind levels, wind and crossing by the flags
// (0: wind and crossing off; 0x08 wind A; 0x10 wind B; 0x20 the crossing).
void setWeather(int flags, int level, const char* text);
// The frame's weather step in field and battle: particles spawn and move,
// the wind objects move and are queued.
void updateWeather(void);
// Runs steps rain and snow steps at once, so that a new scene starts full.
void advanceWeather(int steps);
// One step of the wind objects: they spawn on the wind, move and are queued.
void stepWindObjects(void);
// Frees every wind object and kills the crossing sprite.
void removeWindObjects(void);
// The renderer's weather marker: plots the particles when they moved.
void flushWeatherParticles(void);
// 1 when the next flush plots the particles.
int weatherPlotPending(void);

// Pool.
WeatherParticle* allocParticle(void);
void freeParticle(WeatherParticle* p);
// Moves a particle against the own character's walk, so that it stays put
// over the map.
void shiftParticleForWalk(WeatherParticle* p);
// The map origin's screen movement since the last call (0 at the first).
void mapScrollDelta(int* dx, int* dy);
// A wind object entering at the edges the wind comes from.
WeatherParticle* spawnWindObject(int type, int signX, int signY, int position, int value, int variant);
// The source rectangles of the cloud sheet: table 0 for types 6 and 8,
// table 1 for type 7.
extern const DrawParams WindSheetRows[2][3];

// Plots every particle onto a locked surface, by its depth.
void plotWeatherParticles(void);
void plotWeatherOnto(PlatSurface* surface);
