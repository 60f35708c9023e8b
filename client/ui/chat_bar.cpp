/*
 * Runs the two chat bar windows: it lays out the full bar, answers its buttons and scroll bar, and
 * keeps the chat line's text field on the window. Width and height buttons just leave a step in
 * ChatColumnStep or ChatLineStep; the next update applies it, clears it and places the controls
 * again from ChatColumns and ChatLines. Arrows, wheel and thumb all change ChatScrollOffset, which
 * counts back from the newest line and from which the thumb's place is worked out. Layout and
 * handlers act on CurrentWindow, so they must be called while their own window is being run.
 */
#include "ui/chat_bar.h"

#include "base/options.h"
#include "gfx/display_device.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/text_field_place.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

int ChatColumnStep;
int ChatLineStep;

namespace {

// The C_ values are positions in ChatBarControls, so a row added or moved there needs the same
// change here. The first two also hold for ChatBarMinimalControls.
enum {
    C_LINE = 0,
    C_LOG = 1,
    C_WHEEL_AREA = 2,
    C_WIDTH = 3,
    C_LINES = 4,
    C_RANGE = 5,
    C_SIZE = 6,
    C_COLOUR = 7,
    C_THUMB = 8,
    C_TRACK = 9,
    C_TRACK_PICTURE = 10,
    C_UP_PICTURE = 11,
    C_DOWN_PICTURE = 12,
    C_UP = 13,
    C_DOWN = 14,
    C_LINE_BACK = 15,
    C_PANEL_BACK = 16,
    C_LOG_BACK = 17,
    C_LOG_TOP = 18,
    C_LINE_OVERLAY = 19,

    BAR_HEIGHT = 25,
    BAR_EXTRA_WIDTH = 123,    // the window is columns x 12 + 123 wide
    HANDLE_EXTRA = 111,       // the drag handle is B + 111 wide
    // 26 columns, or 312 pixels: one more than the 25 between the narrowest and the widest bar,
    // because applyChatColumnStep takes one column back afterwards.
    COLUMN_WRAP_SHIFT = (CHAT_COLUMNS_MAX - CHAT_COLUMNS_MIN + 1) * CHAT_UNIT,
    THUMB_HEIGHT = 14,
    RANGE_MIN = 1,
    RANGE_MAX = 5,
    FONT_SIZE_MAX = 2,
    COLOUR_MAX = 9,
    SOUND_CLICK = 51,
    SOUND_REFUSE = 55,
    SCREEN_CENTRE_X = 320,
    TRANSLUCENT_48 = 0x30FFFFFF,
    TRANSLUCENT_160 = (int)0xA0FFFFFFu,
    CHAT_LINE_RUN = 3,
    CHAT_LINE_FONT = 1,
};

const ImageControlData WidthButton = {245162, 0, 0, 0, 0, -1};
const ImageControlData LinesButton = {245188, 0, 0, 0, 0, -1};
// The picture for range 1 when not hovered, by the same formula that optionButton uses: 245170 + 3
// x range.
const ImageControlData RangeButton = {245170 + 3, 0, 0, 0, 0, -1};
const ImageControlData SizeButton = {245204, 0, 0, 0, 0, -1};
const ImageControlData ColourButton = {245192, 0, 0, 0, 0, -1};
const ImageControlData Thumb = {243096, 0, 0, 0, 0, -1};
const ImageControlData TrackPicture = {245165, 0, 0, 14, 20, -1};
const ImageControlData UpPicture = {243091, 0, 0, 0, 0, -1};
const ImageControlData DownPicture = {243094, 0, 0, 0, 0, -1};
const ImageControlData UpButton = {245164, 0, 0, 0, 0, -1};
const ImageControlData DownButton = {245166, 0, 0, 0, 0, -1};
const ImageControlData LineBack = {245167, 0, 0, 156, 25, -1};
const ImageControlData PanelBack = {245160, 0, 0, 0, 0, -1};
const ImageControlData LogBack = {245171, 0, 0, 267, 36, TRANSLUCENT_48};
const ImageControlData LogTop = {245169, 0, 0, 255, 12, TRANSLUCENT_48};
const ImageControlData LineOverlay = {245212, 0, 0, 176, 25, TRANSLUCENT_160};
const TrackerControlDef Track = {0};

// The chat line's field: 8 and 5 pixels into the bar, texts of window run 3.
const TextFieldDef ChatLineField = {&ChatLineBox, CHAT_TEXT_OFFSET_X, CHAT_TEXT_OFFSET_Y, CHAT_LINE_RUN,
                                    CHAT_LINE_FONT, 0, "", 1, CHAT_LINE_BYTES, 0, 0};

// Gives null without a window or for an index outside its controls. The helpers below test for
// that, so placing a control the window does not have does nothing.
ControlInstance* controlOf(int index)
{
    WindowInstance* w = CurrentWindow;
    return w != nullptr && index >= 0 && index < w->controlCount ? &w->controls[index] : nullptr;
}

// The kind is tested before the cast, since data points to another structure for the text field
// and the tracker.
ImageControlData* imageOf(int index)
{
    ControlInstance* c = controlOf(index);
    return c != nullptr && c->kind == CONTROL_IMAGE ? (ImageControlData*)c->data : nullptr;
}

void setGraphic(int index, int graphic)
{
    if (ImageControlData* d = imageOf(index))
        d->graphic = graphic;
}

void setSource(int index, int width, int height)
{
    if (ImageControlData* d = imageOf(index)) {
        d->srcWidth = width;
        d->srcHeight = height;
    }
}

void place(int index, int x, int y)
{
    if (ControlInstance* c = controlOf(index)) {
        c->x = x;
        c->y = y;
    }
}

void resize(int index, int width, int height)
{
    if (ControlInstance* c = controlOf(index)) {
        c->width = width;
        c->height = height;
    }
}

// Focuses the chat line in the text field of control 0 of window w.
void focusLineIn(WindowInstance* w)
{
    if (w == nullptr || w->controlCount < 1 || w->controls[C_LINE].kind != CONTROL_TEXT_FIELD ||
        w->controls[C_LINE].data == nullptr)
        return;
    // The box is placed before it gets the focus, so typing starts with the text at the window's
    // present position.
    placeTextField(&ChatLineField, w->x, w->y, PLACE_FIELD_MOVE);
    TextFieldControlData* field = (TextFieldControlData*)w->controls[C_LINE].data;
    field->box = &ChatLineBox;
    // followWindow compares this pointer with control 0's data to learn whether the chat line has
    // the focus.
    FocusedTextField = field;
    setTextInputFocus(&ChatLineBox);
}

// Keeps the focused chat line on the moving window.
void followWindow(WindowInstance* w)
{
    if (w != nullptr && w->controlCount > 0 && w->controls[C_LINE].data != nullptr &&
        w->controls[C_LINE].data == FocusedTextField)
        placeTextField(&ChatLineField, w->x, w->y, PLACE_FIELD_MOVE);
}

// layoutChatBar's steps 1 and 2. The layout file may hold any value: one
// out of range wraps as a step past the end does, the
// sum taken in 64 bits so that no value of the file overflows.
void applyChatLineStep(void)
{
    long long lines = (long long)ChatLines + ChatLineStep;
    // A step past an end goes to the other end: 26 + 1 gives 4, and 4 - 1 gives 26.
    if (lines > CHAT_LINES_MAX)
        lines = CHAT_LINES_MIN;
    else if (lines < CHAT_LINES_MIN)
        lines = CHAT_LINES_MAX;
    ChatLines = (int)lines;
    // Cleared once applied; otherwise the log would go on growing or shrinking with each update.
    ChatLineStep = 0;
}

void applyChatColumnStep(WindowInstance* w)
{
    long long columns = (long long)ChatColumns + ChatColumnStep;
    if (columns > CHAT_COLUMNS_MAX) {
        columns = CHAT_COLUMNS_MIN;
        // Widening from 37 columns wraps to 12: x moves right by 312 here and left by 12 below,
        // 300 in all, which is exactly the 25 columns the bar loses. Narrowing from 12 mirrors
        // this.
        w->x += COLUMN_WRAP_SHIFT;
    } else if (columns < CHAT_COLUMNS_MIN) {
        columns = CHAT_COLUMNS_MAX;
        w->x -= COLUMN_WRAP_SHIFT;
    }
    ChatColumns = (int)columns;
    // The window grows to the left, so its right edge stays.
    if (ChatColumnStep > 0)
        w->x -= CHAT_UNIT;
    else if (ChatColumnStep < 0)
        w->x += CHAT_UNIT;
    ChatColumnStep = 0;
}

void playAt(int number)
{
    playSe(number, SCREEN_CENTRE_X);
}

// Brings a value past one end to the opposite end, whatever the distance: with 1 to 5, both 6 and
// 9 give 1, and 0 gives 5. It therefore suits steps of one.
int wrapped(int value, int low, int high)
{
    return value > high ? low : value < low ? high : value;
}

// Serves the five option buttons: hint while hovered, picture by state, then the press. A left
// press wins when both buttons are reported. Returns nonzero when the button is hovered or has
// acted, and plays one click for an action.
int optionButton(int index, unsigned bits)
{
    int over = (bits & CONTROL_OVER) != 0;
    int acted = 0;
    switch (index) {
    case C_WIDTH:
        if (over)
            setHintText(BIG5("點擊鼠標左鍵增加文字顯示字數，點擊鼠標右鍵減少文字訊息顯示字數。 "));
        setGraphic(index, over ? 245161 : 245162);
        // Width and lines listen to the repeat bits, the other three options to the press bits.
        // The call just records a step, so the bar keeps its size until the next layout.
        if (bits & CONTROL_LEFT_REPEAT) {
            widenChatBar();
            acted = 1;
        } else if (bits & CONTROL_RIGHT_REPEAT) {
            narrowChatBar();
            acted = 1;
        }
        break;
    case C_LINES:
        if (over)
            setHintText(BIG5("點擊鼠標左鍵增加文字顯示行數，點擊鼠標右鍵減少文字訊息顯示行數。 "));
        setGraphic(index, over ? 245187 : 245188);
        if (bits & CONTROL_LEFT_REPEAT) {
            increaseChatLines();
            acted = 1;
        } else if (bits & CONTROL_RIGHT_REPEAT) {
            decreaseChatLines();
            acted = 1;
        }
        break;
    case C_RANGE:
        if (over)
            setHintText(BIG5("切換發話的範圍。 "));
        if (bits & CONTROL_LEFT_PRESS) {
            SpeakingRange = wrapped(SpeakingRange + 1, RANGE_MIN, RANGE_MAX);
            // Restarts the countdown that drawRangeMarker runs down, so each change shows the
            // tiles for the full 180 drawings again.
            RangeMarkerTimer = CHAT_RANGE_MARKER_FRAMES;
            acted = 1;
        } else if (bits & CONTROL_RIGHT_PRESS) {
            SpeakingRange = wrapped(SpeakingRange - 1, RANGE_MIN, RANGE_MAX);
            RangeMarkerTimer = CHAT_RANGE_MARKER_FRAMES;
            acted = 1;
        }
        // Chosen after the presses so that a new range shows at once: range 2 gives 245176, or
        // 245175 while hovered.
        setGraphic(index, (over ? 245169 : 245170) + 3 * SpeakingRange);
        break;
    case C_SIZE: {
        if (over)
            setHintText(BIG5("改變聊天時的字體大小。"));
        if (bits & CONTROL_LEFT_PRESS) {
            // Left goes one size down and right one size up, both wrapping within 0 to 2.
            cycleChatFontSize();
            acted = 1;
        } else if (bits & CONTROL_RIGHT_PRESS) {
            ChatFontSize = wrapped(ChatFontSize + 1, 0, FONT_SIZE_MAX);
            acted = 1;
        }
        // {hovered, not} by size.
        static const int looks[3][2] = {{245205, 245204}, {245211, 245210}, {245208, 245207}};
        // A size outside 0 to 2 is drawn as size 0, which keeps the index inside the table.
        int size = ChatFontSize >= 0 && ChatFontSize <= FONT_SIZE_MAX ? ChatFontSize : 0;
        setGraphic(index, looks[size][over ? 0 : 1]);
        break;
    }
    case C_COLOUR:
        if (over)
            setHintText(BIG5("改變字體的顏色。 "));
        if (bits & CONTROL_LEFT_PRESS) {
            ChatColour = wrapped(ChatColour + 1, 0, COLOUR_MAX);
            acted = 1;
        } else if (bits & CONTROL_RIGHT_PRESS) {
            ChatColour = wrapped(ChatColour - 1, 0, COLOUR_MAX);
            acted = 1;
        }
        // No picture is set here: this button has no hovered look, and layoutChatBar picks its
        // graphic from ChatColour.
        break;
    default:
        return 0;
    }
    if (acted)
        playAt(SOUND_CLICK);
    return over || acted;
}

// Handles both arrows. The look goes to the separate picture control beside the button, and the
// result is nonzero while the arrow is hovered or used. Up raises the offset towards older lines,
// down lowers it towards the newest.
int scrollArrow(int index, unsigned bits)
{
    int over = (bits & CONTROL_OVER) != 0;
    int up = index == C_UP;
    int picture = up ? C_UP_PICTURE : C_DOWN_PICTURE;
    setGraphic(picture, up ? (over ? 243092 : 243090) : (over ? 243095 : 243093));
    if (!(bits & CONTROL_LEFT_REPEAT))
        return over;
    ChatScrollOffset += up ? 1 : -1;
    // The offset stays within 0 to ChatLogCount. With 10 lines and offset 10, up gives 11, which
    // is put back to 10 and answered with the refusing sound and the arrow's third picture.
    int limit = 0;
    if (ChatScrollOffset > ChatLogCount) {
        ChatScrollOffset = ChatLogCount;
        limit = 1;
    } else if (ChatScrollOffset < 0) {
        ChatScrollOffset = 0;
        limit = 1;
    }
    if (limit) {
        setGraphic(picture, up ? 243091 : 243094);
        playAt(SOUND_REFUSE);
    } else {
        playAt(SOUND_CLICK);
    }
    // The offset has changed, so the thumb must be placed anew to match it.
    placeChatScrollThumb();
    return 1;
}

} // namespace

// Rows follow the order of the C_ indices. The places and sizes are those layoutChatBar computes
// for the smallest bar, 12 columns and 4 lines: the line is 13 x 12 = 156 wide and the up button
// stands at -4 x 12 = -48. The two log backgrounds start inactive, and updateChatBar switches
// them.
const ControlDef ChatBarControls[CHAT_BAR_CONTROLS] = {
    {CONTROL_TEXT_FIELD, 0, 0, 156, 25, 1, nullptr, handleChatLineClick},
    {CONTROL_CHAT_LOG, 0, 0, 0, 0, 1, nullptr, nullptr},
    {CONTROL_AREA, 0, -48, 281, 52, 1, nullptr, scrollChatByWheel},
    {CONTROL_IMAGE, 163, 3, 18, 16, 1, &WidthButton, handleChatBarOption},
    {CONTROL_IMAGE, 183, 3, 18, 16, 1, &LinesButton, handleChatBarOption},
    {CONTROL_IMAGE, 204, 3, 18, 16, 1, &RangeButton, handleChatBarOption},
    {CONTROL_IMAGE, 224, 3, 18, 16, 1, &SizeButton, handleChatBarOption},
    {CONTROL_IMAGE, 243, 3, 18, 16, 1, &ColourButton, handleChatBarOption},
    {CONTROL_IMAGE, 254, -25, 11, 14, 1, &Thumb, nullptr},
    {CONTROL_TRACKER, 253, -31, 14, 20, 1, &Track, dragChatScrollThumb},
    {CONTROL_IMAGE, 253, -31, 14, 20, 1, &TrackPicture, handleChatBarOption},
    {CONTROL_IMAGE, 253, -44, 14, 16, 1, &UpPicture, nullptr},
    {CONTROL_IMAGE, 253, -12, 14, 16, 1, &DownPicture, nullptr},
    {CONTROL_IMAGE, 253, -48, 14, 16, 1, &UpButton, handleChatBarOption},
    {CONTROL_IMAGE, 253, -11, 14, 16, 1, &DownButton, handleChatBarOption},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &LineBack, nullptr},
    {CONTROL_IMAGE, 156, 0, 0, 0, 1, &PanelBack, nullptr},
    {CONTROL_IMAGE, 0, -36, 0, 0, 0, &LogBack, nullptr},
    {CONTROL_IMAGE, 0, -48, 0, 0, 0, &LogTop, nullptr},
    {CONTROL_IMAGE, 1, 1, 0, 0, 1, &LineOverlay, handleChatBarOption},
};

// Text field and log keep the same positions as in the full bar, so focusLineIn and followWindow
// work on either window.
const ControlDef ChatBarMinimalControls[CHAT_BAR_MINIMAL_CONTROLS] = {
    {CONTROL_TEXT_FIELD, 0, 0, 0, 0, 1, nullptr, nullptr},
    {CONTROL_CHAT_LOG, 0, 0, 0, 0, 1, nullptr, nullptr},
};

// An argument of -1 puts the focus on the chat line; any other value runs the regular update. The
// count test comes first because the code below indexes the controls directly.
int updateChatBar(int arg)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr || w->controlCount < CHAT_BAR_CONTROLS)
        return 1;
    if (arg == -1) {
        focusLineIn(w);
        return 1;
    }
    // The translucent log background needs the 3D path's blending.
    int blended = isDirect3D();
    w->controls[C_LOG_BACK].active = blended;
    w->controls[C_LOG_TOP].active = blended;
    layoutChatBar();
    // This must follow the layout, which may have moved the window's x; placed earlier, the text
    // would trail the bar by one update.
    followWindow(w);
    return 1;
}

int updateChatBarMinimal(int arg)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr || w->controlCount < CHAT_BAR_MINIMAL_CONTROLS)
        return 1;
    if (arg == -1) {
        focusLineIn(w);
        return 1;
    }
    followWindow(w);
    // Lines still matter here, as drawChatLog takes its height from ChatLines in both bars.
    applyChatLineStep();
    // The minimal log has a fixed width. Dropping the step keeps a request made now from widening
    // the full bar when it comes back.
    ChatColumnStep = 0;
    return 1;
}

int drawChatBar(int)
{
    if (ChatBarShown)
        drawControls();
    return 1;
}

void layoutChatBar(void)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr || w->controlCount < CHAT_BAR_CONTROLS)
        return;
    applyChatLineStep();
    applyChatColumnStep(w);

    int c = ChatColumns, l = ChatLines, u = CHAT_UNIT;
    // Places count from the bar's corner, and the log stands above it, hence the negative y
    // values. With 20 columns and 10 lines, b is 252 and lu is 120: the up button is at y -120,
    // the track runs from -103 for 92 pixels, and the log background from -108 to 0.
    int b = (c + 1) * u;
    int lu = l * u;
    resize(C_LINE, b, BAR_HEIGHT);
    place(C_PANEL_BACK, b, 0);
    int panel = b;
    place(C_WIDTH, panel + 7, 3);
    place(C_LINES, panel + 27, 3);
    place(C_RANGE, panel + 48, 3);
    place(C_SIZE, panel + 68, 3);
    place(C_COLOUR, panel + 87, 3);
    setGraphic(C_COLOUR, 245192 + (ChatColour >= 0 && ChatColour <= COLOUR_MAX ? ChatColour : 0));
    place(C_TRACK, b + 97, 17 - lu);
    resize(C_TRACK, 14, lu - 28);
    place(C_TRACK_PICTURE, b + 97, 17 - lu);
    // placeChatScrollThumb takes the thumb's travel from this height, so the control must be
    // resized along with its source rectangle.
    resize(C_TRACK_PICTURE, 14, lu - 28);
    setSource(C_TRACK_PICTURE, 14, lu - 28);
    place(C_UP_PICTURE, b + 97, 4 - lu);
    place(C_DOWN_PICTURE, b + 97, -12);
    place(C_UP, b + 97, -lu);
    place(C_DOWN, b + 97, -11);
    if (ControlInstance* thumb = controlOf(C_THUMB))
        thumb->x = b + 98;
    setSource(C_LINE_BACK, b, BAR_HEIGHT);
    place(C_LOG_BACK, 0, -(l - 1) * u);
    setSource(C_LOG_BACK, b + HANDLE_EXTRA, (l - 1) * u);
    place(C_LOG_TOP, 0, -(l - 1) * u - 12);
    setSource(C_LOG_TOP, c * u + HANDLE_EXTRA, 12);
    setSource(C_LINE_OVERLAY, b + 20, BAR_HEIGHT);
    // The wheel area reaches from the top strip to 4 pixels into the bar: with 10 lines it starts
    // at -120 and is 124 high.
    place(C_WHEEL_AREA, 0, -(l - 1) * u - 12);
    resize(C_WHEEL_AREA, b + 125, (l - 1) * u + 16);

    if (w->dragHandleCount > 0)
        w->dragHandles[0].w = b + HANDLE_EXTRA;
    // Equal to b + HANDLE_EXTRA, so the drag handle spans the whole window: 20 columns give 363
    // either way.
    w->width = c * u + BAR_EXTRA_WIDTH;
    // Last, because it reads the places and heights set above; the layout itself gives the thumb
    // no more than its x.
    placeChatScrollThumb();
}

// Works out the thumb's y from the scroll offset, with offset 0 resting just above the down button
// and the full count at the top of the track.
void placeChatScrollThumb(void)
{
    ControlInstance* track = controlOf(C_TRACK);
    ControlInstance* thumb = controlOf(C_THUMB);
    ControlInstance* down = controlOf(C_DOWN);
    ControlInstance* picture = controlOf(C_TRACK_PICTURE);
    if (track == nullptr || thumb == nullptr || down == nullptr || picture == nullptr)
        return;
    setScrollValue(track, ChatLogCount, ChatScrollOffset);
    int y = down->y - THUMB_HEIGHT;
    // The division is done in double, since whole numbers would give 0 until the very top. With a
    // track 92 high, 50 lines and offset 25, the thumb rises 0.5 x (92 - 14) = 39 pixels, from -25
    // to -64. An empty log skips this and leaves it at the bottom.
    if (ChatLogCount > 0)
        y -= (int)((double)ChatScrollOffset / ChatLogCount * (picture->height - THUMB_HEIGHT));
    thumb->y = y;
    // The track reads the thumb's place back while it is dragged.
    if (track->data != nullptr)
        ((TrackerControlData*)track->data)->mouseY = thumb->y - track->y;
}

int handleChatLineClick(int, unsigned bits)
{
    if (!ChatBarShown || !(bits & CONTROL_LEFT_PRESS))
        return 0;
    focusLineIn(CurrentWindow);
    return 1;
}

int handleChatBarOption(int controlIndex, unsigned bits)
{
    // While the bar is hidden its options and arrows answer nothing, so no hint appears and no
    // setting changes.
    if (!ChatBarShown)
        return 0;
    switch (controlIndex) {
    case C_WIDTH:
    case C_LINES:
    case C_RANGE:
    case C_SIZE:
    case C_COLOUR:
        return optionButton(controlIndex, bits);
    case C_UP:
    case C_DOWN:
        return scrollArrow(controlIndex, bits);
    // The track's picture reports the hover and nothing more; dragging belongs to the tracker
    // control.
    case C_TRACK_PICTURE:
        return (bits & CONTROL_OVER) != 0;
    default:
        return 0;
    }
}

int dragChatScrollThumb(int controlIndex, unsigned bits)
{
    int result = trackScrollThumb(controlIndex, bits);
    ControlInstance* track = controlOf(controlIndex);
    // The scroll bar's value runs opposite to the offset, so one is the count minus the other:
    // with 50 lines, a value of 10 gives offset 40.
    if ((bits & CONTROL_LEFT_HELD) && track != nullptr)
        ChatScrollOffset = ChatLogCount - getScrollValue(track, ChatLogCount);
    return result;
}

// Scrolls when this window is first in OpenWindowList and the pointer is over the area, also
// during a drag. The result is 0 in every case, even after scrolling, unlike the buttons, which
// report a hover.
int scrollChatByWheel(int, unsigned bits)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr || OpenWindowList[0] != w || !(bits & (CONTROL_OVER | CONTROL_DRAG_OVER)))
        return 0;
    ControlInstance* track = controlOf(C_TRACK);
    ControlInstance* thumb = controlOf(C_THUMB);
    if (track == nullptr || thumb == nullptr)
        return 0;
    if (ChatLogCount > 0) {
        // The offset is turned into a scroll bar value for scrollByWheel and its result turned
        // back, as in dragChatScrollThumb.
        ChatScrollOffset =
            ChatLogCount - scrollByWheel(track, ChatLogCount - ChatScrollOffset, ChatLogCount, MouseState.wheel);
    } else if (MouseState.wheel != 0) {
        // With an empty log the wheel puts the thumb at the track's lower end, the same place
        // placeChatScrollThumb gives it.
        thumb->y = track->y + track->height - thumb->height;
    }
    return 0;
}

// The four requests set the step instead of adding to it, so several before one layout count as
// one and the latest direction wins.
void increaseChatLines(void)
{
    ChatLineStep = 1;
}

void decreaseChatLines(void)
{
    ChatLineStep = -1;
}

void widenChatBar(void)
{
    ChatColumnStep = 1;
}

void narrowChatBar(void)
{
    ChatColumnStep = -1;
}

// The variant changes just when the window it names was found open; otherwise nothing happens and
// the two stay in step. The old window is asked to close by its flag, while the new one is opened
// right here.
void switchChatBarVariant(void)
{
    if (ChatBarVariant == 0) {
        WindowInstance* full = findOpenWindow(WINDOW_CHAT_BAR);
        if (full == nullptr)
            return;
        full->flags |= WINDOW_CLOSE_REQUEST;
        openWindow(WINDOW_CHAT_BAR_MINIMAL);
        ChatBarVariant = 1;
    } else if (ChatBarVariant == 1) {
        WindowInstance* minimal = findOpenWindow(WINDOW_CHAT_BAR_MINIMAL);
        if (minimal == nullptr)
            return;
        minimal->flags |= WINDOW_CLOSE_REQUEST;
        openWindow(WINDOW_CHAT_BAR);
        ChatBarVariant = 0;
    }
}

void cycleChatFontSize(void)
{
    ChatFontSize = wrapped(ChatFontSize - 1, 0, FONT_SIZE_MAX);
}

// Finds the bar by ChatBarVariant and returns 1 after handing it the focus, or 0 when that bar is
// not open, has no field data or the variant is neither 0 nor 1.
int focusChatLine(void)
{
    int id = ChatBarVariant == 0 ? WINDOW_CHAT_BAR : ChatBarVariant == 1 ? WINDOW_CHAT_BAR_MINIMAL : 0;
    WindowInstance* w = id != 0 ? findOpenWindow(id) : nullptr;
    if (w == nullptr || w->controlCount < 1 || w->controls[C_LINE].data == nullptr)
        return 0;
    focusLineIn(w);
    return 1;
}

void resetChatBar(void)
{
    SpeakingRange = 1;
    ChatColour = 0;
    resetChatBarCounters();
}

// Count and offset are cleared together, since an offset above the count would break the scroll
// bar's range. Clearing the steps drops requests not yet applied.
void resetChatBarCounters(void)
{
    ChatScrollOffset = 0;
    ChatLogCount = 0;
    ChatColumnStep = 0;
    ChatLineStep = 0;
}
