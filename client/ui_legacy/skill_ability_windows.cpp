// The older skill list (kind 18) and the skill ability window (kind 19):
// the list opens a skill's techniques or asks the server to move the skill;
// the ability window uses a technique by the skill's use kind, steps through
// the skills and switches the spirit transformation.
#include "ui_legacy/status_skill_windows.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "gfx/text_wrap.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/gathering_window.h"
#include "ui/handler_handover.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/production_window.h"
#include "ui/sprite_button.h"
#include "ui/work_state.h"
#include "ui_legacy/gather_windows.h"
#include "ui_legacy/item_skill_windows.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

// Runs the skill list and the ability window, whose procs handle the frame, then the input, then
// the drawing and the hint, and stop early when the frame is not open. Both share chosenSkillSlot,
// which is a position in SkillOrderKeys and not a skill number; listedSkillAt turns it into an
// index for SkillRecord. The list sets the slot when it opens the ability window, which then steps
// it. A press on a technique goes to useTechnique, which notes the row in Production and opens a
// work window or sends a request. When the ability window closes, abilityClosed looks at those
// work windows and at workRequestSent to decide whether the spirit transformation ends.
LegacyFrame SkillListFrame = {0, 0, 272, 438, 18, {22750}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame SkillAbilityFrame = {0, 0, 272, 448, 19, {22770}, {}, 0, LEGACY_NO_TAB, {}};


namespace {

// The USE_ values are compared with a skill's hasRecipes field, which therefore holds a kind from
// 1 to 4 and not a yes or no. They must stay consecutive, since the drawing code tests them as a
// range. NO_FP_COLOUR is the colour of a technique whose value4 is 0.
enum {
    TEXT_RUN = 2,
    PICTURE_LAYER = 212,
    BOX_LAYER = 214,
    USE_RECIPES = 1,
    USE_ITEM_TARGET = 2,
    USE_TARGET_LIST = 3,
    USE_GATHERING = 4,
    GEM_KIND = 255,
    FIRST_CYCLE_DELAY = 2000,
    TECHNIQUE_WRAP = 26,
    NO_FP_COLOUR = 7,
    CHAT_COLOUR = 4,
    CHAT_KIND = 3,
    KIND_SKILL_LIST = 18,
    KIND_SKILL_ABILITY = 19,
    KIND_RECIPES = 25,
    KIND_GEM_ITEMS = 29,
    KIND_GEM_MATERIALS = 30,
    KIND_ITEM_TARGET = 31,
    KIND_FP_SHORTAGE = 34,
    KIND_GATHERING = 38,
};

// Big5 is the default code page, so Korean text has to name CP_949 itself.
void text(const LegacyFrame& f, int x, int y, int font, int colour, const char* t, int codePage = CP_BIG5)
{
    putTextFont(f.x + x, f.y + y, TEXT_RUN, font, colour, t, 0, codePage);
}

// Takes formats with one or two integers; with one, b is passed but ignored. The longest use,
// "%2d/%2d", needs at most 11 + 1 + 11 characters and the terminator, well inside 40 bytes.
void number(const LegacyFrame& f, int x, int y, int font, int colour, const char* format, int a, int b = 0)
{
    char buffer[40];
    snprintf(buffer, sizeof buffer, format, a, b);
    text(f, x, y, font, colour, buffer);
}

void drawButton(const LegacyImageButton& b, int forceNormal = 0)
{
    drawLegacyImageButton(&b, PICTURE_LAYER, 1, HoverPulseColour, forceNormal);
}

// sx and sy place the picture, hx to hh the hit box. In the layouts below the picture point is the
// middle of the box: 15 + 52 / 2 = 41 and 423 + 14 / 2 = 430.
LegacyImageButton at(const LegacyFrame& f, int sx, int sy, int hx, int hy, int hw, int hh, int normal, int pressed)
{
    return LegacyImageButton{f.x + sx, f.y + sy, f.x + hx, f.y + hy, hw, hh, normal, pressed};
}

// transform holds a real button only when four is 1. Otherwise it is zeroed, so four has to be
// tested before transform is used.
struct AbilityButtons {
    LegacyImageButton back, previous, next, transform;
    int four;
};

// Computes the buttons afresh from the frame's present place, so they follow it when it moves. The
// two layouts differ in places and pictures as well as in the fourth button.
AbilityButtons abilityButtons(const LegacyFrame& f, int four)
{
    if (four)
        return AbilityButtons{at(f, 41, 430, 15, 423, 52, 14, 238517, 238518),
                              at(f, 144, 430, 130, 420, 28, 20, 238515, 238516),
                              at(f, 226, 430, 212, 420, 28, 20, 238513, 238514),
                              at(f, 98, 430, 72, 423, 52, 14, 238519, 238520), 1};
    return AbilityButtons{at(f, 70, 430, 30, 420, 80, 20, 22766, 22767),
                          at(f, 139, 430, 125, 420, 28, 20, 22762, 22763),
                          at(f, 229, 430, 215, 420, 28, 20, 22764, 22765), {}, 0};
}

// Needs both the flag and time left. The flag alone already brings up the four-button layout, so a
// player with no time left sees the transform button but cannot use it.
int transformationAllowed(void)
{
    return PlayerRecord.workFlag != 0 && PlayerRecord.timeLeft > 0;
}

// A press on a technique row: what the skill's use kind does with it.
// 1 when the press acted.
int useTechnique(int skill, int row)
{
    // skill is used as an index unchecked. The caller passes a hovered row, and a row counts as
    // hovered only if techniqueHasName accepted it, which rules out -1.
    const SkillRecordData& s = SkillRecord[skill];
    int required = requiredTechniqueFp(skill, row);
    switch (s.hasRecipes) {
    case USE_GATHERING:
        // The row is noted before the tests, so a refused press changes it too. FP is tested
        // before bag space: a player short of both gets just the FP message.
        Production.row = row;
        if (PlayerRecord.fp < required) {
            addChatLogLine(CP949("FP가 부족합니다. "), CHAT_COLOUR, CHAT_KIND, CP_949);
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else if (countFreeBagSlots() == 0) {
            addChatLogLine(CP949("아이템란에 빈 곳이 없습니다. "), CHAT_COLOUR, CHAT_KIND, CP_949);
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else {
            openWindowKind(KIND_GATHERING);
            GatheringWindow.firstExtra = FIRST_CYCLE_DELAY;
        }
        return 1;
    // With enough FP the server is asked and no window is opened here; workRequestSent tells
    // abilityClosed that work is under way. Too little FP opens the shortage window with the
    // needed amount instead.
    case USE_TARGET_LIST:
        Production.row = row;
        if (PlayerRecord.fp < required) {
            fpShortageNeed = required;
            openWindowKind(KIND_FP_SHORTAGE);
        } else {
            sendGFL(Connection.socket, skill);
            workRequestSent = 1;
        }
        return 1;
    case USE_ITEM_TARGET:
        Production.row = row;
        closeWindowKind(KIND_SKILL_ABILITY);
        openWindowKind(KIND_ITEM_TARGET);
        return 1;
    case USE_RECIPES:
        Production.row = row;
        // Starts the recipe list on its first page, whatever page was left from an earlier skill.
        recipeListPage = 0;
        closeWindowKind(KIND_SKILL_ABILITY);
        // Skills of the gem kind work with a pair of windows, items and materials, in place of the
        // recipe window.
        if (s.kind == GEM_KIND) {
            openWindowKind(KIND_GEM_ITEMS);
            openWindowKind(KIND_GEM_MATERIALS);
        } else {
            openWindowKind(KIND_RECIPES);
        }
        return 1;
    // A skill without a known use kind does nothing with the press, and the 0 lets the caller go
    // on to test its buttons.
    default:
        return 0;
    }
}

// Steps chosenSkillSlot through the listed skills, wrapping. With no skill
// listed nothing moves: the position never leaves 0..count - 1 for -1.
void stepSkill(int delta, int count)
{
    if (count <= 0)
        return;
    // With 5 skills, a step of 1 from slot 4 gives 5 and wraps to 0, and -1 from slot 0 wraps to
    // 4. If the list has shrunk to 3 while the slot was 7, a step back gives 6, still too high,
    // and lands on the last skill, slot 2.
    int slot = chosenSkillSlot + delta;
    if (slot < 0)
        slot = count - 1;
    else if (slot >= count)
        slot = delta > 0 ? 0 : count - 1;
    chosenSkillSlot = slot;
    playLegacySe(LEGACY_STEP_SOUND);
}

// The work windows that go on from the ability window keep the pose.
int workGoesOn(void)
{
    // The item target window is looked for in sideKind and the others in mainKind. The gem
    // materials window needs no test of its own, since useTechnique opens it together with the gem
    // items.
    return mainKind == KIND_RECIPES || mainKind == KIND_GEM_ITEMS || mainKind == KIND_FP_SHORTAGE ||
           mainKind == KIND_GATHERING || sideKind == KIND_ITEM_TARGET;
}

// Decides what a closing means for the transformation. An open work window leaves everything as it
// is, workRequestSent included. Failing that, a sent request uses up its flag and keeps the
// transformation for this one closing; the next closing without a new request ends it.
void abilityClosed(void)
{
    if (workGoesOn())
        return;
    if (workRequestSent) {
        workRequestSent = 0;
    } else if (spiritTransformed) {
        endSpiritTransformation();
    }
}

// An empty name marks an unused technique row. skill may be -1, as listedSkillAt returns it, but
// row is not checked and must be a valid technique index.
int techniqueHasName(int skill, int row)
{
    return skill >= 0 && SkillRecord[skill].techniques[row].name[0] != '\0';
}

} // namespace

// Counts used keys wherever they stand, while stepSkill treats the count as the range of slots 0
// to count - 1. The two agree as long as the used keys are packed from slot 0.
int countListedSkills(void)
{
    int n = 0;
    for (const OrderKey& k : SkillOrderKeys)
        n += k.used != 0;
    return n;
}

// Accepts any slot, including the -1 that stands for "nothing hovered", and answers -1 for a slot
// outside the table or not in use. Callers can therefore test the result alone.
int listedSkillAt(int slot)
{
    if (slot < 0 || slot >= MAX_SKILLS || !SkillOrderKeys[slot].used)
        return -1;
    // The key's row becomes an index into SkillRecord, so one outside the table counts as no
    // skill.
    int row = SkillOrderKeys[slot].row;
    return row >= 0 && row < MAX_SKILLS ? row : -1;
}

// Scales the technique's cost by the skill's percentage: a cost of 30 at 150 gives 45, and 7 at 50
// gives 3, the fraction being dropped. Indexes out of range cost 0.
int requiredTechniqueFp(int skill, int row)
{
    if (skill < 0 || skill >= MAX_SKILLS || row < 0 || row >= MAX_SKILL_TECHNIQUES)
        return 0;
    // Wide: cost and percentage both come from the server.
    long long fp = (long long)SkillRecord[skill].techniques[row].fpCost * SkillRecord[skill].costPercentage / 100;
    // Clamps before narrowing. A cost of 2000000000 at 200 percent comes to 4000000000, which does
    // not fit an int and becomes 2147483647.
    return fp > 0x7FFFFFFF ? 0x7FFFFFFF : fp < -0x7FFFFFFF ? -0x7FFFFFFF : (int)fp;
}

// Handles the hovered row first and draws afterwards. A left press opens the ability window on
// that skill; a right press asks the server to move it.
void skillListProc(int open)
{
    LegacyFrame& f = SkillListFrame;
    if (runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    int hovered = -1;
    // Rows are 29 apart and 20 high, so row 2 spans y 177 to 197 and the strip between two rows
    // belongs to neither.
    for (int n = 0; n < LEGACY_SKILL_ROWS && hovered < 0; ++n)
        if (isMouseInRect(f.x + 5, f.y + 119 + 29 * n, f.x + 263, f.y + 139 + 29 * n, -1))
            hovered = n;
    int hoveredSkill = listedSkillAt(hovered);
    if (hoveredSkill >= 0) {
        if (MouseState.events & MOUSE_LEFT_DOWN) {
            openWindowKind(KIND_SKILL_ABILITY);
            chosenSkillSlot = hovered;
            // Clears a flag left from earlier work, which would otherwise keep the transformation
            // alive at the ability window's next closing.
            workRequestSent = 0;
        } else if ((MouseState.events & MOUSE_RIGHT_DOWN) && skillSwapPending == 0) {
            // One request at a time: skillSwapPending is set here and not cleared in this
            // function, so further right presses are ignored until it is 0 again.
            sendSKSW(Connection.socket, hoveredSkill, -1);
            skillSwapPending = 1;
        }
    }
    putLegacyCentredText(f, 147, 45, 0, jobName, CP_BIG5);
    DrawParams d{};
    d.colour = -1;
    int slotsTaken = 0;
    for (int n = 0; n < LEGACY_SKILL_ROWS; ++n) {
        int skill = listedSkillAt(n);
        if (skill < 0)
            continue;
        const SkillRecordData& s = SkillRecord[skill];
        text(f, 30, 120 + 29 * n, 0, 0, s.name);
        number(f, 203, 120 + 29 * n, 0, 0, "%2d", s.level);
        number(f, 250, 120 + 29 * n, 0, 0, "%d", s.mark);
        putSprite(f.x + 134, f.y + 129 + 29 * n, PICTURE_LAYER, 22756, 0, &d);
        // mark is the number of slots a skill takes. The sum runs over the listed rows, and the
        // header shows what remains of LEGACY_SKILL_SLOTS.
        slotsTaken += s.mark;
    }
    // The box follows the mouse over empty rows too; the hint below needs a listed skill.
    if (hovered >= 0)
        putBox(f.x + 5, f.y + 119 + 29 * hovered, f.x + 263, f.y + 139 + 29 * hovered, BOX_LAYER, HoverPulseColour, 0);
    number(f, 156, 73, 0, 0, "%2d", LEGACY_SKILL_SLOTS - slotsTaken);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (hoveredSkill >= 0)
        setHintText(CP949("이 스킬의 레벨창를 엽니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// Works in two passes: the input is judged against the skill shown so far, then the skill is
// looked up again and drawn. At most one action is taken per call, since a technique press that
// acted skips the buttons and those form a single else-if chain.
void skillAbilityProc(int open)
{
    LegacyFrame& f = SkillAbilityFrame;
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    // The one place where closing is acted on, whether it came from the close button, the back
    // button or a technique press.
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        abilityClosed();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    int count = countListedSkills();
    int skill = listedSkillAt(chosenSkillSlot);
    int useKind = skill >= 0 ? SkillRecord[skill].hasRecipes : 0;
    int allowed = transformationAllowed();
    // The fourth button needs a skill with a use kind and the player's flag; time left does not
    // matter for the layout.
    AbilityButtons b = abilityButtons(f, useKind != 0 && PlayerRecord.workFlag != 0);

    int hovered = -1;
    // A row without a technique name cannot be hovered, which is what keeps useTechnique from
    // seeing an empty row.
    for (int i = 0; i < LEGACY_TECHNIQUE_ROWS && hovered < 0; ++i)
        if (techniqueHasName(skill, i) && isMouseInRect(f.x + 12, f.y + 80 + 24 * i, f.x + 260, f.y + 100 + 24 * i, -1))
            hovered = i;
    int acted = hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN) && useTechnique(skill, hovered);
    if (!acted) {
        if ((getLegacyButtonFlags(&b.previous) & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('Z')) {
            stepSkill(-1, count);
        } else if ((getLegacyButtonFlags(&b.next) & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('X')) {
            stepSkill(1, count);
        } else if (getLegacyButtonFlags(&b.back) & BUTTON_LEFT_PRESS) {
            // Going back also closes the item target window, which could otherwise stay open
            // beside the skill list.
            closeWindowKind(KIND_SKILL_ABILITY);
            closeWindowKind(KIND_ITEM_TARGET);
            openWindowKind(KIND_SKILL_LIST);
        } else if (b.four && useKind != 0 && allowed && (getLegacyButtonFlags(&b.transform) & BUTTON_LEFT_PRESS)) {
            // Through the live pair, which holds slot 7 while transformed.
            if (spiritTransformed)
                endSpiritTransformation();
            else
                startSpiritTransformation();
            playLegacySe(LEGACY_STEP_SOUND);
        }
    }
    // The steps above may have moved to another skill.
    skill = listedSkillAt(chosenSkillSlot);
    useKind = skill >= 0 ? SkillRecord[skill].hasRecipes : 0;

    DrawParams d{};
    d.colour = -1;
    if (skill >= 0) {
        const SkillRecordData& s = SkillRecord[skill];
        for (int i = 0; i < LEGACY_TECHNIQUE_ROWS; ++i) {
            const TechniqueRecord& t = s.techniques[i];
            if (t.name[0] == '\0')
                continue;
            int colour = t.value4 != 0 ? 0 : NO_FP_COLOUR;
            text(f, 36, 81 + 24 * i, 0, colour, t.name);
            // These two kinds show no figure because their FP is not tested when the technique is
            // pressed.
            if (useKind == USE_RECIPES || useKind == USE_ITEM_TARGET)
                text(f, 224, 83 + 24 * i, 1, 0, "????");
            else
                number(f, 224, 83 + 24 * i, 1, colour, "%4d", requiredTechniqueFp(skill, i));
            putSprite(f.x + 136, f.y + 90 + 24 * i, PICTURE_LAYER, 22761, 0, &d);
        }
        putLegacyCentredText(f, 86, 34, 0, s.name, CP_BIG5);
        number(f, 206, 36, 1, 0, "%2d/%2d", s.level, s.maxLevel);
        number(f, 60, 59, 1, 0, "%8d", s.experience);
        // At the highest level there is no next amount; the dashes fill the same eight characters
        // as the number would.
        if (s.level >= s.maxLevel)
            text(f, 193, 59, 1, 0, "   --   ");
        else
            number(f, 193, 59, 1, 0, "%8d", s.nextExperience);
        // hovered was found for the skill before any step, so the name is tested again: the new
        // skill may have nothing in that row.
        if (hovered >= 0 && techniqueHasName(skill, hovered)) {
            char line[64];
            // Shows up to four wrapped lines at y 336, 354, 372 and 390; text beyond the fourth is
            // not drawn.
            for (int l = 0; l < 4; ++l)
                if (getWrappedLine(line, sizeof line, s.techniques[hovered].text, l, TECHNIQUE_WRAP))
                    text(f, 19, 336 + 18 * l, 0, 0, line);
            // The box marks rows a press would act on, the same four kinds that useTechnique
            // handles.
            if (useKind >= USE_RECIPES && useKind <= USE_GATHERING)
                putBox(f.x + 12, f.y + 80 + 24 * hovered, f.x + 260, f.y + 100 + 24 * hovered, BOX_LAYER,
                       HoverPulseColour, 0);
        }
    }
    // Slots count from 0 and the display from 1: slot 2 of 5 reads " 3/ 5".
    number(f, 164, 423, 1, 0, "%2d/%2d", chosenSkillSlot + 1, count);
    drawButton(b.back);
    // b was laid out for the skill before the step, so b.four may be 1 although the skill now
    // shown has no use kind. The useKind test drops the button in that case.
    if (useKind != 0 && b.four)
        drawButton(b.transform, !allowed);
    drawButton(b.previous);
    drawButton(b.next);

    // The first match wins. Gathering techniques, kind 4, get the hover box above but not the
    // "use" hint.
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (hovered >= 0 && useKind >= USE_RECIPES && useKind <= USE_TARGET_LIST)
        setHintText(CP949("이 아비리티를 사용합니다. "), CP_949);
    else if (getLegacyButtonFlags(&b.back) & BUTTON_OVER)
        setHintText(CP949("스킬 윈도우에 돌아옵니다. "), CP_949);
    else if ((getLegacyButtonFlags(&b.previous) | getLegacyButtonFlags(&b.next)) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    else if (useKind != 0 && b.four && (getLegacyButtonFlags(&b.transform) & BUTTON_OVER)) {
        if (!allowed)
            setHintText(CP949("현재 리버스 할 수 없습니다. "), CP_949);
        else
            setHintText(spiritTransformed ? BIG5("解除精靈變身。 ") : BIG5("進行精靈變身。 "));
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
