// The target-skill window (window 13): the outcome of a disguise,
// transform, first aid or treatment ("TU" type 3), the again button that
// asks for the targets once more, and the close button.
#pragma once

#include "ui/window_controls.h"

enum {
    TARGET_SKILL_WINDOW_CONTROLS = 12,
    TARGET_SKILL_LINE_FIRST = 2,
    TARGET_SKILL_LINES = 4,
};

struct HealResultData {
    int success;
    int experience;
    int levelUp;
    int stm, dex, intel;
    int detail;   // first aid: LP restored; treatment: the wound's outcome
    int present;  // 1 once an answer arrived
};
extern HealResultData HealResult;

extern const ControlDef TargetSkillWindowControls[TARGET_SKILL_WINDOW_CONTROLS];

// The "TU" type 3 answer: fills HealResult and opens window 13.
void parseHealResult(int success, const char* text);
void openTargetSkillResult(void);
// Writes the result lines of CurrentWindow (window 13) and the figure's pose.
void showHealResult(void);
// The two result lines for the sub-kind and HealResult, Big5.
void buildHealResultLines(int subKind, char* line1, char* line2, int size);
// Line 4 of the work results: each non-zero change of STM, DEX and INT.
void buildWorkChangeLine(int stm, int dex, int intel, char* out, int size);

int updateTargetSkillWindow(int arg);
int drawTargetSkillWindow(int arg);
int closeTargetSkillWindow(void);
int handleTargetSkillAgain(int controlIndex, unsigned bits);
int handleTargetSkillClose(int controlIndex, unsigned bits);
