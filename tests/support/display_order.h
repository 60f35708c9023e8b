// Where things stand in this frame's display queue, for cases about what
// covers what: within one layer the entry queued first is drawn on top.
#pragma once

#include <string>
#include <vector>

// The queue index of the text-run entry whose list holds a text equal to
// `text`, -1 when none does.
int textRunEntryOf(const char* text);
// The queue index of the first sprite entry of a graphic number, -1 none.
int spriteEntryOf(int graphicNumber);
// The layer of queue entry i (-1 outside the queue).
int layerOfEntry(int i);
// The screen box of the part of queue entry i that the renderer draws: 0
// when the entry is no sprite or nothing of it is drawn.
int spriteDrawnBox(int i, int* x, int* y, int* width, int* height);

// Whether the queued text `text` shows over the first queued sprite of a
// graphic number: both on one layer, the text's list queued before the
// sprite (so drawn over it), and the middle of the text's box (its width by
// the font's cell widths, the font's line high) inside the part of the
// sprite the renderer draws. "" when it does, else what is wrong.
std::string textOverSprite(const char* text, int graphicNumber);

// A sprite of the queue as the renderer draws it: the part of its graphic
// (index `graphic`) from (sx, sy), width by height, at screen point (x, y),
// mirrored as its flags say, and its place in the drawing order (rank:
// higher is drawn later, over the lower ones).
struct DrawnSprite {
    int entry, rank, graphic;
    int x, y, sx, sy, width, height;
    bool mirrorX, mirrorY;
};
// Each queue entry's rank in the drawing order, by entry (-1 none): lower
// layer first, within a layer the higher entry index first.
std::vector<int> drawRanks(void);
// The queue's sprites that draw something, in entry order, ranked by ranks.
std::vector<DrawnSprite> drawnSprites(const std::vector<int>& ranks);

// Which window queued what. The window manager runs the open windows front
// first, each from its update through its controls to its draw, and each
// queues its sprites and texts in one stretch of the display queue and of
// the text queue. runNotedWindowFrame runs one pass of it (runWindowFrame)
// and notes every window's stretches; while the display queue still starts
// as that pass left it (entries may follow), windowOfEntry and windowOfText
// give the id of the window that queued a display entry or a text. 0: no
// window queued it, or the pass that filled the queue was not noted.
void runNotedWindowFrame(void);
int windowOfEntry(int entry);
struct TextEntry;
int windowOfText(const TextEntry* text);
