#include "model/own_character.h"

#include "base/action.h"
#include "base/stand_in_calls.h"

Action* ownCharacterAction;
int16_t partyActive;

// Stand-in until the own character is built: its Action goes.
void removeOwnCharacter(void)
{
    noteStandInCall("removeOwnCharacter");
    KillAction(ownCharacterAction);
    ownCharacterAction = nullptr;
}
