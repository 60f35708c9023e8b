// The older target lists of the skills used on a character or a pet: the
// candidates of the "GFL" answer in pages of five (kind 35), a row asking
// for its details ("GPD") or being used at once ("TU"), and the details of
// the "GPD" answer (kind 36) whose rows are used with "TU".
#include "ui_legacy/gather_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/production_window.h"
#include "ui/skill_targets.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>
#include <cstring>

// Each of the two procedures does all the work of its window in one call: it clamps the counts in
// SkillTargets, finds the row under the mouse, acts on at most one click and then draws. In the
// list a click either asks for the candidate's details or sends the work at once. The detail
// window sends the work for a record, or asks for the candidates again through its return button.
// Both raise workRequestSent when a row is picked, and both call consumeWorkRequestOrEndPose when
// the frame reports that it has just closed.
LegacyFrame TargetListFrame = {160, 132, 320, 192, TARGET_LIST_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame TargetDetailFrame = {64, 108, 512, 240, TARGET_DETAIL_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};
int targetListPage;

namespace {

enum {
    PAGE_ROWS = 5,
    ROW_KIND_OWN = 0,
    ROW_KIND_PARTY = 1,
    ROW_KIND_MONSTER = 3,
    BUTTON_LAYER = 218,
    BOX_LAYER = 214,
    ICON_LAYER = 213,
    // The first of a run of pictures: the injury level is added to it.
    INJURY_ICON = 22520,
    ROW_SOUND = 78,
    PAGE_SOUND = 79,
};

// Counts the server gave, cut to what the stores hold.
int candidateCount(void)
{
    int n = SkillTargets.candidateCount;
    // A negative count becomes 0, so the loops bounded by it run no rows and the page count stays
    // at 0 or more.
    return n < 0 ? 0 : n > SKILL_TARGET_CANDIDATES ? SKILL_TARGET_CANDIDATES : n;
}

int detailCount(void)
{
    int n = SkillTargets.detailCount;
    return n < 0 ? 0 : n > SKILL_TARGET_DETAILS ? SKILL_TARGET_DETAILS : n;
}

int pageCount(void)
{
    // Rounds up: 5 candidates give (5 + 4) / 5 = 1 page, 6 give 2, and none give 0 pages.
    return (candidateCount() + PAGE_ROWS - 1) / PAGE_ROWS;
}

int nameColour(int kind)
{
    // The detail rows use this too, with their own kinds: 0 gets colour 5, 1 gets colour 1 and all
    // others 0.
    return kind == ROW_KIND_OWN ? 5 : kind == ROW_KIND_PARTY ? 1 : 0;
}

void copyName(const char* name)
{
    // Bounded by the field, so a longer name is cut and the result still ends in a zero byte.
    snprintf(SkillTargets.chosenName, sizeof SkillTargets.chosenName, "%s", name);
}

// "TU" for the chosen skill with the target; nothing without a skill.
void sendTargetWork(int target)
{
    // A negative value means no skill is chosen. The target is the candidate's index when the list
    // calls this, but the record's id when the detail window does.
    int skill = legacyChosenSkill();
    if (skill >= 0)
        sendTU(Connection.socket, skill, Production.row, target, "");
}

// Null for any other sub kind, which hint() takes as "leave the hint line alone".
const char* cancelHint(int subKind)
{
    switch (subKind) {
    case SKILL_SUB_DISGUISE:
        return CP949("변장을 그만둡니다. ");
    case SKILL_SUB_TRANSFORM:
        return CP949("변신을 그만둡니다. ");
    case SKILL_SUB_FIRST_AID:
        return CP949("응급 처치를 그만둡니다. ");
    case SKILL_SUB_TREATMENT:
        return CP949("치료를 그만둡니다. ");
    default:
        return nullptr;
    }
}

const char* listRowHint(int subKind, int kind)
{
    if (subKind == SKILL_SUB_DISGUISE)
        return CP949("이 캐릭터로 변장합니다. ");
    // A kind that is neither own nor monster gets the wording for another character, here and in
    // the healing texts below.
    if (subKind == SKILL_SUB_TRANSFORM)
        return kind == ROW_KIND_OWN       ? CP949("자신의 펫으로 변신합니다. ")
               : kind == ROW_KIND_MONSTER ? CP949("이 몬스터로 변신합니다. ")
                                          : CP949("이 캐릭터의 펫으로 변신합니다. ");
    if (subKind == SKILL_SUB_FIRST_AID || subKind == SKILL_SUB_TREATMENT)
        return kind == ROW_KIND_OWN       ? CP949("자신 또는 펫을 치료 합니다. ")
               : kind == ROW_KIND_MONSTER ? CP949("이 몬스터를 치료 합니다. ")
                                          : CP949("이 캐릭터 또는 펫을 치료 합니다. ");
    return nullptr;
}

const char* detailRowHint(int subKind, int kind)
{
    if (subKind == SKILL_SUB_DISGUISE)
        return CP949("이 캐릭터로 변장합니다. ");
    if (subKind == SKILL_SUB_TRANSFORM)
        return CP949("이 펫으로 변신합니다. ");
    // Past this point only first aid and treatment are left, the two that tell the detail kinds
    // apart.
    if (subKind != SKILL_SUB_FIRST_AID && subKind != SKILL_SUB_TREATMENT)
        return nullptr;
    // Detail kinds are finer than the list's: 0 is the player, 1 and 2 a character, 4 to 6 a pet.
    // Kind 3 or one above 6 gets no hint.
    if (kind == 0)
        return CP949("자신을 치료 합니다. ");
    if (kind == 1 || kind == 2)
        return CP949("이 캐릭터를 치료 합니다. ");
    if (kind >= 4 && kind <= 6)
        return CP949("이 펫을 치료 합니다. ");
    return nullptr;
}

void hint(const char* text)
{
    if (text != nullptr)
        setHintText(text, CP_949);
}

void drawButton(const TextButton& b)
{
    drawTextButton(&b, 2, 4, 1, HoverPulseColour, BUTTON_LAYER);
}

void onTargetListOpen(void)
{
    // Without this a page left over from an earlier list would be kept whenever the new list also
    // has that page.
    targetListPage = 0;
}

} // namespace

void skillTargetListProc(int open)
{
    LegacyFrame& f = TargetListFrame;
    int state = runLegacyFrame(open, &f, onTargetListOpen, 0);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        // Reached for a cancel as well as for a picked row; only the row branch below has set
        // workRequestSent by then.
        consumeWorkRequestOrEndPose();
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    int count = candidateCount();
    int pages = pageCount();
    // The count is read anew on each call and may have shrunk. On page 1 with 4 candidates left
    // there is 1 page, so the list falls back to page 0; with 0 pages it also ends on 0.
    if (targetListPage < 0 || targetListPage >= pages)
        targetListPage = 0;
    int subKind = SkillTargets.subKind;
    int hovered = -1;
    // The last page stops at the count: with 7 candidates, page 1 has rows 0 and 1, as 1 * 5 + 2 =
    // 7 is no longer below 7. The drawing loop uses the same bound.
    for (int row = 0; row < PAGE_ROWS && targetListPage * PAGE_ROWS + row < count; ++row)
        if (isMouseInRect(f.x + 86, f.y + 50 + 20 * row, f.x + 234, f.y + 70 + 20 * row, -1))
            hovered = row;
    // With exactly two pages the cancel button moves left, from 133 to 79, to make room for the
    // page button.
    int two = pages == 2;
    TextButton cancel = two ? TextButton{f.x + 79, f.y + 162, f.x + 77, f.y + 162, 57, 18, BIG5("取消")}
                            : TextButton{f.x + 133, f.y + 162, f.x + 131, f.y + 162, 57, 18, BIG5("取消")};
    // The label names the page the button leads to, not the one shown.
    TextButton page = {f.x + 195, f.y + 162, f.x + 193, f.y + 162, 37, 18,
                       targetListPage == 0 ? CP949("다음 페이지") : CP949("전페이지")};
    int cancelBits = getRectButtonFlags(&cancel);
    // Zero without the button, so neither a press nor a hover can come from a place where nothing
    // is drawn.
    int pageBits = two ? getRectButtonFlags(&page) : 0;
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        int index = targetListPage * PAGE_ROWS + hovered;
        const SkillTargetCandidate& c = SkillTargets.candidates[index];
        SkillTargets.chosenCandidate = index;
        // A disguise or a monster is used directly. Treating a party member, for instance, sends
        // GPD first, and the work is sent from the detail window.
        if (subKind != SKILL_SUB_DISGUISE && c.kind != ROW_KIND_MONSTER) {
            sendGPD(Connection.socket, index);
        } else {
            // Only the direct path stores the name here; after a GPD the detail window stores the
            // name of the record picked there.
            copyName(c.name);
            sendTargetWork(index);
        }
        workRequestSent = 1;
        closeWindowKind(TARGET_LIST_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (cancelBits & BUTTON_LEFT_PRESS) {
        closeWindowKind(TARGET_LIST_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (pageBits & BUTTON_LEFT_PRESS) {
        // Flipping the lowest bit swaps 0 and 1, which is enough because the button is live only
        // with two pages.
        targetListPage ^= 1;
        playLegacySe(PAGE_SOUND);
    }
    putLegacyText(f, 58, 24, 0, 4, BIG5("請選擇對象。 "), CP_BIG5);
    if (two) {
        char text[16];
        snprintf(text, sizeof text, "%d/%d", targetListPage + 1, pages);
        putLegacyText(f, 270, 24, 0, 0, text, CP_BIG5);
    }
    for (int row = 0; row < PAGE_ROWS && targetListPage * PAGE_ROWS + row < count; ++row) {
        // Read after the click handling, so a page flip shows its new rows in the same call.
        const SkillTargetCandidate& c = SkillTargets.candidates[targetListPage * PAGE_ROWS + row];
        putLegacyText(f, 88, 52 + 20 * row, 0, nameColour(c.kind), c.name, CP_BIG5);
    }
    drawButton(cancel);
    if (two)
        putTextFont(page.x, page.y, 2, 0, 4, page.text, 0, CP_949);
    if (hovered >= 0)
        putBox(f.x + 86, f.y + 50 + 20 * hovered, f.x + 234, f.y + 70 + 20 * hovered, BOX_LAYER, HoverPulseColour,
               0);
    if (two && (pageBits & BUTTON_OVER))
        putBox(page.hitX - 2, page.hitY - 2, page.hitX + page.hitWidth + 2, page.hitY + page.hitHeight + 2,
               BOX_LAYER, HoverPulseColour, 0);
    if (cancelBits & BUTTON_OVER)
        hint(cancelHint(subKind));
    else if (hovered >= 0)
        hint(listRowHint(subKind, SkillTargets.candidates[targetListPage * PAGE_ROWS + hovered].kind));
    drawLegacyFrame(&f, 0);
}

// There is no paging here: every clamped record gets a row. Rows start at 74 and are 20 high, so
// six of them end at 194, just above the buttons at 202.
void skillTargetDetailProc(int open)
{
    LegacyFrame& f = TargetDetailFrame;
    int state = runLegacyFrame(open, &f, nullptr, 0);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        consumeWorkRequestOrEndPose();
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    int count = detailCount();
    int subKind = SkillTargets.subKind;
    int hovered = -1;
    for (int row = 0; row < count; ++row)
        if (isMouseInRect(f.x + 44, f.y + 74 + 20 * row, f.x + 468, f.y + 94 + 20 * row, -1))
            hovered = row;
    TextButton cancel = {f.x + 169, f.y + 202, f.x + 167, f.y + 202, 57, 18, BIG5("取消")};
    TextButton back = {f.x + 289, f.y + 202, f.x + 287, f.y + 202, 57, 18, BIG5("返　回")};
    int cancelBits = getRectButtonFlags(&cancel);
    int backBits = getRectButtonFlags(&back);
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        const SkillTargetDetail& d = SkillTargets.details[hovered];
        copyName(d.name);
        // The id from the record is sent, not the row number as in the list.
        sendTargetWork(d.id);
        closeWindowKind(TARGET_DETAIL_KIND);
        playLegacySe(ROW_SOUND);
        workRequestSent = 1;
    } else if (cancelBits & BUTTON_LEFT_PRESS) {
        closeWindowKind(TARGET_DETAIL_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (backBits & BUTTON_LEFT_PRESS) {
        // Asks for the candidates of the same skill again. This branch does not close the window
        // itself.
        int skill = legacyChosenSkill();
        if (skill >= 0)
            sendGFL(Connection.socket, skill);
        playLegacySe(LEGACY_CLOSE_SOUND);
        workRequestSent = 1;
    }
    putLegacyText(f, 172, 24, 0, 4, BIG5("請選擇對象。 "), CP_BIG5);
    putLegacyText(f, 44, 50, 0, 0, BIG5("健康  等級 姓名             生命力    魔力"), CP_BIG5);
    DrawParams p{};
    p.colour = -1;
    char text[64];
    for (int row = 0; row < count; ++row) {
        const SkillTargetDetail& d = SkillTargets.details[row];
        int y = 76 + 20 * row;
        // Injury level 2, for example, shows picture 22522. The extra 8 moves the icon down from
        // the top of the text line.
        putSprite(f.x + 70, f.y + y + 8, ICON_LAYER, INJURY_ICON + getInjuryLevel(d.injury), 0, &p);
        snprintf(text, sizeof text, "%3d", d.level);
        putLegacyText(f, 107, y, 0, 0, text, CP_BIG5);
        // The width pads short names to 16 characters but does not cut longer ones; the buffer
        // size does that.
        snprintf(text, sizeof text, "%-16s", d.name);
        putLegacyText(f, 143, y, 0, nameColour(d.kind), text, CP_BIG5);
        snprintf(text, sizeof text, "%4d/%4d %4d/%4d", d.lp, d.maxLp, d.fp, d.maxFp);
        putLegacyText(f, 296, y, 0, 0, text, CP_BIG5);
    }
    drawButton(cancel);
    drawButton(back);
    if (hovered >= 0)
        putBox(f.x + 44, f.y + 74 + 20 * hovered, f.x + 468, f.y + 94 + 20 * hovered, BOX_LAYER, HoverPulseColour,
               0);
    // The button's hint wins over the row's, and the order of the tests decides it.
    if (cancelBits & BUTTON_OVER)
        hint(cancelHint(subKind));
    else if (hovered >= 0)
        hint(detailRowHint(subKind, SkillTargets.details[hovered].kind));
    drawLegacyFrame(&f, 0);
}
