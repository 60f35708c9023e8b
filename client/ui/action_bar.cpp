/*
 * Handles the action bar's buttons and the social toggles of the status panel. Control indexes
 * select rows in ButtonRows and Toggles, so the order of those rows must follow the order of the
 * controls. A request button first checks what stands ahead and what the own character is waiting
 * for, then goes through acceptRequest, which sends no message until the spacing since
 * lastHudRequestTick has passed. Social toggles skip that spacing and send the new flags at once.
 * The gesture and map buttons open or close a window instead.
 */
#include "ui/action_bar.h"

#include "base/game_state.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/map_bar.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"
#include "ui/zoom_box.h"

#include <cstdio>

uint32_t lastHudRequestTick;
const int WatchableMaps[WATCHABLE_MAP_COUNT] = {1401, 33221, 43131, 59553};

namespace {

enum {
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    SCREEN_CENTRE_X = 320,
    // Button k owns three graphics from BUTTON_BASE + 3k: normal, held (+1) and hovered (+2).
    BUTTON_BASE = 243982,
    // The held graphic of button 6: 243982 + 18 + 1. MAP_BUTTON_HELD is the same for button 7.
    GESTURE_BUTTON_HELD = 244001,
    MAP_BUTTON_HELD = 244004,
    CLASS_OTHER_PLAYER = 0x08,
    CLASS_PARTY_TARGET = 0x28,
    STATUS_IN_PARTY_OR_BATTLE = 0x400,
    WATCH_FLAGS = 0x400 | 0x4000 | 0x8000,
    FAMILY_ADMIT = 0x01,
    REFUSAL_COLOUR = 4,
    REFUSAL_FONT = 3,
    // Controls 17 to 22 of the status panel are the social toggles.
    TOGGLE_FIRST = 17,
    TOGGLE_COUNT = 6,
};

const ImageControlData Buttons[8] = {
    {BUTTON_BASE, 0, 0, 0, 0, -1},      {BUTTON_BASE + 3, 0, 0, 0, 0, -1},  {BUTTON_BASE + 6, 0, 0, 0, 0, -1},
    {BUTTON_BASE + 9, 0, 0, 0, 0, -1},  {BUTTON_BASE + 12, 0, 0, 0, 0, -1}, {BUTTON_BASE + 15, 0, 0, 0, 0, -1},
    {BUTTON_BASE + 18, 0, 0, 0, 0, -1}, {BUTTON_BASE + 21, 0, 0, 0, 0, -1},
};
const ImageControlData Background = {243980, 0, 0, 0, 0, -1};
const ImageControlData Tab = {243981, 0, 0, 0, 0, -1};
const TrackerControlDef Tracker = {0};

} // namespace

// The position in this table is the controlIndex the handler receives; the eight buttons must stay
// at 0..7.
const ControlDef ActionBarControls[ACTION_BAR_CONTROLS] = {
    {CONTROL_IMAGE, 14, 3, 20, 20, 1, &Buttons[0], handleActionBarButton},
    {CONTROL_IMAGE, 35, 3, 20, 20, 1, &Buttons[1], handleActionBarButton},
    {CONTROL_IMAGE, 56, 3, 20, 20, 1, &Buttons[2], handleActionBarButton},
    {CONTROL_IMAGE, 77, 3, 20, 20, 1, &Buttons[3], handleActionBarButton},
    {CONTROL_IMAGE, 98, 3, 20, 20, 1, &Buttons[4], handleActionBarButton},
    {CONTROL_IMAGE, 119, 3, 20, 20, 1, &Buttons[5], handleActionBarButton},
    {CONTROL_IMAGE, 140, 3, 20, 20, 1, &Buttons[6], handleActionBarButton},
    {CONTROL_IMAGE, 161, 3, 20, 20, 1, &Buttons[7], handleActionBarButton},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr},
    {CONTROL_TRACKER, 0, 0, 14, 33, 1, &Tracker, collapseActionBar},
};

const ControlDef ActionBarCollapsedControls[ACTION_BAR_COLLAPSED_CONTROLS] = {
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Tab, nullptr},
    {CONTROL_TRACKER, 0, 0, 14, 33, 1, &Tracker, expandActionBar},
};

namespace {

// Changes an image control of CurrentWindow. Without a window, with an index outside it or with
// another kind of control it does nothing, so the cast below is reached for image data alone.
void setImage(int controlIndex, int graphic)
{
    if (CurrentWindow == nullptr || controlIndex < 0 || controlIndex >= CurrentWindow->controlCount)
        return;
    ControlInstance& c = CurrentWindow->controls[controlIndex];
    if (c.kind == CONTROL_IMAGE && c.data != nullptr)
        ((ImageControlData*)c.data)->graphic = graphic;
}

void setHint(const char* text)
{
    // The text goes through "%s" so that a percent sign in it is not read as a format; text too
    // long for HintText is cut.
    snprintf(HintText, sizeof HintText, "%s", text);
    HintCodePage = CP_BIG5;
}

void refuse(void)
{
    playSe(REFUSAL_SOUND, SCREEN_CENTRE_X);
}

void refuseWithLine(const char* line)
{
    addChatLogLine(line, REFUSAL_COLOUR, REFUSAL_FONT);
    refuse();
}

int ownX(void)
{
    return WalkState.playerX;
}

int ownY(void)
{
    return WalkState.playerY;
}

// The cell steps ahead of the own character in its facing direction.
void cellAhead(int steps, int* x, int* y)
{
    // The mask keeps the direction within 0..7 as an index into the step tables.
    int d = PlayerRecord.direction & 7;
    *x = ownX() + DirDeltaX[d] * steps;
    *y = ownY() + DirDeltaY[d] * steps;
}

int playerAhead(void)
{
    int x, y;
    cellAhead(1, &x, &y);
    return hasCharacterAt(x, y, CLASS_OTHER_PLAYER);
}

// While one of these three waits is pending, the request functions send nothing.
int isBusy(void)
{
    return WalkState.waitingForEvent != 0 || WalkState.waitingForTouch != 0 || WalkState.waitingForBattle != 0;
}

int inParty(void)
{
    return (PlayerRecord.statusBits & OWN_STATUS_MEMBER) != 0;
}

// In a party only the leader may ask for a duel or to watch.
int partyAllows(void)
{
    return !inParty() || (PlayerRecord.statusBits & OWN_STATUS_LEADER) != 0;
}

int familyMayAdmit(void)
{
    int title = GuildInfo.ownTitleIndex;
    // -1 without a family; any index outside the table lacks the right too.
    if (title < 0 || title >= MAX_GUILD_TITLES)
        return 0;
    return (GuildTitle[title].permissions & FAMILY_ADMIT) != 0;
}

// One social switch: its bit in PlayerRecord.socialFlags, the hint for either state, and the
// function that flips it.
struct ToggleRow {
    int bit;
    const char* whenSet;
    const char* whenClear;
    void (*toggle)(void);
};

// Row 0 belongs to control TOGGLE_FIRST, and the rest follow in control order.
const ToggleRow Toggles[TOGGLE_COUNT] = {
    {SOCIAL_DUEL, BIG5("現在可以跟別人對戰"), BIG5("現在不能跟別人對戰"), toggleDuelAllowed},
    {SOCIAL_PARTY_CHAT, BIG5("現在進行隊伍的聊天"), BIG5("現在進行普通的聊天"), togglePartyChat},
    {SOCIAL_PARTY, BIG5("現在允許別人與自己組隊"), BIG5("現在禁止別人與自己組隊"), togglePartyAllowed},
    {SOCIAL_CARDS, BIG5("現在允許別人與自己交換名片"), BIG5("現在禁止別人與自己交換名片 "), toggleCardExchangeAllowed},
    {SOCIAL_TRADE, BIG5("現在允許別人與自己交易 "), BIG5("現在禁止別人與自己交易 "), toggleTradeAllowed},
    {SOCIAL_FAMILY, BIG5("現在允許別人邀請你參加家族 "), BIG5("現在禁止別人邀請自己參加家族 "),
     toggleFamilyInviteAllowed},
};

// Flips one bit and sends the whole flag word, not just the change. With flags 0x05, SOCIAL_DUEL
// (0x04) leaves 0x01, and 0x01 is sent.
void flipSocialBit(int bit)
{
    PlayerRecord.socialFlags = (uint16_t)(PlayerRecord.socialFlags ^ bit);
    sendFS(Connection.socket, PlayerRecord.socialFlags & 0xFFFF);
}

struct ButtonRow {
    const char* hint;
    void (*request)(void);
};

// Indexed by control index 0..5; handleActionBarButton passes 6 and 7 on before it reads this
// table.
const ButtonRow ButtonRows[6] = {
    {BIG5("要求進行決鬥 "), requestDuel},
    {BIG5("要求進行觀戰 "), requestWatchBattle},
    {BIG5("要求加入冒險隊伍 "), requestPartyJoin},
    {BIG5("要求交換名片 "), requestCardExchange},
    {BIG5("要求進行交易 "), requestTrade},
    {BIG5("要求對方加入自己的家族 "), requestFamilyInvite},
};

// ActionBarFold changes only after replaceWindowOnPress reports success, so a call without a press
// leaves the recorded state alone.
int foldBar(unsigned bits, int next, int fold)
{
    if (!replaceWindowOnPress(bits, next))
        return 0;
    ActionBarFold = fold;
    return 1;
}

} // namespace

// Only tests the spacing and leaves lastHudRequestTick as it is. A caller that goes on to send
// must store the tick itself, as acceptRequest does.
int takeHudRequestTurn(void)
{
    uint32_t now = platTickCount();
    // An unsigned difference: a wrap of the tick neither blocks nor repeats.
    if (now - lastHudRequestTick <= (uint32_t)HUD_REQUEST_SPACING_MS)
        return 0;
    return 1;
}

namespace {

// The accepted request: its message goes out only past the spacing; the
// click sound plays either way.
template <typename Send>
void acceptRequest(Send send)
{
    // The tick is stored only when something was sent, so clicks inside the spacing do not prolong
    // it.
    if (takeHudRequestTurn()) {
        send();
        lastHudRequestTick = platTickCount();
    }
    playSe(CLICK_SOUND, SCREEN_CENTRE_X);
}

} // namespace

int isWatchableMap(void)
{
    for (int map : WatchableMaps)
        if (CurrentMap.id == map)
            return 1;
    return 0;
}

void requestDuel(void)
{
    if (!playerAhead() || !partyAllows() || isBusy()) {
        refuse();
        return;
    }
    acceptRequest([] { sendDU(Connection.socket, ownX(), ownY()); });
}

// Asks to watch the battle of the player one cell ahead. It needs a listed map, a match for
// WATCH_FLAGS on that cell, no pending wait and, inside a party, leadership.
void requestWatchBattle(void)
{
    int x, y;
    cellAhead(1, &x, &y);
    if (!isWatchableMap() || !findCharacterAtWithFlags(x, y, CLASS_OTHER_PLAYER, WATCH_FLAGS, 0, nullptr) ||
        !partyAllows() || isBusy()) {
        refuse();
        return;
    }
    // watchingBattle is set inside the send step, so a click dropped by the spacing does not start
    // watching.
    acceptRequest([] {
        sendLB(Connection.socket, ownX(), ownY());
        // Watching starts with the request; the server's EN answers it.
        watchingBattle = 1;
    });
}

void requestPartyJoin(void)
{
    // One button serves both directions: inside a party it sends 0 as the last argument and needs
    // nobody ahead; outside it sends 1 and needs a suitable character on the next cell.
    if (inParty()) {
        if (isBusy()) {
            refuse();
            return;
        }
        acceptRequest([] { sendPR(Connection.socket, ownX(), ownY(), 0); });
        return;
    }
    int x, y;
    cellAhead(1, &x, &y);
    if (!hasCharacterAtWithoutFlags(x, y, CLASS_PARTY_TARGET, STATUS_IN_PARTY_OR_BATTLE, 0) || isBusy()) {
        refuse();
        return;
    }
    acceptRequest([] { sendPR(Connection.socket, ownX(), ownY(), 1); });
}

void requestCardExchange(void)
{
    if (!playerAhead() || isBusy()) {
        refuse();
        return;
    }
    acceptRequest([] { sendAAB(Connection.socket, ownX(), ownY()); });
}

// Trading is possible with a player one or two cells ahead, or from inside a party whatever stands
// ahead. The message carries no position, unlike the other requests.
void requestTrade(void)
{
    int x, y;
    cellAhead(2, &x, &y);
    if (!playerAhead() && !hasCharacterAt(x, y, CLASS_OTHER_PLAYER) && !inParty()) {
        refuseWithLine(BIG5("沒有可交易對象。"));
        return;
    }
    // A pending wait gives the ordinary click here, not the refusal sound, and nothing is sent.
    if (isBusy()) {
        playSe(CLICK_SOUND, SCREEN_CENTRE_X);
        return;
    }
    acceptRequest([] { sendTRPL(Connection.socket); });
}

void requestFamilyInvite(void)
{
    if (!playerAhead() || isBusy()) {
        refuse();
        return;
    }
    // Checked after the target and the waits, so the chat line appears only when the missing right
    // is the sole obstacle.
    if (!familyMayAdmit()) {
        refuseWithLine(BIG5("無法邀請對方加入家族！"));
        return;
    }
    acceptRequest([] { sendAGM(Connection.socket, ownX(), ownY()); });
}

// This and the five functions below give each bit a function without arguments, the form the
// Toggles rows hold.
void toggleDuelAllowed(void)
{
    flipSocialBit(SOCIAL_DUEL);
}

void togglePartyChat(void)
{
    flipSocialBit(SOCIAL_PARTY_CHAT);
}

void togglePartyAllowed(void)
{
    flipSocialBit(SOCIAL_PARTY);
}

void toggleCardExchangeAllowed(void)
{
    flipSocialBit(SOCIAL_CARDS);
}

void toggleTradeAllowed(void)
{
    flipSocialBit(SOCIAL_TRADE);
}

void toggleFamilyInviteAllowed(void)
{
    flipSocialBit(SOCIAL_FAMILY);
}

int updateActionBar(int arg)
{
    (void)arg;
    // Entering battle only marks the window for closing; the flag is added to those already set.
    if (GameMode == GAME_MODE_BATTLE && CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    return 1;
}

// Pressing the bar's edge swaps it for the tab and records fold 1; expandActionBar swaps back and
// records 0.
int collapseActionBar(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    return foldBar(bits, WINDOW_ACTION_BAR_COLLAPSED, 1);
}

int expandActionBar(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    return foldBar(bits, WINDOW_ACTION_BAR, 0);
}

int handleActionBarButton(int controlIndex, unsigned bits)
{
    if (controlIndex < 0 || controlIndex > 7)
        return 0;
    if (controlIndex == 6)
        return toggleGestureMenu(controlIndex, bits);
    if (controlIndex == 7)
        return toggleMapBar(controlIndex, bits);
    // Button 2 gives 243988 normal, 243989 held and 243990 hovered. Held is tested last, so it
    // wins over hovered.
    int g = BUTTON_BASE + 3 * controlIndex;
    int graphic = g;
    if (bits & CONTROL_OVER)
        graphic = g + 2;
    if (bits & CONTROL_LEFT_HELD)
        graphic = g + 1;
    setImage(controlIndex, graphic);
    // Leaving comes after setImage, so a button the pointer has left returns to its normal
    // graphic.
    if (!(bits & CONTROL_OVER))
        return 0;
    setHint(ButtonRows[controlIndex].hint);
    if (bits & CONTROL_LEFT_PRESS)
        ButtonRows[controlIndex].request();
    return 1;
}

namespace {

// Shared by the gesture and map buttons: a press opens the window with the given id through open,
// or marks it for closing if it exists. The return value is 1 only on a press, whereas the request
// buttons also return 1 while hovered.
int toggleWindowButton(int controlIndex, unsigned bits, int id, int heldGraphic, const char* hint, void (*open)(void))
{
    int g = BUTTON_BASE + 3 * controlIndex;
    int graphic = g;
    if (bits & CONTROL_OVER)
        graphic = g + 2;
    if (bits & CONTROL_LEFT_HELD)
        graphic = g + 1;
    WindowInstance* w = findOpenWindow(id);
    // The button stays drawn as held while its window is open, and lets go as soon as closing is
    // requested.
    if (w != nullptr && !(w->flags & WINDOW_CLOSE_REQUEST))
        graphic = heldGraphic;
    setImage(controlIndex, graphic);
    if (bits & CONTROL_OVER)
        setHint(hint);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (w == nullptr) {
        open();
    } else {
        w->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}

void openGestureMenu(void)
{
    openWindowAnimated(WINDOW_GESTURE_MENU, 1, ZOOM_VERTICAL, (Action**)nullptr);
}

} // namespace

int toggleGestureMenu(int controlIndex, unsigned bits)
{
    return toggleWindowButton(controlIndex, bits, WINDOW_GESTURE_MENU, GESTURE_BUTTON_HELD,
                              BIG5("打開情緒動作窗口 "), openGestureMenu);
}

int toggleMapBar(int controlIndex, unsigned bits)
{
    return toggleWindowButton(controlIndex, bits, WINDOW_MAP_INFO_BAR, MAP_BUTTON_HELD, BIG5("打開小地圖窗口 "),
                              openMapBar);
}

int handleSocialToggle(int controlIndex, unsigned bits)
{
    int row = controlIndex - TOGGLE_FIRST;
    if (row < 0 || row >= TOGGLE_COUNT)
        return 0;
    const ToggleRow& t = Toggles[row];
    // Each toggle has three graphics around g. Control 17 gives g = 244015: 244014 when set,
    // 244015 when clear, 244016 when clear and hovered. Set wins over hovered.
    int g = 243964 + 3 * controlIndex;
    int set = (PlayerRecord.socialFlags & t.bit) != 0;
    int graphic = (bits & CONTROL_OVER) ? g + 1 : g;
    if (set)
        graphic = g - 1;
    // The icon is a separate control 15 places lower: toggle 17 draws on control 2, toggle 22 on
    // control 7.
    setImage(controlIndex - 15, graphic);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHint(set ? t.whenSet : t.whenClear);
    if (bits & CONTROL_LEFT_PRESS) {
        t.toggle();
        playSe(CLICK_SOUND, SCREEN_CENTRE_X);
        // The icon shows the new state at once.
        int now = (PlayerRecord.socialFlags & t.bit) != 0;
        setImage(controlIndex - 15, now ? g - 1 : graphic);
    }
    return 1;
}
