// Background music.
#pragma once

void fadeOutBgm(void);
