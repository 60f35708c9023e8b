// The count an item cell shows under its icon.
#pragma once

// Puts count ("%3d", the small font in the count colour) on the controls'
// text run, placed by the icon's centre (iconX, iconY); nothing for a count
// of 0 or below.
void drawItemCountAt(int iconX, int iconY, int count);
