/*
 * Fetches the character list, then shows both slots' panels and carries out what is clicked on
 * them. ScreenStep 0 and 1 load the list, 9 and 10 prepare the data edition and the previews, and
 * 11 is the one step that takes panel clicks. Deleting runs through 12, 13 and 14; going back to
 * 10 rebuilds the previews, while a failed delete goes back to 0 and loads the list again. After
 * the step's own work runSlots draws the panels and turns their result codes into a mode change, a
 * delete question or a switch of face or body.
 */
#include "login/character_select.h"

#include "base/game_state.h"
#include "base/key_states.h"
#include "base/save_slots.h"
#include "gfx/animation.h"
#include "gfx/data_edition.h"
#include "gfx/palette.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "login/login_boxes.h"
#include "login/login_button.h"
#include "login/login_forms.h"
#include "login/login_requests.h"
#include "login/progress_popups.h"
#include "model/album_records.h"
#include "model/character_slots.h"
#include "model/look_graphics.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"
#include "ui/frame_box.h"
#include "ui/sprite_button.h"
#include "ui_npc/mail_store.h"

#include <cstdio>

// A pointer here can outlast its action, so it is checked with isActionInList before use.
Action* SlotPreview[MAX_CHARACTER_SLOTS];
FrameBoxRef DeleteHintBox;

enum {
    SE_FACE = 51,
    SE_CREATE = 53,
    SE_BACK = 54,
    SE_DELETE = 55,
    SE_ENTER = 59,
    SE_BOX_BUTTON = 79,
    SE_DELETE_CONFIRMED = 284,
    BOX_TEXT_LAYER = 214,
    SHOWN_VALUE_MAX = 9999,
};

static const LoginButton BackButton = {534, 438, 64, 16, 245045, 245047, 245046};

// Indexed by the face's hundred within its block of 1400 numbers; the step is 25 except from 152
// to 252.
static const int PreviewOffsets[14] = {2, 27, 52, 77, 102, 127, 152, 252, 277, 302, 327, 352, 377, 402};

static int isClassicFace(int c) { return c >= 30000 && c <= 97999; }
static int isMiddleFace(int c) { return (c >= 200000 && c <= 202699) || (c >= 202800 && c <= 204199); }
static int isNewestFace(int c) { return c >= 240000 && c <= 242800; }

int switchFaceFamily(int slot, int next)
{
    if (slot < 0 || slot >= MAX_CHARACTER_SLOTS)
        return -1;
    CharacterSlotData* row = &CharacterSlot[slot];
    int c = row->faceGraphic;
    // These two faces belong to no family cycle and stay as they are. Further down, a number
    // outside the three ranges keeps the mark set earlier, and that mark then picks the
    // conversion.
    if (c == 33100 || c == 33101)
        return c;
    if (isClassicFace(c))
        row->faceFamilyMark = 0;
    else if (isMiddleFace(c))
        row->faceFamilyMark = 1;
    else if (isNewestFace(c))
        row->faceFamilyMark = 2;
    int k = row->faceFamilyMark;
    if (next) {
        if (k == 0) {
            c = convertClassicToLook(c);
        } else if (k == 1) {
            c = convertLookToNewer(c);
        } else if (k == 2) {
            // Only 240000..241399 goes on to a classic number. From 241400 up the face stops at
            // the middle family, so those faces alternate between two families; the backward
            // branch does the same by sending 200000..202699 to the newest numbering.
            int older = convertLookToOlder(c);
            c = (c >= 240000 && c <= 241399) ? convertLookToClassic(older) : older;
        }
    } else {
        if (k == 0)
            c = convertLookToNewer(convertClassicToLook(c));
        else if (k == 1)
            c = (c >= 200000 && c <= 202699) ? convertLookToNewer(c) : convertLookToClassic(c);
        else if (k == 2)
            c = convertLookToOlder(c);
    }
    row->faceGraphic = c;
    return c;
}

int slotPreviewAnimation(int face, int bodyFamily)
{
    if (face == 33100)
        return 100900;
    if (face == 33101)
        return 100901;
    // The face is brought to the newest numbering first, so the table needs one set of rows.
    // Example: n = 240130 with body family 1 gives k = 1 and quarter 30 / 25 = 1, so 105000 + 27 +
    // 6 = 105033.
    int n = convertLookToNewer(convertClassicToLook(face));
    // Both blocks of 1400 share the 14 rows: 241475 gives row 0, just as 240075 does. Division
    // rounds towards zero, so 239950 would also give 0; that is why n itself is tested below as
    // well as k.
    int k = n < 241400 ? (n - 240000) / 100 : (n - 241400) / 100;
    // A face outside the newest numbering gives no row of the table: no preview.
    if (n < 240000 || k < 0 || k > 13)
        return -1;
    int base = bodyFamily == 0 ? 100000 : bodyFamily == 1 ? 105000 : 106000;
    return base + PreviewOffsets[k] + ((n % 100) / 25) * 6;
}

static void dropPreviews(void)
{
    // Only forgets the pointers; callers run KillAllActions first.
    for (int i = 0; i < MAX_CHARACTER_SLOTS; ++i)
        SlotPreview[i] = nullptr;
}

void buildSlotPreview(int slot)
{
    if (slot < 0 || slot >= MAX_CHARACTER_SLOTS)
        return;
    // The old preview goes before the slot is checked, so calling this for an emptied slot removes
    // its figure.
    if (SlotPreview[slot] != nullptr && isActionInList(SlotPreview[slot]))
        KillAction(SlotPreview[slot]);
    SlotPreview[slot] = nullptr;
    if (isCharacterSlotUsed(slot) != 1)
        return;
    CharacterSlotData* row = &CharacterSlot[slot];
    if (row->faceGraphic < 30000)
        row->faceGraphic = 33100;
    int n = convertLookToNewer(convertClassicToLook(row->faceGraphic));
    // A negative family is filled in from the face. A family already set is kept below 241400, but
    // from there on it is forced to 2, which has no body switch.
    if (row->bodyFamily < 0)
        row->bodyFamily = (n >= 240000 && n <= 241399) ? 1 : 2;
    else if (n >= 241400)
        row->bodyFamily = 2;
    int animation = slotPreviewAnimation(row->faceGraphic, row->bodyFamily);
    if (animation < 0)
        return;
    Action* act = GetAction(2, 0);
    if (act == nullptr)
        return;
    act->animId = animation;
    act->act = 0;
    act->drawPriority = 10;
    // Slot 0 stands at 163 and slot 1 at 478, the same spacing of 315 as the panels.
    act->x = 315 * slot + 163;
    act->y = 292;
    act->dir = 5;
    stepAnimation(act, 100, 0, 0);
    SlotPreview[slot] = act;
}

// A button on layer 5: normal graphic while inactive, else by the mouse;
// 1 on a left press while active.
static int slotButton(const LoginButton& button, int inactive)
{
    drawLoginButton(&button, 5, 0, 0, inactive ? 1 : 0);
    if (inactive)
        return 0;
    return (getLoginButtonFlags(&button) & BUTTON_LEFT_PRESS) ? 1 : 0;
}

int runCharacterSlotPanel(int slot, int inactive)
{
    const int e = 315 * slot + 10;
    // Starts at -1 because 0 already means create.
    int result = -1;
    if (isCharacterSlotUsed(slot) != 1) {
        LoginButton create = {e + 119, 321, 64, 16, 245069, 245071, 245070};
        if (slotButton(create, inactive))
            result = 0;
    } else {
        const CharacterSlotData& row = CharacterSlot[slot];
        LoginButton enter = {e + 82, 321, 64, 16, 245075, 245077, 245076};
        LoginButton remove = {e + 156, 321, 64, 16, 245072, 245074, 245073};
        if (slotButton(enter, inactive))
            result = 1;
        if (slotButton(remove, inactive))
            result = 2;
        putUntintedSprite(e + 172, 81, 10, row.faceGraphic, 0, -1);
        char number[16];
        putTextEx(e + 62, 99, 0, 9, 8, row.name, 0, TEXT_DEFAULT_BOX_COLOUR);
        snprintf(number, sizeof number, "%4d", (int)row.level);
        putTextFont(e + 104, 139, 0, 9, 8, number, 0);
        // Held to four digits: 12345 is shown as 9999.
        snprintf(number, sizeof number, "%4d", row.value13 >= 10000 ? SHOWN_VALUE_MAX : row.value13);
        putTextFont(e + 180, 160, 0, 9, 8, number, 0);
        putTextFont(e + 98, 178, 0, 9, 8, row.text, 0);
        Action* preview = SlotPreview[slot];
        // The preview is stepped here, so it moves only while its panel is being drawn, inactive
        // panels included.
        if (preview != nullptr && isActionInList(preview)) {
            preview->act = 1;
            stepAnimation(preview, 100, 0, 0);
        }
        LoginButton previousFace = {e + 161, 141, 12, 16, 245066, 245068, 245067};
        LoginButton nextFace = {e + 238, 141, 12, 16, 245063, 245065, 245064};
        if (slotButton(previousFace, inactive))
            result = 3;
        if (slotButton(nextFace, inactive))
            result = 4;
        // Family 2 gets no arrows, since runSlots only swaps 0 and 1.
        if (row.bodyFamily == 0 || row.bodyFamily == 1) {
            LoginButton bodyLeft = {e + 55, 205, 12, 16, 245066, 245068, 245067};
            LoginButton bodyRight = {e + 240, 205, 12, 16, 245063, 245065, 245064};
            if (slotButton(bodyLeft, inactive))
                result = 5;
            if (slotButton(bodyRight, inactive))
                result = 6;
        }
    }
    putUntintedSprite(e + 53, 78, 4, 245062, 0, -1);
    putUntintedSprite(e, 51, 4, 245061, 0, -1);
    return result;
}

// One text button of the confirmation boxes: drawn, and 1 on a left press.
static int boxTextButton(int x, int y, int hitWidth, const char* text)
{
    TextButton button = {x, y, x - 2, y, hitWidth, 18, text};
    drawTextButton(&button, 2, 4, 0, HoverPulseColour, BOX_TEXT_LAYER);
    return (getRectButtonFlags(&button) & BUTTON_LEFT_PRESS) ? 1 : 0;
}

static void centredLine(int cx, int y, int colour, const char* text)
{
    // Centres within the 384 pixel box of confirmBoxReady: with cx 320 and a text 200 wide, x is
    // 128 + 92 = 220.
    putTextEx(cx - 192 + (384 - getTextWidth(text, 0)) / 2, y, 2, 0, colour, text, 0, TEXT_DEFAULT_BOX_COLOUR);
}

// Opens the shared frame box on the first call; 1 once it shows its frame.
static int confirmBoxReady(int cx, int cy)
{
    // If opening fails this returns 0 and the next call tries again. Both confirmation boxes share
    // YesNoFrameBox, so they must not be shown together.
    if (frameBoxOf(&YesNoFrameBox) == nullptr && !openFrameBox(&YesNoFrameBox, cx - 192, cy - 96, 384, 192, 4, 1))
        return 0;
    return isFrameBoxReady(&YesNoFrameBox);
}

int runDeleteConfirmBox(int cx, int cy)
{
    if (!confirmBoxReady(cx, cy))
        return 0;
    int result = 0;
    if (boxTextButton(cx - 118, cy + 48, 90, BIG5("確認刪除")))
        result = 1;
    else if (boxTextButton(cx + 28, cy + 48, 90, BIG5("放棄刪除")))
        result = 2;
    if (result != 0) {
        playSe(SE_BOX_BUTTON, 320);
        // The box is closed with the answer, so the caller has to leave its step; another call
        // would open it anew.
        closeFrameBox(&YesNoFrameBox);
        return result;
    }
    centredLine(cx, cy - 76, 4, BIG5("*******【 注意 】*******"));
    centredLine(cx, cy - 44, 0, BIG5("刪除人物的操作是不可逆的!! "));
    centredLine(cx, cy - 20, 0, BIG5("請考慮清楚再選擇!!"));
    return 0;
}

int runLeaderNotDeletableBox(int cx, int cy)
{
    if (!confirmBoxReady(cx, cy))
        return 0;
    if (boxTextButton(cx - 27, cy + 48, 54, BIG5("返　回"))) {
        playSe(SE_BOX_BUTTON, 320);
        closeFrameBox(&YesNoFrameBox);
        return 1;
    }
    centredLine(cx, cy - 76, 0, BIG5("　　　無法刪除家族負責人。"));
    centredLine(cx, cy - 44, 0, BIG5("　　若要解散家族，"));
    centredLine(cx, cy - 20, 0, BIG5("　請在退出此家族之後，"));
    centredLine(cx, cy + 4, 0, BIG5("　再進行刪除。 "));
    return 0;
}

// Creating a character in a slot clears that slot's album and mail records
// and saves the files. The mail images may hold nothing of this run or
// another account's mail: both files of this account are read first, so
// that the write keeps the other character slot's mail.
static void clearSlotRecords(int slot)
{
    (void)slot;
    // The clear calls take no slot. runSlots stores CurrentCharacterSlot before coming here, and
    // that order should be kept.
    clearAlbumSlot();
    if (!mailImagesLoaded()) {
        clearMailImages();
        readMailFiles();
    }
    clearCardMailSlot();
    clearGuildMailSlot();
    writeMailFile();
    writeGuildMailFile();
}

static void leaveScreen(int mode, int sound)
{
    setGameMode(mode);
    playSe(sound, 320);
}

static void runSlots(int inactive)
{
    for (int i = 0; i < MAX_CHARACTER_SLOTS; ++i) {
        int r = runCharacterSlotPanel(i, inactive);
        switch (r) {
        case 0:
            // Create and enter return at once, so neither the other slot nor the Back button is
            // handled after the mode has changed. The previews are dropped because KillAllActions
            // leaves their pointers stale.
            CurrentCharacterSlot = (int16_t)i;
            clearSlotRecords(i);
            leaveScreen(GAME_MODE_CHARACTER_CREATE, SE_CREATE);
            KillAllActions();
            dropPreviews();
            return;
        case 1:
            CurrentCharacterSlot = (int16_t)i;
            chosenFaceGraphic = CharacterSlot[i].faceGraphic;
            leaveScreen(GAME_MODE_ENTER_GAME, SE_ENTER);
            fadeOutBgm();
            KillAllActions();
            dropPreviews();
            return;
        case 2:
            CurrentCharacterSlot = (int16_t)i;
            // A zero value19 leads to the box that refuses to delete a family's leader.
            ScreenStep = CharacterSlot[i].value19 == 0 ? 21 : 12;
            playSe(SE_DELETE, 320);
            break;
        case 3:
        case 4:
            switchFaceFamily(i, r == 4);
            playSe(SE_FACE, 320);
            break;
        case 5:
        case 6: {
            int& body = CharacterSlot[i].bodyFamily;
            // Both arrows do the same, swapping 0 and 1. The preview is rebuilt since its
            // animation base depends on the family.
            if (body == 0 || body == 1)
                body ^= 1;
            newCharacterArgs.lookFlag = body;
            buildSlotPreview(i);
            playSe(SE_FACE, 320);
            break;
        }
        default:
            break;
        }
    }
    drawLoginButton(&BackButton, 5, 0, 0, inactive ? 1 : 0);
    // ScreenStep is tested again because a delete click in the loop above may just have moved it
    // to 12 or 21.
    if (!inactive && ScreenStep == 11 && (getLoginButtonFlags(&BackButton) & BUTTON_LEFT_PRESS)) {
        KillAllActions();
        dropPreviews();
        stopNetwork();
        leaveScreen(GAME_MODE_SERVER_SELECT, SE_BACK);
    }
}

void updateCharacterSelectMode(void)
{
    switch (ScreenStep) {
    case 0:
        resetCharListPopup();
        requestPalette(0, 0);
        ScreenStep = 1;
        break;
    case 1: {
        int r = runCharListPopup();
        // -3 has its own message in step 6 and must be tested before the general negative case,
        // which ends in step 5.
        if (r == 1) {
            ScreenStep = 9;
        } else if (r == -3) {
            stopNetwork();
            ScreenStep = 2;
        } else if (r < 0) {
            stopNetwork();
            ScreenStep = 4;
        }
        break;
    }
    case 2:
        resetMessageBox();
        ScreenStep = 6;
        break;
    case 4:
        resetMessageBox();
        ScreenStep = 5;
        break;
    case 5:
        if (showMessageBox(BIG5("此帳號已經在線, 請勿重複登陸! ")))
            setGameMode(GAME_MODE_SERVER_SELECT);
        break;
    case 6: {
        static const int Korean[1] = {CP_949};
        if (showMessageBox(CP949("현재 이 서버는 메인트넌스중입니다. "), Korean, 1))
            setGameMode(GAME_MODE_SERVER_SELECT);
        break;
    }
    case 9:
        DataEdition = probeDataEdition();
        ScreenStep = 10;
        break;
    case 10:
        // Set before runSlots below reads it, so the panels take clicks in this same call. Step 10
        // itself is seen there only when a delete step has just set it, and then the panels are
        // inactive.
        ScreenStep = 11;
        buildSlotPreview(0);
        buildSlotPreview(1);
        break;
    case 12: {
        int r = runDeleteConfirmBox(320, 240);
        if (r == 1) {
            ScreenStep = 13;
            openFrameBox(&DeleteHintBox, 130, 300, 340, 52, 4, 1);
        } else if (r == 2) {
            ScreenStep = 10;
        }
        break;
    }
    case 13: {
        // Waits only for a hint box that exists; had it failed to open, the question would still
        // appear.
        if (frameBoxOf(&DeleteHintBox) != nullptr && !isFrameBoxReady(&DeleteHintBox))
            break;
        int r = runYesNoBoxDefault(320, 240, BIG5("真的要刪除此人物? "), 0);
        putText(166, 326, 2, 4, BIG5("③CTRL按住鍵"), 0);
        putText(166, 346, 2, 4, BIG5("再點【Yes】"), 0);
        // Yes without Ctrl matches neither branch, so the step stays and the question is asked
        // again.
        if (r == 1 && isCtrlHeld()) {
            playSe(SE_DELETE_CONFIRMED, 320);
            closeFrameBox(&DeleteHintBox);
            resetCharDeletePopup();
            ScreenStep = 14;
        } else if (r == 2) {
            ScreenStep = 10;
            closeFrameBox(&DeleteHintBox);
        }
        break;
    }
    case 14: {
        int r = runCharDeletePopup();
        if (r == 1) {
            // The slot is cleared and saved only after the popup reports success; step 10 then
            // rebuilds both previews.
            clearCharacterSlot(CurrentCharacterSlot);
            writeSaveDat();
            ScreenStep = 10;
        } else if (r < 0) {
            ScreenStep = 15;
        }
        break;
    }
    case 15:
        resetMessageBox();
        ScreenStep = 16;
        break;
    case 16:
        if (showMessageBox(BIG5("刪除人物的操作是不可逆的喲~!")))
            ScreenStep = 0;
        break;
    case 21:
        if (runLeaderNotDeletableBox(320, 240) == 1)
            ScreenStep = 10;
        break;
    default:
        break;
    }
    // A step above may have left this screen, and the panels must not run for another mode.
    if (GameMode == GAME_MODE_CHARACTER_SELECT) {
        int step = ScreenStep;
        if ((step >= 10 && step <= 16) || step == 21)
            runSlots(step == 11 ? 0 : 1);
    }
    putUntintedSprite(0, 0, 3, 245060, 0, -1);
}
