// The older treatment skill window (kind 37): the player preview posed by
// the last treatment answer, the run button that asks the server for the
// targets ("GFL") once the FP suffice, and the FP shortage box (kind 34) it
// opens otherwise.
#include "ui_legacy/gather_windows.h"

#include "gfx/text_wrap.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/skill_targets.h"
#include "ui/sprite_button.h"
#include "ui/target_skill_window.h"
#include "ui/work_state.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

LegacyFrame TreatmentFrame = {0, 0, 272, 440, TREATMENT_KIND, {23356}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame FpShortageFrame = {160, 180, 320, 96, FP_SHORTAGE_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};
ActionHandle treatmentPreview = ACTION_HANDLE_NONE;
// Carries the required FP from runButton to the box: it is stored just before kind 34 opens, and
// fpShortageBoxProc prints it from here in each frame the box is open.
int fpShortageNeed;

namespace {

enum {
    WORK_FIRST = 110350,
    WORK_LAST = 110373,
    BUTTON_LAYER = 212,
    TEXT_BUTTON_LAYER = 218,
    RESULT_LINES = 8,
    RESULT_WIDTH = 28,
    LINE_BYTES = 96,
};

// Runs each open frame. The handle is looked up first, so a figure that no longer exists is
// replaced by a new one at the window's preview spot instead of being used through an old pointer.
void runPreview(const LegacyFrame& f)
{
    Action* preview = heldFigure(&treatmentPreview);
    if (preview != nullptr) {
        int g = snapPreviewGraphic(preview->animId, PlayerRecord.graphic);
        if (g != preview->animId) {
            preview->animId = g;
            // The bytes are rewritten only when the snapped graphic differs from the one shown.
            // Graphics 110350 to 110373 get 4 in byte 0 and gain the 4 bit in byte 1, keeping its
            // other bits; for other graphics byte 0 goes back to 0.
            if (g >= WORK_FIRST && g <= WORK_LAST) {
                preview->genBytes[0] = 4;
                preview->genBytes[1] |= 4;
            } else {
                preview->genBytes[0] = 0;
            }
        }
    } else {
        preview = createPlayerPreview(PlayerRecord.graphic, f.x + 86, f.y + 212);
        treatmentPreview = actionHandleOf(preview);
    }
    setPreviewPose(preview, HealResult.present);
}

// Decides in a fixed order: a missing skill or technique is refused with a sound, short FP opens
// the box, and only then does the request go out.
void runButton(void)
{
    int need = legacyRequiredFp();
    int skill = legacyChosenSkill();
    // No skill or technique of the order: nothing can be run.
    if (skill < 0 || need < 0) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return;
    }
    // FP equal to the need is enough: with a need of 30, 30 FP sends the request and 29 opens the
    // box.
    if (PlayerRecord.fp < need) {
        fpShortageNeed = need;
        // Kind 34 is in the exclusive group, so it takes mainKind over from this window and
        // empties sideKind.
        openWindowKind(FP_SHORTAGE_KIND);
        return;
    }
    sendGFL(Connection.socket, skill);
    // Remembered for the closing branch of treatmentSkillProc, which treats a window closed after
    // a request differently from one closed without.
    workRequestSent = 1;
}

// The target's name is drawn even without an answer; the remaining lines need HealResult.present.
void drawResult(const LegacyFrame& f)
{
    const HealResultData& r = HealResult;
    putLegacyCentredText(f, 90, 91, 0, SkillTargets.chosenName, CP_BIG5);
    if (!r.present)
        return;
    // text has room for change plus the line put before it: 2 * 96 + 32 = 224 bytes.
    char label[LINE_BYTES], phrase[LINE_BYTES], change[LINE_BYTES], text[2 * LINE_BYTES + 32];
    buildHealResultLines(SkillTargets.subKind, label, phrase, LINE_BYTES);
    putLegacyText(f, 166, 91, 0, 0, r.success ? BIG5("成功") : BIG5("失敗"), CP_BIG5);
    putLegacyText(f, 80, 114, 0, 4, phrase, CP_BIG5);
    buildWorkChangeLine(r.stm, r.dex, r.intel, change, sizeof change);
    // A level up replaces the experience figure. In both cases the newline puts the STM, DEX and
    // INT changes on a line of their own.
    if (r.levelUp)
        snprintf(text, sizeof text, "%s\n%s", BIG5("技能升級！"), change);
    else
        snprintf(text, sizeof text, BIG5("技能經驗增加%+d\n%s"), r.experience, change);
    char line[RESULT_WIDTH + 4];
    // Up to eight wrapped lines, 20 pixels apart, from y 237 to 377.
    for (int i = 0; i < RESULT_LINES; ++i)
        if (getWrappedLine(line, sizeof line, text, i, RESULT_WIDTH))
            putLegacyText(f, 10, 237 + 20 * i, 0, 0, line, CP_BIG5);
}

} // namespace

void treatmentSkillProc(int open)
{
    LegacyFrame& f = TreatmentFrame;
    int state = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        // After a request, the work pose ends here only if no time is left, so closing the window
        // does not cut short work still running. Without a request, a transformed player is turned
        // back at once. The flag is cleared either way, so that the next closing starts fresh.
        if (workRequestSent) {
            if (PlayerRecord.timeLeft <= 0)
                endLegacyWorkPose();
            workRequestSent = 0;
        } else if (spiritTransformed) {
            endLegacyWorkPose();
        }
        dropFigure(&treatmentPreview);
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    runPreview(f);
    // The first point is the middle of the 80 by 20 area: 100 + 40 = 140 and 408 + 10 = 418. Move
    // both pairs together.
    LegacyImageButton run = {f.x + 140, f.y + 418, f.x + 100, f.y + 408, 80, 20, 23390, 23391};
    int bits = getLegacyButtonFlags(&run);
    if (bits & BUTTON_LEFT_PRESS)
        runButton();
    drawLegacySkillNumbers(f);
    drawResult(f);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    if (bits & BUTTON_OVER)
        setHintText(CP949("한번 더 실행합니다. "), CP_949);
    drawLegacyImageButton(&run, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

void fpShortageBoxProc(int open)
{
    LegacyFrame& f = FpShortageFrame;
    int state = runLegacyFrame(open, &f, nullptr, 0);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        // This box has taken the treatment window's place, so a pose still held is ended when it
        // closes.
        if (spiritTransformed)
            endLegacyWorkPose();
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    TextButton ok = {f.x + 146, f.y + 64, f.x + 144, f.y + 64, 36, 18, "OK"};
    if (getRectButtonFlags(&ok) & BUTTON_LEFT_PRESS) {
        // No return follows, so the rest of this call still draws the box.
        closeWindowKind(FP_SHORTAGE_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    char text[96];
    putLegacyText(f, 16, 24, 0, 0, CP949("FP가 충분하지 않습니다. "), CP_949);
    snprintf(text, sizeof text, CP949("실행하려면  FP가 %d 필요합니다. "), fpShortageNeed);
    putLegacyText(f, 16, 44, 0, 0, text, CP_949);
    drawTextButton(&ok, 2, 4, 1, HoverPulseColour, TEXT_BUTTON_LAYER);
    drawLegacyFrame(&f, 0);
}
