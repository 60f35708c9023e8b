// The older gesture window (kind 17): eighteen text buttons in two columns,
// a press sending its gesture.
#include "ui_legacy/legacy_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "ui/gesture_menu.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"

LegacyFrame GestureFrame = {448, 0, 192, 360, 17, {22640}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum { BUTTON_W = 72, BUTTON_H = 16, BOX_LAYER = 218, TEXT_RUN = 2 };

struct GestureButton {
    const char* text;
    const char* hint;
    int textCodePage = CP_949;
};

const GestureButton Gestures[GESTURE_COUNT] = {
    {CP949(" 앉는 "), CP949("앉습니다. (Ctrl+1)")},
    {CP949(" 서는 "), CP949("섭니다. (Ctrl+8)")},
    {CP949("손을 흔드는"), CP949("손을 흔듭니다. (Ctrl+2)")},
    {CP949(" 걷는 "), CP949("걸어갑니다. (Ctrl+9)")},
    {CP949("끄덕이는"), CP949("고개를 끄덕입니다. (Ctrl+3)")},
    {CP949(" 넘어지는 "), CP949("쓰러집니다. (Ctrl+0)")},
    {CP949(" 기뻐하는 "), CP949("기뻐합니다. (Ctrl+4)")},
    // The one Chinese label of the table: kept in its own code page.
    {GBK(" 攻击 "), CP949("공격합니다. (Ctrl+-)"), CP_GBK},
    {CP949(" 화내는 "), CP949("화를 냅니다. (Ctrl+5)")},
    {CP949(" 가이드 "), CP949("방어합니다. (Ctrl+^)")},
    {CP949(" 슬퍼하는 "), CP949("슬퍼합니다. (Ctrl+6)")},
    {CP949("데미지"), CP949("데미지 액션을 합니다. ")},
    {CP949(" 던지는 "), CP949("던집니다. (Ctrl+7)")},
    {CP949(" 마법 "), CP949("마법을 씁니다. ")},
    {CP949(" 쵸키 "), CP949("가위를 냅니다. ")},
    {CP949(" 이동중 "), CP949("달립니다. ")},
    {CP949("  파  "), CP949("보를 냅니다. ")},
    {CP949("  굿  "), CP949("바위를 냅니다. ")},
};

// Button i: row i / 2, the left column for even i.
TextButton gestureButton(const LegacyFrame& f, int i)
{
    int y = f.y + 44 + 30 * (i / 2);
    int left = i % 2 == 0;
    return TextButton{f.x + (left ? 20 : 104), y, f.x + (left ? 18 : 102), y, BUTTON_W, BUTTON_H, Gestures[i].text};
}

} // namespace

void gestureWindowProc(int open)
{
    LegacyFrame& f = GestureFrame;
    if (runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    for (int i = 0; i < GESTURE_COUNT; ++i) {
        TextButton b = gestureButton(f, i);
        int bits = getRectButtonFlags(&b);
        if (bits & BUTTON_OVER)
            setHintText(Gestures[i].hint, CP_949);
        if (bits & BUTTON_LEFT_PRESS)
            sendGesture(i);
    }
    // Drawn as the text buttons draw, with the labels' own code page.
    for (int i = 0; i < GESTURE_COUNT; ++i) {
        TextButton b = gestureButton(f, i);
        if (getRectButtonFlags(&b) & BUTTON_OVER)
            putBox(b.hitX - 2, b.hitY - 3, b.hitX + b.hitWidth + 2, b.hitY + b.hitHeight + 1, BOX_LAYER,
                   HoverPulseColour, 0);
        putTextFont(b.x, b.y, TEXT_RUN, 0, 0, b.text, 0, Gestures[i].textCodePage);
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
