// What the older item-skill and craft result windows (kinds 33 and 28)
// show of the live work results: whether a result is there, its heading and
// its text, the skill's heading, and the player preview posed by the result.
#pragma once

#include "base/action_handles.h"
#include "ui_legacy/legacy_frame.h"

enum { WORK_RESULT_TEXT_SIZE = 160 };

struct WorkResultView {
    int present;                       // 1 once the result is a success
    char heading[64];
    char text[WORK_RESULT_TEXT_SIZE];
};

WorkResultView itemWorkResultView(void);
WorkResultView craftResultView(void);
// Keeps the preview at (86, 212) of the frame on the player's graphic and
// poses it by whether a result is present.
void runResultPreview(ActionHandle* preview, const LegacyFrame& f, int present);
// The skill's name, level, points and points for the next level.
void drawSkillHeading(const LegacyFrame& f, int skill);
// The heading at (10, 114) and up to 8 lines of 28 bytes from (10, 237).
void drawResultLines(const LegacyFrame& f, const WorkResultView& view);
