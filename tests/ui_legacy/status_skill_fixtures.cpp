/*
 * Fills the global model records directly, so the older status and skill windows have known data
 * to show without any server message. Skill changes re-sort the display order at once, and titles
 * are copied and then sorted. Techniques live inside their skill's record, so a skill has to be
 * put before its techniques.
 */
#include "status_skill_fixtures.h"

#include "model/game_model.h"

#include <cstdio>
#include <cstring>

void putLegacySkill(int row, const char* name, int useKind, int kindCode, int fpPercent, int slots, int orderValue)
{
    SkillRecordData& s = SkillRecord[row];
    // Wipes the whole record, including its techniques; putting a skill again in a used row drops
    // them.
    memset(&s, 0, sizeof s);
    snprintf(s.name, sizeof s.name, "%s", name);
    s.hasRecipes = useKind;
    s.kind = kindCode;
    s.costPercentage = fpPercent;
    s.mark = (uint8_t)slots;
    s.level = 3;
    s.maxLevel = 10;
    s.experience = 120;
    s.nextExperience = 300;
    // Any negative order falls back to the record row, so row 4 gets order 4.
    s.orderValue = orderValue < 0 ? row : orderValue;
    sortSkillOrder();
}

void putLegacyTechnique(int skill, int t, const char* name, int fpCost, int usable)
{
    TechniqueRecord& r = SkillRecord[skill].techniques[t];
    memset(&r, 0, sizeof r);
    snprintf(r.name, sizeof r.name, "%s", name);
    snprintf(r.text, sizeof r.text, "%s does its work on the target in front of the player", name);
    r.fpCost = fpCost;
    r.value4 = usable;
    r.used = 1;
}

void clearLegacySkills(void)
{
    memset(SkillRecord, 0, sizeof SkillRecord);
    sortSkillOrder();
}

void putLegacyTitles(int n)
{
    for (int row = 0; row < MAX_TITLES; ++row) {
        TitleRecordData& t = TitleRecord[row];
        memset(&t, 0, sizeof t);
        // With n = 10, rows 0 to 9 get ids 100 to 109 and later rows get -1.
        t.id = row < n ? 100 + row : -1;
        t.value = row < n ? 1 : -1;
        if (row < n)
            snprintf(t.name, sizeof t.name, "Title %d", row);
    }
    copyTitleRows();
    sortTitleCopy();
}

void putLegacyPlayer(void)
{
    // Not cleared first: fields not assigned below, such as battleRow and workFlag, keep their
    // earlier values.
    PlayerRecordData& p = PlayerRecord;
    snprintf(p.name, sizeof p.name, "Hero");
    snprintf(p.titleText, sizeof p.titleText, "Nick");
    p.level = 42;
    p.lp = 120;
    p.lpMax = 150;
    p.fp = 60;
    p.fpMax = 80;
    p.experience = 123456;
    p.nextExperience = 200000;
    p.vitality = p.strength = p.toughness = p.agility = 10;
    p.magic = 0;
    for (int k = 0; k < 3; ++k)
        p.derivedA[k] = 30 + k;
    for (int k = 0; k < 7; ++k)
        p.derivedB[k] = 40 + k;
    // Runs from -2 to 3, covering negative, zero and positive values.
    for (int k = 0; k < 6; ++k)
        p.signedC[k] = k - 2;
    for (int k = 0; k < 4; ++k)
        p.signedD[k] = 3 - k;
    const int elements[4] = {40, 30, 0, 100};
    for (int k = 0; k < 4; ++k)
        p.elements[k] = elements[k];
    p.injury = 30;
    p.kind = 6;
    p.shownValue = 777;
    p.bonusCount = 0;
    p.faceGraphic = 0;
    p.currentTitle = 1;
    snprintf(jobName, sizeof jobName, "Smith");
    GuildInfo.ownTitleIndex = -1;
    unspentStatPoints = 0;
}
