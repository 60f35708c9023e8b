/*
 * Runs the settings window through per-control handlers, an update call, a draw call and a closing
 * call. A press on a menu button hides whatever panel is out and starts a new one; the draw call
 * then moves its background a step per call and switches the panel's other controls on when the
 * slide ends. Handlers change the option globals directly and refresh their own graphics or texts,
 * and the closing call carries the settings to the save file. SettingsPanel, its offset and its
 * speed are the state shared by the handlers and the draw call, which look controls up in the
 * current window.
 */
#include "ui/system_settings_window.h"

#include "base/game_state.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "battle/battle_mode.h"
#include "field/gate_return_pending.h"
#include "gfx/display_device.h"
#include "gfx/screen_transition.h"
#include "input/mouse.h"
#include "input/registered_words.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"
#include "ui/digit_text.h"
#include "ui/hint_line.h"
#include "ui/logout_command.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"
#include "ui/zoom_box.h"

#include <cstdio>

int8_t SettingsPanel = -1;
int SettingsPanelOffset;
// Set by handleMenuButton when a slide starts and lowered by one on each step, so the panel slows
// down as it comes out.
int SettingsPanelSpeed;
// The text controls keep pointers to these buffers, so they must outlive renewVolumeText. Index 0
// is the music, 1 the effects.
char SettingsVolumeText[2][SETTINGS_VOLUME_TEXT_SIZE];

namespace {

enum {
    SOUND_X = 320,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    LOGOUT_SOUND = 60,
    VOLUME_MAX = 15,
    VOLUME_FONT = 3,
    VOLUME_COLOUR = 0,
    // Left edge of the number field, counted from the panel's offset. With the panel all out it is
    // -146 + 69 = -77, just past the down button, which covers -98 to -78.
    VOLUME_FIELD_X = 69,
    PANEL_X = 16,   // a panel's left edge lies this far right of its offset
    OPEN_FLAGS = 1,
    // Controls.
    C_CLOSE = 0,
    C_MENU_FIRST = 1,   // 1-4 the panels' menu buttons
    C_HOTKEY_LIST = 5,
    C_GATE = 8,
    C_SERVER_SELECT = 9,
    C_ITEM_MOVE = 10,
    C_CURSOR = 11,
    C_LAYOUT = 12,
    C_MUSIC_TEXT = 13,
    C_MUSIC_DOWN = 14,
    C_MUSIC_UP = 15,
    C_EFFECT_TEXT = 16,
    C_EFFECT_DOWN = 17,
    C_EFFECT_UP = 18,
    C_STEREO = 19,
    C_STEREO_2 = 20,
    C_SCAN_LINE = 21,
    C_DRAW_MODE = 22,   // 22 + the drawing mode (1-4)
    // hidePanels switches off the whole range 8-30, so a control added to a panel must get an
    // index inside it.
    C_PANEL_FIRST = 8,
    C_BACKGROUND_FIRST = 27,   // 27-30 the panels' backgrounds
    C_PANEL_LAST = 30,
    // Graphics.
    CLOSE_BUTTON = 243000,
    MENU_BUTTON_FIRST = 243902,   // normal; on + 1, hovered + 2; 3 apart
    HOTKEY_LIST_BUTTON = 243914,
    GATE_BUTTON = 243921,
    SERVER_SELECT_BUTTON = 243924,
    ITEM_MOVE_OFF = 243934,
    ITEM_MOVE_ON = 243931,
    CURSOR_OFF = 243940,
    CURSOR_ON = 243937,
    LAYOUT_0 = 245347,
    LAYOUT_1 = 245350,
    DOWN_BUTTON = 243030,
    UP_BUTTON = 243033,
    STEREO_OFF = 243954,
    STEREO_ON = 243951,
    STEREO_2_OFF = 245368,
    STEREO_2_ON = 245371,
    SCAN_LINE_OFF = 243961,
    SCAN_LINE_ON = 243964,
    // Control 24, which stands for mode 2, shows 243104 + 3 * 24 = 243176.
    DRAW_MODE_DIGITS = 243104,   // + 3 * the control's index
};

int handleSettingsClose(int controlIndex, unsigned bits);
int handleMenuButton(int controlIndex, unsigned bits);
int handleHotkeyListButton(int controlIndex, unsigned bits);
int handleGateButton(int controlIndex, unsigned bits);
int handleServerSelectButton(int controlIndex, unsigned bits);
int handleToggle(int controlIndex, unsigned bits);
int handleVolumeButton(int controlIndex, unsigned bits);
int handleDrawModeHint(int controlIndex, unsigned bits);

const ImageControlData Close = {CLOSE_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Menu0 = {MENU_BUTTON_FIRST, 0, 0, 0, 0, -1};
const ImageControlData Menu1 = {MENU_BUTTON_FIRST + 3, 0, 0, 0, 0, -1};
const ImageControlData Menu2 = {MENU_BUTTON_FIRST + 6, 0, 0, 0, 0, -1};
const ImageControlData Menu3 = {MENU_BUTTON_FIRST + 9, 0, 0, 0, 0, -1};
const ImageControlData HotkeyList = {HOTKEY_LIST_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Frame = {243900, 0, 0, 0, 0, -1};
// 0x99FFFFFF does not fit a signed int, hence the cast; without it the braces would reject the
// value as a narrowing conversion.
const ImageControlData Plate = {243901, 0, 0, 0, 0, (int)0x99FFFFFF};
const ImageControlData Gate = {GATE_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData ServerSelect = {SERVER_SELECT_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData ItemMove = {ITEM_MOVE_OFF, 0, 0, 0, 0, -1};
const ImageControlData Cursor = {CURSOR_OFF, 0, 0, 0, 0, -1};
const ImageControlData Layout = {LAYOUT_0, 0, 0, 0, 0, -1};
// Serves both volume controls. The text is null here and is filled in by renewVolumeText once the
// sound panel is all out.
const DigitTextControlData VolumeText = {nullptr, VOLUME_COLOUR, VOLUME_FONT, 0};
const ImageControlData Down = {DOWN_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Up = {UP_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Stereo = {STEREO_OFF, 0, 0, 0, 0, -1};
const ImageControlData Stereo2 = {STEREO_2_OFF, 0, 0, 0, 0, -1};
const ImageControlData ScanLine = {SCAN_LINE_OFF, 0, 0, 0, 0, -1};
const ImageControlData Mode0 = {DRAW_MODE_DIGITS + 3 * 22, 0, 0, 0, 0, -1};
const ImageControlData Mode1 = {DRAW_MODE_DIGITS + 3 * 23, 0, 0, 0, 0, -1};
const ImageControlData Mode2 = {DRAW_MODE_DIGITS + 3 * 24, 0, 0, 0, 0, -1};
const ImageControlData Mode3 = {DRAW_MODE_DIGITS + 3 * 25, 0, 0, 0, 0, -1};
const ImageControlData Mode4 = {DRAW_MODE_DIGITS + 3 * 26, 0, 0, 0, 0, -1};
const ImageControlData Background0 = {243920, 0, 0, 0, 0, -1};
const ImageControlData Background1 = {243930, 0, 0, 0, 0, -1};
const ImageControlData Background2 = {243950, 0, 0, 0, 0, -1};
const ImageControlData Background3 = {243960, 0, 0, 0, 0, -1};

// Indexed by panel. These heights and the width below repeat the sizes of controls 27-30 in the
// table and have to change together with them.
const int BackgroundHeights[SETTINGS_PANELS] = {79, 128, 203, 90};
const int BackgroundWidth = 150;

} // namespace

// A row's position is the control index that the C_ constants and the handlers use, so inserting a
// row shifts those after it. Rows 8-30 start inactive. Their x values are meant for a panel that
// is all out: a background's -130 is the offset -146 plus PANEL_X. Apart from the backgrounds and
// the two volume texts, the code never moves them, which is why they wait for the end of the
// slide.
const ControlDef SystemSettingsControls[SYSTEM_SETTINGS_CONTROLS] = {
    {CONTROL_IMAGE, 186, 9, 11, 11, 1, &Close, handleSettingsClose},   // 0
    {CONTROL_IMAGE, 69, 51, 94, 22, 1, &Menu0, handleMenuButton},   // 1
    {CONTROL_IMAGE, 73, 79, 86, 22, 1, &Menu1, handleMenuButton},   // 2
    {CONTROL_IMAGE, 81, 109, 70, 22, 1, &Menu2, handleMenuButton},   // 3
    {CONTROL_IMAGE, 75, 142, 82, 22, 1, &Menu3, handleMenuButton},   // 4
    {CONTROL_IMAGE, 51, 174, 130, 22, 1, &HotkeyList, handleHotkeyListButton},   // 5
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Frame, nullptr},   // 6
    {CONTROL_IMAGE, 13, 26, 0, 0, 1, &Plate, nullptr},   // 7
    {CONTROL_IMAGE, -111, 30, 100, 22, 0, &Gate, handleGateButton},   // 8
    {CONTROL_IMAGE, -111, 58, 100, 22, 0, &ServerSelect, handleServerSelectButton},   // 9
    {CONTROL_IMAGE, -117, 40, 110, 28, 0, &ItemMove, handleToggle},   // 10
    {CONTROL_IMAGE, -117, 75, 110, 28, 0, &Cursor, handleToggle},   // 11
    {CONTROL_IMAGE, -117, 110, 110, 28, 0, &Layout, handleToggle},   // 12
    {CONTROL_DIGIT_TEXT, -72, 51, 0, 0, 0, &VolumeText, nullptr},   // 13
    {CONTROL_IMAGE, -98, 47, 20, 20, 0, &Down, handleVolumeButton},   // 14
    {CONTROL_IMAGE, -35, 47, 20, 20, 0, &Up, handleVolumeButton},   // 15
    {CONTROL_DIGIT_TEXT, -72, 95, 0, 0, 0, &VolumeText, nullptr},   // 16
    {CONTROL_IMAGE, -98, 91, 20, 20, 0, &Down, handleVolumeButton},   // 17
    {CONTROL_IMAGE, -35, 91, 20, 20, 0, &Up, handleVolumeButton},   // 18
    {CONTROL_IMAGE, -88, 141, 100, 24, 0, &Stereo, handleToggle},   // 19
    {CONTROL_IMAGE, -88, 185, 100, 24, 0, &Stereo2, handleToggle},   // 20
    {CONTROL_IMAGE, -45, 25, 40, 20, 0, &ScanLine, handleToggle},   // 21
    {CONTROL_IMAGE, 0, 72, 20, 18, 0, &Mode0, handleDrawModeHint},   // 22
    {CONTROL_IMAGE, -120, 72, 20, 18, 0, &Mode1, handleDrawModeHint},   // 23
    {CONTROL_IMAGE, -89, 72, 20, 18, 0, &Mode2, handleDrawModeHint},   // 24
    {CONTROL_IMAGE, -58, 72, 20, 18, 0, &Mode3, handleDrawModeHint},   // 25
    {CONTROL_IMAGE, -27, 72, 20, 18, 0, &Mode4, handleDrawModeHint},   // 26
    {CONTROL_IMAGE, -130, 10, 150, 79, 0, &Background0, raiseOnClick},   // 27
    {CONTROL_IMAGE, -130, 10, 150, 128, 0, &Background1, raiseOnClick},   // 28
    {CONTROL_IMAGE, -130, 10, 150, 203, 0, &Background2, raiseOnClick},   // 29
    {CONTROL_IMAGE, -130, 10, 150, 90, 0, &Background3, raiseOnClick},   // 30
    {CONTROL_AREA, 209, 7, 18, 78, 1, nullptr, raiseOnClick},   // 31
};

namespace {

// Looks in the current window, so the helpers built on this work only while the settings window is
// the current one.
ControlInstance* control(int index)
{
    return currentWindowControl(index);
}

// A missing control counts as inactive.
int isActive(int index)
{
    ControlInstance* c = control(index);
    return c != nullptr && c->active == 1;
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

// A button's look: held (or "on"), hovered or normal.
int buttonGraphic(unsigned bits, int normal, int hovered, int held)
{
    return (bits & CONTROL_LEFT_HELD) ? held : (bits & CONTROL_OVER) ? hovered : normal;
}

// Reduces the press bit to 0 or 1, because handleToggle hands the result on as its return value.
int takesPress(unsigned bits)
{
    return (bits & CONTROL_LEFT_PRESS) ? 1 : 0;
}

void raiseWindow(void)
{
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_RAISE;
}

// Expects C_MUSIC_TEXT or C_EFFECT_TEXT; an index other than the music text yields the effect
// volume.
int* volumeOf(int textIndex)
{
    return textIndex == C_MUSIC_TEXT ? &bgmVolume : &seVolume;
}

// Writes a volume's number and centres it in its field beside the panel's
// offset.
void renewVolumeText(int textIndex)
{
    char* text = SettingsVolumeText[textIndex == C_MUSIC_TEXT ? 0 : 1];
    snprintf(text, SETTINGS_VOLUME_TEXT_SIZE, "%d", *volumeOf(textIndex));
    ControlInstance* c = control(textIndex);
    if (c == nullptr)
        return;
    if (c->data != nullptr)
        ((DigitTextControlData*)c->data)->text = text;
    // Relies on SettingsPanelOffset being at its final value, which holds because the callers are
    // the last slide step and the volume buttons, active only after it. A text 17 wide lands at
    // (37 - 17) / 2 - 146 + 69 = -67. The x from the control table is overwritten, and a change
    // from 9 to 10 needs a new centring.
    c->x = (SETTINGS_VOLUME_FIELD - getDigitTextWidth(text, VOLUME_FONT)) / 2 + SettingsPanelOffset + VOLUME_FIELD_X;
}

// The graphic a toggle shows for its setting: off or on, hovered + 2.
int toggleGraphic(int index, int hovered)
{
    int g = 0;
    switch (index) {
    case C_ITEM_MOVE:
        g = ItemMoveSetting != 0 ? ITEM_MOVE_ON : ITEM_MOVE_OFF;
        break;
    case C_CURSOR:
        g = CursorKind != 0 ? CURSOR_ON : CURSOR_OFF;
        break;
    case C_LAYOUT:
        g = HotkeyLayout == 0 ? LAYOUT_0 : LAYOUT_1;
        break;
    case C_STEREO:
        g = stereoEnabled != 0 ? STEREO_ON : STEREO_OFF;
        break;
    // Both stereo controls show the same flag, each with its own pair of graphics.
    case C_STEREO_2:
        g = stereoEnabled != 0 ? STEREO_2_ON : STEREO_2_OFF;
        break;
    case C_SCAN_LINE:
        g = ScanLineSync != 0 ? SCAN_LINE_ON : SCAN_LINE_OFF;
        break;
    default:
        return 0;
    }
    return hovered ? g + 2 : g;
}

void showToggle(int index, int hovered)
{
    setControlGraphic(control(index), toggleGraphic(index, hovered));
}

// Clears the slide state along with the controls: -1 keeps drawSystemSettings from stepping, and
// offset 0 lets the next panel start at the window's edge. The speed is left alone, as
// handleMenuButton sets it for each new slide.
void hidePanels(void)
{
    for (int i = C_PANEL_FIRST; i <= C_PANEL_LAST; ++i)
        setActive(i, 0);
    SettingsPanel = -1;
    SettingsPanelOffset = 0;
}

// The panel at offset o: its background seems to come out from under the
// window's left edge; at the end of the slide its own controls come on.
void stepPanel(int panel, int o)
{
    ControlInstance* background = control(C_BACKGROUND_FIRST + panel);
    if (background == nullptr)
        return;
    background->x = o + PANEL_X;
    if (background->data != nullptr) {
        ImageControlData* d = (ImageControlData*)background->data;
        // The strip's right edge stays at x 16 while the left edge moves out. At o = -17 the
        // background's x is -1 and 17 pixels of the image's left part show; at o = -146 x is -130
        // and 146 show.
        int width = PANEL_X - background->x;
        d->srcX = 0;
        d->srcY = 0;
        d->srcWidth = width < BackgroundWidth ? width : BackgroundWidth;
        d->srcHeight = BackgroundHeights[panel];
    }
    // Until the slide ends only the background changes. drawSystemSettings stops calling after the
    // step that reaches SETTINGS_PANEL_OUT, so the part below runs once per slide and later
    // changes are shown by the handlers.
    if (o > SETTINGS_PANEL_OUT)
        return;
    switch (panel) {
    case 0:
        setActive(C_GATE, 1);
        setActive(C_SERVER_SELECT, 1);
        break;
    case 1:
        for (int i = C_ITEM_MOVE; i <= C_LAYOUT; ++i) {
            setActive(i, 1);
            showToggle(i, 0);
        }
        break;
    case 2:
        for (int i = C_MUSIC_TEXT; i <= C_STEREO_2; ++i)
            setActive(i, 1);
        renewVolumeText(C_MUSIC_TEXT);
        renewVolumeText(C_EFFECT_TEXT);
        showToggle(C_STEREO, 0);
        showToggle(C_STEREO_2, 0);
        break;
    case 3: {
        setActive(C_SCAN_LINE, 1);
        showToggle(C_SCAN_LINE, 0);
        // At most one mode control comes on: mode 2 activates control 24 alone, and a mode outside
        // 1-4 leaves the five of them off.
        int mode = getDrawMode();
        for (int i = C_DRAW_MODE; i <= C_DRAW_MODE + 4; ++i)
            setActive(i, mode >= 1 && mode <= 4 && i == C_DRAW_MODE + mode);
        break;
    }
    default:
        break;
    }
}

// Indexed by panel number, so the order must follow the menu buttons 1-4.
const char* const MenuHints[SETTINGS_PANELS] = {
    BIG5("登出伺服器。 "),
    BIG5("設定鼠標與鍵盤的操作方式。 "),
    BIG5("設定音樂音效。 "),
    BIG5("掃瞄線同期設定。 "),
};

// Only asks for the close. Storing the settings and playing the close sound are left to
// closeSystemSettings, so a sound here would be heard twice.
int handleSettingsClose(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    setControlGraphic(control(controlIndex), buttonGraphic(bits, CLOSE_BUTTON, CLOSE_BUTTON + 2, CLOSE_BUTTON + 1));
    if (!takesPress(bits))
        return 0;
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    return 1;
}

// The same button takes its panel away at once; another one's panel
// replaces it and slides out.
int handleMenuButton(int controlIndex, unsigned bits)
{
    int panel = controlIndex - C_MENU_FIRST;
    if (panel < 0 || panel >= SETTINGS_PANELS)
        return 0;
    int normal = MENU_BUTTON_FIRST + 3 * panel;
    if (bits & CONTROL_OVER)
        setHintText(MenuHints[panel]);
    // The "on" look is chosen by the draw procedure, once the frame's
    // presses are in.
    setControlGraphic(control(controlIndex), (bits & CONTROL_OVER) ? normal + 2 : normal);
    if (!takesPress(bits))
        return 0;
    // Must be read before hidePanels, which clears the flag it tests; afterwards each press would
    // count as an opening and a panel could not be put away by its own button.
    int wasOut = isActive(C_BACKGROUND_FIRST + panel);
    hidePanels();
    if (!wasOut) {
        SettingsPanel = (int8_t)panel;
        SettingsPanelSpeed = SETTINGS_PANEL_SPEED;
        // Only the background comes on now. The controls on it follow from stepPanel at the end of
        // the slide.
        setActive(C_BACKGROUND_FIRST + panel, 1);
    }
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

int handleHotkeyListButton(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("開啟熱鍵一覽表。 "));
    // Asks the window manager rather than keeping a flag here, so the button stays right when the
    // list is closed by other means. An open list takes precedence over the hovered look.
    int open = findOpenWindow(WINDOW_HOTKEY_LIST_WINDOW) != nullptr;
    setControlGraphic(control(controlIndex), open ? HOTKEY_LIST_BUTTON + 1
                                                  : (bits & CONTROL_OVER) ? HOTKEY_LIST_BUTTON + 2
                                                                          : HOTKEY_LIST_BUTTON);
    if (!takesPress(bits))
        return 0;
    if (open) {
        requestWindowClose(WINDOW_HOTKEY_LIST_WINDOW);
        playSe(CLOSE_SOUND, SOUND_X);
    } else {
        openWindowAnimated(WINDOW_HOTKEY_LIST_WINDOW, OPEN_FLAGS, ZOOM_VERTICAL, nullptr);
    }
    return 1;
}

// Sends the request to the server and marks the return as pending in GateReturnPending. During a
// battle the screen step is also set to the battle's immediate end.
int handleGateButton(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("登出並回到城內登入點。 "));
    setControlGraphic(control(controlIndex), buttonGraphic(bits, GATE_BUTTON, GATE_BUTTON + 2, GATE_BUTTON + 1));
    if (!takesPress(bits))
        return 0;
    raiseWindow();
    sendCharLoginGate(Connection.socket);
    if (GameMode == GAME_MODE_BATTLE)
        ScreenStep = BATTLE_STEP_END_NOW;
    playSe(LOGOUT_SOUND, SOUND_X);
    GateReturnPending = 1;
    return 1;
}

int handleServerSelectButton(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("登出後回到服務器選擇畫面。 "));
    setControlGraphic(control(controlIndex),
                      buttonGraphic(bits, SERVER_SELECT_BUTTON, SERVER_SELECT_BUTTON + 2, SERVER_SELECT_BUTTON + 1));
    if (!takesPress(bits))
        return 0;
    raiseWindow();
    startLogoutCommand();
    return 1;
}

// Both stereo controls use the default text.
const char* toggleHint(int index)
{
    switch (index) {
    case C_ITEM_MOVE:
        return BIG5("變更物品堆棧窗口的開啟方式。 ");
    case C_CURSOR:
        return BIG5("變更鼠標光標種類。 ");
    case C_LAYOUT:
        return BIG5("變更快速鍵的型態。 ");
    case C_SCAN_LINE:
        return BIG5("掃瞄線同期設定。 ");
    default:
        return BIG5("變更音響輸出類型。");
    }
}

// Flips the setting first and picks the graphic afterwards, so the button shows the new value
// within the same call. A nonzero setting counts as on and goes to 0.
int handleToggle(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(toggleHint(controlIndex));
    if (takesPress(bits)) {
        raiseWindow();
        switch (controlIndex) {
        case C_ITEM_MOVE:
            ItemMoveSetting = ItemMoveSetting != 0 ? 0 : 1;
            break;
        case C_CURSOR:
            CursorKind = CursorKind != 0 ? 0 : 1;
            // The cursor kind is the one setting here that also has to be passed on by a call; the
            // others are just stored in their globals.
            showSystemCursor(CursorKind);
            break;
        case C_LAYOUT:
            // 0 -> 1 -> 0; a value from elsewhere goes back to 0.
            HotkeyLayout = HotkeyLayout == 0 ? 1 : 0;
            break;
        case C_STEREO:
        case C_STEREO_2:
            stereoEnabled = stereoEnabled != 0 ? 0 : 1;
            break;
        case C_SCAN_LINE:
            ScanLineSync = (int16_t)(ScanLineSync != 0 ? 0 : 1);
            break;
        default:
            break;
        }
        playSe(CLICK_SOUND, SOUND_X);
    }
    showToggle(controlIndex, (bits & CONTROL_OVER) != 0);
    return takesPress(bits);
}

int handleVolumeButton(int controlIndex, unsigned bits)
{
    int music = controlIndex == C_MUSIC_DOWN || controlIndex == C_MUSIC_UP;
    int up = controlIndex == C_MUSIC_UP || controlIndex == C_EFFECT_UP;
    int textIndex = music ? C_MUSIC_TEXT : C_EFFECT_TEXT;
    int* volume = volumeOf(textIndex);
    // Judged before the change, since it decides the hint as well as whether the press is refused.
    // At 15 the up button refuses while the down button still works.
    int atEnd = up ? *volume >= VOLUME_MAX : *volume <= 0;
    if (bits & CONTROL_OVER) {
        if (atEnd)
            setHintText(up ? BIG5("無法再提高音量。 ") : BIG5("無法再降低音量。 "));
        else if (music)
            setHintText(up ? BIG5("提高背景音樂的音量。 ") : BIG5("降低背景音樂的音量。 "));
        else
            setHintText(up ? BIG5("提高效果音量。 ") : BIG5("降低效果音量。 "));
    }
    int normal = up ? UP_BUTTON : DOWN_BUTTON;
    setControlGraphic(control(controlIndex), buttonGraphic(bits, normal, normal + 2, normal + 1));
    if (!takesPress(bits))
        return 0;
    raiseWindow();
    if (atEnd) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 1;
    }
    // A volume from elsewhere outside 0-15 comes back into it.
    *volume = *volume + (up ? 1 : -1);
    *volume = *volume < 0 ? 0 : *volume > VOLUME_MAX ? VOLUME_MAX : *volume;
    // Only the music has an apply call here; a new effect volume is simply left in seVolume. For
    // the limits above, a volume of 20 goes to 19 on a down press and is then cut to 15, while an
    // up press is refused and leaves it at 20.
    if (music)
        applyBgmVolume();
    renewVolumeText(textIndex);
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

// Display only: a press changes nothing and 0 is returned, so the drawing mode cannot be switched
// from this panel.
int handleDrawModeHint(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (bits & CONTROL_OVER)
        setHintText(BIG5("目前的描繪功能。 "));
    return 0;
}

} // namespace

// An argument of -1 resets the window to no panel, so a slide or an open panel from earlier does
// not carry over. Other values change nothing.
int updateSystemSettings(int arg)
{
    if (arg == -1)
        hidePanels();
    return 1;
}

int drawSystemSettings(int arg)
{
    (void)arg;
    // The steps are 17, 16, 15 and so on. After 13 of them the offset is -143, and the 14th, of 4,
    // would give -147, which is cut to -146. The starting speed must be large enough for this:
    // from 16 the steps add up to only 136 before reaching zero, and the panel would turn back
    // short of its end.
    if (SettingsPanel >= 0 && SettingsPanel < SETTINGS_PANELS && SettingsPanelOffset > SETTINGS_PANEL_OUT) {
        SettingsPanelOffset -= SettingsPanelSpeed;
        --SettingsPanelSpeed;
        // Landing exactly on the end value satisfies the test in stepPanel and also fails the
        // condition above, so the slide finishes once and stops.
        if (SettingsPanelOffset < SETTINGS_PANEL_OUT)
            SettingsPanelOffset = SETTINGS_PANEL_OUT;
        stepPanel(SettingsPanel, SettingsPanelOffset);
    }
    // Overrides the normal or hovered graphic that handleMenuButton has set, for a panel still
    // sliding as well as one that is out. It has to precede drawControls to be seen in this frame.
    for (int p = 0; p < SETTINGS_PANELS; ++p)
        if (isActive(C_BACKGROUND_FIRST + p))
            setControlGraphic(control(C_MENU_FIRST + p), MENU_BUTTON_FIRST + 3 * p + 1);
    drawControls();
    return 1;
}

int closeSystemSettings(void)
{
    // The store calls fill the settings record, so they must all come before writeSaveDat; a value
    // stored after it would miss this write. The chat settings are kept by character slot.
    storeSoundSettings();
    storeOptionSettings();
    storeChatSettings(CurrentCharacterSlot);
    storeRegisteredWords();
    storeAddressSortMode();
    writeSaveDat();
    playSe(CLOSE_SOUND, SOUND_X);
    return 1;
}
