// The battle result of the party and the duel record, as the server sent
// them; the field shows the matching window once and clears the request.
#pragma once

#include <cstdint>

enum {
    RESULT_PARTICIPANTS = 4,
    RESULT_ITEMS = 3,
    RESULT_SKILLS = 15,
    AFTER_BATTLE_RESULT = 1,
    AFTER_BATTLE_DUEL = 2,
};

// 0 none, 1 a battle result to show, 2 a duel record.
extern int AfterBattleRequest;

struct BattleResultData {
    struct {
        int16_t who;          // -1 none, -2 the own character, 0..4 a pet row
        int16_t levelUp;
        int experience;
    } participants[RESULT_PARTICIPANTS];
    struct {
        int value;
        char name[29];
    } items[RESULT_ITEMS];
    struct {
        int16_t levelUp;
        int experience;
    } skills[RESULT_SKILLS];
};
extern BattleResultData BattleResult;
extern int DuelRecord[2];
