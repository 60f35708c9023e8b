// The battle's two small framed boxes: the watcher's end button (window
// 29), which ends watching, and the ambush notice (window 32), which shows
// while the units of an ambushed turn walk in and closes itself after.
#pragma once

#include "ui/window_controls.h"

enum {
    SPECTATE_END_CONTROLS = 2,
    BATTLE_STATUS_BOX_CONTROLS = 2,
    STATUS_BOX_AMBUSH_TEXT = 0,      // " 偷襲 ": we ambush
    STATUS_BOX_AMBUSHED_TEXT = 1,    // " 被偷襲 ": we are ambushed
};

extern const ControlDef SpectateEndControls[SPECTATE_END_CONTROLS];
extern const ControlDef BattleStatusBoxControls[BATTLE_STATUS_BOX_CONTROLS];

int handleSpectateEnd(int controlIndex, unsigned bits);
int updateBattleStatusBox(int arg);
