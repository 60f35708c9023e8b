// The name label mode the label hot key steps through.
#pragma once

// Steps the name label mode 0, 1, ..., 5, 0 and saves the settings record.
void cycleNameLabelMode(void);
