// The system settings window (window 24): a column of menu buttons, four of
// which slide a panel out from under the window's left edge (logout, mouse
// and keyboard, sound, display); the fifth toggles the hot-key list. Every
// change takes effect at once; closing the window stores the settings and
// writes save.dat. The option globals it changes (CursorKind,
// ItemMoveSetting, ScanLineSync) are kept in the settings record.
#pragma once

#include "base/options.h"
#include "ui/window_controls.h"

#include <cstdint>

enum {
    SYSTEM_SETTINGS_CONTROLS = 32,
    SETTINGS_PANELS = 4,
    SETTINGS_PANEL_OUT = -146,     // the offset of a panel that is all out
    SETTINGS_PANEL_SPEED = 17,     // the first frame's step of a slide
    SETTINGS_VOLUME_FIELD = 37,    // the width the volume numbers are centred in
    SETTINGS_VOLUME_TEXT_SIZE = 8,
};

extern const ControlDef SystemSettingsControls[SYSTEM_SETTINGS_CONTROLS];

// -1 no panel, 0-3 the panel that is out or sliding out.
extern int8_t SettingsPanel;
// 0 down to SETTINGS_PANEL_OUT, and the step of the next frame.
extern int SettingsPanelOffset;
extern int SettingsPanelSpeed;
// The texts of the music and the effect volume (controls 13 and 16).
extern char SettingsVolumeText[2][SETTINGS_VOLUME_TEXT_SIZE];

int updateSystemSettings(int arg);
int drawSystemSettings(int arg);
// Stores every setting in the settings record, writes save.dat and plays
// the close sound: once for each closing, however the window closes.
int closeSystemSettings(void);
