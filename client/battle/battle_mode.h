// Game state 10: the battle. Each frame runs one sub-state (ScreenStep):
// 0 enter, 1 fade in, 2 wait for the status text, 3 walk in, 4 command
// input, 5 wait for the movie, 6 movie, 7 end, 8 leave for the field.
#pragma once

// HitStop: 1 while hit-stop holds (set and cleared by the battle; the
// action list reads it).
#include "base/action.h"
#include "battle/battle_status.h"

#include <cstdint>

enum {
    BATTLE_STEP_ENTER = 0,
    BATTLE_STEP_FADE_IN = 1,
    BATTLE_STEP_WAIT_STATUS = 2,
    BATTLE_STEP_WALK_IN = 3,
    BATTLE_STEP_COMMAND = 4,
    BATTLE_STEP_WAIT_MOVIE = 5,
    BATTLE_STEP_MOVIE = 6,
    BATTLE_STEP_END_NOW = 7,
    BATTLE_STEP_LEAVE = 8,
    BATTLE_PETS = 5,
    BATTLE_WATCH_WINDOW = 29,     // the watcher's end button
    BATTLE_STATUS_BOX = 32,       // the ambush notice
};

// Turn flag bits of the 'P' text.
enum {
    TURN_AMBUSH_BY_US = 0x01,
    TURN_AMBUSHED = 0x02,
    TURN_SKIP_OWN = 0x04,
    TURN_SKIP_PET = 0x08,
    TURN_SINGLE_COMMAND = 0x10,
    TURN_PET_COMMAND = 0x20,
    TURN_WAIT_HINTS = 0x40,
};

// The battle state this game state keeps (the request, own position, rings
// and turn values live with their writers: battle_request.h,
// battle_units.h, battle_texts.h).
extern char movieText[4096];
extern int battlePetIndex;             // PetRecord index of the pet in battle, -1 none
extern uint8_t battleTitleOptions;     // 5 with the title of value 1101, else 0
extern void* ambushBoxHandle;          // the status box's opening zoom, or null
struct BattlePetRow {
    int lp, maxLp, fp, maxFp;
};
extern BattlePetRow BattlePetValues[BATTLE_PETS];
// The fourth battle weather level: stored, read by nothing.
extern int16_t BattleWeatherLevel4;
// The music track the battle asked for at its entry, -1 none.
extern int BattleMusicTrack;
// The screen transition the battle ran last (13 in, 12 or 14 out), -1 none.
extern int BattleTransitionType;

// The battle's per-frame step.
void updateBattleMode(void);
// The shaken battle picture into the back buffer (battle_shake.cpp).
void presentBattleFrame(void);

// The parts of a battle frame, for the other battle steps.
void initBattle(void);
void snapshotBattlePetValues(void);
void storeBattlePetValues(void);
void faceAwayIfAmbushed(void);
void openAmbushBoxIfNeeded(void);
void drawUnitNames(void);
int countPlayerUnits(void);
void drawUnitLifeBars(int position);
// All units 0-19 not yet in place walk in; 1 when all were in place.
int walkUnitsIn(void);
// The track for an encounter type on a map (number, mode) with a
// background graphic; -1 for no music.
int battleMusicTrack(int encounterType, int mapNumber, int mapMode, int background);
// The background (over the map drawn once) into the battle surface, which
// the battle's frames start from; also after the display was made anew.
void drawBattleBackground(void);
