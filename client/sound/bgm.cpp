#include "sound/bgm.h"

#include "base/frame_pacing.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "plat_audio.h"
#include "plat_core.h"
#include "sound/bgm_stream.h"
#include "sound/sound_system.h"
#include "sound/sound_tables.h"
#include "sound/wave_loading.h"

#include <cstdio>

const BgmTrack BgmTracks[BGM_TRACKS] = {
    {"bgm\\qmbgm_m0.wav", 90, 2},        {"bgm\\qmbgm_m1.wav", 90, 2},
    {"bgm\\qmbgm_m2.wav", 90, 2},        {"bgm\\qmbgm_m3.wav", 90, 2},
    {"bgm\\qmbgm_m4.wav", 90, 2},        {"bgm\\qmbgm_f0.wav", 90, 2},
    {"bgm\\qmbgm_f1.wav", 90, 2},        {"bgm\\qmbgm_f2.wav", 90, 2},
    {"bgm\\qmbgm_d0.wav", 90, 2},        {"bgm\\qmbgm_d1.wav", 90, 2},
    {"bgm\\qmbgm_d2.wav", 90, 2},        {"bgm\\qmbgm_d3.wav", 90, 2},
    {"bgm\\qmbgm_d4.wav", 90, 2},        {"bgm\\qmbgm_b0.wav", 90, 2},
    {"bgm\\qmbgm_b1.wav", 90, 2},        {"bgm\\qmbgm_b2.wav", 90, 2},
    {"bgm\\qmbgm_b3.wav", 90, 2},        {"bgm\\qmbgm_t0.wav", 90, 2},
    {"bgm\\exbgm_s0.wav", 90, 2},        {"bgm\\exbgm_f0.wav", 90, 2},
    {"bgm\\exbgm_m0.wav", 90, 2},        {"bgm\\v2bgm_f0.wav", 90, 2},
    {"bgm\\v2bgm_m0.wav", 90, 2},        {"bgm\\v2bgm_ex.wav", 90, 2},
    {"bgm\\v2bgm_ex.wav", 90, 0},        {"bgm\\orb2_battle1.wav", 90, 2},
    {"bgm\\orb2_battle2.wav", 90, 2},    {"bgm\\orb2_field1.wav", 90, 2},
    {"bgm\\orb2_mati.wav", 90, 2},       {"bgm\\orb2_sinden.wav", 90, 2},
    {"bgm\\orb2_yama.wav", 90, 2},       {"bgm\\orb2_haikyo.wav", 90, 2},
    {"bgm\\orb2_m_town.wav", 90, 2},     {"bgm\\orb2_OP.wav", 90, 2},
    {"bgm\\orb3_battle1.wav", 90, 2},    {"bgm\\orb3_battle2.wav", 90, 2},
    {"bgm\\orb3_dungeon.wav", 90, 2},    {"bgm\\orb3_kame.wav", 90, 2},
    {"bgm\\orb3_kujira.wav", 90, 2},     {"bgm\\orb3_kumo.wav", 90, 2},
    {"bgm\\orb3_love.wav", 90, 2},       {"bgm\\orb3_playerbattle.wav", 90, 2},
    {"bgm\\ORB3_title.wav", 90, 2},
};

char BgmTrackPaths[BGM_TRACKS][SOUND_PATH_SIZE];
int currentBgmRow = BGM_NO_ROW;
int bgmChangePending;
int bgmChangeState;
int bgmFading;
int bgmFadeLevel;
int bgmPlaying;
int bgmStreamed;
int bgmBuffer;
int bgmSilenceReached;
int bgmRefusedRow = BGM_NO_ROW;

namespace {

int validRow(int row)
{
    return row >= 0 && row < BGM_TRACKS;
}

int trackLevel(int row)
{
    return scaleSoundLevel(BgmTracks[row].volume, bgmVolume);
}

// The track's buffer, streamed or held; 1 when it is made and filled.
int makeTrackBuffer(int row, PlatWave* wave)
{
    uint32_t size = waveDataBytes(wave);
    if (BgmTracks[row].mode == BGM_MODE_STREAMED) {
        // The loop comes checked from the file's sampler chunk: its end cut
        // to the data, a file without one (or with an empty loop) loops the
        // whole data.
        bgmStreamed = 1;
        if (!createBgmStream(wave, wave->info.loopStart, wave->info.loopEnd)) {
            bgmStreamed = 0;
            return 0;
        }
        bgmBuffer = BgmStreamState.buffer;
        return 1;
    }
    bgmStreamed = 0;
    int buffer = 0;
    int ok = createToneBuffer(&wave->info.format, size, &buffer) && loadWaveData(wave, size, buffer);
    platWaveFree(wave);
    if (!ok) {
        platAudioReleaseBuffer(buffer);
        return 0;
    }
    bgmBuffer = buffer;
    return 1;
}

} // namespace

void makeBgmTrackPaths(void)
{
    for (int i = 0; i < BGM_TRACKS; ++i)
        snprintf(BgmTrackPaths[i], sizeof BgmTrackPaths[i], "%s\\%.*s", BinFolder,
                 (int)sizeof BgmTracks[i].file - 1, BgmTracks[i].file);
}

// Stops the track playing and releases its buffers (and its stream).
static void stopBgmStream(void)
{
    if (bgmStreamed) {
        closeBgmStream();
        bgmStreamed = 0;
    } else {
        platAudioStop(bgmBuffer);
        platAudioReleaseBuffer(bgmBuffer);
    }
    bgmBuffer = 0;
}

int playBgm(int row)
{
    if (row == currentBgmRow)
        return 1;
    bgmFading = 0;
    if (soundDisabled)
        return -1;
    if (bgmBuffer != 0 || bgmStreamed)
        stopBgmStream();
    // What played has stopped: the next request of that row plays again.
    currentBgmRow = BGM_NO_ROW;
    bgmPlaying = 0;
    if (row == BGM_SILENCE_ROW)
        bgmSilenceReached = 1;
    if (!validRow(row) || !bgmEnabled || platAudioOutput() == 0)
        return -1;

    FILE* file = platOpenFile(BgmTrackPaths[row], "rb");
    if (file == nullptr)
        return 0;
    PlatWave wave;
    int ok = readWaveFormat(file, &wave);
    fclose(file);
    if (!ok || !makeTrackBuffer(row, &wave)) {
        platWaveFree(&wave);
        return 0;
    }
    // The row's pitch step would ask for another frequency; music plays at
    // its file's own rate.
    platAudioSetVolume(bgmBuffer, VolumeTable[trackLevel(row)]);
    platAudioPlay(bgmBuffer, BgmTracks[row].mode != BGM_MODE_ONCE);
    currentBgmRow = row;
    bgmRefusedRow = BGM_NO_ROW;
    bgmSilenceReached = 0;
    // Loading took time: the frame clock starts again from now.
    resetFrameClock();
    bgmPlaying = 1;
    return 1;
}

void stopBgm(void)
{
    stopBgmStream();
    bgmFading = 0;
    bgmPlaying = 0;
    bgmChangeState = 0;
    currentBgmRow = BGM_NO_ROW;
    bgmRefusedRow = BGM_NO_ROW;
}

void fadeOutBgm(void)
{
    if (!validRow(currentBgmRow))
        return;
    bgmFading = 1;
    bgmFadeLevel = trackLevel(currentBgmRow);
}

int requestBgm(int code)
{
    if (code >= 200 && code <= 204)
        requestedBgmRow = code - 200;
    else if (code >= 205 && code <= 208)
        requestedBgmRow = code - 205 + 13;
    else if (code >= 209 && code <= 216)
        requestedBgmRow = code - 209 + 5;
    else if (code == 217)
        requestedBgmRow = 17;
    else if (code == 218)
        requestedBgmRow = BGM_SILENCE_ROW;
    else if (code >= 219 && code <= 243)
        requestedBgmRow = code - 219 + 18;
    return 0;
}

void applyBgmVolume(void)
{
    if (soundDisabled || !bgmPlaying || !bgmEnabled || !validRow(currentBgmRow))
        return;
    bgmVolume = bgmVolume < 0 ? 0 : bgmVolume > 15 ? 15 : bgmVolume;
    platAudioSetVolume(bgmBuffer, VolumeTable[trackLevel(currentBgmRow)]);
}

// The request is met: the row plays, or silence was asked for and reached
// (so a silent map does not run the change cycle again and again).
static int bgmRequestMet(void)
{
    if (requestedBgmRow == currentBgmRow)
        return 1;
    // A row the cycle could not play was tried: the map asks for it every
    // frame, and trying again would open its file and save the settings 15
    // times a second.
    if (requestedBgmRow == bgmRefusedRow && !bgmPlaying)
        return 1;
    return requestedBgmRow == BGM_SILENCE_ROW && bgmSilenceReached && !bgmPlaying;
}

void updateBgmChange(void)
{
    switch (bgmChangeState) {
    case 0:
        if (bgmChangePending && !bgmRequestMet()) {
            storeBgmRequest(CurrentCharacterSlot);
            writeSaveDat();
            bgmChangeState = 1;
        }
        bgmChangePending = 0;
        break;
    case 1:
        fadeOutBgm();
        bgmChangeState = 2;
        break;
    case 2:
        if (!bgmFading)
            bgmChangeState = 3;
        break;
    case 3:
        if (playBgm(requestedBgmRow) != 1)
            bgmRefusedRow = requestedBgmRow;
        bgmChangeState = 0;
        break;
    default:
        bgmChangeState = 0;
        break;
    }
}

void updateBgmFade(void)
{
    if (!bgmPlaying) {
        bgmFading = 0;
        return;
    }
    if (!bgmFading)
        return;
    if (bgmFadeLevel > 0 && bgmBuffer != 0) {
        --bgmFadeLevel;
        platAudioSetVolume(bgmBuffer, VolumeTable[bgmFadeLevel]);
    } else {
        stopBgm();
    }
}
