#include "ui/system_settings_window.h"

int CursorKind;
int ItemMoveSetting;
int16_t ScanLineSync;
