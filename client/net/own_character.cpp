#include "net/own_character.h"

#include "core/action.h"
#include "core/stand_in_calls.h"

Action* ownCharacterAction;
int16_t partyActive;

// Stand-in until the own character is built: its Action goes.
void removeOwnCharacter(void)
{
    noteStandInCall("removeOwnCharacter");
    KillAction(ownCharacterAction);
    ownCharacterAction = nullptr;
}
