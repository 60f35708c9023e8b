// Weather.
#pragma once

void initWeather(void);
// Plots the particles when they changed (the renderer's weather marker).
void flushWeatherParticles(void);
