/*
 * Loads wave files into sound buffers through the platform calls, turning their results into 1 or
 * 0.
 */
#include "sound/wave_loading.h"

#include "plat_audio.h"

int readWaveFormat(FILE* file, PlatWave* wave)
{
    return platWaveLoad(file, wave) == PLAT_WAVE_OK ? 1 : 0;
}

uint32_t waveDataBytes(const PlatWave* wave)
{
    uint32_t align = (uint32_t)wave->info.format.blockAlign;
    // Drops a trailing partial frame: 10 bytes with a block of 4 give 8. A zero block size gives 0
    // instead of a division by zero.
    return align == 0 ? 0 : wave->info.dataSize / align * align;
}

int createToneBuffer(const PlatWaveFormat* format, uint32_t size, int* buffer)
{
    *buffer = platAudioCreateBuffer(format, size);
    return *buffer != 0 ? 1 : 0;
}

int loadWaveData(const PlatWave* wave, uint32_t size, int buffer)
{
    if (wave->data == nullptr || size > waveDataBytes(wave))
        return 0;
    return platAudioWriteBuffer(buffer, 0, wave->data, size);
}
