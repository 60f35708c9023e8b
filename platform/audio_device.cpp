// The real output: SDL's audio device, opened with only SDL's audio
// subsystem (so it works with or without a window), pulling the mix from
// its callback thread.
#include "audio_internal.h"

#include <SDL.h>

#include <cstdio>

namespace {

SDL_AudioDeviceID device = 0;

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "audio: SDL audio cannot start: %s\n", SDL_GetError());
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
        fprintf(stderr, "audio: no audio device: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
}
