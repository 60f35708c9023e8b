// Game state 2: server select.
#pragma once

void updateServerSelectMode(void);
