/*
 * Lets the player step through variants of the own face and sends the choice to the server.
 * openAppearanceWindow stores the type and the wrapped message before it opens the window; the
 * update with -1 then runs firstFrame, which splits the player's current face into parts kept in
 * AppearanceState. The arrows change those parts, and chosenAppearanceFace puts them together
 * again for both the portrait and the OK reply, so the two agree. The window asks to be closed
 * after OK, when the player walks away or when the server window type changes.
 */
#include "ui_npc/appearance_window.h"

#include "base/action.h"
#include "base/dbcs_text.h"
#include "gfx/text_wrap.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/frame_box.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>
#include <cstring>

AppearanceStateData AppearanceState;

namespace {

// The chosen face, as it is.
const WindowReplyRow AppearanceReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_AS_FORMATTED, REPLY_UNCAPPED};

enum {
    TYPE_APPEARANCE = 36,
    MESSAGE_MAX = 1023,
    NAME_MAX = 16,
    LINE_WIDTH = 45,
    FIGURE_MOTION = 5,
    WALK_AWAY_CELLS = 2,
    CLOSE_SOUND = 57,
    SOUND_X = 320,
    OK = 243048,
    LEFT = 243030,
    RIGHT = 243033,
    FRAME_SET = 245300,
    FRAME_BLEND = (int)0x80FFFFFFu,
    NEWEST_WITHOUT_CLASSIC = 241400,
};

const ImageControlData OkImage = {OK, 0, 0, 0, 0, -1};
const ImageControlData FrameImage = {245042, 0, 0, 0, 0, -1};
// Graphic 0 is a placeholder until showPortrait sets the composed face.
const ImageControlData PortraitImage = {0, 0, 0, 0, 0, -1};
const ImageControlData LeftImage = {LEFT, 0, 0, 0, 0, -1};
const ImageControlData RightImage = {RIGHT, 0, 0, 0, 0, -1};
const TextControlDef FaceLabel = {0, 0, "Face", 0};
const TextControlDef EyesLabel = {0, 0, "Eyes", 0};
const TextControlDef MouthLabel = {0, 0, "Mouth", 0};
const TextControlDef LineText = {0, 0, nullptr, 0};
const SpriteControlDef Figure = {0};

int okButton(int controlIndex, unsigned bits);
int arrow(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

// The rows stand in the order of the APPEARANCE_C_ indexes: control() finds a control by its
// position here, and arrow tells the rows apart by comparing those positions.
const ControlDef AppearanceControls[APPEARANCE_CONTROL_COUNT] = {
    {CONTROL_IMAGE, 197, 206, 66, 17, 1, &OkImage, okButton},
    {CONTROL_IMAGE, 48, 19, 0, 0, 1, &FrameImage, nullptr},
    {CONTROL_IMAGE, 48, 19, 0, 0, 1, &PortraitImage, nullptr},
    {CONTROL_IMAGE, 144, 26, 18, 18, 1, &LeftImage, arrow},
    {CONTROL_TEXT, 194, 28, 0, 0, 1, &FaceLabel, nullptr},
    {CONTROL_IMAGE, 260, 26, 18, 18, 1, &RightImage, arrow},
    {CONTROL_IMAGE, 144, 47, 18, 18, 1, &LeftImage, arrow},
    {CONTROL_TEXT, 194, 49, 0, 0, 1, &EyesLabel, nullptr},
    {CONTROL_IMAGE, 260, 47, 18, 18, 1, &RightImage, arrow},
    {CONTROL_IMAGE, 144, 68, 18, 18, 1, &LeftImage, arrow},
    {CONTROL_TEXT, 190, 70, 0, 0, 1, &MouthLabel, nullptr},
    {CONTROL_IMAGE, 260, 68, 18, 18, 1, &RightImage, arrow},
    {CONTROL_SPRITE, 390, 120, 0, 0, 1, &Figure, nullptr},
    {CONTROL_TEXT, 20, 147, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 20, 163, 0, 0, 1, &LineText, nullptr},
};

AppearanceStateData& A = AppearanceState;

WindowInstance* appearanceWindow(void)
{
    return findOpenWindow(WINDOW_APPEARANCE_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(appearanceWindow(), index);
}

// The three states of a button are consecutive graphics: for LEFT 243030 at rest, 243031 held,
// 243032 under the mouse. Held wins when both bits are set.
void showButton(int index, int base, unsigned bits)
{
    int graphic = base;
    if (bits & CONTROL_LEFT_HELD)
        graphic = base + 1;
    else if (bits & CONTROL_OVER)
        graphic = base + 2;
    setControlGraphic(control(index), graphic);
}

void showPortrait(void)
{
    setControlGraphic(control(APPEARANCE_C_PORTRAIT), chosenAppearanceFace());
}

// Goes round by jumping to the opposite end, which fits steps of one: with 0 to 4, -1 gives 4 and
// 5 gives 0.
int wrap(int value, int low, int high)
{
    if (value < low)
        return high;
    if (value > high)
        return low;
    return value;
}

void firstFrame(void)
{
    int face = PlayerRecord.faceGraphic;
    A.face = face;
    A.known = isComposableFace(face);
    // The face is brought to the newer numbering before the comparison, so the limit holds
    // whichever numbering the player's face uses. From 241400 on kind 0 is left out, and a step
    // right from kind 2 wraps to 1 instead of 0.
    int v = convertLookToNewer(convertClassicToLook(face));
    A.minKind = v >= NEWEST_WITHOUT_CLASSIC ? 1 : 0;
    A.maxKind = 2;
    for (int i = 0; i < 2; ++i)
        setControlText(control(APPEARANCE_C_LINE1 + i), A.messageLines[i], 0);
    int kindRow = A.known && A.maxKind - A.minKind > 0;
    for (int i = APPEARANCE_C_KIND_LEFT; i <= APPEARANCE_C_KIND_RIGHT; ++i)
        setControlActive(control(i), kindRow);
    // A face outside the known families has no parts to step through.
    for (int i = APPEARANCE_C_EYES_LEFT; i <= APPEARANCE_C_MOUTH_RIGHT; ++i)
        setControlActive(control(i), A.known);
    // For an unknown face the parts keep their old values; arrow and chosenAppearanceFace both
    // test known before they use them. This has to come before showPortrait, which composes the
    // face from the parts.
    if (A.known)
        decomposeFace(face, &A.base, &A.kind, &A.variant, &A.eyes, &A.mouth);
    showPortrait();
    ControlInstance* c = control(APPEARANCE_C_FIGURE);
    // The kind is checked before the cast, since the data has the sprite layout for a sprite
    // control only.
    if (c != nullptr && c->kind == CONTROL_SPRITE && c->data != nullptr) {
        if (Action* act = ((SpriteControlData*)c->data)->act) {
            act->animId = PlayerRecord.graphic;
            act->act = FIGURE_MOTION;
        }
    }
}

int windowUpdate(int arg)
{
    if (arg == -1)
        firstFrame();
    return 1;
}

int windowDraw(int arg)
{
    (void)arg;
    // The type recorded at opening is compared on every draw, so a window whose server dialogue
    // was replaced by one of another type does not stay open. The rest of this frame is still
    // drawn after the request.
    if (hasWalkedAway(WALK_AWAY_CELLS, WALK_AWAY_CELLS) || ServerWindowState.type != A.openedType) {
        requestWindowClose(WINDOW_APPEARANCE_WINDOW);
        playSe(CLOSE_SOUND, SOUND_X);
    }
    drawControls();
    WindowInstance* w = CurrentWindow;
    if (w != nullptr)
        drawFrameBox(FRAME_SET, w->x, w->y, w->width, w->height, WINDOW_DRAW_LAYER, -1, FRAME_BLEND, 74, 54);
    return 1;
}

int windowClose(void)
{
    // The shared type is reset only while it is still this window's; if another server window has
    // taken over, its type must survive this close.
    if (ServerWindowState.type == A.openedType) {
        resetServerWindowType();
        A.openedType = -1;
    }
    return 1;
}

int okButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, OK, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    // The reply is sent before the close is requested, because closing resets the server window
    // type.
    if (bits & CONTROL_LEFT_PRESS) {
        replyServerWindowRow(SERVER_REPLY_OK, AppearanceReply, {chosenAppearanceFace()}, {});
        requestWindowClose(WINDOW_APPEARANCE_WINDOW);
    }
    return 1;
}

int arrow(int controlIndex, unsigned bits)
{
    // The label between two arrows has no handler, so an index that is not one of the three right
    // arrows is a left one.
    int right = controlIndex == APPEARANCE_C_KIND_RIGHT || controlIndex == APPEARANCE_C_EYES_RIGHT ||
                controlIndex == APPEARANCE_C_MOUTH_RIGHT;
    showButton(controlIndex, right ? RIGHT : LEFT, bits);
    if (!(bits & CONTROL_OVER) || !(bits & CONTROL_LEFT_PRESS) || !A.known)
        return 0;
    int step = right ? 1 : -1;
    // The index ranges rise row by row (3-5, 6-8, 9-11), so two upper bounds are enough to pick
    // the part. Kind wraps within the limits firstFrame set, eyes and mouth within 0 to 4.
    if (controlIndex <= APPEARANCE_C_KIND_RIGHT)
        A.kind = wrap(A.kind + step, A.minKind, A.maxKind);
    else if (controlIndex <= APPEARANCE_C_EYES_RIGHT)
        A.eyes = wrap(A.eyes + step, 0, 4);
    else
        A.mouth = wrap(A.mouth + step, 0, 4);
    showPortrait();
    return 1;
}

} // namespace

const WindowDef AppearanceWindowRow = {
    0, WINDOW_LAYER_WINDOW, 96, 108, 448, 240, APPEARANCE_CONTROL_COUNT, AppearanceControls, windowUpdate,
    windowDraw, windowClose,
};

int chosenAppearanceFace(void)
{
    // A face that cannot be split is returned unchanged, so OK then sends the face the window
    // opened with.
    if (!A.known)
        return A.face;
    return composeFace(A.base, A.kind, A.variant, A.eyes, A.mouth);
}

int openAppearanceWindow(int sequence, int object, const char* text)
{
    (void)sequence;   // the reply echoes what the dispatcher recorded
    (void)object;
    if (text == nullptr)
        text = "";
    // Has to be set before the first draw, which closes the window when this differs from the
    // server window type.
    A.openedType = TYPE_APPEARANCE;
    char buffer[MESSAGE_MAX + 1];
    getIntegerToken(text, '|', 1);
    getStringToken(text, '|', 2, NAME_MAX, buffer);
    getStringToken(text, '|', 3, MESSAGE_MAX, buffer);
    // Unescaping comes after the split at '|', so a character it produces cannot be taken for a
    // field separator.
    unescapeFieldText(buffer);
    // The window has room for two lines of 45 bytes and a terminator; text beyond them is dropped,
    // and a line that is not there is left empty.
    for (int i = 0; i < 2; ++i) {
        A.messageLines[i][0] = '\0';
        if (!getWrappedLine(A.messageLines[i], APPEARANCE_LINE_SIZE, buffer, i, LINE_WIDTH))
            A.messageLines[i][0] = '\0';
    }
    // A null result still counts as success when the window is already open.
    if (openWindowAnimated(WINDOW_APPEARANCE_WINDOW, 1, 0, nullptr) != nullptr)
        return 1;
    return appearanceWindow() != nullptr;
}
