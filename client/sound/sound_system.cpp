/*
 * Brings sound output up, steps it once per frame and takes it down. initSound runs initDSound,
 * then music_init, and clears soundDisabled after both; while that flag is set, updateSound and
 * endSound return at once. A failed start closes what it had opened, so endSound has nothing left
 * to undo.
 */
#include "sound/sound_system.h"

#include "base/key_states.h"
#include "base/system_log.h"
#include "plat_audio.h"
#include "plat_core.h"
#include "sound/bgm.h"
#include "sound/env_sound.h"
#include "sound/sound_effects.h"
#include "sound/sound_tables.h"

int soundDisabled = 1;

int initDSound(void)
{
    for (int& v : VoiceBuffers)
        v = 0;
    writeSystemLog("\t\tDirectSoundCreate Start");
    if (!platAudioOpen(PLAT_AUDIO_DEFAULT))
        return 0;
    writeSystemLog("\t\tLoadTone Start");
    // loadSoundEffects releases its own buffers when it fails, so the output alone remains to be
    // closed here.
    if (!loadSoundEffects()) {
        platAudioClose();
        return 0;
    }
    writeSystemLog("\t\tDuplicateSoundBuffer Start");
    if (!createVoiceBuffers()) {
        releaseSoundEffects();
        platAudioClose();
        return 0;
    }
    makeBgmTrackPaths();
    writeSystemLog("\tinitDSound OK");
    return 1;
}

void music_init(void)
{
    clearVoiceSlots();
    buildVolumeTable(VolumeTable);
    buildPanTable(PanTable);
    clearEnvEmitters();
}

int initSound(void)
{
    // Shift held while the game starts: the player's way to play silent.
    if (KeyStateTable[VK_SHIFT] & KEY_HELD) {
        soundDisabled = 1;
        return 0;
    }
    writeSystemLog("\tinitDSound() Start");
    if (!initDSound()) {
        soundDisabled = 1;
        return 0;
    }
    writeSystemLog("\tmusic_init() Start");
    music_init();
    soundDisabled = 0;
    writeSystemLog("t_music_init OK");
    return 1;
}

void updateSound(void)
{
    if (soundDisabled)
        return;
    updateSeCooldowns();
    updateEnvSounds();
    updateBgmChange();
    updateBgmFade();
}

void soundFrame(void)
{
    // The headless output plays the time that has passed before this
    // frame's changes; the device plays by itself.
    platAudioUpdate();
    updateSound();
}

void endSound(void)
{
    if (soundDisabled)
        return;
    // Music and effects go before the output that plays them; setting soundDisabled afterwards
    // makes a second call do nothing.
    stopBgm();
    releaseSoundEffects();
    platAudioClose();
    soundDisabled = 1;
}
