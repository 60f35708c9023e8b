/*
 * Runs five popups through one routine, runPopup, which takes a popup's state and a PopupKind
 * naming its layout, request and poll functions. The first call builds the box and sends the
 * request, later calls poll, and a non-zero answer closes the box and is returned. The step stays
 * at 2 after that, so the matching reset must come before the popup is used for another request.
 */
#include "login/progress_popups.h"

#include "gfx/text_queue.h"
#include "login/login_requests.h"
#include "plat_text.h"

#include <cstring>

ProgressPopupState CharListPopup;
ProgressPopupState CharDeletePopup;
ProgressPopupState CreateCharPopup;
ProgressPopupState CharLoginPopup;
ProgressPopupState CharLogoutPopup;

namespace {

// What differs between the popups. The two layout functions take the text's length in bytes, where
// a Big5 Chinese character counts as two.
struct PopupKind {
    int (*units)(int length);
    int (*textWidth)(int length);
    void (*request)(void);
    int (*poll)(void);
    int pollWhenSending;     // the first poll runs in the frame that sends
};

// The 14 bytes of the character list text give 112 / 64 + 2 = 3 units, a box 192 pixels wide.
int unitsBy8(int length) { return 8 * length / 64 + 2; }
int unitsBy9(int length) { return 9 * length / 64 + 2; }
int unitsCreate(int length)
{
    // Rounds up instead of adding a margin, with 2 units as the least: 13 bytes give (117 + 63) /
    // 64 = 2.
    int u = (9 * length + 63) / 64;
    return u < 2 ? 2 : u;
}
int widthBy8(int length) { return 8 * length; }
// Counts 17 pixels for each pair of bytes and drops an odd last byte, so 13 bytes give 102.
int widthCreate(int length) { return 17 * (length / 2); }

// The logout is not sent again when the server already ended the game; the
// poll then reports that at once.
void requestLogoutUnlessEnded(void)
{
    if (charLogoutResult != 2)
        requestCharLogout();
}

const PopupKind CharListKind = {unitsBy8, widthBy8, requestCharList, pollCharList, 0};
const PopupKind CharDeleteKind = {unitsBy9, widthBy8, requestCharDelete, pollCharDelete, 0};
const PopupKind CreateCharKind = {unitsCreate, widthCreate, requestCreateNewChar, pollCreateNewChar, 1};
const PopupKind CharLoginKind = {unitsBy9, widthBy8, requestCharLogin, pollCharLogin, 0};
const PopupKind CharLogoutKind = {unitsBy9, widthBy8, requestLogoutUnlessEnded, pollCharLogout, 0};

// One frame of a popup: the poll's value once it is non-zero, else 0.
int runPopup(ProgressPopupState* s, const PopupKind& kind, const char* text)
{
    int length = (int)strlen(text);
    int result = 0;
    if (s->step == 0) {
        s->units = kind.units(length);
        s->left = (640 - 64 * s->units) / 2;
        s->top = 192;
        openFrameBox(&s->box, s->left, s->top, 64 * s->units, 96, 4, 1);
        s->step = 1;
    }
    // Not an else branch: the frame that builds the box also sends the request.
    if (s->step == 1) {
        kind.request();
        s->step = 2;
        if (kind.pollWhenSending)
            result = kind.poll();
    } else if (s->step == 2) {
        result = kind.poll();
    }
    if (result != 0) {
        closeFrameBox(&s->box);
        return result;
    }
    // The text waits until the frame box is ready. It is centred in the box both ways; its y is
    // 192 + 40 = 232.
    if (isFrameBoxReady(&s->box))
        putText(s->left + (64 * s->units - kind.textWidth(length)) / 2, 192 + (2 * 48 - 16) / 2, 2, 0, text, 0);
    return 0;
}

} // namespace

int runCharListPopup(void)
{
    return runPopup(&CharListPopup, CharListKind, BIG5("角色資料讀取中"));
}

void resetCharListPopup(void)
{
    CharListPopup.step = 0;
}

int runCharDeletePopup(void)
{
    return runPopup(&CharDeletePopup, CharDeleteKind, BIG5("角色刪除中"));
}

void resetCharDeletePopup(void)
{
    CharDeletePopup.step = 0;
}

int runCreateCharPopup(void)
{
    int result = runPopup(&CreateCharPopup, CreateCharKind, BIG5("角色創建中..."));
    // Folds refusal (-2) and time-out (-1) into 2, while 0 for pending and 1 for created pass
    // unchanged.
    return result < 0 ? 2 : result;
}

void resetCreateCharPopup(void)
{
    CreateCharPopup.step = 0;
}

int runCharLoginPopup(void)
{
    return runPopup(&CharLoginPopup, CharLoginKind, BIG5("登入中"));
}

void resetCharLoginPopup(void)
{
    CharLoginPopup.step = 0;
}

int runCharLogoutPopup(void)
{
    return runPopup(&CharLogoutPopup, CharLogoutKind, BIG5("登出中"));
}

void resetCharLogoutPopup(void)
{
    CharLogoutPopup.step = 0;
}
