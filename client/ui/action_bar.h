// The action bar (window 4) and its fold tab (window 5): six requests to
// the character in front of the own one, the gesture menu and map bar
// buttons, and the six social toggles of the large status panel.
#pragma once

#include <cstdint>

enum {
    ACTION_BAR_CONTROLS = 10,
    ACTION_BAR_COLLAPSED_CONTROLS = 2,
    HUD_REQUEST_SPACING_MS = 500,
    SOCIAL_PARTY = 0x01,
    SOCIAL_DUEL = 0x04,
    SOCIAL_PARTY_CHAT = 0x08,
    SOCIAL_CARDS = 0x10,
    SOCIAL_TRADE = 0x20,
    SOCIAL_FAMILY = 0x40,
    WATCHABLE_MAP_COUNT = 4,
};

struct ControlDef;
extern const ControlDef ActionBarControls[ACTION_BAR_CONTROLS];
extern const ControlDef ActionBarCollapsedControls[ACTION_BAR_COLLAPSED_CONTROLS];

// Tick of the last request sent; shared with the trade window's confirm
// and retract.
extern uint32_t lastHudRequestTick;
extern const int WatchableMaps[WATCHABLE_MAP_COUNT];

int updateActionBar(int arg);
int collapseActionBar(int controlIndex, unsigned bits);
int expandActionBar(int controlIndex, unsigned bits);
int handleActionBarButton(int controlIndex, unsigned bits);
int toggleGestureMenu(int controlIndex, unsigned bits);
int toggleMapBar(int controlIndex, unsigned bits);
int handleSocialToggle(int controlIndex, unsigned bits);

void requestDuel(void);
void requestWatchBattle(void);
void requestPartyJoin(void);
void requestCardExchange(void);
void requestTrade(void);
void requestFamilyInvite(void);
int isWatchableMap(void);
// 1 when the 500 ms since the last request are over; stores the tick then.
int takeHudRequestTurn(void);

void toggleDuelAllowed(void);
void togglePartyChat(void);
void togglePartyAllowed(void);
void toggleCardExchangeAllowed(void);
void toggleTradeAllowed(void);
void toggleFamilyInviteAllowed(void);
