#include "ui_legacy/legacy_work_state.h"

int chosenSkillSlot;
int workRequestSent;
