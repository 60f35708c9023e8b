// The pet list (window 15): one row per own pet in the pet order, with
// name, level, LP, FP, race and element bars, and four buttons per row that
// set the pet to stand by, fight, stay on the ground or walk behind the
// player. The states go to the server all five at once (KS); the server's
// pet messages bring the accepted states back. A click on a row opens the
// pet pages, a right press picks the pet up to move it.
#pragma once

#include "ui/window_controls.h"

#include <array>

enum {
    PET_LIST_ROW_CONTROLS = 51,
    PET_LIST_CONTROLS = 1 + 5 * PET_LIST_ROW_CONTROLS + 3,
    PET_TECHNIQUE_WALK = 25600,
    PET_STANDBY_RECORDED = 3,
    PET_ROW_GRAPHIC = 243140,
    PET_ROW_DRAGGED_GRAPHIC = 244452,
    PET_ELEMENT_PIECE_FIRST = 243151,
    // Controls of row r start at 1 + r * PET_LIST_ROW_CONTROLS; in a row:
    PET_ROW_WALK = 0,
    PET_ROW_STANDBY = 1,
    PET_ROW_BATTLE = 2,
    PET_ROW_GROUND = 3,
    PET_ROW_NAME = 4,
    PET_ROW_LEVEL = 5,
    PET_ROW_LP = 6,
    PET_ROW_FP = 7,
    PET_ROW_RACE = 8,
    PET_ROW_BARS = 9,          // 40 pieces: element e, piece k at 9 + 10e + k
    PET_ROW_AREA = 49,
    PET_ROW_BACKGROUND = 50,
};

extern const std::array<ControlDef, PET_LIST_CONTROLS> PetListControls;

// Read from the pet model every frame while the list runs.
extern int PetStates[5];
extern int listBattlePet;
extern int standbyPets[PET_STANDBY_RECORDED];
extern int standbyCount;
extern int listWalkingPet;
extern int petListDragging;
extern int draggedPetRow;

int updatePetListWindow(int arg);
void refreshPetList(void);
void readPetStates(void);
// KS with the five PetStates, each walking pet's value with the walk bit.
void sendPetStates(void);

int petHasTechnique(int pet, int techniqueId);
int canPetWalkAlong(int pet);
// 1 when the pet knows one of the mail techniques 8900-8903.
int canPetCarryMail(int pet);

// The four state buttons of a row: what a left press on them does, given
// the row's pet (also the tests' entry).
void pressPetStandby(int pet);
void pressPetBattle(int pet);
void pressPetGround(int pet);
void pressPetWalk(int pet);

int handlePetListClose(int controlIndex, unsigned bits);
int handlePetStateButton(int controlIndex, unsigned bits);
int handlePetRowArea(int controlIndex, unsigned bits);

// Entering the game: the pet windows' selection and list state.
void resetPetWindows(void);
