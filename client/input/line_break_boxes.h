// Joining a window's multi-line box to the boxes in which Enter breaks the
// line.
#pragma once

struct TextInputBox;

// Puts box into the first free place of LineBreakBoxes unless it is there
// already; nothing when every place is taken.
void joinLineBreakBoxes(TextInputBox* box);
