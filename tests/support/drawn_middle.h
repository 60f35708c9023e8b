// Where a player clicks a window control: the middle of what the window
// shows for it. Road tests click there, never at the centre of a hit box.
#pragma once

struct WindowInstance;

// The middle of the picture an image control shows (the control's point
// plus its graphic's offset, half its size on); for a control without a
// picture, or one whose graphic is not loaded, the middle of its box.
void controlDrawnMiddle(const WindowInstance* window, int index, int* x, int* y);
// Its two coordinates one at a time.
int controlDrawnMiddleX(const WindowInstance* window, int index);
int controlDrawnMiddleY(const WindowInstance* window, int index);
// The middle of graphic number `graphic` drawn with its own offset at
// (x, y); (x, y) itself when the graphic is not loaded.
void graphicDrawnMiddle(int graphic, int x, int y, int* mx, int* my);
// The middle of the message box's OK picture as this frame's display queue
// draws it; (-1, -1) when it is not queued.
void messageBoxOkDrawnMiddle(int* x, int* y);
