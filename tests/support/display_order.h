// Where things stand in this frame's display queue, for cases about what
// covers what: within one layer the entry queued first is drawn on top.
#pragma once

// The queue index of the text-run entry whose list holds a text equal to
// `text`, -1 when none does.
int textRunEntryOf(const char* text);
// The queue index of the first sprite entry of a graphic number, -1 none.
int spriteEntryOf(int graphicNumber);
// The layer of queue entry i (-1 outside the queue).
int layerOfEntry(int i);
