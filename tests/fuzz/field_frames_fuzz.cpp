// Server values into the field, then field frames: fuzzed CP, PP, C and CA
// payloads and an XYD cell through the client's real receive handlers (the
// cells they give and the LP and FP that the life bars divide by), then the
// playing frame of the field three times: walking, the characters with
// their overlays and life bars, and the map renderer. Input: five parts
// (fuzz_harness.h): the CP, PP, C and CA payloads, and twelve bytes: XYD's
// x and y (32-bit little-endian each), its direction and three choice bytes
// (bit 0 of the first: the own character in the party, bit 1: the life
// bars switched off).
#include "fuzz_harness.h"

#include "base/action.h"
#include "base/game_state.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/message_dispatch.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

static int32_t readInt(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k)
        v |= (uint32_t)(at + k < bytes.size() ? (uint8_t)bytes[at + k] : 0) << (8 * k);
    return (int32_t)v;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        fuzzStartDisplay();
        InitActionList();
        started = true;
    }
    std::vector<std::string> p = fuzzSplitParts(data, size, 5);
    const std::string& values = p[4];
    int x = readInt(values, 0), y = readInt(values, 4);
    int direction = values.size() > 8 ? (int8_t)values[8] : 0;
    int choice = values.size() > 9 ? (uint8_t)values[9] : 0;

    resetGameModel();
    resetField();
    GameMode = GAME_MODE_FIELD;
    receiveSuspended = 0;
    fieldSuspended = 0;
    CurrentMap = {0, 7, 40, 30, 0, 0};
    setOwnObjectId(500);
    setPlayerCell(10, 10);
    updateViewport();
    // The own character and a party member in view, so that both draw
    // their life bars.
    PartyMember[0].used = 1;
    PartyMember[0].objectId = 600;
    if (choice & 1) {
        PartyMember[1].used = 1;
        PartyMember[1].objectId = 500;
    }
    recvC(0, "1|84|10|10|0|100002|1|0|Me||0|0|0|\t1|9G|11|10|2|100027|3|0|Ally||0|0|0|");
    LifeBarSwitch = (choice & 2) ? 0 : 1;

    recvCP(0, p[0].c_str());
    recvPP(0, p[1].c_str());
    recvC(0, p[2].c_str());
    recvCA(0, p[3].c_str());
    recvXYD(0, x, y, direction);
    for (int frame = 0; frame < 3; ++frame) {
        clearDisplayQueue();
        clearTextQueue();
        runFieldPlayingFrame();
    }
    clearDisplayQueue();
    clearTextQueue();
    removeAllFieldCharacters();
    removeOwnCharacter();
    KillAllActions();
    RunActions();
    return 0;
}
