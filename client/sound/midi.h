// MIDI songs.
#pragma once

void initDirectMusic(int window);
void releaseDirectMusic(void);
