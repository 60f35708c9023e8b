// The text queue: texts queued per frame in runs, drawn by the renderer.
#pragma once

// Empties the text queue at the start of a frame.
void clearTextQueue(void);
// Empties all run tails.
void clearTextRuns(void);
