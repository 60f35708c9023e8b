// The MIDI sink: one song at a time with its repeats and master volume,
// played by the synthesizer or counted by the recorder, and mixed into the
// sound output. Its state is guarded by the sound output's lock.
#include "midi_internal.h"
#include "plat_midi.h"

#include <cstring>
#include <vector>

namespace {

int sinkKind = 0;
MidiSynth* synth = nullptr;

std::vector<uint8_t> song;
int playing = 0;
int repeatsLeft = 0;    // -1 for ever
int passIndex = 0;
int volume = 0;         // hundredths of a decibel

// The length of one pass and how much of it has been mixed. A pass lasts
// at least a few milliseconds, so that an empty song repeated for ever does
// not restart the synthesizer on every frame.
const uint64_t MIN_PASS_FRAMES = 64;
uint64_t passFrames = 0;
uint64_t passElapsed = 0;

PlatMidiEvent eventLog[PLAT_MIDI_EVENT_LOG];
int eventTotal = 0;

void record(int kind, int value, uint64_t frame)
{
    PlatMidiEvent e;
    memset(&e, 0, sizeof e);
    e.kind = kind;
    e.size = (uint32_t)song.size();
    e.repeats = repeatsLeft;
    e.value = value;
    e.frame = frame;
    eventLog[eventTotal % PLAT_MIDI_EVENT_LOG] = e;
    if (eventTotal < 0x7FFFFFFF)
        ++eventTotal;
}

// The pass that just ended: start the next one or end the song.
void passEndedLocked(uint64_t frame)
{
    if (repeatsLeft != 0) {
        if (repeatsLeft > 0)
            --repeatsLeft;
        ++passIndex;
        if (synth && !midiSynthStart(synth, song.data(), song.size())) {
            playing = 0;
            record(PLAT_MIDI_EV_END, passIndex, frame);
            return;
        }
        record(PLAT_MIDI_EV_PASS, passIndex, frame);
        return;
    }
    playing = 0;
    record(PLAT_MIDI_EV_END, passIndex, frame);
}

// Ends the song playing, if any: the synthesizer falls silent.
void stopSongLocked(void)
{
    if (synth)
        midiSynthStop(synth);
    playing = 0;
}

} // namespace

void midiRenderLocked(float* acc, int frames)
{
    if (sinkKind == 0 || frames <= 0)
        return;
    if (frames > AUDIO_MIX_CHUNK)
        frames = AUDIO_MIX_CHUNK;
    float gain = platAudioGainOf(volume) * 32767.0f;
    float left[AUDIO_MIX_CHUNK];
    float right[AUDIO_MIX_CHUNK];
    // Both sinks time the passes by the song's length; the mix is split
    // where a pass ends so that the next one starts on that very frame.
    int done = 0;
    while (done < frames) {
        int n = frames - done;
        if (playing && passFrames - passElapsed < (uint64_t)n)
            n = (int)(passFrames - passElapsed);
        if (synth) {
            midiSynthRender(synth, left, right, n);
            if (gain > 0) {
                for (int i = 0; i < n; ++i) {
                    acc[2 * (done + i)] += left[i] * gain;
                    acc[2 * (done + i) + 1] += right[i] * gain;
                }
            }
        }
        done += n;
        if (playing) {
            passElapsed += (uint64_t)n;
            if (passElapsed >= passFrames) {
                passElapsed = 0;
                passEndedLocked(audioFramesMixed + (uint64_t)done);
            }
        }
    }
}

int platMidiOpen(int kind)
{
    {
        std::lock_guard<std::mutex> hold(audioLock);
        if (audioOutput == 0)
            return 0;
        if (sinkKind != 0)
            return 1;
        if (kind == PLAT_MIDI_SINK_DEFAULT)
            kind = audioOutput == PLAT_AUDIO_RECORDER ? PLAT_MIDI_SINK_RECORDER : PLAT_MIDI_SINK_SYNTH;
        if (kind != PLAT_MIDI_SINK_SYNTH && kind != PLAT_MIDI_SINK_RECORDER)
            return 0;
        if (kind == PLAT_MIDI_SINK_RECORDER) {
            sinkKind = kind;
            eventTotal = 0;
            volume = 0;
            return 1;
        }
    }
    // Loading the sound font takes a while: not under the lock.
    MidiSynth* made = midiSynthCreate();
    if (made == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(audioLock);
    if (sinkKind != 0 || audioOutput == 0) {
        // Another thread opened a sink, or the output closed, meanwhile.
        int open = sinkKind != 0;
        midiSynthDestroy(made);
        return open;
    }
    synth = made;
    sinkKind = PLAT_MIDI_SINK_SYNTH;
    eventTotal = 0;
    volume = 0;
    return 1;
}

void platMidiClose(void)
{
    MidiSynth* old;
    {
        std::lock_guard<std::mutex> hold(audioLock);
        old = synth;
        synth = nullptr;
        sinkKind = 0;
        playing = 0;
        song.clear();
    }
    midiSynthDestroy(old);
}

int platMidiSinkKind(void)
{
    std::lock_guard<std::mutex> hold(audioLock);
    return sinkKind;
}

int platMidiPlay(const void* file, size_t size, int repeats)
{
    PlatMidiInfo info;
    int parsed = platMidiParse(file, size, &info);
    std::lock_guard<std::mutex> hold(audioLock);
    if (sinkKind == 0)
        return 0;
    stopSongLocked();
    if (parsed != PLAT_MIDI_OK) {
        song.clear();
        repeatsLeft = 0;
        record(PLAT_MIDI_EV_REFUSED, parsed, audioFramesMixed);
        return 0;
    }
    song.assign((const uint8_t*)file, (const uint8_t*)file + size);
    repeatsLeft = repeats < -1 ? 0 : repeats;
    passIndex = 0;
    passElapsed = 0;
    passFrames = info.lengthMicros * PLAT_AUDIO_RATE / 1000000u;
    if (passFrames < MIN_PASS_FRAMES)
        passFrames = MIN_PASS_FRAMES;
    if (synth && !midiSynthStart(synth, song.data(), song.size())) {
        record(PLAT_MIDI_EV_REFUSED, PLAT_MIDI_BAD_EVENT, audioFramesMixed);
        return 0;
    }
    playing = 1;
    record(PLAT_MIDI_EV_PLAY, 0, audioFramesMixed);
    record(PLAT_MIDI_EV_PASS, 0, audioFramesMixed);
    return 1;
}

int platMidiStop(void)
{
    std::lock_guard<std::mutex> hold(audioLock);
    if (sinkKind == 0)
        return 0;
    stopSongLocked();
    record(PLAT_MIDI_EV_STOP, 0, audioFramesMixed);
    return 1;
}

int platMidiIsPlaying(void)
{
    std::lock_guard<std::mutex> hold(audioLock);
    return sinkKind != 0 && playing;
}

int platMidiSetVolume(int hundredthsDb)
{
    std::lock_guard<std::mutex> hold(audioLock);
    if (sinkKind == 0)
        return 0;
    volume = hundredthsDb < PLAT_AUDIO_SILENCE ? PLAT_AUDIO_SILENCE : hundredthsDb > 0 ? 0 : hundredthsDb;
    record(PLAT_MIDI_EV_VOLUME, volume, audioFramesMixed);
    return 1;
}

int platMidiSetReverb(float inputGainDb, float mixDb, float timeMs, float highFrequencyRatio)
{
    std::lock_guard<std::mutex> hold(audioLock);
    if (sinkKind == 0)
        return 0;
    if (synth)
        midiSynthReverb(synth, inputGainDb, mixDb, timeMs, highFrequencyRatio);
    record(PLAT_MIDI_EV_REVERB, 0, audioFramesMixed);
    PlatMidiEvent* e = &eventLog[(eventTotal - 1) % PLAT_MIDI_EVENT_LOG];
    e->reverb[0] = inputGainDb;
    e->reverb[1] = mixDb;
    e->reverb[2] = timeMs;
    e->reverb[3] = highFrequencyRatio;
    return 1;
}

int platHeadlessMidiEventCount(void)
{
    std::lock_guard<std::mutex> hold(audioLock);
    return eventTotal;
}

int platHeadlessMidiGetEvent(int index, PlatMidiEvent* out)
{
    std::lock_guard<std::mutex> hold(audioLock);
    if (out == nullptr || index < 0 || index >= eventTotal || index < eventTotal - PLAT_MIDI_EVENT_LOG)
        return 0;
    *out = eventLog[index % PLAT_MIDI_EVENT_LOG];
    return 1;
}
