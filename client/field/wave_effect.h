// The wave distortion of the maps with ambient particles: the finished
// picture is put back in strips shifted along a wave that follows the camera.
#pragma once

void drawWaveEffect(void);
void saveWaveCameraPos(void);
void advanceWavePhase(void);
// The wave table: the row offset of index 0 to 63 (other indexes wrap).
int waveOffsetAt(int index);
struct WaveStateData {
    float phase;          // 0 <= phase < 64
    int amplitude;        // 0 to 100
    int mapNo;
    float cameraX, cameraY;
};
extern WaveStateData WaveState;
