// Sound start-up, the per-frame sound step and sound shutdown.
#pragma once

void initSound(void);
void endSound(void);
// Once per main-loop pass.
void soundFrame(void);
