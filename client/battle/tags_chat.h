// The chat command (CHT): a line of a combatant goes to the chat log, with
// a balloon over the speaker for the line's display time.
#pragma once

#include "base/action.h"

void handleChatTag(Action* command);
