/*
 * Writes known skills, target rows and bag contents straight into the global stores the work
 * windows read, so that a case needs no server answer first.
 */
#include "gather_fixtures.h"

#include "model/game_model.h"
#include "ui/production_window.h"
#include "ui/skill_targets.h"
#include "ui_legacy/legacy_work_state.h"

#include <cstdio>
#include <cstring>

void putWorkSkill(int row, const char* name, int kindCode, int fpCost, int percentage)
{
    SkillRecordData& s = SkillRecord[row];
    memset(&s, 0, sizeof s);
    snprintf(s.name, sizeof s.name, "%s", name);
    s.kind = kindCode;
    s.level = 3;
    s.maxLevel = 10;
    s.experience = 120;
    s.nextExperience = 200;
    s.costPercentage = percentage;
    s.orderValue = row;
    s.techniques[0].fpCost = fpCost;
    s.techniques[0].used = 1;
    snprintf(s.techniques[0].name, sizeof s.techniques[0].name, "Lv1");
    // The display order is rebuilt before the search, because chosenSkillSlot is a position in
    // that order and not a record row. An unused key is skipped even if its row matches.
    sortSkillOrder();
    for (int i = 0; i < MAX_SKILLS; ++i)
        if (SkillOrderKeys[i].used && SkillOrderKeys[i].row == row)
            chosenSkillSlot = i;
    Production.row = 0;
}

void putTargetCandidates(int subKind, std::initializer_list<int> kinds)
{
    SkillTargets.subKind = subKind;
    int n = 0;
    for (int kind : kinds) {
        // Kinds past the store's size are dropped, so the count below stays within it.
        if (n >= SKILL_TARGET_CANDIDATES)
            break;
        SkillTargets.candidates[n].kind = kind;
        snprintf(SkillTargets.candidates[n].name, SKILL_TARGET_NAME, "T%d", n);
        ++n;
    }
    SkillTargets.candidateCount = n;
}

void putTargetDetails(std::initializer_list<int> kinds)
{
    int n = 0;
    for (int kind : kinds) {
        if (n >= SKILL_TARGET_DETAILS)
            break;
        SkillTargetDetail& d = SkillTargets.details[n];
        snprintf(d.name, SKILL_TARGET_NAME, "D%d", n);
        d.level = 5 + n;
        // The numbers tell the rows apart: row 2 gets level 7, injury 40 and id 12.
        d.injury = 20 * n;
        d.lp = d.maxLp = 100;
        d.fp = d.maxFp = 30;
        d.kind = kind;
        d.id = 10 + n;
        ++n;
    }
    SkillTargets.detailCount = n;
}

void fillBag(void)
{
    // Marks the slots as taken without touching their names or ids.
    for (int slot = 8; slot < MAX_ITEMS; ++slot) {
        ItemRecord[slot].used = 1;
        ItemRecord[slot].count = 1;
    }
}
