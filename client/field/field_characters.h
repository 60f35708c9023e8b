// The field character table.
#pragma once

// Forgets every character without touching any Action.
void clearFieldCharacters(void);

struct Action;
// The count an item on the ground carries in its Action's work area (shown
// in its hover hint), 0 for anything else.
int getFieldItemCount(const Action* act);
