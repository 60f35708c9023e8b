// The older battle result (kind 40) and duel record (kind 41): what the RS
// and RD lines stored, shown for five seconds or until OK; while the mouse
// is over them the field keeps its cursor and clicks.
#include "ui_legacy/legacy_address_book.h"

#include "base/game_state.h"
#include "battle/battle_result.h"
#include "field/walk_steps.h"
#include "gfx/display_queue.h"
#include "gfx/text_width.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/pet_values.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

// Runs two result windows with the same life cycle. The opening callback stores a tick count, and
// while the window is open its run function measures the age from that count and draws what
// BattleResult or DuelRecord holds. Each run function calls runLegacyFrame first and acts on its
// answer, then runResultTiming, which may close the window, and draws last, so a window that
// closes itself in this frame draws nothing more. Both windows share mapKindWasOpen, which decides
// whether the map window is opened again afterwards.
uint32_t legacyBattleResultOpened;
uint32_t legacyDuelRecordOpened;
LegacyFrame LegacyDuelRecordFrame = {236, 152, 168, 152, LEGACY_DUEL_RECORD_KIND, {23385}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyBattleResultFrame = {12, 74, 616, 308, LEGACY_BATTLE_RESULT_KIND, {23380}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    BUTTON_LAYER = 212,
    INJURY_ICON = 22520,
    LEVEL_UP_MARK = 23382,
    SKILL_ROW_MARK = 23381,
    LEVEL_CAP = 130,
    // Stands for the player in a participant's who field. It is negative so that it can't clash
    // with pet numbers, which start at 0.
    WHO_OWN = -2,
};

// Six characters wide, like the "%+6d" numbers it replaces, so the column keeps its width.
const char NoGain[] = "  --  ";

// x and y are the button's centre relative to the frame; the 100 by 24 hit area is laid around it.
// For the duel record, 84, 118 gives a hit area starting at 34, 106 inside the frame.
LegacyImageButton okButton(const LegacyFrame& f, int x, int y)
{
    return {f.x + x, f.y + y, f.x + x - 50, f.y + y - 12, 100, 24, 23000, 23002};
}

// The timing, OK button and mouse rule both windows share; 1 when the
// window closed this frame.
int runResultTiming(LegacyFrame& f, uint32_t opened, const LegacyImageButton& ok)
{
    // The time limit and a press on OK take the same closing path. The caller must return on 1, or
    // it would draw a window that has just been closed.
    int bits = getLegacyButtonFlags(&ok);
    if (platTickCount() - opened > LEGACY_RESULT_CLOSE_MS || (bits & BUTTON_LEFT_PRESS)) {
        // Silent when the old map window comes back; closing may already
        // bring it back, so the flag is read first.
        int mapComesBack = mapKindWasOpen;
        closeWindowKind(f.kind);
        if (!mapComesBack)
            playLegacySe(LEGACY_CLOSE_SOUND);
        return 1;
    }
    // The override covers the window except for the OK button.
    if (hoverKind == f.kind && !(bits & BUTTON_OVER)) {
        FieldMouseOverride.cursor = 1;
        FieldMouseOverride.clicks = 1;
    }
    return 0;
}

void afterResultClosed(void)
{
    // During a battle the flag stays set and the map stays closed; otherwise the flag is cleared
    // once the map is open, so one closing can't reopen it twice.
    if (mapKindWasOpen && GameMode != GAME_MODE_BATTLE) {
        openWindowKind(WINDOW_KIND_MAP);
        mapKindWasOpen = 0;
    }
}

// A member row's name, injury and level; 0 when the row shows nobody.
int memberOf(int who, const char** name, int* injury, int* level)
{
    // On a return of 0 the three outputs are left untouched, so the caller has to skip the row.
    if (who == WHO_OWN) {
        *name = PlayerRecord.name;
        *injury = PlayerRecord.injury;
        *level = PlayerRecord.level;
        return 1;
    }
    // A pet number outside the table shows an empty row.
    if (who < 0 || who >= MAX_PETS)
        return 0;
    const PetRecordData& p = PetRecord[who];
    *name = petCurrentName(p);
    *injury = petInjuryValue(p);
    *level = p.level;
    return 1;
}

void drawBattleResult(const LegacyFrame& f)
{
    DrawParams d{};
    d.colour = -1;
    char text[32];
    // The row's height follows e, not the number of rows drawn, so a skipped participant leaves a
    // gap: e = 2 puts the name at 57 + 48 = 105 whether or not row 1 is filled.
    for (int e = 0; e < RESULT_PARTICIPANTS; ++e) {
        const auto& row = BattleResult.participants[e];
        const char* name = "";
        int injury = 0, level = 0;
        if (!memberOf(row.who, &name, &injury, &level))
            continue;
        putSprite(f.x + 55, f.y + 68 + 24 * e, BUTTON_LAYER, INJURY_ICON + getInjuryLevel(injury), 0, &d);
        putLegacyText(f, 71, 57 + 24 * e, 0, 0, name, CP_BIG5);
        if (row.levelUp)
            putSprite(f.x + 244, f.y + 67 + 24 * e, BUTTON_LAYER, LEVEL_UP_MARK, 0, &d);
        // From level 130 on the dashes replace the experience, whatever value was stored.
        if (level < LEVEL_CAP)
            snprintf(text, sizeof text, "%+6d", row.experience);
        else
            snprintf(text, sizeof text, "%s", NoGain);
        putLegacyText(f, 267, 59 + 24 * e, 1, 0, text, CP_BIG5);
    }
    for (int j = 0; j < RESULT_ITEMS; ++j) {
        const char* name = BattleResult.items[j].name;
        if (name[0] != '\0')
            putLegacyCentredText(f, 164, 186 + 24 * j, 0, name, CP_BIG5);
    }
    // The order keys are read right after this, so the sort has to come first. Unlike the
    // participants, skills are packed: n counts drawn rows and skipped keys leave no gap.
    sortSkillOrder();
    int n = 0;
    for (int i = 0; i < MAX_SKILLS; ++i) {
        const OrderKey& key = SkillOrderKeys[i];
        if (!key.used || key.row < 0 || key.row >= MAX_SKILLS)
            continue;
        const SkillRecordData& skill = SkillRecord[key.row];
        if (skill.name[0] == '\0')
            continue;
        // Gains are indexed by the skill's own row in SkillRecord, not by its place in the sorted
        // list.
        const auto& gain = BattleResult.skills[key.row];
        int y = 24 * n;
        putSprite(f.x + 469, f.y + 64 + y, BUTTON_LAYER, SKILL_ROW_MARK, 0, &d);
        // Skills with recipes show dashes in colour 7 instead of a gain, and no level-up mark.
        if (skill.hasRecipes) {
            putLegacyText(f, 357, 55 + y, 0, 7, skill.name, CP_BIG5);
            putLegacyText(f, 554, 57 + y, 1, 7, NoGain, CP_BIG5);
        } else {
            putLegacyText(f, 357, 55 + y, 0, 0, skill.name, CP_BIG5);
            if (skill.level < skill.maxLevel)
                snprintf(text, sizeof text, "%+6d", gain.experience);
            else
                snprintf(text, sizeof text, "%s", NoGain);
            putLegacyText(f, 554, 57 + y, 1, 0, text, CP_BIG5);
            if (gain.levelUp)
                putSprite(f.x + 531, f.y + 65 + y, BUTTON_LAYER, LEVEL_UP_MARK, 0, &d);
        }
        ++n;
    }
}

} // namespace

void noteLegacyDuelRecordOpen(void)
{
    legacyDuelRecordOpened = platTickCount();
}

void noteLegacyBattleResultOpen(void)
{
    legacyBattleResultOpened = platTickCount();
}

void runLegacyDuelRecordWindow(int open)
{
    LegacyFrame& f = LegacyDuelRecordFrame;
    int result = runLegacyFrame(open, &f, noteLegacyDuelRecordOpen, 0);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        afterResultClosed();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    LegacyImageButton ok = okButton(f, 84, 118);
    if (runResultTiming(f, legacyDuelRecordOpened, ok))
        return;
    char text[32];
    // The plus flag forces a sign on the first number only: 25 is shown as "+25", right-aligned in
    // nine characters.
    snprintf(text, sizeof text, "%+9d", DuelRecord[0]);
    putLegacyText(f, 69, 44, 1, 0, text, CP_BIG5);
    snprintf(text, sizeof text, "%9d", DuelRecord[1]);
    putLegacyText(f, 69, 79, 1, 0, text, CP_BIG5);
    drawLegacyImageButton(&ok, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyFrame(&f, 0);
}

void runLegacyBattleResultWindow(int open)
{
    LegacyFrame& f = LegacyBattleResultFrame;
    int result = runLegacyFrame(open, &f, noteLegacyBattleResultOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        afterResultClosed();
        return;
    }
    // The second test stops a window whose kind is already closed from reaching runResultTiming,
    // which could close it again.
    if (result != LEGACY_FRAME_OPEN || !isWindowKindOpen(f.kind))
        return;
    LegacyImageButton ok = okButton(f, 164, 284);
    if (runResultTiming(f, legacyBattleResultOpened, ok))
        return;
    drawBattleResult(f);
    drawLegacyImageButton(&ok, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
