// The field gives way to a battle: the characters leave the map, the walk
// and its waits end, and the battle's fade starts from the last picture.
#include "field/field_mode.h"

#include "base/game_state.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/field_mode_hooks.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/screen_transition.h"
#include "model/game_model.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"

enum { BATTLE_ENTRY_SOUND = 201, SCREEN_CENTRE_X = 320 };

void enterBattleFromField(void)
{
    WalkState.mapWindowWasOpen =
        FieldModeHooks.isWindowKindOpen ? FieldModeHooks.isWindowKindOpen(MAP_WINDOW_KIND) : 0;
    removeOwnCharacter();
    removeAllFieldCharacters();
    resetWalkState();
    clearPartyMemberActions();
    // The window system's banner step runs once without a request, so that
    // it drops its zoom.
    MapBannerRequestTime = 0;
    if (FieldModeHooks.updateMapBanner)
        FieldModeHooks.updateMapBanner();
    MapBannerRequestTime = 0;
    WalkState.encounterRate = WalkState.encounterBaseRate;
    WalkState.waitingForBattle = 0;
    fieldSuspended = 1;
    WalkState.waitingForTouch = 0;
    FieldMouse.holdWalk = 0;
    transitionStart = 1;
    if (FieldModeHooks.closeWindowKind)
        FieldModeHooks.closeWindowKind(EXCLUSIVE_WINDOW_KIND);
    if (FieldModeHooks.switchWindowsForMode)
        FieldModeHooks.switchWindowsForMode();
    killAllCarriers();
    playSe(BATTLE_ENTRY_SOUND, SCREEN_CENTRE_X);
    FieldModeState.fieldMusicRow = currentBgmRow;
    stopBgm();
    ScreenStep = FIELD_STEP_TO_BATTLE;
}
