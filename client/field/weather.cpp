#include "field/weather.h"

#include "base/stand_in_calls.h"

// Stand-in until weather is built: there are no particles to plot.
void flushWeatherParticles(void)
{
    noteStandInCall("flushWeatherParticles");
}

// Stand-in until weather is built.
void initWeather(void)
{
    noteStandInCall("initWeather");
}

WeatherLevelsData WeatherLevels;

// Stand-in until the weather is built: the change is recorded only.
void setWeather(int flags, int level, const char* text)
{
    noteStandInCall("setWeather");
    (void)flags;
    (void)level;
    (void)text;
}

float WindDriftX, WindDriftY;

// Stand-in until the weather is built: nothing moves.
void updateWeather(void)
{
    noteStandInCall("updateWeather");
}

// Stand-in until the weather is built.
void advanceWeather(int steps)
{
    noteStandInCall("advanceWeather");
    (void)steps;
}

// Stand-in until the weather is built: there are no wind objects.
void removeWindObjects(void)
{
    noteStandInCall("removeWindObjects");
}
