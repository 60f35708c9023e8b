// The level tables every sound shares: volume and pan in hundredths of a
// decibel, and the note frequencies.
#pragma once

enum {
    SOUND_LEVELS = 128,       // levels 0 (silence) .. 127 (full)
    SOUND_PAN_CENTRE = 64,
    SOUND_NOTES = 73,
    SOUND_SILENCE = -10000,   // hundredths of a decibel
};

// Level 0..127 to hundredths of a decibel: 0 is silence, 127 is 0 dB.
extern int VolumeTable[SOUND_LEVELS];
// Pan index 0..127 (64 centre) to hundredths of a decibel: 0 and 1 fully
// left (-10000), 127 fully right (10000).
extern int PanTable[SOUND_LEVELS];
// Frequencies in Hz by note number 0..72 (note 37 is 22050 Hz).
extern const int NoteTable[SOUND_NOTES];

// Fills a 128-entry level table: -min(10000, 10519 - trunc(5000 log10 v)),
// and -10000 for level 0.
void buildVolumeTable(int* table);
void buildPanTable(int* table);

// A sound's level scaled by a player volume 0..15 (level x volume / 15),
// kept inside 0..127 whatever the inputs.
int scaleSoundLevel(int level, int volume);
// The pan index of a screen x: x / 5 within 0..127, or the centre when
// stereo is off.
int panIndexOf(int x);
