#include "ui/hotkeys.h"

int16_t NameLabelMode;
