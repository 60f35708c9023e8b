// Character records from the server into the field character table: the
// name and label texts of a record, its extras (attached graphic, mount,
// companion) and a chat text as a speech balloon, then a few frames of the
// characters' callbacks. Input: four parts (fuzz_harness.h): name, label
// text, extras record, balloon text.
#include "fuzz_harness.h"

#include "base/action.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/speech_balloons.h"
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
    std::vector<std::string> p = fuzzSplitParts(data, size, 4);
    const char* name = p[0].c_str();
    const char* label = p[1].c_str();
    const char* extras = p[2].c_str();
    const char* chat = p[3].c_str();
    int chatLength = (int)p[3].size();

    PlayerRecord.objectId = 500;
    setPlayerCell(10, 10);
    setFieldCharacter(1, 100002, 9, 10, 2, name, label, name, 0x140, 3, 1, 0, 1);
    setFieldCharacter(2, 5000, 11, 10, 2, name, label, label, 0x140, 3, 0, 1, 3);
    if (Action* a = getCharacterAction(1)) {
        parseCharacterExtras(a, extras, 1);
        setSpeechBalloon(a, 5000, chat, 1, 1, chatLength);
    }
    setFieldItem(3, 27400, 10, 11, 0, 1, label, 2);
    setFieldGold(4, 27401, 10, 11, 0, 1, name);
    placeOwnCharacter(100002, 10, 10, 0);
    setOwnNameTexts(name, label, 1, 0, 1, 1);
    setOwnSpeechBalloon(5000, chat, 1, 1, chatLength);
    if (ownCharacterAction != nullptr)
        parseCharacterExtras(ownCharacterAction, extras, 1);
    for (int frame = 0; frame < 3; ++frame) {
        resetItemStackCheck();
        RunActions();
    }
    removeAllFieldCharacters();
    removeOwnCharacter();
    RunActions();
    return 0;
}
