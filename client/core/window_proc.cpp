// The message pump and the window procedure of the main window.
#include "base/frame_pacing.h"
#include "core/main_window.h"
#include "gfx/display_device.h"
#include "gfx/palette.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "plat_game_name.h"
#include "plat_text.h"

namespace {

// Positions from the layer may lie outside the client area; the client's
// records hold only positions inside it.
int clampX(int x)
{
    // The client area is 640 by 480, so x ends at 639: -5 becomes 0 and 700 becomes 639.
    return x < 0 ? 0 : x > 639 ? 639 : x;
}

int clampY(int y)
{
    return y < 0 ? 0 : y > 479 ? 479 : y;
}

void rebuildWhenLost(void)
{
    if (DisplayLost == 1) {
        // Cleared before the rebuild, so a loss flagged during resetDisplay is kept for the next
        // message.
        DisplayLost = 0;
        resetDisplay();
    }
}

void keyDown(int vk)
{
    // vk indexes the table directly, so callers pass a constant or check it with isKeyCode first.
    uint8_t& k = KeyStateTable[vk];
    k |= KEY_HELD;
    // The latch tells a first press from keyboard repeat: repeated messages find it set and add
    // only KEY_MESSAGE, not another KEY_PRESSED.
    if (!(k & KEY_LATCH))
        k |= KEY_PRESSED | KEY_LATCH;
    k |= KEY_MESSAGE;
}

void keyUp(int vk)
{
    // The mask 0xF5 drops bits 0x02 and 0x08 and keeps the others, so flags already gathered for
    // this frame survive the release.
    KeyStateTable[vk] = (uint8_t)((KeyStateTable[vk] & 0xF5) | KEY_RELEASED);
}

// The wheel delta is a signed 16-bit value on the wire of the desktop.
int clampWheel(int delta)
{
    return delta < -32768 ? -32768 : delta > 32767 ? 32767 : delta;
}

int isKeyCode(int vk)
{
    return vk >= 0 && vk < 256;
}

void onActivate(int state)
{
    // Runs on losing activation too: a key let go while another window has the keyboard sends no
    // release here and would otherwise stay held.
    resetKeyStates();
    if ((state == 1 || state == 2) && isDisplayCreated()) {
        // A nonzero result calls for a full rebuild of the display, not just restored surfaces.
        if (restoreSurfaces())
            resetDisplay();
        if (WindowMode == 1)
            refreshPaletteObject();
        resetFrameClock();
    }
}

void onSysKeyDown(const PlatMessage* msg)
{
    rebuildWhenLost();
    if (msg->key == VK_RETURN) {
        // Alt+Enter: full screen and window mode change places, except
        // during a screen transition.
        if (FrameDrawMode != FRAME_DRAW_KEEP && isDisplayCreated()) {
            // The mode is flipped first, so that the display and the window are both set up for
            // the new one.
            WindowMode = !WindowMode;
            resetDisplay();
            createMainWindow();
            resetFrameClock();
        }
    } else if (msg->key == VK_F10) {
        // Windows reports F10 as a system key. It is recorded like an ordinary key and kept from
        // the default handling, which would activate the window menu.
        keyDown(VK_F10);
    } else {
        platDefaultHandling(msg);
    }
}

void onSysKeyUp(const PlatMessage* msg)
{
    // Guard: a key still down (F10, or one pressed before Alt) is let go here too, or its latch stays set.
    if (isKeyCode(msg->key) && (KeyStateTable[msg->key] & (KEY_HELD | KEY_LATCH)))
        keyUp(msg->key);
    platDefaultHandling(msg);
}

void onSysCommandClose(const PlatMessage* msg)
{
    // Only window mode asks for confirmation. Cancel returns before the default handling, so the
    // close goes no further, and the frame clock restarts after the time spent in the box.
    if (WindowMode == 1) {
        int answer = showMainWindowBox(BIG5("確定離開" TOVI_GAME_NAME "嗎？"), CP_BIG5, GBK("确认"), CP_GBK,
                                       PLAT_MB_OKCANCEL | PLAT_MB_ICONERROR);
        if (answer == PLAT_IDCANCEL) {
            resetFrameClock();
            return;
        }
    }
    platDefaultHandling(msg);
}

} // namespace

int mainWndProc(const PlatMessage* msg)
{
    switch (msg->kind) {
    case PM_DESTROY:
        MainWindow = 0;
        // Closing runs in steps: PM_CLOSE destroys the window, PM_DESTROY posts the quit, and
        // pumpMessages returns 0 when it meets PM_QUIT.
        platPostQuit(0);
        return 0;
    case PM_SIZE:
        // WindowActive takes 0 or 2 here; key presses, button presses and the wheel are accepted
        // only at 2.
        WindowActive = (msg->param == 1) ? 0 : 2;
        resetFrameClock();
        return 0;
    case PM_ACTIVATE:
        onActivate(msg->param);
        return 0;
    case PM_CLOSE:
        platDestroyMainWindow();
        return 0;
    case PM_SETCURSOR:
        if (msg->param == 1) {
            platSetCursorShape(CurrentCursor);
            return 1;
        }
        platDefaultHandling(msg);
        return 0;
    case PM_NCMOUSEMOVE:
        // Outside the client area a button release does not arrive as a client mouse message, so
        // held buttons are dropped here.
        MouseState.down = 0;
        MouseState.events = 0;
        // The flag makes the cursor switch once per crossing; PM_MOUSEMOVE hides it again on the
        // way back.
        if (MouseState.systemCursorShown == 0) {
            showSystemCursor(1);
            MouseState.systemCursorShown = 1;
        }
        return 0;
    case PM_KEYDOWN:
        rebuildWhenLost();
        if (WindowActive == 2 && isKeyCode(msg->key))
            keyDown(msg->key);
        return 0;
    case PM_KEYUP:
        rebuildWhenLost();
        // Releases are taken whatever WindowActive says, so a key pressed earlier cannot stay
        // held; the button releases below follow the same rule.
        if (isKeyCode(msg->key))
            keyUp(msg->key);
        return 0;
    case PM_CHAR:
        // Carriage return is kept out of the text; Enter is still recorded in the key table by
        // PM_KEYDOWN.
        if (msg->key != 13)
            insertTextInputChar(msg->key);
        return 0;
    case PM_SYSKEYDOWN:
        onSysKeyDown(msg);
        return 0;
    case PM_SYSKEYUP:
        onSysKeyUp(msg);
        return 0;
    case PM_SYSCOMMAND_CLOSE:
        onSysCommandClose(msg);
        return 0;
    case PM_IME_STARTCOMPOSITION:
        return 0;
    case PM_IME_ENDCOMPOSITION:
        clearComposition();
        return 0;
    case PM_IME_COMPOSITION:
        handleImeComposition(msg);
        return 0;
    case PM_IME_NOTIFY:
        if (isImeOpen())
            readImeModes();
        return 0;
    case PM_MOUSEMOVE:
        onMouseMove(clampX(msg->x), clampY(msg->y));
        if (MouseState.systemCursorShown == 1) {
            showSystemCursor(0);
            MouseState.systemCursorShown = 0;
        }
        rebuildWhenLost();
        return 0;
    case PM_LBUTTONDOWN:
        if (WindowActive == 2)
            onLeftButtonDown(clampX(msg->x), clampY(msg->y));
        return 0;
    case PM_LBUTTONDBLCLK:
        if (WindowActive == 2)
            onLeftButtonDoubleClick(clampX(msg->x), clampY(msg->y));
        return 0;
    case PM_RBUTTONDOWN:
        if (WindowActive == 2)
            onRightButtonDown(clampX(msg->x), clampY(msg->y));
        return 0;
    case PM_RBUTTONDBLCLK:
        if (WindowActive == 2)
            onRightButtonDoubleClick(clampX(msg->x), clampY(msg->y));
        return 0;
    case PM_LBUTTONUP:
        onLeftButtonUp(clampX(msg->x), clampY(msg->y));
        return 0;
    case PM_RBUTTONUP:
        onRightButtonUp(clampX(msg->x), clampY(msg->y));
        return 0;
    case PM_MBUTTONDOWN:
        return 0;
    case PM_MOUSEWHEEL:
        // The sign is turned round: a delta of 120 adds -120 to the frame's total.
        if (WindowActive == 2)
            addMouseWheel(-clampWheel(msg->wheel));
        return 0;
    default:
        platDefaultHandling(msg);
        return 0;
    }
}

int pumpMessages(void)
{
    PlatMessage msg;
    while (platPeekMessage(&msg)) {
        // Quit ends the loop at once, leaving any messages behind it undispatched.
        if (msg.kind == PM_QUIT)
            return 0;
        mainWndProc(&msg);
    }
    return 1;
}
