// The family pet window as a whole: its controls, opening and refresh, the
// per-frame rules, scrolling, renaming, the feed slot and feed button, the
// notice box and the close procedure.
#include "ui_npc/family_pet_window.h"

#include "base/dbcs_text.h"
#include "base/key_states.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/chat_line.h"
#include "ui/drag_drop.h"
#include "ui/frame_box.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/scroll_bar.h"
#include "ui/text_field_place.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <cstdio>
#include <cstring>

// nameArea fills this box with the pet's name and focuses it, renameButton reads it back, and
// windowUpdate ends the editing as soon as it loses the focus.
TextInputBox FamilyPetNameBox;

namespace {

// Each button graphic is the first of three: + 1 is the held look and + 2 the hovered one. Rename
// and feed also use + 1 while they cannot act.
enum {
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    SOUND_X = 320,
    SLOT_CELL = 48,
    CLOSE = 243000,
    THUMB = 243096,
    LINE_UP = 243090,
    LINE_DOWN = 243093,
    PAGE_UP = 243030,
    PAGE_DOWN = 243033,
    RENAME = 244215,
    FEED = 244332,
    BACKGROUND = 244330,
    PLATE = 244331,
    NOTICE_FRAME_SET = 245300,
    NOTICE_LAYER = 226,
    NOTICE_X = 155,
    NOTICE_Y = 155,
    NOTICE_WIDTH = 330,
    NOTICE_HEIGHT = 110,
    NOTICE_TEXT_RUN = 4,
    NOTICE_OK = 243048,
    NOTICE_OK_LEFT = 287,
    NOTICE_OK_TOP = 218,
    NOTICE_OK_RIGHT = 353,
    NOTICE_OK_BOTTOM = 235,
    HALF_ALPHA = (int)0x80FFFFFFu,
    EDITOR_COLOUR = 0,
    EDITOR_FONT = 12,
    FIRST_BAG_SLOT = 8,
};

const TextControlDef NameText = {0, 12, "", 0};
const TextControlDef LineText = {0, 12, "", 0};
// The box is null here; nameArea sets it in the window's own copy of the data when editing starts.
const TextFieldControlData EditorField = {nullptr};
const ImageControlData CloseImage = {CLOSE + 1, 0, 0, 0, 0, -1};
const ImageControlData ThumbImage = {THUMB, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData LineUpImage = {LINE_UP, 0, 0, 0, 0, -1};
const ImageControlData LineDownImage = {LINE_DOWN, 0, 0, 0, 0, -1};
const ImageControlData PageUpImage = {PAGE_UP, 0, 0, 0, 0, -1};
const ImageControlData PageDownImage = {PAGE_DOWN, 0, 0, 0, 0, -1};
const ImageControlData RenameImage = {RENAME, 0, 0, 0, 0, -1};
const ImageControlData FeedImage = {FEED, 0, 0, 0, 0, -1};
const ImageControlData BackgroundImage = {BACKGROUND, 0, 0, 0, 0, -1};
const ImageControlData PlateImage = {PLATE, 0, 0, 0, 0, HALF_ALPHA};

int noticeBox(int controlIndex, unsigned bits);
int closeButton(int controlIndex, unsigned bits);
int nameArea(int controlIndex, unsigned bits);
int lineUp(int controlIndex, unsigned bits);
int lineDown(int controlIndex, unsigned bits);
int pageUp(int controlIndex, unsigned bits);
int pageDown(int controlIndex, unsigned bits);
int wheelArea(int controlIndex, unsigned bits);
int renameButton(int controlIndex, unsigned bits);
int feedButton(int controlIndex, unsigned bits);
int feedSlot(int controlIndex, unsigned bits);
int background(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

#define LINE_ROW(k) {CONTROL_TEXT, 17, 64 + 17 * (k), 0, 0, 1, &LineText, nullptr}

// The position in this table is the control index, so the order must match the FAMILY_PET_C_
// constants. The notice, the editor, the thumb and the rename and feed buttons start switched off
// and are turned on by the code below.
const ControlDef FamilyPetControls[FAMILY_PET_CONTROL_COUNT] = {
    {CONTROL_AREA, 0, 0, 330, 110, 0, nullptr, noticeBox},
    {CONTROL_IMAGE, 211, 8, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_AREA, 57, 30, 150, 12, 1, nullptr, nameArea},
    {CONTROL_TEXT, 57, 30, 0, 0, 1, &NameText, nullptr},
    {CONTROL_TEXT_FIELD, 57, 30, 0, 0, 0, &EditorField, nullptr},
    LINE_ROW(0), LINE_ROW(1), LINE_ROW(2), LINE_ROW(3), LINE_ROW(4), LINE_ROW(5), LINE_ROW(6), LINE_ROW(7),
    LINE_ROW(8),
    {CONTROL_IMAGE, 212, 75, 11, 20, 0, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 212, 75, 11, 136, 1, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 212, 65, 11, 11, 1, &LineUpImage, lineUp},
    {CONTROL_IMAGE, 212, 210, 11, 11, 1, &LineDownImage, lineDown},
    {CONTROL_IMAGE, 169, 225, 18, 18, 1, &PageUpImage, pageUp},
    {CONTROL_IMAGE, 189, 225, 18, 18, 1, &PageDownImage, pageDown},
    {CONTROL_AREA, 0, 0, 231, 305, 1, nullptr, wheelArea},
    {CONTROL_IMAGE, 165, 43, 57, 17, 0, &RenameImage, renameButton},
    {CONTROL_IMAGE, 74, 237, 57, 17, 0, &FeedImage, feedButton},
    {CONTROL_AREA, 15, 225, SLOT_CELL, SLOT_CELL, 1, nullptr, feedSlot},
    {CONTROL_IMAGE, 0, 0, 267, 305, 1, &BackgroundImage, background},
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &PlateImage, nullptr},
};

#undef LINE_ROW

FamilyPetStateData& F = FamilyPetState;

// Placed at 57, 30 like the name's text control, so the editor appears exactly where the name
// stood.
const TextFieldDef NameField = {&FamilyPetNameBox, 57, 30, CONTROL_TEXT_RUN, EDITOR_FONT, EDITOR_COLOUR, "", 1,
                                FAMILY_PET_EDITOR_BYTES, 0, 0};

// Finds the window both from its own procedures and from calls outside them, such as a refresh by
// the server. The result is null when the window is neither running nor open.
WindowInstance* petWindow(void)
{
    // The window's own first update runs before it is listed as open.
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_FAMILY_PET_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_FAMILY_PET_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(petWindow(), index);
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

// The editor control's active flag is the only record that a rename is under way; the state struct
// holds no second one to keep in step.
int editorOn(void)
{
    ControlInstance* c = control(FAMILY_PET_C_NAME_EDITOR);
    return c != nullptr && c->active == 1;
}

// The highest line that may stand at the top: 12 lines give 3, and 9 or fewer give 0, which means
// no scrolling.
int maxScroll(void)
{
    return F.lineCount > FAMILY_PET_SHOWN_LINES ? F.lineCount - FAMILY_PET_SHOWN_LINES : 0;
}

// Held is tested before hovered, because a button pressed under the mouse has both bits set.
void showButton(int index, unsigned bits, int normal, int hovered, int held)
{
    setControlGraphic(control(index), (bits & CONTROL_LEFT_HELD) ? held : (bits & CONTROL_OVER) ? hovered : normal);
}

// Places the thumb and refills the lines after any scroll.
void scrolled(void)
{
    // windowDraw and wheelArea pass the same range, lineCount less the shown lines, so thumb
    // position and scroll value convert alike in both directions.
    setScrollValue(control(FAMILY_PET_C_TRACK), F.lineCount - FAMILY_PET_SHOWN_LINES, F.scroll);
    fillFamilyPetLines();
}

// Gives back the one busy count that dropFeed took. The slot becomes -1 afterwards, so a second
// call lowers nothing.
void releaseFeedSlot(void)
{
    if (F.feedSlot >= 0 && F.feedSlot < ITEM_SLOT_COUNT)
        lowerItemBusyCount(F.feedSlot);
    F.feedSlot = -1;
}

void showName(void)
{
    setControlText(control(FAMILY_PET_C_NAME), F.name, 0);
}

// Editor off, the name shown in its place.
void endEditing(void)
{
    // Only the controls change here. F.name is left alone, so an edit abandoned by a loss of focus
    // brings the old name back.
    setActive(FAMILY_PET_C_NAME_AREA, 1);
    setActive(FAMILY_PET_C_NAME, 1);
    setActive(FAMILY_PET_C_NAME_EDITOR, 0);
}

// The update asks again on each frame while its reason to close lasts; the flag test keeps the
// request and its sound to one. The reply to the server goes out later, from windowClose.
void requestClose(void)
{
    WindowInstance* w = petWindow();
    if (w == nullptr || (w->flags & WINDOW_CLOSE_REQUEST))
        return;
    requestWindowClose(WINDOW_FAMILY_PET_WINDOW);
    playSe(CLOSE_SOUND, SOUND_X);
}

// The window's replies, each within 255 bytes: a rename "N|name" (the
// name escaped as a field, then the whole once more, so the name goes
// escaped twice), a feed "I|slot" and the close "C" as they are.
const WindowReplyRow RenameReply = {"N|%s", REPLY_ESCAPED, FAMILY_PET_NAME_BYTES * 2, REPLY_ESCAPED, REPLY_CAP_255};
const WindowReplyRow FeedReply = {"I|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_AS_FORMATTED, REPLY_CAP_255};
const WindowReplyRow CloseReply = {"C", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_AS_FORMATTED, REPLY_CAP_255};

// Each reply carries the player's position and the sequence and object stored by the last
// openFamilyPetWindow call.
void reply(const WindowReplyRow& row, std::initializer_list<int> numbers, std::initializer_list<const char*> texts)
{
    sendWindowReply(WalkState.playerX, WalkState.playerY, F.sequence, F.object, 0, row, numbers, texts);
}

// Sends what F.name holds now, so the caller must have copied the edited text into it first.
void sendRename(void)
{
    reply(RenameReply, {}, {F.name});
}

void firstFrame(void)
{
    // Set directly rather than through releaseFeedSlot: before the first opening the state is all
    // zero, and releasing slot 0 would lower a busy count that was never raised.
    F.feedSlot = -1;
    F.scroll = 0;
    endEditing();
    showName();
    fillFamilyPetLines();
    // A notice still up when the window last closed must not come back with the new one.
    setActive(FAMILY_PET_C_NOTICE, 0);
    F.noticeOn = 0;
    F.sendCloseReply = 1;
}

int windowUpdate(int arg)
{
    if (arg == -1)
        firstFrame();
    // Another type means that the server has put a different window in this one's place, so the
    // close goes without its "C". After walking away the flag stays 1 and the "C" is sent.
    if (ServerWindowState.type != SERVER_TYPE_FAMILY_PET) {
        F.sendCloseReply = 0;
        requestClose();
    } else if (hasWalkedAway(1, 1)) {
        requestClose();
    }
    // Must come before the rights test below: endEditing switches the name area on for everyone,
    // and the test then switches it off again for a member who may not rename.
    if (!isInputFocused(&FamilyPetNameBox) && editorOn())
        endEditing();
    int rights = ownFamilyRights();
    int renaming = (rights & FAMILY_RIGHT_LEADER) != 0;
    setActive(FAMILY_PET_C_RENAME, renaming);
    if (!editorOn())
        setActive(FAMILY_PET_C_NAME_AREA, renaming);
    // The range is tested first because the slot indexes ItemRecord. The lower bound matters too,
    // since syncItemSwapInFeedBox can move the choice to a slot below the bag. Food of the pet's
    // kind needs no feeding right.
    int feedable = F.feedSlot >= FIRST_BAG_SLOT && F.feedSlot < ITEM_SLOT_COUNT &&
                   ((rights & FAMILY_RIGHT_FEED) || ItemRecord[F.feedSlot].kind == FAMILY_PET_FOOD_KIND);
    setActive(FAMILY_PET_C_FEED, feedable);
    return 1;
}

int windowDraw(int arg)
{
    (void)arg;
    setActive(FAMILY_PET_C_THUMB, F.lineCount > FAMILY_PET_SHOWN_LINES);
    ControlInstance* track = control(FAMILY_PET_C_TRACK);
    // While the thumb is dragged the scroll value follows the thumb; with the buttons it is the
    // other way round, through scrolled.
    if (track != nullptr && track->data != nullptr &&
        (((TrackerControlData*)track->data)->state & SCROLL_DRAGGING)) {
        F.scroll = getScrollValue(track, F.lineCount - FAMILY_PET_SHOWN_LINES);
        fillFamilyPetLines();
    }
    // Repeated on each draw so that the editor keeps its place inside a window that moves.
    if (editorOn() && CurrentWindow != nullptr)
        placeTextField(&NameField, CurrentWindow->x, CurrentWindow->y, PLACE_FIELD_MOVE);
    // Drawn last, so that the thumb, lines and editor place set above show in this same frame.
    drawControls();
    return 1;
}

// The chosen item's busy count is given back however the window closes, but "C" goes out only if
// windowUpdate has not cleared the flag.
int windowClose(void)
{
    F.lineCount = 0;
    releaseFeedSlot();
    if (F.sendCloseReply)
        reply(CloseReply, {}, {});
    // A window that replaced this one keeps its type.
    if (ServerWindowState.type == SERVER_TYPE_FAMILY_PET)
        resetServerWindowType();
    return 1;
}

int noticeBox(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    (void)bits;
    if (!F.noticeOn)
        return 0;
    // On one layer the entry queued first is drawn on top: the notice's
    // text goes in a run entry of its own before the frame (queued after
    // it, the frame covered it), and the window's texts after it under it.
    clearTextRun(NOTICE_TEXT_RUN);
    // This text, the frame and the OK button stand at fixed screen places and do not follow the
    // window.
    putTextEx(185, 185, NOTICE_TEXT_RUN, 0, 0, F.notice, 0, HoverPulseColour & 0xFF);
    clearTextRun(NOTICE_TEXT_RUN);
    drawFrameBox(NOTICE_FRAME_SET, NOTICE_X, NOTICE_Y, NOTICE_WIDTH, NOTICE_HEIGHT, NOTICE_LAYER, -1, HALF_ALPHA, 64,
                 48);
    // OK is no control of its own, so the mouse is tested by hand in screen coordinates. The right
    // and bottom edges lie outside: x runs from 287 to 352.
    int inside = MouseState.x >= NOTICE_OK_LEFT && MouseState.x < NOTICE_OK_RIGHT && MouseState.y >= NOTICE_OK_TOP &&
                 MouseState.y < NOTICE_OK_BOTTOM;
    int graphic = NOTICE_OK;
    if (inside) {
        graphic = NOTICE_OK + 2;
        if (MouseState.events & MOUSE_LEFT_DOWN) {
            graphic = NOTICE_OK + 1;
            // Undoes the three things showNotice did: the flag, the active control and the fixed
            // window.
            F.noticeOn = 0;
            setActive(FAMILY_PET_C_NOTICE, 0);
            if (WindowInstance* w = petWindow())
                w->flags &= ~WINDOW_FIXED;
            playSe(CLICK_SOUND, SOUND_X);
        }
    }
    // The picture is centred on (320, 227), the middle of its hit area,
    // whatever offset its graphic carries.
    int x = 0, y = 0;
    graphicCornerCentredOn(graphic, 320, 227, &x, &y);
    putSpriteAt(x, y, NOTICE_LAYER, graphic, 0, 1, nullptr);
    // Returns 1 wherever the mouse is, unlike closeButton, which does so only under the mouse.
    return 1;
}

void showNotice(const char* text)
{
    // The "%s" keeps a percent sign in the text from being read as a format; text past 127 bytes
    // is cut.
    snprintf(F.notice, sizeof F.notice, "%s", text);
    F.noticeOn = 1;
    setActive(FAMILY_PET_C_NOTICE, 1);
    if (WindowInstance* w = petWindow())
        w->flags |= WINDOW_FIXED;
}

int closeButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, CLOSE, CLOSE + 2, CLOSE + 1);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS)
        requestClose();
    return 1;
}

// Clicking the name swaps it for the editor. windowUpdate keeps this area active only for a member
// with the leader right, so no right is tested here.
int nameArea(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_OVER))
        return 0;
    WindowInstance* w = CurrentWindow;
    if (w != nullptr) {
        const ControlInstance& c = w->controls[controlIndex];
        int x = w->x + c.x, y = w->y + c.y;
        // Outlines the area one pixel outside it: with the window at 100, 100 the box runs from
        // 156, 129 to 308, 143.
        putBox(x - 1, y - 1, x + c.width + 1, y + c.height + 1, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
    }
    if (!(bits & CONTROL_LEFT_PRESS) || w == nullptr)
        return 1;
    setActive(FAMILY_PET_C_NAME_AREA, 0);
    setActive(FAMILY_PET_C_NAME, 0);
    setActive(FAMILY_PET_C_NAME_EDITOR, 1);
    // The order matters: the box is set up, then focused, and only then filled, because
    // insertTextInputString names no box.
    placeTextField(&NameField, w->x, w->y, PLACE_FIELD_INIT);
    setTextInputFocus(&FamilyPetNameBox);
    insertTextInputString(F.name);
    ControlInstance* editor = control(FAMILY_PET_C_NAME_EDITOR);
    if (editor != nullptr && editor->data != nullptr) {
        ((TextFieldControlData*)editor->data)->box = &FamilyPetNameBox;
        FocusedTextField = (TextFieldControlData*)editor->data;
    }
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

// Line up and line down act on the auto-repeat of the held button.
int lineStep(int controlIndex, unsigned bits, int step)
{
    int normal = step < 0 ? LINE_UP : LINE_DOWN;
    showButton(controlIndex, bits, normal, normal + 2, normal + 1);
    if (bits & CONTROL_LEFT_REPEAT) {
        int next = F.scroll + step;
        // With 12 lines the last valid value is 3, so a step down from 3 gives 4, which is refused
        // and leaves the scroll as it was.
        if (next < 0 || next > maxScroll()) {
            playSe(REFUSAL_SOUND, SOUND_X);
        } else {
            F.scroll = next;
            playSe(CLICK_SOUND, SOUND_X);
        }
        scrolled();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

int lineUp(int controlIndex, unsigned bits)
{
    return lineStep(controlIndex, bits, -1);
}

int lineDown(int controlIndex, unsigned bits)
{
    return lineStep(controlIndex, bits, 1);
}

int pageUp(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, PAGE_UP, PAGE_UP + 2, PAGE_UP + 1);
    if (bits & CONTROL_LEFT_PRESS) {
        // The sound is chosen before the value changes; afterwards a move that reached the top
        // would look like a refusal. From 4 the page goes to -5, is raised to 0 and still clicks.
        playSe(F.scroll <= 0 ? REFUSAL_SOUND : CLICK_SOUND, SOUND_X);
        F.scroll -= FAMILY_PET_SHOWN_LINES;
        if (F.scroll < 0)
            F.scroll = 0;
        scrolled();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

int pageDown(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, PAGE_DOWN, PAGE_DOWN + 2, PAGE_DOWN + 1);
    if (bits & CONTROL_LEFT_PRESS) {
        // Also decided before the move. With 20 lines the highest value is 11, so a page down from
        // 9 gives 18 and is lowered to 11, which keeps the last page full.
        int moves = F.lineCount > FAMILY_PET_SHOWN_LINES && F.scroll < maxScroll();
        playSe(moves ? CLICK_SOUND : REFUSAL_SOUND, SOUND_X);
        F.scroll += FAMILY_PET_SHOWN_LINES;
        if (F.scroll > maxScroll())
            F.scroll = maxScroll();
        scrolled();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

int wheelArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    // The wheel also works while something is dragged over the window, so the text can be scrolled
    // without dropping the item.
    if (!(bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) || MouseState.wheel == 0)
        return 0;
    F.scroll = scrollByWheel(control(FAMILY_PET_C_TRACK), F.scroll, F.lineCount - FAMILY_PET_SHOWN_LINES,
                             MouseState.wheel);
    fillFamilyPetLines();
    // Returns 0 even after scrolling, since this area spans the whole window and must not claim
    // the mouse from the controls inside it.
    return 0;
}

// This button finishes a rename and does not start one: editing begins with a click on the name,
// and a press here without it only plays the refusal sound.
int renameButton(int controlIndex, unsigned bits)
{
    int editing = editorOn();
    int graphic = !isInputFocused(&FamilyPetNameBox) ? RENAME + 1 : (bits & CONTROL_OVER) ? RENAME + 2 : RENAME;
    setControlGraphic(control(controlIndex), graphic);
    if ((bits & CONTROL_OVER) && editing)
        setHintText(BIG5("給家族寵物改名字。"));
    int press = (bits & CONTROL_OVER) && (bits & CONTROL_LEFT_PRESS);
    // Return confirms wherever the mouse is; a press counts only over the button.
    if (editing && (press || isKeyPressed(VK_RETURN))) {
        // The copy comes first because showName and sendRename both read F.name. The new name
        // shows at once, without waiting for the server.
        copyCutOnCharacter(F.name, (int)sizeof F.name, FamilyPetNameBox.text);
        focusChatLine();
        showName();
        endEditing();
        sendRename();
        playSe(CLICK_SOUND, SOUND_X);
    } else if (press) {
        playSe(REFUSAL_SOUND, SOUND_X);
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

int feedButton(int controlIndex, unsigned bits)
{
    int chosen = F.feedSlot >= 0;
    setControlGraphic(control(controlIndex),
                      ((bits & CONTROL_LEFT_HELD) || !chosen) ? FEED + 1 : (bits & CONTROL_OVER) ? FEED + 2 : FEED);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("用鼠標拖放物品到此窗口作為飼料。"));
    if ((bits & CONTROL_LEFT_PRESS) && chosen) {
        // The slot stays chosen after the reply, so the same item can be fed again; feedSlot lets
        // go of it once its record is no longer in use.
        reply(FeedReply, {F.feedSlot}, {});
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

// A slot outside the bag or an empty one is ignored silently; only a real item that the member may
// not feed brings up the notice.
void dropFeed(int slot)
{
    if (slot < FIRST_BAG_SLOT || slot >= ITEM_SLOT_COUNT || !ItemRecord[slot].used)
        return;
    if ((ownFamilyRights() & FAMILY_RIGHT_FEED) || ItemRecord[slot].kind == FAMILY_PET_FOOD_KIND) {
        // The old choice is released before the new one is counted, so dropping the same item
        // again leaves its busy count where it was.
        releaseFeedSlot();
        F.feedSlot = slot;
        raiseItemBusyCount(slot);
        return;
    }
    showNotice(BIG5("你無權給家族寵物餵食物。"));
    playSe(REFUSAL_SOUND, SOUND_X);
}

int feedSlot(int controlIndex, unsigned bits)
{
    int kind = getDragKind();
    int itemDrag = kind == DRAG_KIND_ITEM || kind == DRAG_KIND_FAMILY_FEED;
    int taken = 0;
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && !itemDrag) {
        // Other drags are ignored, and the mouse is still taken.
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
        taken = 1;
    }
    if (bits & CONTROL_DROP) {
        // The value is read before endDrag closes the drag it belongs to.
        dropFeed(getDragValue());
        endDrag();
        taken = 1;
    }
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return taken;
    int x = w->x + w->controls[controlIndex].x, y = w->y + w->controls[controlIndex].y;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) {
        putBox(x, y, x + SLOT_CELL, y + SLOT_CELL, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        taken = 1;
    }
    // The drag kind is asked for again, because a drop handled above may have ended the drag since
    // kind was read. Picking the item up frees the slot.
    if ((bits & CONTROL_OVER) && (bits & CONTROL_LEFT_PRESS) && F.feedSlot >= 0 && getDragKind() == 0) {
        int slot = F.feedSlot;
        startItemDrag(slot, 1);
        releaseFeedSlot();
        playSe(CLICK_SOUND, SOUND_X);
    }
    // The item may have been used up or moved away since it was chosen. This must come before the
    // drawing, which indexes ItemRecord with the slot.
    if (F.feedSlot >= 0 && (F.feedSlot >= ITEM_SLOT_COUNT || !ItemRecord[F.feedSlot].used))
        releaseFeedSlot();
    if (F.feedSlot >= 0)
        putSprite(x + SLOT_CELL / 2, y + SLOT_CELL / 2, WINDOW_DRAW_LAYER, ItemRecord[F.feedSlot].graphic, 0, nullptr);
    return taken;
}

int background(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    // Fills in the general hint only when no other hint is set, so a button's own hint is kept.
    if ((bits & CONTROL_OVER) && HintText[0] == '\0')
        setHintText(BIG5("從物品窗口用鼠標拖放的方式選擇要餵食的飼料。"));
    return 0;
}

} // namespace

const WindowDef FamilyPetWindowRow = {
    0, WINDOW_LAYER_WINDOW, 100, 100, 231, 305, FAMILY_PET_CONTROL_COUNT, FamilyPetControls, windowUpdate,
    windowDraw, windowClose,
};

int openFamilyPetWindow(int sequence, int object, const char* text)
{
    F.sequence = sequence;
    F.object = object;
    // The text is read before the window opens, because its first update already shows the name
    // and lines.
    if (!parseFamilyPetText(text))
        return 0;
    openWindowAnimated(WINDOW_FAMILY_PET_WINDOW, 1, 0, nullptr);
    return 1;
}

void refreshFamilyPetWindow(const char* text)
{
    if (!parseFamilyPetText(text))
        return;
    // Only the name control and the lines are refilled; text being typed in the editor is left as
    // it is.
    showName();
    fillFamilyPetLines();
}

void syncItemSwapInFeedBox(int a, int b)
{
    if (findOpenWindow(WINDOW_FAMILY_PET_WINDOW) == nullptr)
        return;
    // The else matters: with 10 chosen and slots 10 and 14 exchanged, a second plain test would
    // turn the new 14 straight back into 10. An empty choice of -1 matches neither slot.
    if (F.feedSlot == a)
        F.feedSlot = b;
    else if (F.feedSlot == b)
        F.feedSlot = a;
}
