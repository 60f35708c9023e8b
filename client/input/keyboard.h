// The editing keys of the focused text input box. The key states themselves
// are base/key_states.h.
#pragma once

#include "base/key_states.h"

// The editing keys for the focused text input box.
void handleEditingKeys(void);
