/*
 * Runs a framed dialog from a single shared setup. showMessageWindow fills the setup and starts
 * the opening animation; the first update, with -1, sizes the window and lays out its controls, so
 * pictures must be added before then. Each later update clears the hover state, the button and
 * list handlers record it again and pass presses to the answer callback, and the draw procedure
 * calls the per-frame callback and paints the rows. While ready is 1 an ending must still be
 * reported, which the close procedure does if nothing has cleared the flag before.
 */
#include "ui_npc/message_window.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "sound/sound_effects.h"
#include "ui/colour_text.h"
#include "ui/frame_box.h"
#include "ui/text_field_place.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/server_window.h"

#include <cstring>

MessageWindowSetupData MessageWindowSetup;
MessagePictureData MessagePictures;
// Holds only the focused line's live text. The other line rests in setup.inputs and is drawn as
// plain text, so the box must be saved before it moves to another line.
TextInputBox MessageInputBox;

namespace {

enum {
    SCREEN_CENTRE_X = 320,
    CLOSE_SOUND = 57,
    MARGIN = 16,
    ROW_TOP = 20,
    PICK_ROW_TOP = 18,
    PICK_ROW_LEFT = 14,
    PICK_ROW_HEIGHT = 20,
    INPUT_LINE_HEIGHT = 16,
    BUTTON_ROW_HEIGHT = 24,
    BUTTON_FROM_BOTTOM = 37,
    BUTTON_SHIFT = 17,
    STRIP_PIECE_MAX = 300,
    FRAME_PIECE_WIDTH = 74,
    FRAME_PIECE_HEIGHT = 54,
    FRAME_BLEND = (int)0x80FFFFFF,
    TEXT_FONT = 0,
    TEXT_COLOUR = 0,
    TEXT_RUN = CONTROL_TEXT_RUN,
};

// Button faces by bit order: normal, held, hovered. The window draws the
// face a button's value holds by its corner on the button's place.
const int ButtonGraphics[MESSAGE_BUTTON_COUNT][3] = {
    {243048, 243049, 243050},   // 1 OK
    {245320, 245321, 245322},   // 2 cancel
    {245323, 245324, 245325},   // 4 yes
    {245326, 245327, 245328},   // 8 no
    {245332, 245333, 245334},   // 16 back
    {245329, 245330, 245331},   // 32 next
};

const SpriteControlDef PictureSprite = {0};

#define BUTTON {CONTROL_AREA, 0, 0, MESSAGE_BUTTON_WIDTH, MESSAGE_BUTTON_HEIGHT, 0, nullptr, messageButtonControl}
#define PICTURE {CONTROL_SPRITE, 0, 0, 0, 0, 0, &PictureSprite, nullptr}

} // namespace

// A button's index here is also its bit number and its row in ButtonGraphics, so the six must come
// first and in that order. Their places are zero because layOut works them out at each opening.
const ControlDef MessageWindowControls[MESSAGE_WINDOW_CONTROLS] = {
    BUTTON, BUTTON, BUTTON, BUTTON, BUTTON, BUTTON,   // 0-5
    {CONTROL_AREA, 0, 0, 0, 0, 1, nullptr, messageListControl},       // 6 background
    {CONTROL_TEXT_FIELD, MARGIN, 0, 0, INPUT_LINE_HEIGHT, 0, nullptr, nullptr},   // 7 input
    PICTURE, PICTURE, PICTURE, PICTURE, PICTURE,                        // 8-12
    PICTURE, PICTURE, PICTURE, PICTURE, PICTURE,                        // 13-17
};
#undef BUTTON
#undef PICTURE

// Placed and sized at opening from the setup; ids 36 and 37 share it.
const WindowDef MessageWindowRow = {
    WINDOW_FIXED, WINDOW_LAYER_OVERLAY, 0, 0, 0, 30, MESSAGE_WINDOW_CONTROLS, MessageWindowControls,
    messageWindowUpdate, messageWindowDraw, messageWindowClose,
};

int getMessageCharsPerLine(int w)
{
    // Takes off a margin of 16 on each side and allows 9 pixels for each byte: a width of 320
    // gives 288 / 9 = 32.
    return (w - 32) / 9;
}

int getMessageLineCount(int h, int buttons, int pitch)
{
    // A pitch of 0 or less would divide by zero: such a window has no rows.
    if (pitch <= 0)
        return 0;
    // A button row costs 24 pixels more: at height 200 and pitch 16 there is room for 144 / 16 = 9
    // rows with buttons and 168 / 16 = 10 without. A very low window can give a negative count,
    // which showMessageWindow clamps to 0.
    return buttons != 0 ? (h - BUTTON_ROW_HEIGHT - 32) / pitch : (h - 32) / pitch;
}

void clearMessageWindowPictures(void)
{
    for (MessagePictureSlot& s : MessagePictures.slots)
        s.graphic = 0;
    MessagePictures.count = 0;
}

void addMessageWindowPicture(int shown, int graphic, int motion, int x, int y)
{
    // A picture past the tenth is dropped without notice. One added with shown 0 still takes a
    // slot, so later pictures keep their numbers.
    if (MessagePictures.count < 0 || MessagePictures.count >= MESSAGE_PICTURE_SLOTS)
        return;
    MessagePictureSlot& s = MessagePictures.slots[MessagePictures.count++];
    s.graphic = graphic;
    s.motion = (uint8_t)motion;
    s.x = (short)x;
    s.y = (short)y;
    s.shown = (uint8_t)shown;
}

namespace {

int clampInt(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

MessageWindowSetupData& setup = MessageWindowSetup;

// A row of MESSAGE_ROW_SIZE bytes, terminated whatever the source held.
void copyRow(char* dst, const char* src)
{
    // At most 80 bytes are looked at, so a source row without a terminator is cut there and the
    // added terminator still fits in the 81.
    size_t n = strnlen(src, MESSAGE_ROW_SIZE - 1);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

int inputCount(void)
{
    return clampInt(setup.inputCount, 0, MESSAGE_INPUT_LINES_MAX);
}

TextFieldControlData* inputField(WindowInstance* w)
{
    ControlInstance* c = windowControl(w, MESSAGE_CONTROL_INPUT);
    return c != nullptr && c->kind == CONTROL_TEXT_FIELD ? (TextFieldControlData*)c->data : nullptr;
}

// The text box at input line i of window w, focused, with the line's text.
void focusInputLine(WindowInstance* w, int i)
{
    // This loads the shared box anew, so a line being edited has to go through saveFocusedInput
    // first or its typing is lost. The box gets screen coordinates, while the control's y below
    // stays relative to the window.
    initTextInputBox(&MessageInputBox, w->x + MARGIN, w->y + setup.inputY[i], TEXT_RUN, TEXT_FONT, TEXT_COLOUR,
                     setup.inputs[i], 1, setup.charsPerLine, 0, 0);
    setTextInputFocus(&MessageInputBox);
    if (TextFieldControlData* field = inputField(w)) {
        field->box = &MessageInputBox;
        FocusedTextField = field;
    }
    if (ControlInstance* c = windowControl(w, MESSAGE_CONTROL_INPUT))
        c->y = setup.inputY[i];
    setup.focusedInput = i;
}

// The live text of the focused line into its buffer.
void saveFocusedInput(void)
{
    int i = setup.focusedInput;
    if (i < 0 || i >= inputCount())
        return;
    int n = (int)strnlen(MessageInputBox.text, sizeof MessageInputBox.text - 1);
    if (n > setup.charsPerLine)
        n = setup.charsPerLine;
    memcpy(setup.inputs[i], MessageInputBox.text, (size_t)n);
    setup.inputs[i][n] = '\0';
}

void requestClose(WindowInstance* w)
{
    if (w != nullptr)
        w->flags |= WINDOW_CLOSE_REQUEST;
}

// Calls the answer with the input lines; a non-zero result closes the window.
void answerAndMaybeClose(int bits, int row)
{
    if (setup.answer == nullptr)
        return;
    const char* inputs[MESSAGE_INPUT_LINES_MAX] = {setup.inputs[0], setup.inputs[1]};
    // A zero result leaves the window open for further presses. A non-zero one clears ready as
    // well, so messageWindowClose does not call the answer a second time.
    if (setup.answer(bits, row, inputs, inputCount()) != 0) {
        requestClose(CurrentWindow);
        setup.ready = 0;
    }
}

void layOut(WindowInstance* w)
{
    int width = setup.w, height = setup.h;
    int present = 0;
    for (int i = 0; i < MESSAGE_BUTTON_COUNT; ++i)
        if (setup.buttons & (1 << i))
            ++present;
    // Spreads the present buttons evenly. With width 320 and two buttons, spacing is 288 / 3 = 96
    // and they start at x 79 and 175, so their centres, 33 further on, are at 112 and 208. The
    // shift of 17 is half a button less the margin of 16.
    int spacing = (width - 32) / (present + 1);
    int k = 0;
    for (int i = 0; i < MESSAGE_BUTTON_COUNT; ++i) {
        ControlInstance* c = windowControl(w, i);
        if (c == nullptr)
            continue;
        if (!(setup.buttons & (1 << i))) {
            c->active = 0;
            continue;
        }
        c->active = 1;
        c->value = ButtonGraphics[i][0];
        c->x = spacing * (k + 1) - BUTTON_SHIFT;
        c->y = height - BUTTON_FROM_BOTTOM;
        c->width = MESSAGE_BUTTON_WIDTH;
        c->height = MESSAGE_BUTTON_HEIGHT;
        ++k;
    }
    if (ControlInstance* background = windowControl(w, MESSAGE_CONTROL_BACKGROUND)) {
        background->x = 0;
        background->y = 0;
        background->width = width;
        background->height = height;
    }
    // Cleared before focusInputLine, which loads the first line from here, so both lines begin
    // empty.
    memset(setup.inputs, 0, sizeof setup.inputs);
    ControlInstance* input = windowControl(w, MESSAGE_CONTROL_INPUT);
    if (inputCount() > 0 && input != nullptr) {
        input->active = 1;
        input->width = width - 2 * MARGIN;
        focusInputLine(w, 0);
    } else {
        if (input != nullptr)
            input->active = 0;
        setup.focusedInput = -1;
    }
    int pictures = clampInt(MessagePictures.count, 0, MESSAGE_PICTURE_SLOTS);
    // All ten slots are visited, not only those in use, so controls left without a picture are
    // switched off.
    for (int i = 0; i < MESSAGE_PICTURE_SLOTS; ++i) {
        ControlInstance* c = windowControl(w, MESSAGE_CONTROL_PICTURE_FIRST + i);
        if (c == nullptr)
            continue;
        const MessagePictureSlot& s = MessagePictures.slots[i];
        c->active = i < pictures && s.shown ? 1 : 0;
        c->x = s.x;
        c->y = s.y;
        if (c->kind == CONTROL_SPRITE && c->data != nullptr) {
            SpriteControlData* d = (SpriteControlData*)c->data;
            if (d->act != nullptr) {
                d->act->animId = s.graphic;
                d->act->act = s.motion;
            }
        }
    }
    setup.ready = 1;
}

void drawInputLines(WindowInstance* w)
{
    int count = inputCount();
    if (setup.focusedInput >= 0 && !isInputFocused(&MessageInputBox)) {
        // The keyboard went elsewhere: the line keeps what was typed.
        saveFocusedInput();
        setup.focusedInput = -1;
    }
    for (int i = 0; i < count; ++i) {
        int y = w->y + setup.inputY[i];
        // The focused line is left out because its text field control draws it through
        // drawControls.
        if (i != setup.focusedInput)
            putTextEx(w->x + MARGIN, y, TEXT_RUN, TEXT_FONT, TEXT_COLOUR, setup.inputs[i], 0, TEXT_DEFAULT_BOX_COLOUR);
        if (!(setup.flags & MESSAGE_FLAG_INPUT_STRIPS))
            continue;
        // The strip is laid in pieces of at most 300 pixels: a window 700 wide needs 668, drawn as
        // 300, 300 and 68, the last cut to size through srcWidth.
        for (int x = MARGIN; x < setup.w - MARGIN; x += STRIP_PIECE_MAX) {
            int piece = setup.w - MARGIN - x;
            if (piece > STRIP_PIECE_MAX)
                piece = STRIP_PIECE_MAX;
            DrawParams params = {};
            params.colour = -1;
            params.flags = DRAW_NO_FADE;
            params.useSrcRect = 1;
            params.srcWidth = (int16_t)piece;
            params.srcHeight = INPUT_LINE_HEIGHT;
            putSpriteAt(w->x + x, y, WINDOW_DRAW_LAYER, MESSAGE_INPUT_STRIP, 0, 1, &params);
        }
    }
}

void drawButtons(WindowInstance* w)
{
    for (int i = 0; i < MESSAGE_BUTTON_COUNT && i < w->controlCount; ++i) {
        const ControlInstance& c = w->controls[i];
        if (c.active != 1 || c.value == 0)
            continue;
        DrawParams params = {};
        params.colour = -1;
        params.flags = DRAW_NO_FADE;
        putSpriteAt(w->x + c.x, w->y + c.y, WINDOW_DRAW_LAYER, c.value, 1, 1, &params);
    }
}

} // namespace

void showMessageWindow(int x, int y, int w, int h, int frameSet, int buttons, const char (*rows)[MESSAGE_ROW_SIZE],
                       int rowCount, int pitch, int firstPickRow, int inputCount, const short* inputY,
                       int charsPerLine, int walkTiles, int flags, MessageAnswerProc answer,
                       MessagePerFrameProc perFrame, int animationFlags, int animationMode)
{
    setup.x = (short)x;
    setup.y = (short)y;
    setup.w = (short)w;
    setup.h = (short)h;
    setup.frameSet = frameSet;
    setup.buttons = buttons & ((1 << MESSAGE_BUTTON_COUNT) - 1);
    setup.pitch = pitch;
    int limit = clampInt(getMessageLineCount(h, buttons, pitch), 0, MESSAGE_ROWS_MAX);
    // Rows that do not fit are dropped from the end: 12 rows for a window with room for 9 leave 9.
    setup.rowCount = clampInt(rowCount, 0, limit);
    memset(setup.rows, 0, sizeof setup.rows);
    for (int i = 0; i < setup.rowCount && rows != nullptr; ++i)
        copyRow(setup.rows[i], rows[i]);
    setup.firstPickRow = firstPickRow;
    setup.inputCount = (uint8_t)clampInt(inputY != nullptr ? inputCount : 0, 0, MESSAGE_INPUT_LINES_MAX);
    for (int i = 0; i < MESSAGE_INPUT_LINES_MAX; ++i)
        setup.inputY[i] = (short)(i < setup.inputCount ? inputY[i] : 0);
    // The text box holds at most TEXT_INPUT_MAX bytes.
    setup.charsPerLine = clampInt(charsPerLine, 0, TEXT_INPUT_MAX);
    setup.walkTiles = (uint8_t)walkTiles;
    setup.flags = (uint8_t)flags;
    setup.answer = answer;
    setup.perFrame = perFrame;
    // This has to come before the close request. The setup already holds the new answer, and with
    // ready still 1 the close procedure of the window being replaced would call it with bits 0 and
    // row -1.
    setup.ready = 0;
    setup.focusedInput = -1;
    setup.hoveredButtonBit = 0;
    setup.hoveredRow = -1;
    setup.listMouseBits = 0;
    requestWindowClose(WINDOW_MESSAGE_WINDOW);
    startZoomOpen(x, y, w, h, WINDOW_MESSAGE_WINDOW, animationFlags, animationMode, nullptr);
}

int messageWindowUpdate(int arg)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return 1;
    if (arg == -1) {
        // Opened without a setup (never by the openers): the row as it is.
        if (setup.w <= 0 || setup.h <= 0)
            return 1;
        w->x = setup.x;
        w->y = setup.y;
        w->width = setup.w;
        w->height = setup.h;
        layOut(w);
        // The server closed or replaced its window while the opening
        // animation ran: the window goes at once without an answer, and
        // leaves alone whatever the server recorded since.
        if (setup.serverType >= 0 &&
            (ServerWindowState.type != setup.serverType || ServerWindowState.sequence != setup.sequence ||
             ServerWindowState.object != setup.object)) {
            // layOut has just set ready to 1; clearing it keeps messageWindowClose from calling
            // the answer. With a negative serverType the comparison is skipped.
            setup.ready = 0;
            requestClose(w);
        }
        return 1;
    }
    // The handlers set these again only for what is under the mouse, so values from the last round
    // must not reach perFrame.
    setup.hoveredButtonBit = 0;
    setup.hoveredRow = -1;
    setup.listMouseBits = 0;
    if ((w->flags & WINDOW_CLOSE_REQUEST) && setup.ready == 1)
        for (int i = 0; i < w->controlCount; ++i)
            w->controls[i].active = 0;
    return 1;
}

int messageWindowDraw(int arg)
{
    (void)arg;
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return 1;
    if (setup.ready && (w->flags & WINDOW_CLOSE_REQUEST))
        return 1;
    if (hasWalkedAway(setup.walkTiles, setup.walkTiles) == 1) {
        // ready stays 1 here, unlike in the per-frame case below, so the close procedure still
        // tells the answer that the window ended.
        requestClose(w);
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    }
    if (setup.perFrame != nullptr) {
        // perFrame does not get the list's bits while a button or a row with an index above 0 is
        // under the mouse, so a press there is not taken for one on the bare background.
        int listBits = setup.hoveredButtonBit != 0 || setup.hoveredRow > 0 ? 0 : setup.listMouseBits;
        if (setup.perFrame(w, setup.hoveredButtonBit, setup.hoveredRow, listBits) != 0) {
            requestClose(w);
            setup.ready = 0;
        }
    }
    int rows = clampInt(setup.rowCount, 0, MESSAGE_ROWS_MAX);
    for (int i = 0; i < rows; ++i) {
        if (setup.rows[i][0] == '\0')
            continue;
        CarriedTextColour = TEXT_COLOUR;
        drawColourText(w->x + MARGIN, w->y + ROW_TOP + i * setup.pitch, TEXT_RUN, TEXT_FONT, TEXT_COLOUR,
                       setup.rows[i], 0, TEXT_DEFAULT_BOX_COLOUR);
    }
    drawInputLines(w);
    drawButtons(w);
    drawControls();
    drawFrameBox(setup.frameSet, w->x, w->y, w->width, w->height, WINDOW_DRAW_LAYER, -1, FRAME_BLEND,
                 FRAME_PIECE_WIDTH, FRAME_PIECE_HEIGHT);
    return 1;
}

int messageWindowClose(void)
{
    // Ended without an answer (close button, walk-away, forced close): the
    // answer hears of it with no button and no row.
    if (setup.ready == 1) {
        // Cleared before the call, so the ending is not reported twice should the close run again.
        // The inputs are null with a count of 0, so an answer must not read them when it gets bits
        // 0 and row -1.
        setup.ready = 0;
        if (setup.answer != nullptr)
            setup.answer(0, -1, nullptr, 0);
    }
    // The keyboard is given up only if this box still has it; otherwise another text box would
    // lose it.
    if (setup.focusedInput >= 0 && isInputFocused(&MessageInputBox))
        setTextInputFocus(nullptr);
    setup.focusedInput = -1;
    memset(setup.inputs, 0, sizeof setup.inputs);
    return 1;
}

int messageButtonControl(int controlIndex, unsigned bits)
{
    if (controlIndex < 0 || controlIndex >= MESSAGE_BUTTON_COUNT)
        return 0;
    const int* faces = ButtonGraphics[controlIndex];
    if (ControlInstance* c = currentWindowControl(controlIndex))
        c->value = (bits & CONTROL_LEFT_HELD) ? faces[1] : (bits & CONTROL_OVER) ? faces[2] : faces[0];
    if (!(bits & CONTROL_OVER))
        return 0;
    setup.hoveredButtonBit = 1 << controlIndex;
    if ((bits & CONTROL_LEFT_PRESS) && setup.ready == 1) {
        // The typed text is still in the box at this point; without the save the answer would get
        // the line as it was last stored.
        saveFocusedInput();
        answerAndMaybeClose(1 << controlIndex, -1);
    }
    return 1;
}

int messageListControl(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return 0;
    int handled = 0;
    if (bits & CONTROL_OVER) {
        setup.listMouseBits = (int)bits;
        int mx = MouseState.x - w->x, my = MouseState.y - w->y;
        int onInput = -1;
        for (int i = 0; i < inputCount(); ++i)
            if (i != setup.focusedInput && mx >= MARGIN && mx < setup.w - MARGIN && my >= setup.inputY[i] &&
                my < setup.inputY[i] + INPUT_LINE_HEIGHT)
                onInput = i;
        if (onInput >= 0) {
            int top = w->y + setup.inputY[onInput];
            putBox(w->x + MARGIN, top, w->x + setup.w - MARGIN, top + INPUT_LINE_HEIGHT, WINDOW_DRAW_LAYER,
                   HoverPulseColour, 0);
            if ((bits & CONTROL_LEFT_PRESS) && setup.ready == 1) {
                saveFocusedInput();
                focusInputLine(w, onInput);
            }
            handled = 1;
        } else if (setup.firstPickRow >= 1) {
            int rows = clampInt(setup.rowCount, 0, MESSAGE_ROWS_MAX);
            for (int r = 0; r < rows; ++r) {
                // Rows are 20 pixels high whatever the pitch, so they can overlap. At pitch 16 row
                // 1 covers 34 to 53 and row 2 begins at 50; with my at 52 the loop ends at row 1,
                // the first match.
                int top = PICK_ROW_TOP + r * setup.pitch;
                if (mx < PICK_ROW_LEFT || mx >= PICK_ROW_LEFT + setup.w - 32 || my < top || my >= top + PICK_ROW_HEIGHT)
                    continue;
                setup.hoveredRow = r;
                if (r >= setup.firstPickRow && setup.rows[r][0] != '\0') {
                    putBox(w->x + PICK_ROW_LEFT, w->y + top, w->x + PICK_ROW_LEFT + setup.w - 32,
                           w->y + top + PICK_ROW_HEIGHT, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
                    if ((bits & CONTROL_LEFT_PRESS) && setup.ready == 1) {
                        saveFocusedInput();
                        // The answer counts from the first pickable row: with firstPickRow 2, row
                        // 5 is reported as 3.
                        answerAndMaybeClose(0, r - setup.firstPickRow);
                    }
                    handled = 1;
                }
                break;
            }
        }
    }
    // With this flag the whole background takes the mouse, even where nothing was hit; without it
    // only an unfocused input line or a pickable row does.
    if ((bits & CONTROL_OVER) && (setup.flags & MESSAGE_FLAG_TAKE_MOUSE))
        return 1;
    return handled;
}
