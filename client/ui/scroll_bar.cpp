/*
 * Turns the position of a scroll thumb into a list value and back. The thumb's y and the track's
 * mouseY hold the same place in two forms, so the routines that move the thumb rewrite mouseY as
 * well. A drag or a wheel turn moves the thumb and sets SCROLL_MOVED; the window then reads the
 * value with getScrollValue, or places the thumb with setScrollValue.
 */
#include "ui/scroll_bar.h"

#include "input/mouse.h"
#include "ui/window_manager.h"

namespace {

// The thumb of a track: the control before it. Null when the track is the
// first control or either lacks its data.
ControlInstance* thumbOf(ControlInstance* track)
{
    WindowInstance* w = CurrentWindow;
    if (w != nullptr && track > w->controls && track < w->controls + w->controlCount)
        return track - 1;
    return nullptr;
}

TrackerControlData* trackData(ControlInstance* track)
{
    return track != nullptr && track->kind == CONTROL_TRACKER ? (TrackerControlData*)track->data : nullptr;
}

int spanOf(const ControlInstance* track, const ControlInstance* thumb)
{
    return track->height - thumb->height;
}

void clampAndStore(ControlInstance* track, ControlInstance* thumb)
{
    if (thumb->y < track->y)
        thumb->y = track->y;
    if (thumb->y > track->y + spanOf(track, thumb))
        thumb->y = track->y + spanOf(track, thumb);
    trackData(track)->mouseY = thumb->y - track->y;
}

} // namespace

int trackScrollThumb(int controlIndex, unsigned bits)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr || controlIndex < 1 || controlIndex >= w->controlCount)
        return 0;
    ControlInstance* track = &w->controls[controlIndex];
    ControlInstance* thumb = track - 1;
    TrackerControlData* data = trackData(track);
    if (data == nullptr)
        return 0;
    int result = 0;
    if (!(data->state & SCROLL_DRAGGING))
        data->state = 0;
    if (bits & CONTROL_LEFT_HELD) {
        data->state = SCROLL_MOVED | SCROLL_DRAGGING;
        result = 1;
    }
    // The thumb's middle goes to the mouse, in window coordinates. SCROLL_DRAGGING is cleared
    // further down, so the thumb still follows in the frame of the release.
    if (data->state & SCROLL_DRAGGING)
        thumb->y = MouseState.y - thumb->height / 2 - w->y;
    clampAndStore(track, thumb);
    if (!(bits & CONTROL_LEFT_HELD))
        data->state &= ~SCROLL_DRAGGING;
    return result;
}

int getScrollValue(ControlInstance* track, int range)
{
    ControlInstance* thumb = thumbOf(track);
    TrackerControlData* data = trackData(track);
    if (range < 1 || thumb == nullptr || data == nullptr)
        return 0;
    int span = spanOf(track, thumb);
    if (span < 1)
        return 0;
    // About half a step is added to round to the nearest value: with span 126 and range 5, offset
    // 13 gives 0, offset 14 gives 1 and offset 126 gives 5.
    return (data->mouseY + span / (2 * range)) * range / span;
}

void setScrollValue(ControlInstance* track, int range, int value)
{
    ControlInstance* thumb = thumbOf(track);
    TrackerControlData* data = trackData(track);
    if (thumb == nullptr || data == nullptr)
        return;
    if (range < 1)
        thumb->y = track->y;
    else
        thumb->y = track->y + spanOf(track, thumb) * value / range;
    data->mouseY = thumb->y - track->y;
}

int scrollByWheel(ControlInstance* track, int value, int range, int wheel)
{
    ControlInstance* thumb = thumbOf(track);
    TrackerControlData* data = trackData(track);
    if (wheel == 0 || thumb == nullptr || data == nullptr)
        return value;
    if (range < 0)
        range = 0;
    int before = thumb->y;
    setScrollValue(track, range, value);
    // The pixels between the thumb and the exact place of the old value are carried over, so small
    // wheel turns add up. At either end they are dropped.
    int rest = before - thumb->y;
    int steps = wheel / WHEEL_STEP;
    value += steps;
    if (value < 0) {
        value = 0;
        rest = 0;
    } else if (value > range) {
        value = range;
        rest = 0;
    }
    setScrollValue(track, range, value);
    thumb->y += rest;
    // The part of a step moves pixels only: wheel 60 with span 126 and range 5 adds 12 and leaves
    // the value alone.
    if (range > 0)
        thumb->y += (wheel - steps * WHEEL_STEP) * spanOf(track, thumb) / (WHEEL_STEP * range);
    clampAndStore(track, thumb);
    data->state |= SCROLL_MOVED;
    return value;
}
