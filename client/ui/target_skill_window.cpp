/*
 * Takes the server's answer about a skill used on a target and shows it as four text lines and a
 * posed figure. parseHealResult fills the shared HealResult and then opens the window; the update
 * call with -1 turns that record into text, and later update and draw calls keep the figure's
 * graphic and pose current. The sub-kind and target name come from SkillTargets, so these must
 * still describe the same use of the skill when the lines are built. From the window the player
 * can ask for the target list again or close it.
 */
#include "ui/target_skill_window.h"

#include "base/action.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/skill_targets.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"
#include "ui/work_figure.h"
#include "ui/work_state.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <cstring>

HealResultData HealResult;

namespace {

// The C_ values are row positions in TargetSkillWindowControls and must move with its rows. The
// TREATMENT_ values are compared with HealResult.detail when the sub-kind is a treatment.
enum {
    C_CLOSE = 0,
    C_FIGURE = 1,
    C_AGAIN = 8,
    C_CLOSE_BUTTON = 9,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    FAILURE_SOUND = 58,
    LEVEL_UP_SOUND = 64,
    SOUND_X = 320,
    FIGURE_DIRECTION = 5,
    TREATMENT_NOT_INJURED = 0,
    TREATMENT_WORSENED = 2,
    TREATMENT_SOUL_LOST = 3,
    TREATMENT_HEALED = 4,
    LINE_BYTES = 128,
};

const ImageControlData CloseImage = {243000, 0, 0, 0, 0, -1};
const SpriteControlDef Figure = {0};
const TextControlDef ResultLine = {127, 12, nullptr, 0};
const ImageControlData Label = {244286, 0, 0, 0, 0, -1};
const ImageControlData AgainImage = {244273, 0, 0, 0, 0, -1};
const ImageControlData CloseButtonImage = {243045, 0, 0, 0, 0, -1};
const ImageControlData Background = {244287, 0, 0, 0, 0, -1};

// The control's data pointer is cast according to its kind, so the kind is checked first. Callers
// must accept nullptr, also when the sprite has no action.
Action* figure(void)
{
    ControlInstance* c = currentWindowControl(C_FIGURE);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return nullptr;
    return ((SpriteControlData*)c->data)->act;
}

void setFigureLoop(int loop)
{
    ControlInstance* c = currentWindowControl(C_FIGURE);
    if (c != nullptr && c->kind == CONTROL_SPRITE && c->data != nullptr)
        ((SpriteControlData*)c->data)->loop = loop;
}

// The name padded with blanks to width bytes, then the text.
void padded(char* out, int size, const char* name, int width, const char* text)
{
    // The width counts bytes, so a two-byte Big5 character uses two columns. A 6-byte name with
    // width 16 gets 10 blanks; an 18-byte name gets none and is not cut, it pushes the text to the
    // right. Only size limits the result.
    snprintf(out, (size_t)size, "%-*s%s", width, name, text);
}

} // namespace

const ControlDef TargetSkillWindowControls[TARGET_SKILL_WINDOW_CONTROLS] = {
    {CONTROL_IMAGE, 178, 9, 11, 11, 1, &CloseImage, handleTargetSkillClose},
    {CONTROL_SPRITE, 107, 224, 0, 0, 1, &Figure, nullptr},
    {CONTROL_TEXT, 25, 28, 0, 0, 1, &ResultLine, nullptr},
    {CONTROL_TEXT, 25, 42, 0, 0, 1, &ResultLine, nullptr},
    {CONTROL_TEXT, 25, 56, 0, 0, 1, &ResultLine, nullptr},
    {CONTROL_TEXT, 25, 70, 0, 0, 1, &ResultLine, nullptr},
    {CONTROL_IMAGE, 24, 28, 0, 0, 1, &Label, nullptr},
    {CONTROL_IMAGE, 24, 55, 0, 0, 1, &Label, nullptr},
    {CONTROL_IMAGE, 29, 203, 49, 17, 1, &AgainImage, handleTargetSkillAgain},
    {CONTROL_IMAGE, 129, 203, 49, 17, 1, &CloseButtonImage, handleTargetSkillClose},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr},
    {CONTROL_AREA, 201, 5, 18, 79, 1, nullptr, raiseOnClick},
};

// Token 2 is not read. The record is filled before the window opens, because the window's text is
// built from it.
void parseHealResult(int success, const char* text)
{
    if (text == nullptr)
        text = "";
    HealResultData& r = HealResult;
    r.success = success;
    r.present = 1;
    r.experience = getIntegerToken(text, '|', 1);
    r.levelUp = getIntegerToken(text, '|', 3);
    r.stm = getIntegerToken(text, '|', 4);
    r.dex = getIntegerToken(text, '|', 5);
    r.intel = getIntegerToken(text, '|', 6);
    r.detail = getIntegerToken(text, '|', 7);
    if (r.levelUp)
        playSe(LEVEL_UP_SOUND, SOUND_X);
    openTargetSkillResult();
}

void openTargetSkillResult(void)
{
    enterWorkWindow();
    raiseSkillDragLock();
    raiseWorkActionCount();
    closeWorkWindows();
    openWindowAnimated(WINDOW_TARGET_SKILL_WINDOW, 0, 0, nullptr);
}

void buildWorkChangeLine(int stm, int dex, int intel, char* out, int size)
{
    out[0] = '\0';
    const int values[3] = {stm, dex, intel};
    const char* const formats[3] = {BIG5("　STM %+d"), BIG5("　DEX %+d"), BIG5("　INT %+d")};
    for (int k = 0; k < 3; ++k) {
        if (values[k] == 0)
            continue;
        size_t used = strlen(out);
        snprintf(out + used, (size_t)size - used, formats[k], values[k]);
    }
}

// Both buffers must hold size bytes. Each path leaves both lines terminated: line2 is emptied up
// front, and an unknown sub-kind empties line1 too.
void buildHealResultLines(int subKind, char* line1, char* line2, int size)
{
    const char* name = SkillTargets.chosenName;
    const char* notice = BIG5(" 提示 ");
    const HealResultData& r = HealResult;
    line2[0] = '\0';
    switch (subKind) {
    case SKILL_SUB_DISGUISE:
    case SKILL_SUB_TRANSFORM:
        padded(line1, size, name, 22, notice);
        if (subKind == SKILL_SUB_DISGUISE)
            snprintf(line2, (size_t)size, "%s", r.success ? BIG5("　變裝成功了！") : BIG5("　變裝失敗了！"));
        else
            snprintf(line2, (size_t)size, "%s", r.success ? BIG5("　變身成功了！") : BIG5("　變身失敗了！"));
        return;
    case SKILL_SUB_FIRST_AID:
        if (r.success) {
            padded(line1, size, name, 16, BIG5(" 急救成功了！   "));
            snprintf(line2, (size_t)size, BIG5("　恢復 %d 點生命值。"), r.detail);
        } else {
            padded(line1, size, name, 22, notice);
            // On a failed first aid, detail 0 means the target had lost no blood; another value
            // means the attempt itself failed.
            snprintf(line2, (size_t)size, "%s",
                     r.detail == 0 ? BIG5("　您沒有失血，不需要急救！ ") : BIG5("　沒能恢復生命。"));
        }
        return;
    case SKILL_SUB_TREATMENT:
        if (r.success) {
            padded(line1, size, name, 16, BIG5(" 治療成功了 ！  "));
            snprintf(line2, (size_t)size, "%s",
                     r.detail == TREATMENT_HEALED ? BIG5("傷勢完全恢復了！") : BIG5("恢復了一部分傷勢。"));
        } else if (r.detail == TREATMENT_NOT_INJURED) {
            padded(line1, size, name, 22, notice);
            snprintf(line2, (size_t)size, "%s", BIG5("　您沒有受傷，不需要治療。 "));
        } else {
            // A detail other than the two values tested below leaves line2 empty, and the player
            // sees just the failure heading.
            padded(line1, size, name, 16, BIG5(" 治療失敗了！   "));
            if (r.detail == TREATMENT_SOUL_LOST)
                snprintf(line2, (size_t)size, "%s", BIG5("　傷勢惡化，掉了個靈魂。"));
            else if (r.detail == TREATMENT_WORSENED)
                snprintf(line2, (size_t)size, "%s", BIG5("　傷勢惡化了。"));
        }
        return;
    default:
        line1[0] = '\0';
        return;
    }
}

// Works on CurrentWindow, so it must run while this window is current. The third line shows either
// the level-up or the experience gained, not both; an experience of 5 is written as "+5".
void showHealResult(void)
{
    char lines[TARGET_SKILL_LINES][LINE_BYTES];
    buildHealResultLines(SkillTargets.subKind, lines[0], lines[1], LINE_BYTES);
    playSe(HealResult.success ? CLOSE_SOUND : FAILURE_SOUND, SOUND_X);
    if (HealResult.levelUp)
        snprintf(lines[2], LINE_BYTES, "%s", BIG5("技能升級！"));
    else
        snprintf(lines[2], LINE_BYTES, BIG5("技能經驗增加%+d"), HealResult.experience);
    buildWorkChangeLine(HealResult.stm, HealResult.dex, HealResult.intel, lines[3], LINE_BYTES);
    for (int i = 0; i < TARGET_SKILL_LINES; ++i)
        setCurrentControlText(TARGET_SKILL_LINE_FIRST + i, lines[i]);
    setFigureLoop(1);
    if (Action* act = figure())
        act->act = HealResult.success ? WORK_MOTION_SUCCESS : WORK_MOTION_FAILURE;
}

// The call with -1 writes the result and returns before the graphic is set; calls with other
// values give the figure the player's graphic and direction.
int updateTargetSkillWindow(int arg)
{
    if (arg == -1) {
        showHealResult();
        return 1;
    }
    if (Action* act = figure()) {
        act->animId = workGraphic(PlayerRecord.graphic, 0);
        act->dir = FIGURE_DIRECTION;
    }
    return 1;
}

int drawTargetSkillWindow(int arg)
{
    (void)arg;
    if (Action* act = figure()) {
        int base = HealResult.success ? WORK_MOTION_SUCCESS : WORK_MOTION_FAILURE;
        // The pose is worked out anew on each draw from the player's present graphic, replacing
        // the base motion that showHealResult set. The override runs after this assignment so that
        // its change is not overwritten, and both come before drawControls.
        act->act = workResultMotion(PlayerRecord.graphic, base);
        applyWorkFlagOverride(act, PlayerRecord.graphic);
    }
    drawControls();
    return 1;
}

int closeTargetSkillWindow(void)
{
    releaseSkillTargetWork();
    requestWindowClose(WINDOW_TARGET_SKILL_WINDOW);
    return 1;
}

// The cost is looked up for the skill and row of the last request. With too little FP the button
// keeps the graphic 244274, gives no hint and answers a press with the refusal sound, without
// asking for the list.
int handleTargetSkillAgain(int controlIndex, unsigned bits)
{
    int row = SkillTargetRequest.row;
    if (PlayerRecord.fp < skillLevelFpCost(SkillTargetRequest.skill, row)) {
        setCurrentControlGraphic(controlIndex, 244274);
        if (bits & CONTROL_LEFT_PRESS) {
            playSe(REFUSAL_SOUND, SOUND_X);
            return 1;
        }
        return 0;
    }
    if (bits & CONTROL_OVER)
        setHintText(BIG5("繼續工作。"));
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_PRESS) ? 244274 : (bits & CONTROL_OVER) ? 244275 : 244273);
    if (bits & CONTROL_LEFT_PRESS) {
        requestSkillTargetList();
        playSe(CLICK_SOUND, SOUND_X);
        return 1;
    }
    return 0;
}

// Serves both close controls: row 0 is the small corner button and row 9 the large one, and the
// index picks their graphics. A press only marks the window with a close request here.
int handleTargetSkillClose(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    int small = controlIndex == C_CLOSE;
    int normal = small ? 243000 : 243045;
    int over = small ? 243002 : 243047;
    int held = small ? 243001 : 243046;
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_PRESS) ? held : (bits & CONTROL_OVER) ? over : normal);
    if (bits & CONTROL_LEFT_PRESS) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
        return 1;
    }
    return 0;
}
