/*
 * Turns a window's control definitions into live instances, feeds them mouse events and queues
 * their drawing. makeControlInstance gives an instance its own kind data where the kind has any;
 * the setters change that copy and freeControlInstance releases it. dispatchControlEvents and
 * drawControls work on CurrentWindow and do nothing without one. Controls share the mouse through
 * MouseTakenByWindow and the hover layer: once a handler returns non-zero, controls dispatched
 * after it no longer count as under the pointer.
 */
#include "ui/window_controls.h"

#include "base/action.h"
#include "base/dbcs_text.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/chat_drawing.h"
#include "ui/chat_line.h"
#include "ui/digit_text.h"
#include "ui/drag_drop.h"
#include "ui/frame_box.h"
#include "ui/window_manager.h"

#include <cstdlib>
#include <cstring>

// Points at the kind data of a live control and is compared by address, so freeControlInstance has
// to move it away before that data is freed.
TextFieldControlData* FocusedTextField;

namespace {

// Plain byte copy without constructors, so T must stay a simple record. The copy lets a setter
// change one instance while the shared constant definition keeps its values.
template <typename T>
T* copyOf(const void* def)
{
    T* data = (T*)malloc(sizeof(T));
    if (data != nullptr)
        memcpy(data, def, sizeof(T));
    return data;
}

// A missing definition is treated by kind: images, sprites and digit texts get no data and are
// then not drawn, while texts, trackers and text fields start from a zeroed record.
void* makeKindData(int kind, const void* def)
{
    switch (kind) {
    case CONTROL_IMAGE:
        return def != nullptr ? copyOf<ImageControlData>(def) : nullptr;
    case CONTROL_SPRITE: {
        if (def == nullptr)
            return nullptr;
        SpriteControlData* data = (SpriteControlData*)calloc(1, sizeof(SpriteControlData));
        if (data == nullptr)
            return nullptr;
        Action* act = GetAction(2, 0);
        if (act != nullptr) {
            act->drawPriority = WINDOW_DRAW_LAYER;
            // Drawn by the window, not by the task list's drawing pass.
            act->flags |= ACT_FLAG_HIDDEN;
            act->animId = ((const SpriteControlDef*)def)->graphic;
            // drawSprite skips a negative graphic, so nothing is drawn until the Action has a real
            // one.
            act->graphic = -1;
        }
        data->act = act;
        return data;
    }
    case CONTROL_TEXT: {
        TextControlData* data = (TextControlData*)calloc(1, sizeof(TextControlData));
        if (data == nullptr)
            return nullptr;
        if (def != nullptr) {
            const TextControlDef* t = (const TextControlDef*)def;
            data->colour = t->colour;
            data->font = t->font;
        }
        return data;
    }
    case CONTROL_TRACKER: {
        TrackerControlData* data = (TrackerControlData*)calloc(1, sizeof(TrackerControlData));
        if (data != nullptr && def != nullptr)
            data->state = ((const TrackerControlDef*)def)->state;
        return data;
    }
    case CONTROL_TEXT_FIELD:
        return calloc(1, sizeof(TextFieldControlData));
    case CONTROL_DIGIT_TEXT:
        // Only the record is copied: its text pointer still refers to the definition's buffer,
        // which must outlive the control. Changes in that buffer show at the next drawing.
        return def != nullptr ? copyOf<DigitTextControlData>(def) : nullptr;
    default:
        return nullptr;
    }
}

// The right and bottom edges are outside: x 10 with w 5 covers 10 to 14, and a width or height of
// 0 matches nothing.
int mouseIn(int x, int y, int w, int h)
{
    return MouseState.x >= x && MouseState.x < x + w && MouseState.y >= y && MouseState.y < y + h;
}

void drawImage(const ControlInstance& c, int x, int y)
{
    const ImageControlData* d = (const ImageControlData*)c.data;
    if (d->graphic == 0)
        return;
    DrawParams params = {};
    params.colour = d->colour;
    params.flags = DRAW_NO_FADE;
    if (d->srcX != 0 || d->srcY != 0 || d->srcWidth != 0 || d->srcHeight != 0) {
        params.useSrcRect = 1;
        params.srcX = (int16_t)d->srcX;
        params.srcY = (int16_t)d->srcY;
        params.srcWidth = (int16_t)d->srcWidth;
        params.srcHeight = (int16_t)d->srcHeight;
        putSpriteAt(x, y, WINDOW_DRAW_LAYER, d->graphic, 1, 1, &params);
        return;
    }
    putSprite(x, y, WINDOW_DRAW_LAYER, d->graphic, 1, &params);
}

void drawSprite(const ControlInstance& c, int x, int y)
{
    SpriteControlData* d = (SpriteControlData*)c.data;
    Action* act = d->act;
    if (act == nullptr)
        return;
    // The animation is stepped here, by drawing, so the sprite of an inactive control stands
    // still.
    if (stepAnimation(act, 100, d->loop, 0) != 0 || act->graphic < 0)
        return;
    DrawParams params = act->drawParams;
    params.flags |= DRAW_NO_FADE;
    // The frame offset already holds the graphic's own offset: added a
    // second time, the figure stood a whole offset up and left of its point.
    putFrameAt(x, y, act->frameOffX, act->frameOffY, WINDOW_DRAW_LAYER, act->graphic, 1, &params);
}

void drawText(const ControlInstance& c, int x, int y)
{
    const TextControlData* d = (const TextControlData*)c.data;
    if (d->text == nullptr)
        return;
    // For a text control, width and height are offsets subtracted from its position, not an
    // extent: x 100 with width 20 starts the text at 80.
    putTextEx(x - c.width, y - c.height, CONTROL_TEXT_RUN, d->font, d->colour, d->text, 0, TEXT_DEFAULT_BOX_COLOUR,
              d->codePage != 0 ? d->codePage : CP_BIG5);
}

} // namespace

int makeControlInstance(ControlInstance* control, const ControlDef* def)
{
    // Whatever the instance held is overwritten without being freed, so a live control must go
    // through freeControlInstance first.
    memset(control, 0, sizeof *control);
    control->kind = def->kind;
    control->x = def->x;
    control->y = def->y;
    control->width = def->width;
    control->height = def->height;
    control->active = def->active;
    control->handler = def->handler != nullptr ? def->handler : ignoreControlEvent;
    control->data = makeKindData(def->kind, def->data);
    // Has to follow the assignment of kind and data, which setControlText checks. If the
    // allocation failed, the call does nothing.
    if (def->kind == CONTROL_TEXT && def->data != nullptr) {
        const TextControlDef* t = (const TextControlDef*)def->data;
        setControlText(control, t->text, t->codePage);
    }
    return 1;
}

// 1 while act is still in the task list: a window may outlive its sprite
// when the whole list was ended before it (shutdown), and a freed Action
// must not be touched.
static int isListedAction(const Action* act)
{
    if (act == nullptr || ActionListHead == nullptr)
        return 0;
    // Compares addresses only and never reads through act, which may already be freed. The head
    // and tail entries are not candidates.
    for (const Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next)
        if (a == act)
            return 1;
    return 0;
}

void freeControlInstance(ControlInstance* control)
{
    if (control->data == nullptr)
        return;
    switch (control->kind) {
    case CONTROL_SPRITE:
        if (isListedAction(((SpriteControlData*)control->data)->act))
            KillAction(((SpriteControlData*)control->data)->act);
        break;
    case CONTROL_TEXT:
        free(((TextControlData*)control->data)->text);
        break;
    case CONTROL_TEXT_FIELD:
        // The focus is handed over while the field still exists; the memory is released only after
        // the switch.
        if (control->data == FocusedTextField) {
            focusChatLine();
            // No chat bar took the focus back: the freed field must not stay
            // focused, or a field allocated at its address later would be.
            if (control->data == FocusedTextField)
                FocusedTextField = nullptr;
        }
        break;
    default:
        break;
    }
    free(control->data);
    // Makes a second call on the same control return at once instead of freeing twice.
    control->data = nullptr;
}

void setControlText(ControlInstance* control, const char* text, int codePage)
{
    if (control->kind != CONTROL_TEXT || control->data == nullptr)
        return;
    TextControlData* d = (TextControlData*)control->data;
    // Dropping the buffer makes drawText skip the control. The next non-null text allocates a new
    // one.
    if (text == nullptr) {
        free(d->text);
        d->text = nullptr;
        return;
    }
    // The buffer is allocated once at full size and reused by later texts, so a longer text never
    // needs it to grow.
    if (d->text == nullptr) {
        d->text = (char*)malloc(CONTROL_TEXT_SIZE);
        if (d->text == nullptr)
            return;
    }
    // The copy holds 255 bytes: a longer text is cut where no character is split.
    char copy[CONTROL_TEXT_SIZE];
    copyTextField(copy, sizeof copy, text, CONTROL_TEXT_SIZE * 4);
    // The text was cut into a local copy first, so the source may even be this control's own
    // buffer.
    memcpy(d->text, copy, sizeof copy);
    d->codePage = codePage != 0 ? codePage : CP_BIG5;
}

unsigned mouseButtonBits(void)
{
    // Presses and double clicks come from this frame's events, held buttons from the current
    // state, repeats from their own mask. Several bits can be set together, so handlers must test
    // single bits rather than compare the whole value.
    unsigned bits = 0;
    if (MouseState.events & MOUSE_LEFT_DOWN)
        bits |= CONTROL_LEFT_PRESS;
    if (MouseState.events & MOUSE_RIGHT_DOWN)
        bits |= CONTROL_RIGHT_PRESS;
    if (MouseState.down & MOUSE_LEFT)
        bits |= CONTROL_LEFT_HELD;
    if (MouseState.down & MOUSE_RIGHT)
        bits |= CONTROL_RIGHT_HELD;
    if (MouseState.events & MOUSE_LEFT_DOUBLE)
        bits |= CONTROL_LEFT_DOUBLE;
    if (MouseState.events & MOUSE_RIGHT_DOUBLE)
        bits |= CONTROL_RIGHT_DOUBLE;
    if (MouseState.repeat & MOUSE_LEFT)
        bits |= CONTROL_LEFT_REPEAT;
    if (MouseState.repeat & MOUSE_RIGHT)
        bits |= CONTROL_RIGHT_REPEAT;
    return bits;
}

void dispatchControlEvents(int controlIndex)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr || controlIndex < 0 || controlIndex >= w->controlCount)
        return;
    ControlInstance& c = w->controls[controlIndex];
    int x = w->x + c.x, y = w->y + c.y;
    int in = mouseIn(x, y, c.width, c.height);
    int state = DragDropState.dragState;
    unsigned bits = 0;
    // In these drag states a control never gets CONTROL_OVER. It can get CONTROL_DRAG_OVER, and
    // only the control the drag started from still receives button bits, so other controls do not
    // react to the button that carries the drag.
    if (state == DRAG_DRAGGING || state == DRAG_CANCELLED || state == DRAG_DROP_DELIVERING ||
        state == DRAG_DROP_CANCELLED) {
        // A handler that took the mouse has raised hoverLayer to WINDOW_MOUSE_LAYER, which makes
        // this test fail for the controls dispatched after it.
        if (MouseState.hoverLayer < WINDOW_MOUSE_LAYER && in) {
            if (state == DRAG_DRAGGING || state == DRAG_DROP_DELIVERING)
                bits |= CONTROL_DRAG_OVER;
            if (DragDropState.sourceWindow == w->id && DragDropState.sourceControl == controlIndex)
                bits |= mouseButtonBits();
        }
    } else if (!MouseTakenByWindow && in) {
        bits = CONTROL_OVER | mouseButtonBits();
        if (c.kind == CONTROL_TRACKER && c.data != nullptr) {
            TrackerControlData* t = (TrackerControlData*)c.data;
            // Kept relative to the control's top left corner. The values are not cleared when the
            // mouse leaves, so a reader should check CONTROL_OVER before using them.
            t->mouseX = MouseState.x - x;
            t->mouseY = MouseState.y - y;
        }
    }
    // Tested against the point of the drop, not the present mouse position, and independently of
    // the hover test above. CONTROL_DROP can therefore arrive without CONTROL_DRAG_OVER.
    if (state == DRAG_DROP_DELIVERING && DragDropState.dropX >= x && DragDropState.dropX < x + c.width &&
        DragDropState.dropY >= y && DragDropState.dropY < y + c.height)
        bits |= CONTROL_DROP;
    if (c.active != 1)
        return;
    // An active control's handler runs even when bits is 0, so it can notice that the mouse has
    // left. It must return 0 then, or it takes the mouse from the controls after it.
    if (c.handler(controlIndex, bits) != 0) {
        MouseState.hoverLayer = WINDOW_MOUSE_LAYER;
        MouseTakenByWindow = 1;
        absorbDrop();
    }
}

void drawControls(void)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return;
    for (int i = 0; i < w->controlCount; ++i) {
        const ControlInstance& c = w->controls[i];
        if (c.active != 1)
            continue;
        int x = w->x + c.x, y = w->y + c.y;
        // The chat log has no kind data, so it must be handled before the null check below, which
        // would skip it.
        if (c.kind == CONTROL_CHAT_LOG) {
            drawChatLogAt(x + 5, y);
            continue;
        }
        if (c.data == nullptr)
            continue;
        switch (c.kind) {
        case CONTROL_IMAGE:
            drawImage(c, x, y);
            break;
        case CONTROL_SPRITE:
            drawSprite(c, x, y);
            break;
        case CONTROL_TEXT:
            drawText(c, x, y);
            break;
        case CONTROL_TEXT_FIELD:
            // Only the focused field is drawn here; an unfocused one draws nothing.
            if (c.data == FocusedTextField)
                drawFocusedTextField(((const TextFieldControlData*)c.data)->box);
            break;
        case CONTROL_DIGIT_TEXT: {
            const DigitTextControlData* d = (const DigitTextControlData*)c.data;
            if (d->text != nullptr)
                drawDigitText(x, y, d->text, d->font, d->colour, d->flags, WINDOW_DRAW_LAYER);
            break;
        }
        default:
            break;
        }
    }
    clearTextRun(CONTROL_TEXT_RUN);
    drawRangeMarker();
}

int drawWindowDefault(int)
{
    drawControls();
    return 1;
}

int drawWindowInFrame(int)
{
    enum { FRAME_SET = 245300, FRAME_PIECE_WIDTH = 74, FRAME_PIECE_HEIGHT = 54, FRAME_BLEND = (int)0x80FFFFFF };
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return 1;
    drawControls();
    drawFrameBox(FRAME_SET, w->x, w->y, w->width, w->height, WINDOW_DRAW_LAYER, -1, FRAME_BLEND, FRAME_PIECE_WIDTH,
                 FRAME_PIECE_HEIGHT);
    return 1;
}

int returnOne(int)
{
    return 1;
}

int returnOne(void)
{
    return 1;
}

// Returning 0 leaves the mouse free for the controls dispatched later.
int ignoreControlEvent(int, unsigned)
{
    return 0;
}

// Only marks the window for raising. The return value does not depend on a press: merely being
// over the area takes the mouse, so nothing dispatched later reacts through the background.
int raiseOnClick(int, unsigned bits)
{
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_RAISE;
    return (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) != 0;
}

int replaceWindowOnPress(unsigned bits, int next)
{
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    playSe(51, 320);
    // Closing is only requested by a flag, so the window's controls are not freed here while one
    // of their handlers is still running.
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    openWindow(next);
    return 1;
}

// The pointer leads into the window's own control array and must not be kept beyond the window's
// life.
ControlInstance* windowControl(WindowInstance* w, int index)
{
    if (w == nullptr || index < 0 || index >= w->controlCount)
        return nullptr;
    return &w->controls[index];
}

ControlInstance* currentWindowControl(int index)
{
    return windowControl(CurrentWindow, index);
}

void setControlActive(ControlInstance* c, int on)
{
    // Stores exactly 1 for any non-zero value, because dispatching and drawing compare active with
    // 1: a raw 2 would count as off.
    if (c != nullptr)
        c->active = on ? 1 : 0;
}

void setControlGraphic(ControlInstance* c, int graphic)
{
    // The kind is checked because data is untyped: writing a graphic into another kind's record
    // would corrupt it. Graphic 0 makes drawImage draw nothing, while a set source rectangle stays
    // in force.
    if (c != nullptr && c->kind == CONTROL_IMAGE && c->data != nullptr)
        ((ImageControlData*)c->data)->graphic = graphic;
}

void setCurrentControlText(int index, const char* text)
{
    if (ControlInstance* c = currentWindowControl(index))
        setControlText(c, text, CP_BIG5);
}

void setCurrentControlGraphic(int index, int graphic)
{
    setControlGraphic(currentWindowControl(index), graphic);
}
