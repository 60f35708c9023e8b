// The field character table.
#pragma once

// Forgets every character without touching any Action.
void clearFieldCharacters(void);
