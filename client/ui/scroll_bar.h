// Scroll bars of windows: two neighbouring controls, the thumb (an image
// control) at index n - 1 and the track (a tracker control whose handler is
// trackScrollThumb) at index n. The track's state bits: 1 the thumb moved in
// this frame, 2 the thumb is being dragged; its mouseY holds the thumb's
// offset from the track's top. The span is track height - thumb height.
#pragma once

#include "ui/window_controls.h"

enum {
    SCROLL_MOVED = 0x01,
    SCROLL_DRAGGING = 0x02,
    WHEEL_STEP = 120,
};

// The track's handler: the thumb follows the mouse while the left button is
// held over the track.
int trackScrollThumb(int controlIndex, unsigned bits);
// The value 0..range the thumb stands for.
int getScrollValue(ControlInstance* track, int range);
// Puts the thumb at the value.
void setScrollValue(ControlInstance* track, int range, int value);
// Applies a wheel amount (120 a step, negative upward); the new value.
int scrollByWheel(ControlInstance* track, int value, int range, int wheel);
