/*
 * Loads the numbered sound effects and plays them on a ring of voices. loadSoundEffects reads each
 * defined wave file into a master buffer and notes its index in ToneTable; playing duplicates a
 * master into the voice at CurrentVoice, then moves the ring on. The ambient sounds draw on the
 * same tables and the same ring, marking the voices they loop on so that advanceVoice passes over
 * them. Masters have to be loaded before createVoiceBuffers can make voices from them, and
 * updateSeCooldowns has to run regularly or an effect that has played once stays blocked.
 */
#include "sound/sound_effects.h"

#include "base/system_log.h"
#include "plat_audio.h"
#include "plat_core.h"
#include "sound/sound_system.h"
#include "sound/sound_tables.h"
#include "sound/wave_loading.h"

#include <cstdio>
#include <cstring>

// Indexed by effect number, not by position in SoundEffectDefs: number 51 is the 27th definition
// but lives in ToneTable[51]. After a load, numbers without a definition keep master -1.
ToneEntry ToneTable[SE_TONES];
// Packed without gaps: only the first MasterBufferCount entries are in use, and a missing file
// takes no entry. If effect 1 has no file and effect 2 loads, effect 2 gets master 0.
int MasterBuffers[SE_TONES];
int MasterBufferCount;
// VoiceSlots[v] describes the buffer in VoiceBuffers[v], so the two must change together. The
// effect field holds the number last duplicated into the voice, or VOICE_EMPTY or VOICE_FAILED.
VoiceSlot VoiceSlots[SE_VOICES];
int VoiceBuffers[SE_VOICES];
// The voice the next sound will take, whether it comes from playSe or from an ambient row.
int CurrentVoice;

// Number, file, volume, pitch, loop flag. Effects 1..26 loop as ambient sounds.
const SoundEffectDef SoundEffectDefs[SE_DEFINITIONS + 1] = {
    {1, "se\\qmnat00.wav", 80, 0, 1}, {2, "se\\qmnat01.wav", 80, 0, 1}, {3, "se\\qmnat02.wav", 80, 0, 1},
    {4, "se\\qmnat03.wav", 80, 0, 1}, {5, "se\\qmnat04.wav", 85, 0, 1}, {6, "se\\qmnat05a.wav", 95, 0, 1},
    {7, "se\\qmnat05b.wav", 100, 0, 1}, {8, "se\\qmnat06a.wav", 80, 0, 1}, {9, "se\\qmnat06b.wav", 90, 0, 1},
    {10, "se\\qmnat07.wav", 80, 0, 1}, {11, "se\\qmnat08.wav", 80, 0, 1}, {12, "se\\qmnat09.wav", 70, 0, 1},
    {13, "se\\qmnat10.wav", 70, 0, 1}, {14, "se\\qmnat11.wav", 70, 0, 1}, {15, "se\\exnat00.wav", 100, 0, 1},
    {16, "se\\v2nat00.wav", 100, 0, 1}, {17, "se\\34sand_clock.wav", 100, 0, 1}, {18, "se\\35sand_clock.wav", 100, 0, 1},
    {19, "se\\36wind.wav", 100, 0, 1}, {20, "se\\37bird.wav", 100, 0, 1}, {21, "se\\orb3_Wind01.wav", 100, 0, 1},
    {22, "se\\orb3_Wind02.wav", 100, 0, 1}, {23, "se\\orb3_Wind03.wav", 100, 0, 1}, {24, "se\\orb3_gaya01.wav", 100, 0, 1},
    {25, "se\\orb3_drop01.wav", 100, 0, 1}, {26, "se\\orb3_drop02.wav", 100, 0, 1}, {51, "se\\qmsys00.wav", 100, 0, 0},
    {52, "se\\qmsys01.wav", 110, 0, 0}, {53, "se\\qmsys02.wav", 80, 0, 0}, {54, "se\\qmsys03.wav", 100, 0, 0},
    {55, "se\\qmsys04.wav", 100, 0, 0}, {56, "se\\qmsys05.wav", 105, 0, 0}, {57, "se\\qmsys06.wav", 117, 0, 0},
    {58, "se\\qmsys07.wav", 115, 0, 0}, {59, "se\\qmsys08.wav", 100, 0, 0}, {60, "se\\qmsys09.wav", 100, 0, 0},
    {61, "se\\qmsys10a.wav", 127, 0, 0}, {62, "se\\qmsys10b.wav", 127, 0, 0}, {63, "se\\qmsys11.wav", 90, 0, 0},
    {64, "se\\qmsys12.wav", 95, 0, 0}, {65, "se\\qmsys13a.wav", 100, 0, 0}, {66, "se\\qmsys13b.wav", 100, 0, 0},
    {67, "se\\qmsys13c.wav", 105, 0, 0}, {68, "se\\qmsys14.wav", 115, 0, 0}, {69, "se\\qmsys15.wav", 115, 0, 0},
    {71, "se\\qmsys17.wav", 95, 0, 0}, {72, "se\\qmsys18.wav", 90, 0, 0}, {73, "se\\qmsys19.wav", 120, 0, 0},
    {74, "se\\qmsys20.wav", 110, 0, 0}, {75, "se\\qmsys21.wav", 100, 0, 0}, {76, "se\\qmsys22.wav", 110, 0, 0},
    {77, "se\\qmsys23.wav", 100, 0, 0}, {78, "se\\qmsys24.wav", 100, 0, 0}, {79, "se\\qmsys25.wav", 90, 0, 0},
    {101, "se\\qmply00a.wav", 100, 0, 0}, {102, "se\\qmply00b.wav", 100, 0, 0}, {103, "se\\qmply01a.wav", 100, 0, 0},
    {104, "se\\qmply01b.wav", 105, 0, 0}, {105, "se\\qmply02a.wav", 110, 0, 0}, {106, "se\\qmply02b.wav", 115, 0, 0},
    {107, "se\\qmply03a.wav", 85, 0, 0}, {108, "se\\qmply03b.wav", 95, 0, 0}, {109, "se\\qmply04a.wav", 115, 0, 0},
    {110, "se\\qmply04b.wav", 115, 0, 0}, {111, "se\\qmply05a.wav", 100, 0, 0}, {112, "se\\qmply05b.wav", 100, 0, 0},
    {113, "se\\qmply06a1.wav", 100, 0, 0}, {114, "se\\qmply06b1.wav", 100, 0, 0}, {115, "se\\qmply06a2.wav", 100, 0, 0},
    {116, "se\\qmply06b2.wav", 100, 0, 0}, {117, "se\\qmply07a.wav", 100, 0, 0}, {118, "se\\qmply07b.wav", 100, 0, 0},
    {131, "se\\qmply10a.wav", 100, 0, 0}, {132, "se\\qmply10b.wav", 95, 0, 0}, {133, "se\\qmply11a.wav", 110, 0, 0},
    {134, "se\\qmply11b.wav", 110, 0, 0}, {135, "se\\qmply12a.wav", 105, 0, 0}, {136, "se\\qmply12b.wav", 110, 0, 0},
    {137, "se\\qmply13a.wav", 100, 0, 0}, {138, "se\\qmply13b.wav", 95, 0, 0}, {139, "se\\qmply14a.wav", 110, 0, 0},
    {140, "se\\qmply14b.wav", 105, 0, 0}, {141, "se\\qmply15.wav", 105, 0, 0}, {142, "se\\qmply16.wav", 85, 0, 0},
    {143, "se\\qmply17.wav", 110, 0, 0}, {151, "se\\qmmon00a.wav", 100, 0, 0}, {152, "se\\qmmon00b.wav", 100, 0, 0},
    {153, "se\\qmmon01.wav", 115, 0, 0}, {154, "se\\qmmon02a.wav", 85, 0, 0}, {155, "se\\qmmon02b.wav", 80, 0, 0},
    {156, "se\\qmmon03b.wav", 100, 0, 0}, {157, "se\\qmmon10.wav", 100, 0, 0}, {158, "se\\qmmon20.wav", 90, 0, 0},
    {159, "se\\qmmon24.wav", 90, 0, 0}, {160, "se\\qmmon30.wav", 85, 0, 0}, {161, "se\\qmmon31.wav", 85, 0, 0},
    {162, "se\\qmmon41.wav", 90, 0, 0}, {163, "se\\qmmon43.wav", 90, 0, 0}, {164, "se\\qmmon50a.wav", 120, 0, 0},
    {165, "se\\qmmon50b.wav", 100, 0, 0}, {166, "se\\qmmon51.wav", 100, 0, 0}, {167, "se\\qmmon52.wav", 100, 0, 0},
    {168, "se\\qmmon60.wav", 95, 0, 0}, {169, "se\\qmmon61.wav", 100, 0, 0}, {171, "se\\qmmon63.wav", 100, 0, 0},
    {172, "se\\qmmon90.wav", 105, 0, 0}, {173, "se\\qmmon91.wav", 115, 0, 0}, {174, "se\\qmmon92.wav", 110, 0, 0},
    {175, "se\\qmmon93.wav", 100, 0, 0}, {176, "se\\qmmon03a.wav", 100, 0, 0}, {180, "se\\qmmon_bs1.wav", 112, 0, 0},
    {181, "se\\qmmon_bs2.wav", 117, 0, 0}, {182, "se\\qmmon_bs3.wav", 127, 0, 0}, {183, "se\\qmmon_bs4.wav", 107, 0, 0},
    {184, "se\\qmmon_bh1.wav", 107, 0, 0}, {185, "se\\qmmon_bh2.wav", 122, 0, 0}, {186, "se\\qmmon_bh3.wav", 122, 0, 0},
    {187, "se\\qmmon_bh4.wav", 107, 0, 0}, {190, "se\\qmmon_m00.wav", 90, 0, 0}, {191, "se\\qmmon_m01.wav", 100, 0, 0},
    {192, "se\\qmmon_m02.wav", 100, 0, 0}, {198, "se\\qmmon_sample01.wav", 100, 0, 0}, {199, "se\\qmmon_sample02.wav", 90, 0, 0},
    {200, "se\\qmmon_sample03.wav", 100, 0, 0}, {201, "se\\qmbtl00.wav", 90, 0, 0}, {202, "se\\qmbtl01.wav", 85, 0, 0},
    {204, "se\\qmbtl03.wav", 110, 0, 0}, {205, "se\\qmbtl04.wav", 110, 0, 0}, {206, "se\\qmbtl05.wav", 80, 0, 0},
    {207, "se\\qmbtl06.wav", 100, 0, 0}, {208, "se\\qmbtl07.wav", 100, 0, 0}, {209, "se\\qmbtl08.wav", 100, 0, 0},
    {210, "se\\qmbtl09.wav", 100, 0, 0}, {211, "se\\qmbtl10.wav", 110, 0, 0}, {212, "se\\qmbtl11.wav", 127, 0, 0},
    {213, "se\\qmbtl12.wav", 100, 0, 0}, {214, "se\\qmbtl13.wav", 100, 0, 0}, {215, "se\\qmbtl14.wav", 100, 0, 0},
    {216, "se\\qmbtl15.wav", 100, 0, 0}, {217, "se\\qmbtl16.wav", 100, 0, 0}, {218, "se\\qmbtl17.wav", 100, 0, 0},
    {251, "se\\qmefc00.wav", 100, 0, 0}, {252, "se\\qmefc01.wav", 100, 0, 0}, {253, "se\\qmefc02.wav", 100, 0, 0},
    {254, "se\\qmefc03.wav", 100, 0, 0}, {255, "se\\qmefc04.wav", 100, 0, 0}, {256, "se\\qmefc05.wav", 115, 0, 0},
    {257, "se\\qmefc06.wav", 100, 0, 0}, {258, "se\\qmefc07.wav", 100, 0, 0}, {259, "se\\qmefc08.wav", 115, 0, 0},
    {260, "se\\qmefc09.wav", 90, 0, 0}, {261, "se\\qmefc10.wav", 100, 0, 0}, {262, "se\\qmefc11.wav", 100, 0, 0},
    {263, "se\\qmefc12.wav", 100, 0, 0}, {264, "se\\qmefc13.wav", 100, 0, 0}, {266, "se\\qmefc15.wav", 110, 0, 0},
    {267, "se\\qmefc16.wav", 115, 0, 0}, {268, "se\\qmefc17.wav", 90, 0, 0}, {269, "se\\qmefc18.wav", 90, 0, 0},
    {270, "se\\qmefc19.wav", 95, 0, 0}, {271, "se\\qmefc20.wav", 90, 0, 0}, {272, "se\\qmefc21.wav", 120, 0, 0},
    {273, "se\\qmefc22.wav", 90, 0, 0}, {274, "se\\qmefc23.wav", 90, 0, 0}, {275, "se\\qmefc24.wav", 110, 0, 0},
    {276, "se\\qmefc25.wav", 100, 0, 0}, {277, "se\\qmefc26.wav", 120, 0, 0}, {278, "se\\qmefc27.wav", 90, 0, 0},
    {279, "se\\qmefc28.wav", 105, 0, 0}, {280, "se\\qmefc29.wav", 95, 0, 0}, {281, "se\\qmefc30.wav", 80, 0, 0},
    {282, "se\\qmefc31.wav", 100, 0, 0}, {283, "se\\qmefc32.wav", 110, 0, 0}, {284, "se\\qmefc33.wav", 100, 0, 0},
    {285, "se\\qmefc34.wav", 100, 0, 0}, {286, "se\\qmefc35.wav", 100, 0, 0}, {287, "se\\qmefc36.wav", 110, 0, 0},
    {288, "se\\qmefc37a.wav", 115, 0, 0}, {289, "se\\qmefc37b.wav", 100, 0, 0}, {290, "se\\qmefc37c.wav", 110, 0, 0},
    {291, "se\\qmefc38.wav", 90, 0, 0}, {296, "se\\v2monex1.wav", 100, 0, 0}, {297, "se\\v2monex2.wav", 100, 0, 0},
    {298, "se\\v2monex3.wav", 100, 0, 0}, {300, "se\\v2mon100.wav", 100, 0, 0}, {301, "se\\v2mon110.wav", 100, 0, 0},
    {302, "se\\v2mon111a.wav", 100, 0, 0}, {303, "se\\v2mon111b.wav", 100, 0, 0}, {304, "se\\v2mon120.wav", 100, 0, 0},
    {305, "se\\v2mon121a.wav", 100, 0, 0}, {306, "se\\v2mon121b.wav", 100, 0, 0}, {307, "se\\v2mon121c.wav", 100, 0, 0},
    {308, "se\\v2mon130.wav", 100, 0, 0}, {309, "se\\v2mon140.wav", 100, 0, 0}, {312, "se\\v2mon161.wav", 115, 0, 0},
    {314, "se\\v2mon170b.wav", 100, 0, 0}, {315, "se\\v2mon171a.wav", 100, 0, 0}, {316, "se\\v2mon171b.wav", 100, 0, 0},
    {317, "se\\v2mon190.wav", 100, 0, 0}, {318, "se\\v2mon191.wav", 100, 0, 0}, {319, "se\\v2monex0.wav", 100, 0, 0},
    {400, "se\\01small_amae.wav", 100, 0, 0}, {401, "se\\02small_normal.wav", 100, 0, 0}, {402, "se\\03small_iyaiya.wav", 100, 0, 0},
    {403, "se\\04fish_normal.wav", 100, 0, 0}, {404, "se\\05fish_shout.wav", 100, 0, 0}, {405, "se\\06fish_amae.wav", 100, 0, 0},
    {406, "se\\07kame_normal.wav", 100, 0, 0}, {407, "se\\08kame_shout.wav", 100, 0, 0}, {408, "se\\09kame_amae.wav", 100, 0, 0},
    {409, "se\\11yagi_normal.wav", 100, 0, 0}, {410, "se\\10yagi_shout.wav", 100, 0, 0}, {411, "se\\12yagi_amae.wav", 100, 0, 0},
    {412, "se\\13bird_normal.wav", 100, 0, 0}, {413, "se\\14bird_shout.wav", 100, 0, 0}, {414, "se\\15bird_amae.wav", 100, 0, 0},
    {415, "se\\16fish_normal.wav", 100, 0, 0}, {416, "se\\17fish_shout.wav", 100, 0, 0}, {417, "se\\18kame_normal.wav", 100, 0, 0},
    {418, "se\\19kame_shout.wav", 100, 0, 0}, {419, "se\\20animal_normal.wav", 100, 0, 0}, {420, "se\\21animal_shout.wav", 100, 0, 0},
    {421, "se\\22bird_normal.wav", 100, 0, 0}, {422, "se\\23bird_shout.wav", 100, 0, 0}, {423, "se\\24Monstor.wav", 100, 0, 0},
    {424, "se\\25_1_off.wav", 100, 0, 0}, {425, "se\\26ground_on.wav", 100, 0, 0}, {426, "se\\27ground_off.wav", 100, 0, 0},
    {427, "se\\28_water_on.wav", 100, 0, 0}, {428, "se\\29_water_of.wav", 100, 0, 0}, {429, "se\\30fire_on.wav", 100, 0, 0},
    {430, "se\\31fire_of.wav", 100, 0, 0}, {431, "se\\32_wind_on.wav", 100, 0, 0}, {432, "se\\33_wind_off.wav", 100, 0, 0},
    {433, "se\\34sand_clock.wav", 100, 0, 0}, {434, "se\\35sand_clock.wav", 100, 0, 0}, {435, "se\\36wind.wav", 100, 0, 0},
    {436, "se\\37bird.wav", 100, 0, 0}, {437, "se\\38make_gild.wav", 100, 0, 0}, {438, "se\\39levelup.wav", 100, 0, 0},
    {439, "se\\cloud0_amae.wav", 100, 0, 0}, {440, "se\\cloud0_normal.wav", 100, 0, 0}, {441, "se\\cloud0_shout.wav", 100, 0, 0},
    {442, "se\\fish2_amae.wav", 100, 0, 0}, {443, "se\\fish2_normal.wav", 100, 0, 0}, {444, "se\\fish2_shout.wav", 100, 0, 0},
    {445, "se\\32_wind_on2.wav", 100, 0, 0}, {446, "se\\09kame_amae2.wav", 100, 0, 0}, {447, "se\\08kame_shout2.wav", 100, 0, 0},
    {448, "se\\01small_amae_new.wav", 100, 0, 0}, {449, "se\\02small_normal_new.wav", 100, 0, 0}, {450, "se\\03small_iyaiya_new.wav", 100, 0, 0},
    {451, "se\\orb3_Wind01.wav", 100, 0, 0}, {452, "se\\orb3_Wind02.wav", 100, 0, 0}, {453, "se\\orb3_Wind03.wav", 100, 0, 0},
    {454, "se\\orb3_kujira01.wav", 100, 0, 0}, {455, "se\\orb3_kujira02.wav", 100, 0, 0}, {456, "se\\orb3_gaya01.wav", 100, 0, 0},
    {457, "se\\orb3_landing01.wav", 100, 0, 0}, {458, "se\\orb3_landing02.wav", 100, 0, 0}, {459, "se\\orb3_landing03.wav", 100, 0, 0},
    {460, "se\\orb3_landing04.wav", 100, 0, 0}, {461, "se\\orb3_landing05.wav", 100, 0, 0}, {462, "se\\orb3_landing06.wav", 100, 0, 0},
    {463, "se\\orb3_jump01.wav", 100, 0, 0}, {464, "se\\orb3_jump02.wav", 100, 0, 0}, {465, "se\\orb3_jump03.wav", 100, 0, 0},
    {466, "se\\orb3_jump04.wav", 100, 0, 0}, {467, "se\\orb3_drop01.wav", 100, 0, 0}, {468, "se\\orb3_drop02.wav", 100, 0, 0},
    {-1, "", 0, 0, 0},
};

namespace {

// Gives a note number that rises by 12, one octave, for each doubling of the sample rate: 11025
// gives 25, 22050 gives 37, 44100 gives 49. A file at another rate still loads, with base note 0.
int baseNoteOfRate(int rate)
{
    switch (rate) {
    case 11025: return 25;
    case 22050: return 37;
    case 44100: return 49;
    default: return 0;
    }
}

// Drops the masters and makes every effect count as not loaded. The tones keep their path, volume
// and other settings; only the link to a master is cut, so no entry can point at a released
// buffer.
void releaseMasters(void)
{
    // The loop is bounded by the count, so the count may only be zeroed after it.
    for (int i = 0; i < MasterBufferCount; ++i) {
        platAudioStop(MasterBuffers[i]);
        platAudioReleaseBuffer(MasterBuffers[i]);
        MasterBuffers[i] = 0;
    }
    MasterBufferCount = 0;
    for (ToneEntry& t : ToneTable)
        t.master = -1;
}

// Loads one effect file into the next master buffer. Returns 1, or 0 when
// the file exists but cannot be read as PCM wave data.
int loadTone(ToneEntry* tone, FILE* file)
{
    PlatWave wave;
    if (!readWaveFormat(file, &wave))
        return 0;
    // Set before the buffer exists, so it is filled in even if the load then fails.
    tone->baseNote = baseNoteOfRate(wave.info.format.sampleRate);
    uint32_t size = waveDataBytes(&wave);
    int buffer = 0;
    // The data is only loaded if the buffer could be created. The parsed wave is freed right
    // after, ahead of the check, so success and failure share one release.
    int ok = createToneBuffer(&wave.info.format, size, &buffer) && loadWaveData(&wave, size, buffer);
    platWaveFree(&wave);
    if (!ok) {
        // Covers a buffer that was created but could not be filled. Nothing has been entered in
        // MasterBuffers yet, so releaseMasters would not find it.
        platAudioReleaseBuffer(buffer);
        return 0;
    }
    // The tone takes the index the buffer is about to get, so this must come before the count goes
    // up. Masters are not shared between effects: 17 and 433 name the same file, yet each loads
    // its own copy.
    tone->master = MasterBufferCount;
    MasterBuffers[MasterBufferCount++] = buffer;
    return 1;
}

// Tells whether a number can be played. With no masters the count is 0 and no index passes; number
// 0 is in range but the loader refuses to define it, so it fails on its master.
int toneLoaded(int number)
{
    return number >= 0 && number <= SE_MAX_NUMBER && ToneTable[number].master >= 0
        && ToneTable[number].master < MasterBufferCount;
}

} // namespace

// Rebuilds the whole table from the definitions. Returns 1 when every file found was loaded, even
// if some or all were missing, and 0 after a bad definition or an unreadable file, in which case
// no master is left.
int loadSoundEffects(void)
{
    // Must run before the table is wiped and refilled, since new masters are appended from index 0
    // and would otherwise overwrite handles still in use.
    releaseMasters();
    for (ToneEntry& t : ToneTable) {
        memset(&t, 0, sizeof t);
        // The memset leaves 0 here, which is a real index: without the -1, an effect whose file is
        // missing would play the first master loaded.
        t.master = -1;
    }
    for (const SoundEffectDef* def = SoundEffectDefs; def->number != -1; ++def) {
        // The number is used as an index into ToneTable just below, so it has to be checked first.
        // One bad row fails the whole load, including effects already read.
        if (def->number < 1 || def->number > SE_MAX_NUMBER || def->volume < 0 || def->volume > 127
            || def->pitch > SE_MAX_PITCH) {
            releaseMasters();
            return 0;
        }
        ToneEntry& tone = ToneTable[def->number];
        // Definitions name files relative to BinFolder, with backslashes. snprintf cuts a path
        // that is too long and still terminates it.
        snprintf(tone.path, sizeof tone.path, "%s\\%s", BinFolder, def->file);
        tone.volume = def->volume;
        tone.pitch = def->pitch;
        tone.loop = def->loop;
        FILE* file = platOpenFile(tone.path, "rb");
        if (file == nullptr)
            continue;   // a missing effect is only silent
        int ok = loadTone(&tone, file);
        // Closed before the result is looked at, so the failure path does not leave the file open.
        fclose(file);
        if (!ok) {
            // One damaged effect file switches sound off for the run.
            char line[SOUND_PATH_SIZE + 32];
            // The 32 extra bytes leave room for the 14-character prefix and the terminator.
            snprintf(line, sizeof line, "\t\tLoadTone NG %s", tone.path);
            writeSystemLog(line);
            releaseMasters();
            return 0;
        }
    }
    return 1;
}

// Gives each voice a duplicate of the first master as a placeholder. playSe and updateEnvVoice
// swap it for the right effect when they first use the voice. Returns 0 at the first duplicate
// that fails; the voices made until then stay in VoiceBuffers for releaseSoundEffects.
int createVoiceBuffers(void)
{
    // Voices are made only from a loaded effect: with none, effects stay
    // silent and each voice gets its duplicate when first played.
    if (MasterBufferCount == 0)
        return 1;
    for (int i = 0; i < SE_VOICES; ++i) {
        VoiceBuffers[i] = platAudioDuplicateBuffer(MasterBuffers[0]);
        if (VoiceBuffers[i] == 0)
            return 0;
    }
    return 1;
}

// Forgets what the voices hold and restarts the ring at voice 0. It neither stops nor releases the
// buffers, so a caller that wants silence has to do that itself, as releaseSoundEffects does.
void clearVoiceSlots(void)
{
    for (VoiceSlot& v : VoiceSlots) {
        v.effect = VOICE_EMPTY;
        v.looping = 0;
    }
    CurrentVoice = 0;
}

// Takes down the voices first and then the masters they were duplicated from. Handles are zeroed
// as they are released, so a second call does not pass an old one again.
void releaseSoundEffects(void)
{
    for (int i = 0; i < SE_VOICES; ++i) {
        platAudioStop(VoiceBuffers[i]);
        platAudioReleaseBuffer(VoiceBuffers[i]);
        VoiceBuffers[i] = 0;
    }
    clearVoiceSlots();
    releaseMasters();
}

// Moves CurrentVoice to the next voice that is not looping, always stepping at least once before
// it looks. If the next voice loops and the one after does not, it lands on the latter. Whoever
// starts a loop must set the looping flag, or the ring will come back to that voice and cut the
// loop off.
void advanceVoice(void)
{
    // At most one turn of the ring: with every voice looping it stays put.
    for (int i = 0; i < SE_VOICES; ++i) {
        CurrentVoice = (CurrentVoice + 1) % SE_VOICES;
        if (!VoiceSlots[CurrentVoice].looping)
            return;
    }
}

// Plays an effect once, panned by screen x, on the current voice. Returns -1 when it cannot play,
// and 0 both when it started and when its cooldown held it back, so 0 does not prove that a new
// sound began. The definition's loop flag is not consulted: effects 1 to 26 also play just once
// here, and loop only through the ambient sounds.
int playSe(int number, int x)
{
    if (soundDisabled || !seEnabled || number < 0 || number > SE_MAX_NUMBER || platAudioOutput() == 0
        || !toneLoaded(number))
        return -1;
    ToneEntry& tone = ToneTable[number];
    // The cooldown belongs to the effect, not the voice, so several requests for one effect in
    // quick succession start it once instead of stacking copies. Ambient sounds neither check nor
    // set it.
    if (tone.cooldown != 0)
        return 0;

    int v = CurrentVoice;
    // The voice already holds this effect, so its duplicate is reused and only rewound to the
    // start.
    if (VoiceSlots[v].effect == number) {
        platAudioSetPosition(VoiceBuffers[v], 0);
    } else {
        // A failed slot has no buffer to release. Any other slot still owns one, which would be
        // lost when the handle is overwritten below.
        if (VoiceSlots[v].effect != VOICE_FAILED)
            platAudioReleaseBuffer(VoiceBuffers[v]);
        VoiceSlots[v].effect = number;
        VoiceBuffers[v] = platAudioDuplicateBuffer(MasterBuffers[tone.master]);
        if (VoiceBuffers[v] == 0) {
            // Without this mark the slot would claim to hold the effect, and the next request
            // would rewind and play handle 0. The ring does not advance and no cooldown starts, so
            // the next call tries the same voice again.
            VoiceSlots[v].effect = VOICE_FAILED;
            return -1;
        }
    }
    // Volume and pan are set on every play, because a reused voice still carries the values of its
    // previous sound and the player's effect volume may have changed since.
    platAudioSetVolume(VoiceBuffers[v], VolumeTable[scaleSoundLevel(tone.volume, seVolume)]);
    platAudioSetPan(VoiceBuffers[v], PanTable[panIndexOf(x)]);
    // Every definition has pitch 0 and the buffers play at their file's own
    // rate, so no frequency is asked for.
    platAudioPlay(VoiceBuffers[v], 0);
    // Leaves the voice just started for as long as possible: it is taken again only when the ring
    // comes back round to it.
    advanceVoice();
    tone.cooldown = SE_COOLDOWN_FRAMES;
    return 0;
}

// Takes one off every running cooldown. SE_COOLDOWN_FRAMES counts calls of this function, so it
// means frames only if this is called once a frame.
void updateSeCooldowns(void)
{
    for (ToneEntry& t : ToneTable)
        if (t.cooldown > 0)
            --t.cooldown;
}
