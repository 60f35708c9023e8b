// The steps of loading a wave file into a sound buffer, shared by the
// effects and the music.
#pragma once

#include "plat_wave.h"

#include <cstdint>
#include <cstdio>

// Reads the whole open file and checks it as a PCM wave file with a format
// the mixer plays (every chunk length checked against the file). Returns 1
// with *wave filled (free it with platWaveFree), or 0 with *wave empty.
int readWaveFormat(FILE* file, PlatWave* wave);
// The size of the wave's sample data in whole sample frames.
uint32_t waveDataBytes(const PlatWave* wave);
// A static sound buffer of size bytes in the format. Returns 1 with
// *buffer set, or 0.
int createToneBuffer(const PlatWaveFormat* format, uint32_t size, int* buffer);
// Copies the first size bytes of the wave's sample data into the buffer
// (size at most the data and the buffer). Returns 1 or 0.
int loadWaveData(const PlatWave* wave, uint32_t size, int buffer);
