// The combo command (CMB): several attackers strike one target in turn,
// each counted in before the first is released, and the hit-count banner
// shows once the last one goes. Also the hit count that the strikes raise
// in their owning command, and where a command's own fields end.
#pragma once

#include "base/action.h"

// The CMB tag handler (one frame of the command).
void handleComboTag(Action* command);

// Raises the hit count (listIndex) of the command that queued the unit's
// acts; nothing when that command is gone or the Action is no command.
void countCommandHit(Action* unit);
