// The result part of the older item-skill and craft result windows, built
// from the records the live result parsers fill.
#include "ui_legacy/work_result_view.h"

#include "base/action.h"
#include "gfx/text_wrap.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/production_window.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"

#include <cstdio>

namespace {

enum {
    WORK_FIRST = 110350,
    WORK_LAST = 110373,
    BODY_A_FIRST = 100000,
    BODY_A_LAST = 100999,
    BODY_B_FIRST = 105000,
    BODY_B_LAST = 106800,
    CREATURE_FIRST = 101000,
    RESULT_LINES = 8,
    RESULT_WIDTH = 28,
};

int inRange(int g, int first, int last)
{
    return g >= first && g <= last;
}

// The body ranges have to be tested first, because the second one lies above CREATURE_FIRST:
// 105500 gets pose 18 or 15, while 101500 falls through to 5 or 10. Graphics below 100000 keep the
// pose they have.
void poseByResult(Action* act, int present)
{
    int g = act->animId;
    if (inRange(g, WORK_FIRST, WORK_LAST) || inRange(g, BODY_A_FIRST, BODY_A_LAST) ||
        inRange(g, BODY_B_FIRST, BODY_B_LAST))
        act->act = present ? 18 : 15;
    else if (g >= CREATURE_FIRST)
        act->act = present ? 5 : 10;
}

// Shared by the item and craft views, so both windows word their results alike.
WorkResultView viewOf(int success, int experience, int levelUp, int stm, int dex, int intelligence, int injured)
{
    WorkResultView v{};
    // Here present means success, so a failed result is posed like no result at all.
    v.present = success != 0;
    snprintf(v.heading, sizeof v.heading, "%s", success ? BIG5("成功了！") : BIG5("失敗了！"));
    int n;
    if (levelUp)
        n = snprintf(v.text, sizeof v.text, "%s", BIG5("技能升級！"));
    else
        n = snprintf(v.text, sizeof v.text, BIG5("技能經驗增加%+d"), experience);
    const struct {
        const char* format;
        int value;
    } parts[3] = {{" STM %+d", stm}, {" DEX %+d", dex}, {" INT %+d", intelligence}};
    // n is where the next part is appended. Changes of 0 are left out: STM 1, DEX 0, INT -1 adds "
    // STM +1 INT -1". snprintf returns the length it wanted, even when it cut the text, so n can
    // pass the buffer's size; the test then stops further writing and keeps the remaining size
    // from wrapping round.
    for (const auto& part : parts)
        if (part.value != 0 && n >= 0 && n < (int)sizeof v.text)
            n += snprintf(v.text + n, sizeof v.text - (size_t)n, part.format, part.value);
    if (injured && n >= 0 && n < (int)sizeof v.text)
        snprintf(v.text + n, sizeof v.text - (size_t)n, " %s", BIG5("受傷了！"));
    return v;
}

} // namespace

WorkResultView itemWorkResultView(void)
{
    const ItemWorkResultData& r = ItemWorkResult;
    return viewOf(r.success, r.experience, r.levelUp, r.stm, r.dex, r.intelligence, r.injured);
}

WorkResultView craftResultView(void)
{
    const CraftResultData& r = CraftResult;
    return viewOf(r.success, r.experience, r.levelUp, r.stm, r.dex, r.intelligence, r.injured);
}

// The caller owns the handle, so each window can keep its own figure. A figure that is gone is
// made again and its handle stored; an existing one is only touched up when its snapped graphic
// changes.
void runResultPreview(ActionHandle* handle, const LegacyFrame& f, int present)
{
    Action* preview = heldFigure(handle);
    if (preview != nullptr) {
        int g = snapPreviewGraphic(preview->animId, PlayerRecord.graphic);
        if (g != preview->animId) {
            preview->animId = g;
            int work = inRange(g, WORK_FIRST, WORK_LAST);
            preview->genBytes[0] = work ? 4 : 0;
            if (work)
                preview->genBytes[1] = 4;
        }
    } else {
        preview = createPlayerPreview(PlayerRecord.graphic, f.x + 86, f.y + 212);
        *handle = actionHandleOf(preview);
    }
    // The pose is set on each call, so a new result shows on a figure that already stands there.
    if (preview != nullptr)
        poseByResult(preview, present);
}

void drawSkillHeading(const LegacyFrame& f, int skill)
{
    // An index outside the skill records draws nothing, so callers may pass a negative number for
    // no skill.
    if (skill < 0 || skill >= MAX_SKILLS)
        return;
    const SkillRecordData& s = SkillRecord[skill];
    char text[32];
    putLegacyCentredText(f, 82, 37, 0, s.name, CP_BIG5);
    snprintf(text, sizeof text, "%2d", s.level);
    putLegacyText(f, 234, 39, 1, 0, text, CP_BIG5);
    snprintf(text, sizeof text, "%8d", s.experience);
    putLegacyText(f, 52, 62, 1, 0, text, CP_BIG5);
    // At the highest level there is no next figure to reach. The dashes fill the same eight
    // characters as the number, which keeps the column aligned.
    if (s.level < s.maxLevel)
        snprintf(text, sizeof text, "%8d", s.nextExperience);
    else
        snprintf(text, sizeof text, "   --   ");
    putLegacyText(f, 198, 62, 1, 0, text, CP_BIG5);
}

// The heading has its own place at y 114; the wrapped text starts at 237 and goes down 20 pixels a
// line, at most to 377.
void drawResultLines(const LegacyFrame& f, const WorkResultView& view)
{
    putLegacyText(f, 10, 114, 0, 0, view.heading, CP_BIG5);
    char line[64];
    for (int i = 0; i < RESULT_LINES; ++i) {
        // Stops at the first line the text does not have, so a short text costs no further calls.
        if (!getWrappedLine(line, sizeof line, view.text, i, RESULT_WIDTH))
            break;
        putLegacyText(f, 10, 237 + 20 * i, 0, 0, line, CP_BIG5);
    }
}
