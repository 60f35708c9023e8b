/*
 * Defines two globals that start as null and 0.
 */
#include "model/own_character.h"

Action* ownCharacterAction;
int16_t partyActive;
