#include "sound/env_sound.h"

#include "base/options.h"
#include "plat_audio.h"
#include "sound/sound_effects.h"
#include "sound/sound_system.h"
#include "sound/sound_tables.h"

#include <climits>
#include <cmath>
#include <cstdint>

EnvVoice EnvVoices[ENV_SOUND_COUNT];

namespace {

int effectLoaded(int effect)
{
    return effect >= 1 && effect <= SE_MAX_NUMBER && ToneTable[effect].master >= 0
        && ToneTable[effect].master < MasterBufferCount;
}

// The effect's definition volume scaled by the distance level and the
// player's effect volume.
int sourceVolume(int effect, int level)
{
    int volume = effect >= 0 && effect <= SE_MAX_NUMBER ? ToneTable[effect].volume : 0;
    return scaleSoundLevel(volume * (ENV_LEVEL_LIMIT - level) / ENV_LEVEL_LIMIT, seVolume);
}

} // namespace

int envDistance(int x, int y)
{
    // Each |difference| is at most 2^31 + 320: each square is a little
    // over 2^62 and their sum stays below 2^64, unsigned.
    int64_t dx = (int64_t)x - 320;
    int64_t dy = (int64_t)y - 240;
    uint64_t ax = (uint64_t)(dx < 0 ? -dx : dx);
    uint64_t ay = (uint64_t)(dy < 0 ? -dy : dy);
    double d = std::sqrt((double)(ax * ax + ay * ay));
    return d >= (double)INT_MAX ? INT_MAX : (int)d;
}

int envDistanceLevel(int distance)
{
    int64_t level = (int64_t)16 * distance / 106;
    return level > INT_MAX ? INT_MAX : (int)level;
}

int addEnvSound(int number, int x, int y)
{
    if (number < ENV_SOUND_FIRST || number >= ENV_SOUND_FIRST + ENV_SOUND_COUNT)
        return 0;
    int d = envDistance(x, y);
    int level = envDistanceLevel(d);
    if (level >= ENV_LEVEL_LIMIT)
        return 0;
    EnvVoice& row = EnvVoices[number - ENV_SOUND_FIRST];
    if (row.contributions == 0 || d < row.nearest) {
        if (row.contributions == 0 && row.voice == -1)
            row.effect = number - ENV_SOUND_EFFECT_BASE;
        row.nearest = d;
        row.volume = sourceVolume(row.effect, level);
        row.x = x;
    }
    // Counted up to a bound: while sound is off nothing resets the count.
    if (row.contributions < INT_MAX)
        ++row.contributions;
    return 0;
}

int updateEnvVoice(int row, int newlyStarted)
{
    if (row < 0 || row >= ENV_SOUND_COUNT)
        return 0;
    EnvVoice& r = EnvVoices[row];
    if (soundDisabled || !seEnabled || platAudioOutput() == 0 || !effectLoaded(r.effect) || r.voice < 0
        || r.voice >= SE_VOICES)
        return 0;
    int v = r.voice;
    const ToneEntry& tone = ToneTable[r.effect];
    if (newlyStarted && VoiceSlots[v].effect != r.effect) {
        if (VoiceSlots[v].effect != VOICE_FAILED)
            platAudioReleaseBuffer(VoiceBuffers[v]);
        VoiceSlots[v].effect = r.effect;
        VoiceBuffers[v] = platAudioDuplicateBuffer(MasterBuffers[tone.master]);
        if (VoiceBuffers[v] == 0) {
            VoiceSlots[v].effect = VOICE_FAILED;
            return 0;
        }
    }
    // Only what changed reaches the voice.
    if (r.volume != r.appliedVolume) {
        platAudioSetVolume(VoiceBuffers[v], VolumeTable[r.volume & (SOUND_LEVELS - 1)]);
        r.appliedVolume = r.volume;
    }
    if (r.pan != r.appliedPan) {
        platAudioSetPan(VoiceBuffers[v], PanTable[r.pan & (SOUND_LEVELS - 1)]);
        r.appliedPan = r.pan;
    }
    // Every definition has pitch 0: no frequency is asked for.
    if (newlyStarted) {
        platAudioSetPosition(VoiceBuffers[v], 0);
        if (tone.loop)
            VoiceSlots[v].looping = 1;
        platAudioPlay(VoiceBuffers[v], tone.loop ? 1 : 0);
        advanceVoice();
    }
    return 1;
}

void updateEnvSounds(void)
{
    for (int i = 0; i < ENV_SOUND_COUNT; ++i) {
        EnvVoice& r = EnvVoices[i];
        if (r.contributions == 0) {
            if (r.voice >= 0) {
                platAudioStop(VoiceBuffers[r.voice]);
                VoiceSlots[r.voice].looping = 0;
                r.voice = -1;
            }
            continue;
        }
        int newlyStarted = 0;
        if (r.voice < 0) {
            r.voice = CurrentVoice;
            newlyStarted = 1;
            r.appliedVolume = -1;
            r.appliedPan = -1;
        }
        int target = panIndexOf(r.x);
        if (newlyStarted)
            r.pan = target;
        else if (r.pan < target)
            r.pan = r.pan + ENV_PAN_STEP < target ? r.pan + ENV_PAN_STEP : target;
        else if (r.pan > target)
            r.pan = r.pan - ENV_PAN_STEP > target ? r.pan - ENV_PAN_STEP : target;
        // A row whose effect cannot play (undefined, not loaded, effects off)
        // lets go of the voice it was handed: holding it, the row would later
        // stop and unmark a voice another sound plays on.
        if (!updateEnvVoice(i, newlyStarted) && newlyStarted)
            r.voice = -1;
        r.contributions = 0;
    }
}
