// The field's mouse and the own character's walk, once per field frame.
#pragma once

// Reads the mouse into FieldMouse: the cell under it, clicks and the hold.
void updateFieldCursor(void);
// Plans, sends and walks the own character's steps and the party's trail.
void updateFieldWalk(void);
