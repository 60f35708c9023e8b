// Weather.
#pragma once

#include <cstdint>

void initWeather(void);
// Plots the particles when they changed (the renderer's weather marker).
void flushWeatherParticles(void);

// The particle levels the server sets (EF): rain, snow and the third kind.
struct WeatherLevelsData {
    int16_t rain, snow, specks;
};
extern WeatherLevelsData WeatherLevels;
// The server's weather change: bits 0x08 and 0x10 and the wind of text.
void setWeather(int flags, int level, const char* text);
// The field frame's weather step: particles and wind objects move.
void updateWeather(void);
// Runs the weather steps at once (pre-fill of a map with weather).
void advanceWeather(int steps);
// The wind's drifting objects are removed.
void removeWindObjects(void);
// The wind drift vector (map units per frame).
extern float WindDriftX, WindDriftY;
