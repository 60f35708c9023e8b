// Weather.
#pragma once

void initWeather(void);
