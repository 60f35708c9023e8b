#include "net/character_select.h"

#include "core/stand_in_calls.h"

int16_t CurrentCharacterSlot;
int chosenFaceGraphic;

// Stand-in until character select is built.
void updateCharacterSelectMode(void)
{
    noteStandInCall("updateCharacterSelectMode");
}
