// The visible text of a text input box, queued for drawing, and the caret
// position of the focused box.
#pragma once

struct TextInputBox;

// Queues the box's visible text (multi-line boxes line by line, single-line
// boxes from the scroll offset, masked as '*', cut to the width limit) and,
// for the focused box, stores the caret's pixel position in it.
void putInputBoxText(TextInputBox* box);
