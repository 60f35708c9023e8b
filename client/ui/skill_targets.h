// The target lists of the skills used on a character or a pet (disguise,
// transform, first aid, treatment): the server's candidates ("GFL") in the
// character pick list, the chosen character's details ("GPD") in the target
// detail list, and "TU" with the chosen row. Each open list counts as a work
// context until its closing call.
#pragma once

#include <cstdint>

enum {
    SKILL_KIND_DISGUISE = 221,
    SKILL_KIND_TREATMENT = 224,
    SKILL_SUB_DISGUISE = 0,
    SKILL_SUB_TRANSFORM = 1,
    SKILL_SUB_FIRST_AID = 2,
    SKILL_SUB_TREATMENT = 3,
    SKILL_TARGET_CANDIDATES = 10,
    SKILL_TARGET_DETAILS = 6,
    SKILL_TARGET_NAME = 17,   // 16 bytes and the terminating zero
    SKILL_TARGET_ACTION_STATE = 13,
};

struct SkillTargetCandidate {
    int kind;
    char name[SKILL_TARGET_NAME];
};
struct SkillTargetDetail {
    char name[SKILL_TARGET_NAME];
    int level, injury, lp, maxLp, fp, maxFp, kind, id;
};

struct SkillTargetState {
    int subKind;   // of the last list
    SkillTargetCandidate candidates[SKILL_TARGET_CANDIDATES];
    int candidateCount;
    int chosenCandidate;
    uint8_t pickGuard;   // 1 once a pick-list row was acted upon
    SkillTargetDetail details[SKILL_TARGET_DETAILS];
    int detailCount;
    char chosenName[SKILL_TARGET_NAME];
};
extern SkillTargetState SkillTargets;

// Kind code minus 221 for 221-224, -1 otherwise.
int skillSubKind(int kindCode);
// The sub-kind of the skill SkillTargetRequest names, -1 for none.
int requestedSkillSubKind(void);

void parseSkillTargetList(const char* text);
void parseSkillTargetDetail(const char* text);
void openSkillTargetList(void);
int onSkillTargetChosen(int index, const char* name);
void openSkillTargetDetail(void);
int onSkillTargetDetailChosen(int row);

// Sends "TU" for the requested skill level with the given target.
void sendSkillTargetWork(int target);
// Sends "GFL" for the requested skill again.
void requestSkillTargetList(void);
// Lowers the work counts a list or window 13 raised; the action state 13
// goes back to 0 with the last work action.
void releaseSkillTargetWork(void);
