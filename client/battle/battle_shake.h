// The battle's screen shake: each battle frame starts from the battle
// picture copied onto the back buffer at a random offset within the current
// amplitude; units and shaken effects add the same offsets.
#pragma once

extern int shakeOffsetX;
extern int shakeOffsetY;
extern int shakeAmplitude;      // pixels, grows toward shakeMaxAmplitude while shakeOn
extern int shakeOn;             // 1 while the screen is to shake
extern int shakeMaxAmplitude;   // 4 at program start, never reset

// Copies the 640 by 480 battle picture onto the back buffer with its
// top-left corner at (x, y), clipped to the screen; nothing when it would
// lie wholly outside. The uncovered strips keep what they held.
void copyBattlePictureAt(int x, int y);
