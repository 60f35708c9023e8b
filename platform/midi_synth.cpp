// The MIDI synthesizer: FluidSynth with a General MIDI sound font, rendered
// by the mixer (no audio driver and no timer thread of its own: its player
// runs on the samples rendered).
#include "midi_internal.h"
#include "plat_settings.h"

#include <fluidsynth.h>

#include <dlfcn.h>
#include <mutex>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

struct MidiSynth {
    fluid_settings_t* settings;
    fluid_synth_t* synth;
    fluid_player_t* player;
};

namespace {

void logError(int, const char* message, void*)
{
    fprintf(stderr, "midi: %s\n", message);
}

int fileExists(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return 0;
    fclose(f);
    return 1;
}

std::string findSoundFont(void)
{
    const char* env = platSetting("TOVI_SOUNDFONT", nullptr);
    if (env != nullptr)
        return fileExists(env) ? std::string(env) : std::string();
    const char* system[] = {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
    };
    for (const char* path : system) {
        if (fileExists(path))
            return path;
    }
    return std::string();
}

// The synthesizer library is opened when the first synthesizer is made, not
// when the program starts: loading it and the libraries it needs takes about
// 20 ms, and music starts only after the first frames.
#define FLUID_CALLS(X) \
    X(delete_fluid_player) \
    X(delete_fluid_settings) \
    X(delete_fluid_synth) \
    X(fluid_player_add_mem) \
    X(fluid_player_play) \
    X(fluid_player_stop) \
    X(fluid_set_log_function) \
    X(fluid_settings_setint) \
    X(fluid_settings_setnum) \
    X(fluid_settings_setstr) \
    X(fluid_synth_all_notes_off) \
    X(fluid_synth_all_sounds_off) \
    X(fluid_synth_set_reverb_group_damp) \
    X(fluid_synth_set_reverb_group_level) \
    X(fluid_synth_set_reverb_group_roomsize) \
    X(fluid_synth_set_reverb_group_width) \
    X(fluid_synth_sfload) \
    X(fluid_synth_write_float) \
    X(new_fluid_player) \
    X(new_fluid_settings) \
    X(new_fluid_synth)

struct FluidCalls {
#define X(name) decltype(&::name) name;
    FLUID_CALLS(X)
#undef X
};

FluidCalls Fluid;
std::once_flag fluidOpened;
int fluidReady = 0;

void openFluidSynth(void)
{
    // Never closed: the mixer's thread may still be in it at exit.
    void* library = dlopen(TOVI_FLUIDSYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        fprintf(stderr, "midi: %s\n", dlerror());
        return;
    }
#define X(name)                                                        \
    Fluid.name = reinterpret_cast<decltype(Fluid.name)>(dlsym(library, #name)); \
    if (Fluid.name == nullptr) {                                       \
        fprintf(stderr, "midi: %s has no %s\n", TOVI_FLUIDSYNTH_LIBRARY, #name); \
        return;                                                        \
    }
    FLUID_CALLS(X)
#undef X
    fluidReady = 1;
}

double clampUnit(double v)
{
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

} // namespace

MidiSynth* midiSynthCreate(void)
{
    std::string font = findSoundFont();
    if (font.empty()) {
        fprintf(stderr, "midi: no General MIDI sound font found\n");
        return nullptr;
    }
    std::call_once(fluidOpened, openFluidSynth);
    if (!fluidReady)
        return nullptr;
    // Only errors reach stderr; the synthesizer's chatter does not.
    Fluid.fluid_set_log_function(FLUID_PANIC, logError, nullptr);
    Fluid.fluid_set_log_function(FLUID_ERR, logError, nullptr);
    Fluid.fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    Fluid.fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    Fluid.fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

    MidiSynth* s = new MidiSynth();
    s->settings = Fluid.new_fluid_settings();
    if (s->settings == nullptr) {
        delete s;
        return nullptr;
    }
    Fluid.fluid_settings_setnum(s->settings, "synth.sample-rate", PLAT_AUDIO_RATE);
    Fluid.fluid_settings_setint(s->settings, "synth.polyphony", 64);
    Fluid.fluid_settings_setint(s->settings, "synth.cpu-cores", 1);
    Fluid.fluid_settings_setint(s->settings, "synth.lock-memory", 0);
    Fluid.fluid_settings_setint(s->settings, "synth.reverb.active", 1);
    // The music port has a reverb and no chorus; FluidSynth's chorus, on by
    // default, would cost time on every sample even with nothing sent to it.
    Fluid.fluid_settings_setint(s->settings, "synth.chorus.active", 0);
    Fluid.fluid_settings_setnum(s->settings, "synth.gain", 0.5);
    Fluid.fluid_settings_setstr(s->settings, "player.timing-source", "sample");
    s->synth = Fluid.new_fluid_synth(s->settings);
    if (s->synth == nullptr || Fluid.fluid_synth_sfload(s->synth, font.c_str(), 1) == FLUID_FAILED) {
        fprintf(stderr, "midi: the sound font %s cannot be loaded\n", font.c_str());
        midiSynthDestroy(s);
        return nullptr;
    }
    return s;
}

void midiSynthDestroy(MidiSynth* s)
{
    if (s == nullptr)
        return;
    midiSynthStop(s);
    if (s->synth)
        Fluid.delete_fluid_synth(s->synth);
    if (s->settings)
        Fluid.delete_fluid_settings(s->settings);
    delete s;
}

int midiSynthStart(MidiSynth* s, const uint8_t* file, size_t size)
{
    // Notes the last pass left sounding are released, not left hanging.
    Fluid.fluid_synth_all_notes_off(s->synth, -1);
    if (s->player) {
        Fluid.fluid_player_stop(s->player);
        Fluid.delete_fluid_player(s->player);
        s->player = nullptr;
    }
    s->player = Fluid.new_fluid_player(s->synth);
    if (s->player == nullptr)
        return 0;
    if (Fluid.fluid_player_add_mem(s->player, file, size) != FLUID_OK || Fluid.fluid_player_play(s->player) != FLUID_OK) {
        Fluid.delete_fluid_player(s->player);
        s->player = nullptr;
        return 0;
    }
    return 1;
}

void midiSynthStop(MidiSynth* s)
{
    if (s->player) {
        Fluid.fluid_player_stop(s->player);
        Fluid.delete_fluid_player(s->player);
        s->player = nullptr;
    }
    Fluid.fluid_synth_all_sounds_off(s->synth, -1);
}

void midiSynthRender(MidiSynth* s, float* left, float* right, int frames)
{
    Fluid.fluid_synth_write_float(s->synth, frames, left, 0, 1, right, 0, 1);
}

void midiSynthReverb(MidiSynth* s, float inputGainDb, float mixDb, float timeMs, float highFrequencyRatio)
{
    // The synthesizer's reverb has a level, a room size, damping and width
    // rather than times: the level follows input gain and mix, a longer
    // decay is a bigger room (3.5 s the biggest), and a low high-frequency
    // ratio (highs dying fast) is strong damping.
    double level = clampUnit(std::pow(10.0, (inputGainDb + mixDb) / 20.0));
    double room = clampUnit(timeMs / 3500.0);
    double damping = clampUnit(1.0 - highFrequencyRatio);
    Fluid.fluid_synth_set_reverb_group_level(s->synth, -1, level);
    Fluid.fluid_synth_set_reverb_group_roomsize(s->synth, -1, room);
    Fluid.fluid_synth_set_reverb_group_damp(s->synth, -1, damping);
    Fluid.fluid_synth_set_reverb_group_width(s->synth, -1, 1.0);
}
