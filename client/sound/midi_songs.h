// The client's built-in MIDI songs, kept as Standard MIDI Files.
#pragma once

#include <cstddef>
#include <cstdint>

enum { MIDI_SONGS = 2 };

// The file image of song 0 or 1 (null for any other number), and its size.
// Song 0: format 1, 8 tracks, 96 ticks per quarter note. Song 1: a 16-byte
// file that ends inside its first track header and never loads.
const uint8_t* midiSongData(int song, size_t* size);
