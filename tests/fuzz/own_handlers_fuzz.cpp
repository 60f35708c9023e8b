// Server lines into the own-character and chat handlers: the first byte
// picks the message of those groups, the next eight give its integer arguments, the
// rest is its text argument (a payload of '|'-separated fields). The line
// is built, encoded and dispatched as a received line.
#include "base/action.h"
#include "base/options.h"
#include "base/settings.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "base/game_state.h"
#include "field/field_mode.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/path_planner.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "model/look_graphics.h"
#include "net/connection.h"
#include "plat_core.h"
#include "gfx/palette.h"
#include "input/click_guard.h"
#include "sound/midi.h"
#include "sound/sound_effects.h"
#include "sound/env_emitter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The other groups' handlers do nothing here.
#define FUZZ_IN_login(name, ...) FUZZ_NOTHING(name __VA_OPT__(, ) __VA_ARGS__)
#define FUZZ_IN_own(...)
#define FUZZ_IN_field(name, ...) FUZZ_NOTHING(name __VA_OPT__(, ) __VA_ARGS__)
#define FUZZ_IN_chat(...)
#define FUZZ_IN_social(name, ...) FUZZ_NOTHING(name __VA_OPT__(, ) __VA_ARGS__)
#define FUZZ_IGNORE_INT(n) (void)a##n;
#define FUZZ_IGNORE_STR(n) (void)a##n;
#define FUZZ_NOTHING(name, ...)                                     \
    void recv##name(int connection WIRE_PARAMS(__VA_ARGS__))        \
    {                                                               \
        (void)connection;                                           \
        WIRE_EACH(FUZZ_IGNORE_, __VA_ARGS__)                        \
    }
#define WIRE_RECV(name, group, ...) WIRE_CAT(FUZZ_IN_, group)(name __VA_OPT__(, ) __VA_ARGS__)
#include "net/wire_messages.def"

#define OWN_NAME_login(name)
#define OWN_NAME_own(name) #name,
#define OWN_NAME_field(name)
#define OWN_NAME_chat(name) #name,
#define OWN_NAME_social(name)
#define WIRE_RECV(name, group, ...) WIRE_CAT(OWN_NAME_, group)(name)
static const char* const ownNames[] = {
#include "net/wire_messages.def"
};

void showExpireNotice(int) {}

// What the handlers reach beyond the model, kept out of the fuzz build: the
// chat log takes its line, the model's reset its settings.
static volatile unsigned int sink;
void addChatLogLine(const char* text, int colour, int kind, int codePage)
{
    sink = sink + (unsigned)strlen(text) + (unsigned)colour + (unsigned)kind + (unsigned)codePage;
}
int16_t CurrentCharacterSlot;
void loadChatSettings(int) {}
void loadBgmRequest(int) {}
Action* KillAction(Action* act)
{
    return act;
}

// Sound, palette and click guard are taken as requests only.
int GameMode;
FieldMusicRequestData FieldMusicRequest = {0, -1};
int ChatSound = 1;
int ClickGuardNodeCount, ClickGuardThreshold;
int playSe(int number, int x)
{
    sink = sink + (unsigned)number + (unsigned)x;
    return 0;
}
int playMidiSong(int song, int repeats)
{
    sink = sink + (unsigned)song + (unsigned)repeats;
    return 0;
}
void requestPalette(int number, int frames)
{
    sink = sink + (unsigned)number + (unsigned)frames;
}
void initClickGuard(void) {}

// The fuzz build has no platform clock.
uint32_t platTickCount(void)
{
    return 0;
}

// No field is in view: no Action can be made, so the party and balloon
// handlers find no character on it.
Action* GetAction(uint8_t, int)
{
    return nullptr;
}
CurrentMapData CurrentMap;
MapViewportData MapViewport;
const int DirDeltaX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int DirDeltaY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
ConnectionState Connection;
int directionFromVector(float, float)
{
    return 0;
}
int getRidingGraphic(int graphic)
{
    return graphic;
}
int isAnimationId(int number)
{
    return number >= 100000 && number <= 199999;
}
int putSprite(int, int, int, int, int, const DrawParams*)
{
    return -2;
}
int putSpriteAt(int, int, int, int, int, int, const DrawParams*)
{
    return -2;
}
int stepAnimation(Action*, int, int, uint8_t)
{
    return 1;
}
int getAnimationFrameOffset(const Action*, int)
{
    return 0;
}
void worldToScreen(float, float, float* sx, float* sy)
{
    *sx = *sy = 0.0f;
}
FILE* platOpenFile(const char*, const char*)
{
    return nullptr;
}

static int discardWrite(int, const char*, int length)
{
    return length > 0 ? 0 : -1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    if (!lineCodecReady() && initLineCodec(discardWrite, RPC_WORK_LENGTH) != 0)
        abort();
    const char* name = ownNames[data[0] % (sizeof ownNames / sizeof ownNames[0])];
    int ints[2];
    memcpy(ints, data + 1, sizeof ints);
    // Pet, skill and party rows mostly inside their tables, sometimes not.
    if (data[0] & 0x80)
        ints[0] = (int)((unsigned)ints[0] % 16);
    std::string payload((const char*)data + 9, size - 9);
    payload = payload.c_str();
    const char* kinds = nullptr;
    for (const ServerMessageEntry& e : serverMessageTable)
        if (strcmp(e.name, name) == 0)
            kinds = e.kinds;
    if (kinds == nullptr)
        abort();
    std::string plain = std::string(name) + " ";
    int nextInt = 0;
    for (const char* k = kinds; *k; ++k) {
        const char* piece = *k == 'i' ? formatIntArg(ints[nextInt++ % 2]) : formatStringArg(payload.c_str());
        if (piece == nullptr)
            return 0;
        plain += piece;
    }
    std::vector<char> encoded(3 * plain.size() + 64);
    if (encodeLine(plain.c_str(), encoded.data(), (int)encoded.size()) < 0)
        return 0;
    receiveSuspended = 0;
    fieldSuspended = 0;
    dispatchServerMessage(1, encoded.data());
    return 0;
}
