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
