// CA records for the carriers (codes 81 and 82) and PME's special objects:
// the record's fields (owner or graphic, direction or flight time, members)
// as the server sends them, then frames of the carriers, their riders and
// the objects, the flight record and the flight carrier. Input: two parts
// (fuzz_harness.h): the record's fields 6 on, and four bytes choosing the
// code, the direction, a behaviour and a PME parameter.
#include "fuzz_harness.h"

#include "base/action.h"
#include "base/game_state.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/special_objects.h"
#include "model/game_model.h"
#include "model/own_character.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        fuzzStartClient();
        InitActionList();
        started = true;
    }
    std::vector<std::string> p = fuzzSplitParts(data, size, 2);
    unsigned char choice[4] = {0, 0, 0, 0};
    for (size_t k = 0; k < 4 && k < p[1].size(); ++k)
        choice[k] = (unsigned char)p[1][k];

    GameMode = GAME_MODE_FIELD;
    PlayerRecord.objectId = 500;
    setPlayerCell(10, 10);
    placeOwnCharacter(100002, 10, 10, 0);
    setFieldCharacter(700, 110782, 10, 10, 2, "C", "", "", 1, 0, 0, 0, 1);
    setFieldCharacter(600, 100002, 11, 10, 2, "M", "", "", 1, 0, 0, 0, 1);
    int code = choice[0] & 1 ? 82 : 81;
    std::string record = "700|10|10|" + std::to_string(code) + "|" + std::to_string(choice[1] % 8) + "|" + p[0];
    handleCarrierAction(700, 10, 10, choice[1] % 8, code, record.c_str());
    createSpecialFieldObject(24200, 10, 11, (signed char)choice[1], choice[2] % 10, (signed char)choice[3], 600);
    for (int frame = 0; frame < 40; ++frame)
        RunActions();
    saveCarrierForFlight();
    killAllCarriers();
    startFlightScene();
    for (int frame = 0; frame < 3; ++frame)
        RunActions();
    killAllCarriers();
    removeAllFieldCharacters();
    removeOwnCharacter();
    // The special objects still running go as at a map change.
    KillAllActions();
    RunActions();
    return 0;
}
