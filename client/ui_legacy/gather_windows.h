// The older work windows of the gathering skills and of the skills used on
// a target: the gathering result with its repeat toggle, the gathering
// progress with its pose timeline, the treatment window, the two target
// lists, the FP shortage box, the two engraving name boxes and the stack
// split count entry.
#pragma once

#include "base/action_handles.h"
#include "ui_legacy/legacy_frame.h"
#include "ui_legacy/legacy_work_state.h"

#include <cstdint>

struct Action;

enum {
    GATHER_RESULT_KIND = 39,
    GATHER_PROGRESS_KIND = 38,
    TREATMENT_KIND = 37,
    TARGET_DETAIL_KIND = 36,
    TARGET_LIST_KIND = 35,
    FP_SHORTAGE_KIND = 34,
    ENGRAVE_CHAR_ERROR_KIND = 81,
    ENGRAVE_BLANK_ERROR_KIND = 82,
    SPLIT_COUNT_KIND = 16,
    LEGACY_SKILL_KIND = 19,
    GATHER_FIRST_CYCLE_DELAY = 2000,
    GATHER_CYCLE_MS = 4500,
    GATHER_POSE_STEP_MS = 2000,
    SPLIT_COUNT_DIGITS = 7,
};

void gatherResultProc(int open);       // 39
void gatherProgressProc(int open);     // 38
void treatmentSkillProc(int open);     // 37
void skillTargetDetailProc(int open);  // 36
void skillTargetListProc(int open);    // 35
void fpShortageBoxProc(int open);      // 34
void engraveCharErrorProc(int open);   // 81
void engraveBlankErrorProc(int open);  // 82
void splitCountProc(int open);         // 16
void onGatherProgressOpen(void);

// What the gathering windows keep between frames.
struct GatherPoseState {
    ActionHandle pose;      // the progress window's pose object
    uint8_t posable;        // its graphic has work poses
    int sort;               // 0, 1 or 2 (getGatherSort)
    int step;
    uint32_t start;         // the cycle's start on the millisecond clock
    ActionHandle preview;   // the result window's player preview
    int repeatOn;           // the result window's repeat toggle
};
extern GatherPoseState GatherPose;
extern ActionHandle treatmentPreview;
// The required FP the shortage box shows.
extern int fpShortageNeed;
extern LegacyFrame GatherResultFrame;
extern LegacyFrame GatherProgressFrame;
extern LegacyFrame TreatmentFrame;
extern LegacyFrame TargetDetailFrame;
extern LegacyFrame TargetListFrame;
extern LegacyFrame FpShortageFrame;
extern LegacyFrame EngraveCharErrorFrame;
extern LegacyFrame EngraveBlankErrorFrame;
extern LegacyFrame SplitCountFrame;
// The target list's page (0 or 1).
extern int targetListPage;

// The gathering sort of the chosen skill's kind code: 226 and 253 give 1,
// 227 and 250 give 2, everything else (no skill too) 0.
int getGatherSort(void);
// Steps the pose of the progress window; 1 once the cycle is over.
int runGatherPose(void);
// Poses a preview by its graphic and whether a result is present.
void setPreviewPose(Action* preview, int resultPresent);

// The chosen technique's FP cost times the skill's percentage / 100,
// truncated; -1 when the skill or technique row does not exist.
int legacyRequiredFp(void);
// Sends AC '>' and ends the work pose while it is held.
void endLegacyWorkPose(void);
// The usual closing of the work windows: a sent request is consumed,
// otherwise a held work pose ends.
void consumeWorkRequestOrEndPose(void);
// The chosen skill's name, level, points and points for the next level.
void drawLegacySkillNumbers(const LegacyFrame& f);
// The skill's name, level and points, then the gathering result (item
// name and picture, heading, wrapped text) of the result window.
void drawGatherResultPart(const LegacyFrame& f);
