// The mouse-in-rectangle test of screens and windows.
#pragma once

// 1 when the mouse lies in [x1, x2) by [y1, y2), else 0; when it does and
// layer is 0 or more, an outline of the rectangle is queued on that layer in
// the blinking hover colour.
int isMouseInRect(int x1, int y1, int x2, int y2, int layer);
