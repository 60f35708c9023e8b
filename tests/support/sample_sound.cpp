#include "sample_sound.h"

#include "generated_files.h"

#include "datagen/dg_bytes.h"
#include "datagen/dg_sound.h"
#include "plat_audio.h"
#include "sound/sound_effects.h"
#include "sound/sound_system.h"

bool startSampleSound(void)
{
    bool written = copyGeneratedFiles("sound", [](const std::string& folder) {
        for (const DgSoundFile& f : dgSoundFiles())
            if (!dgWriteFile(dgHostPath(folder, f.path), dgEncodeWave(f.wave), nullptr))
                return false;
        return true;
    });
    return written && initSound() == 1;
}

int effectStarts(int number)
{
    if (number < 0 || number > SE_MAX_NUMBER || ToneTable[number].master < 0)
        return 0;
    int master = MasterBuffers[ToneTable[number].master];
    int n = 0;
    for (int i = 0; i < platHeadlessAudioEventCount(); ++i) {
        PlatAudioEvent e;
        n += platHeadlessAudioGetEvent(i, &e) && e.kind == PLAT_AUDIO_EV_PLAY && e.source == master;
    }
    return n;
}

void passSoundFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        updateSound();
}
