// Receive handlers of the field's surroundings: the weather levels (EF) and
// the scripted map sequences (SH).
#include "field/map_ambient.h"
#include "field/weather.h"
#include "net/message_dispatch.h"

void recvEF(int connection, int flags, int level, const char* text)
{
    (void)connection;
    if (flags == 0) {
        WeatherLevels.rain = 0;
        WeatherLevels.snow = 0;
        WeatherLevels.specks = 0;
    } else {
        if (flags & 0x01)
            WeatherLevels.rain = (int16_t)level;
        if (flags & 0x02)
            WeatherLevels.snow = (int16_t)level;
        if (flags & 0x04)
            WeatherLevels.specks = (int16_t)level;
    }
    setWeather(flags, level, text);
}

void recvSH(int connection, int a, int b, int c, int d, int e)
{
    (void)connection;
    handleMapScriptCommand(a, b, c, d, e);
}
