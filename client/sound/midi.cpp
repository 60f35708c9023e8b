#include "sound/midi.h"

#include "plat_audio.h"
#include "plat_core.h"
#include "plat_midi.h"
#include "sound/midi_songs.h"
#include "sound/sound_system.h"

int MidiVolumeTable[SOUND_LEVELS];
int midiReady;

namespace {

// The song loaded last and its repeats.
const uint8_t* midiSegment;
size_t midiSegmentSize;
int midiRepeats;

// Reverb set at start and before every song.
const int START_REVERB_TIME = 25, START_REVERB_MIX = 6;
const int SONG_REVERB_TIME = 30, SONG_REVERB_MIX = 7;

// Loads a built-in song: 1 when it is a Standard MIDI File the synthesizer
// takes, else 0 (any number but 0 and 1, and song 1, which ends inside its
// first track header).
int loadMidiSong(int song)
{
    size_t size = 0;
    const uint8_t* data = midiSongData(song, &size);
    PlatMidiInfo info;
    if (data == nullptr || platMidiParse(data, size, &info) != PLAT_MIDI_OK)
        return 0;
    midiSegment = data;
    midiSegmentSize = size;
    return 1;
}

} // namespace

int getDirectXVersion(void)
{
    return platBackend() != PLAT_BACKEND_NONE ? DX_VERSION_6 : DX_VERSION_NONE;
}

int isDirectXBelow501(void)
{
    return getDirectXVersion() <= DX_VERSION_5;
}

int initDirectMusic(int window)
{
    (void)window;
    if (isDirectXBelow501())
        return 1;
    releaseDirectMusic();
    // MIDI renders into the sound output: without it there is no MIDI.
    if (soundDisabled || platAudioOutput() == 0)
        return 1;
    if (!platMidiOpen(PLAT_MIDI_SINK_DEFAULT))
        return 5;
    midiReady = 1;
    buildVolumeTable(MidiVolumeTable);
    setMidiReverb(START_REVERB_TIME, START_REVERB_MIX);
    return 0;
}

void releaseDirectMusic(void)
{
    if (midiReady)
        platMidiClose();
    midiReady = 0;
    midiSegment = nullptr;
    midiSegmentSize = 0;
    midiRepeats = 0;
}

void setMidiReverb(int t, int m)
{
    platMidiSetReverb(0.0f, (float)(m - 16), (float)(t * 100), 0.001f);
}

void setMidiRepeats(int count)
{
    // The repeat count is unsigned to the synthesizer: a negative count
    // repeats for ever.
    midiRepeats = count < 0 ? -1 : count;
}

void setMidiVolume(int level)
{
    if (level < 0 || level >= SOUND_LEVELS)
        return;
    platMidiSetVolume(MidiVolumeTable[scaleSoundLevel(level, bgmVolume)]);
}

int startMidiSegment(void)
{
    setMidiVolume(SOUND_LEVELS - 1);
    return platMidiPlay(midiSegment, midiSegmentSize, midiRepeats);
}

int stopMidi(void)
{
    if (midiReady)
        platMidiStop();
    return 1;
}

int playMidiSong(int song, int repeats)
{
    if (!midiReady)
        return 0;
    platMidiStop();
    midiSegment = nullptr;
    midiSegmentSize = 0;
    if (!loadMidiSong(song))
        return 0;
    setMidiReverb(SONG_REVERB_TIME, SONG_REVERB_MIX);
    setMidiRepeats(repeats);
    return startMidiSegment() ? 1 : 0;
}
