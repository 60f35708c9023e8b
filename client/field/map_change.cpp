// A map change on the field: the weather before and after it, and the
// carrier flight that takes over when the own character rides.
#include "field/field_mode.h"

#include "base/game_state.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "field/weather.h"
#include "model/game_model.h"

void prepareMapChange(void)
{
    FieldModeState.rainBefore = WeatherLevels.rain;
    FieldModeState.snowBefore = WeatherLevels.snow;
    if (!watchingBattle && isOwnCharacterOnCarrier()) {
        if (FieldFlightCount == 0) {
            ScreenStep = FIELD_STEP_FLIGHT_START;
            saveFlightCarrier();
        } else {
            ScreenStep = FIELD_STEP_FLIGHT_NEXT;
        }
        FieldFlightCount++;
    } else {
        FieldFlightCount = 0;
        if (watchingBattle)
            unlockOwnActions();
    }
    killAllCarriers();
}

void applyMapChangeWeather(int initWhenEnded)
{
    int before = FieldModeState.rainBefore != 0 || FieldModeState.snowBefore != 0;
    int now = WeatherLevels.rain != 0 || WeatherLevels.snow != 0;
    if (initWhenEnded && before && !now)
        initWeather();
    WindDriftX = 0.0f;
    WindDriftY = 0.0f;
    removeWindObjects();
    if (now && !before)
        advanceWeather(FIELD_WEATHER_PREFILL);
}
