/*
 * Advances the mode with wrap-around and stores the settings straight away.
 */
#include "ui/name_label_mode.h"

#include "base/options.h"
#include "input/settings_apply.h"

void cycleNameLabelMode(void)
{
    NameLabelMode = (int16_t)((NameLabelMode + 1) % NAME_LABEL_MODES);
    saveAllSettings();
}
