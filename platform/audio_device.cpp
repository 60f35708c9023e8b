// The real output: SDL's audio device, opened with only SDL's audio
// subsystem (so it works with or without a window), pulling the mix from
// its callback thread.
//
// A machine without a sound card gets one line of ours on stderr and a
// silent run. The ALSA library, which SDL loads, would print its own
// diagnostics there first (a dozen "ALSA lib ..." lines while it looks for
// a card); its error handler is set to keep quiet before SDL starts it.
#include "audio_internal.h"

#include <SDL.h>

#include <cstdio>
#include <dlfcn.h>

namespace {

SDL_AudioDeviceID device = 0;
void* alsaLibrary;   // held while SDL's audio runs, so the quiet handler stays

typedef void (*AlsaErrorHandler)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void quietAlsaError(const char*, int, const char*, int, const char*, ...)
{
}

// Loads the ALSA library SDL will use (the same loaded copy) and silences
// its error output. Without the library there is nothing to silence.
void quietenAlsa(void)
{
    if (alsaLibrary != nullptr)
        return;
    alsaLibrary = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsaLibrary == nullptr)
        return;
    typedef int (*SetHandler)(AlsaErrorHandler);
    SetHandler set = (SetHandler)dlsym(alsaLibrary, "snd_lib_error_set_handler");
    if (set != nullptr)
        set(quietAlsaError);
}

void releaseAlsa(void)
{
    if (alsaLibrary != nullptr) {
        dlclose(alsaLibrary);
        alsaLibrary = nullptr;
    }
}

void SDLCALL deviceCallback(void*, Uint8* stream, int len)
{
    // The device was opened for 16-bit stereo at our rate; SDL converts to
    // whatever the hardware takes.
    int16_t* out = (int16_t*)stream;
    int frames = len / 4;
    while (frames > 0) {
        int n = frames < AUDIO_MIX_CHUNK ? frames : AUDIO_MIX_CHUNK;
        {
            std::lock_guard<std::mutex> hold(audioLock);
            audioMixLocked(out, n);
        }
        out += 2 * n;
        frames -= n;
    }
}

} // namespace

int audioDeviceOpen(void)
{
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "audio: no audio device (%s); running without sound\n", SDL_GetError());
        releaseAlsa();
        return 0;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = PLAT_AUDIO_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = PLAT_AUDIO_CHANNELS;
    want.samples = 512;
    want.callback = deviceCallback;
    SDL_AudioSpec have;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        fprintf(stderr, "audio: no audio device (%s); running without sound\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        releaseAlsa();
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return 1;
}

void audioDeviceClose(void)
{
    if (device == 0)
        return;
    // Waits for a running callback to return.
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    releaseAlsa();
}
