// The older gathering windows: the result window (kind 39) with its player
// preview and repeat toggle, and the progress window (kind 38) whose pose
// object works through a timed sequence before "TU" asks what was found.
// Also what the older work windows share: the chosen skill, the required
// FP and the ending of a held work pose.
#include "ui_legacy/gather_windows.h"

#include "field/own_walk.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/text_wrap.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/gathering_window.h"
#include "ui/hint_line.h"
#include "ui/production_window.h"
#include "ui/sprite_button.h"
#include "ui/target_skill_window.h"
#include "ui/walk_away.h"
#include "ui/work_state.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

LegacyFrame GatherResultFrame = {0, 0, 272, 440, GATHER_RESULT_KIND, {23353}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GatherProgressFrame = {0, 0, 272, 252, GATHER_PROGRESS_KIND, {23357}, {}, 0, LEGACY_NO_TAB, {}};
// Both handles start as none and the repeat toggle starts switched on.
GatherPoseState GatherPose = {ACTION_HANDLE_NONE, 0, 0, 0, 0, ACTION_HANDLE_NONE, 1};

namespace {

enum {
    PLAIN_POSE_FIRST = 101000,
    POSE_LAYER = 213,
    TOGGLE_LAYER = 212,
    ITEM_LAYER = 213,
    RESULT_LINES = 8,
    RESULT_WIDTH = 28,
};

// Gives the offset taken off the body graphic to reach the set for a sort: 2 for sort 0, 1 for
// sort 1 and none for sort 2.
int sortShift(int sort)
{
    return sort == 0 ? 2 : sort == 1 ? 1 : 0;
}

// Chooses the progress line: hunting for 1, mining for 2, and wood cutting for 0 or any other
// value.
const char* sortText(int sort)
{
    switch (sort) {
    case 1:
        return CP949("수렵중입니다……");
    case 2:
        return CP949("채굴중입니다……");
    default:
        return CP949("벌채중입니다……");
    }
}

void putNumber(const LegacyFrame& f, int x, int y, const char* format, int value)
{
    char text[24];
    snprintf(text, sizeof text, format, value);
    putLegacyText(f, x, y, 1, 0, text, CP_BIG5);
}

// Shows at most eight lines, 20 pixels apart; text beyond them is not drawn.
void drawWrapped(const LegacyFrame& f, const char* text)
{
    char line[RESULT_WIDTH + 4];
    for (int i = 0; i < RESULT_LINES; ++i)
        if (getWrappedLine(line, sizeof line, text, i, RESULT_WIDTH))
            putLegacyText(f, 10, 237 + 20 * i, 0, 0, line, CP_BIG5);
}

// Keeps the preview figure matching the player, creating it when none is held. The graphic and its
// variant bytes are changed together, and only when the graphic really differs.
void runResultPreview(const LegacyFrame& f)
{
    Action* preview = heldFigure(&GatherPose.preview);
    if (preview != nullptr) {
        int g = snapPreviewGraphic(preview->animId, PlayerRecord.graphic);
        if (g != preview->animId) {
            preview->animId = g;
            setBodyVariantBytes(preview, g);
        }
    } else {
        // A failed allocation leaves it empty; the next frame tries again.
        preview = createPlayerPreview(PlayerRecord.graphic, f.x + 86, f.y + 212);
        GatherPose.preview = actionHandleOf(preview);
    }
    setPreviewPose(preview, GatherResult.present);
}

void repeatGathering(void)
{
    // The repeat waits 2000 ms after a stamp that nothing sets, so the wait
    // is always over.
    if (!GatherPose.repeatOn)
        return;
    // legacyRequiredFp gives -1 when no technique is chosen, so this test does not stop the repeat
    // then. Each refusal switches the toggle off, otherwise the message and sound would come back
    // on every frame.
    if (PlayerRecord.fp < legacyRequiredFp()) {
        addChatLogLine(CP949("FP가 부족합니다. "), 4, 3, CP_949);
        playLegacySe(LEGACY_REFUSE_SOUND);
        GatherPose.repeatOn = 0;
    } else if (countFreeBagSlots() > 0) {
        openWindowKind(GATHER_PROGRESS_KIND);
        // Clears the extra delay that runGatherPose adds to its time limit, so a repeated round
        // lasts only GATHER_CYCLE_MS.
        GatheringWindow.firstExtra = 0;
    } else {
        addChatLogLine(CP949("아이템란에 빈 곳이 없습니다. "), 4, 3, CP_949);
        playLegacySe(LEGACY_REFUSE_SOUND);
        GatherPose.repeatOn = 0;
    }
}

// The pose object follows a change of the player's body.
void followPlayerGraphic(Action* pose)
{
    int g = snapPreviewGraphic(pose->animId, PlayerRecord.graphic);
    if (g == pose->animId)
        return;
    GatherPose.posable = (uint8_t)isBodyGraphic(g);
    // The new body needs the same offset that runGatherPose takes off at its first step, or the
    // pose would leave the set for its sort.
    if (GatherPose.posable)
        g -= sortShift(GatherPose.sort);
    pose->animId = g;
    setBodyVariantBytes(pose, g);
}

} // namespace

// Works out the FP cost of the chosen technique, or -1 when the skill or row is not valid. A cost
// of 250 at 80 percent gives 200.
int legacyRequiredFp(void)
{
    int skill = legacyChosenSkill();
    int row = Production.row;
    if (skill < 0 || row < 0 || row >= MAX_SKILL_TECHNIQUES)
        return -1;
    // The product is formed in 64 bits and cut to the int range afterwards, so large costs cannot
    // overflow.
    long long fp = (long long)SkillRecord[skill].techniques[row].fpCost * SkillRecord[skill].costPercentage / 100;
    return fp > INT32_MAX ? INT32_MAX : fp < INT32_MIN ? INT32_MIN : (int)fp;
}

// A transformed player is released through endSpiritTransformation; otherwise the end code is sent
// with the player's present position.
void endLegacyWorkPose(void)
{
    if (spiritTransformed)
        endSpiritTransformation();
    else
        sendAC(Connection.socket, WalkState.playerX, WalkState.playerY, TRANSFORMATION_END_CODE);
}

// Closing after a request was sent only uses up the flag and leaves the pose alone. Closing
// without one means the work was broken off, so a transformed player is released.
void consumeWorkRequestOrEndPose(void)
{
    if (workRequestSent)
        workRequestSent = 0;
    else if (spiritTransformed)
        endLegacyWorkPose();
}

// Sorts the chosen skill by its kind; no skill, or a kind not listed, counts as sort 0. The result
// selects the text, the graphic offset and the pose sequence.
int getGatherSort(void)
{
    int skill = legacyChosenSkill();
    if (skill < 0)
        return 0;
    int kind = SkillRecord[skill].kind;
    if (kind == 226 || kind == 253)
        return 1;
    if (kind == 227 || kind == 250)
        return 2;
    return 0;
}

// Body graphics and plain pose graphics number their acts differently, so each has its own pair
// for result and waiting. A null figure is accepted, and a graphic in neither group keeps its act.
void setPreviewPose(Action* preview, int resultPresent)
{
    if (preview == nullptr)
        return;
    int g = preview->animId;
    if (isBodyGraphic(g))
        preview->act = resultPresent ? 18 : 15;
    else if (g >= PLAIN_POSE_FIRST)
        preview->act = resultPresent ? 5 : 10;
}

// Advances the pose by one frame and returns 1 when the round is over. A missing figure or an
// unknown sort also counts as over, so the window does not wait for a pose that cannot play.
int runGatherPose(void)
{
    Action* pose = heldFigure(&GatherPose.pose);
    GatherPoseState& s = GatherPose;
    if (pose == nullptr || s.sort < 0 || s.sort > 2)
        return 1;
    uint32_t now = platTickCount();
    // The last step set below is 2 for sort 2 and 3 for the others, one short of finish. The
    // sequence therefore holds its final act until the time limit ends it.
    int finish = s.sort == 2 ? 3 : 4;
    if (s.sort == 2) {
        if (s.step == 0) {
            pose->act = 5;
            // The start is stamped in the first step, before the time test further down, so a
            // stamp from an earlier round cannot end this one.
            s.start = now;
            s.step = 1;
        } else if (s.step == 1 && pose->loops >= 4) {
            pose->act = s.posable ? 16 : 6;
            s.step = 2;
        }
    } else if (s.step == 0) {
        // The offset is taken off once, on leaving step 0. Doing it on each frame would walk the
        // graphic down through other sets.
        if (s.posable)
            pose->animId -= sortShift(s.sort);
        pose->act = 1;
        s.start = now;
        s.step = 1;
    } else if (s.step == 1 && now - s.start >= GATHER_POSE_STEP_MS) {
        pose->act = 5;
        s.step = 2;
    } else if (s.step == 2 && pose->loops >= 2) {
        pose->act = s.posable ? 16 : 6;
        s.step = 3;
    }
    // The delay is the live window's: at most a few seconds, never negative.
    uint32_t delay = GatheringWindow.firstExtra > 0 ? (uint32_t)GatheringWindow.firstExtra : 0;
    if (s.step >= finish || now - s.start > delay + GATHER_CYCLE_MS) {
        s.step = finish;
        // Hidden once finished, so the last picture does not stay on screen; gatherProgressProc
        // shows the figure again while the window is open.
        pose->flags |= ACT_FLAG_HIDDEN;
        return 1;
    }
    stepAnimation(pose, 100, 0, 0);
    return 0;
}

// Runs as the open hook of the progress window. It drops the figure of an earlier round before
// making a new one, then sets step 0 so that runGatherPose starts its sequence and clock afresh.
void onGatherProgressOpen(void)
{
    const LegacyFrame& f = GatherProgressFrame;
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
    dropFigure(&GatherPose.pose);
    int g = PlayerRecord.graphic;
    Action* pose = spawnOneShotEffect(g, f.x + 136, f.y + 132, POSE_LAYER);
    GatherPose.pose = actionHandleOf(pose);
    GatherPose.posable = (uint8_t)isBodyGraphic(g);
    if (pose != nullptr) {
        // The figure starts from the walking set, while its variant bytes come from the player's
        // unchanged graphic.
        pose->animId = snapToWalkingSet(g);
        setBodyVariantBytes(pose, g);
    }
    GatherPose.step = 0;
    GatherPose.sort = getGatherSort();
}

void drawLegacySkillNumbers(const LegacyFrame& f)
{
    int skill = legacyChosenSkill();
    if (skill < 0)
        return;
    const SkillRecordData& s = SkillRecord[skill];
    putLegacyCentredText(f, 82, 37, 0, s.name, CP_BIG5);
    putNumber(f, 234, 39, "%2d", s.level);
    putNumber(f, 52, 62, "%8d", s.experience);
    // At the highest level there is no next amount to reach, so dashes of the same width stand in
    // its place.
    if (s.level < s.maxLevel)
        putNumber(f, 198, 62, "%8d", s.nextExperience);
    else
        putLegacyText(f, 198, 62, 1, 0, "   --   ", CP_BIG5);
}

// Draws the skill numbers in any case and the outcome only once a result is present. The item name
// and picture need a find, while the skill changes are listed for a failure too.
void drawGatherResultPart(const LegacyFrame& f)
{
    drawLegacySkillNumbers(f);
    const GatherResultData& r = GatherResult;
    if (!r.present)
        return;
    char text[96];
    if (r.found) {
        putLegacyCentredText(f, 136, 91, 0, r.itemName, CP_BIG5);
        if (r.itemGraphic > 0) {
            DrawParams p{};
            p.colour = -1;
            putSprite(f.x + 192, f.y + 184, ITEM_LAYER, r.itemGraphic, 0, &p);
        }
    }
    putLegacyText(f, 10, 114, 0, 0, r.found ? BIG5("　採集成功了。") : BIG5("採集失敗了！"), CP_BIG5);
    char change[64];
    buildWorkChangeLine(r.stm, r.dex, r.intel, change, sizeof change);
    // A level gain replaces the experience line. Otherwise the amount is printed with its sign, so
    // 12 shows as +12.
    if (r.levelUp)
        snprintf(text, sizeof text, "%s\n%s", BIG5("技能升級！"), change);
    else
        snprintf(text, sizeof text, BIG5("技能經驗增加%+d\n%s"), r.experience, change);
    drawWrapped(f, text);
}

// Runs one frame of the result window and, while the toggle is on, starts the next round by
// opening the progress window.
void gatherResultProc(int open)
{
    LegacyFrame& f = GatherResultFrame;
    int state = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        // If the progress window has taken over, the next round keeps the pose unless no time is
        // left. In other cases a player still transformed is released.
        if (mainKind == GATHER_PROGRESS_KIND ? PlayerRecord.timeLeft <= 0 : spiritTransformed != 0)
            endLegacyWorkPose();
        dropFigure(&GatherPose.preview);
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    runResultPreview(f);
    LegacyImageButton toggle = {f.x + 140, f.y + 418, f.x + 100, f.y + 408, 80, 20, 0, 0};
    toggle.normalGraphic = GatherPose.repeatOn ? 23395 : 23390;
    toggle.pressedGraphic = GatherPose.repeatOn ? 23396 : 23391;
    int bits = getLegacyButtonFlags(&toggle);
    if (bits & BUTTON_LEFT_PRESS) {
        GatherPose.repeatOn = !GatherPose.repeatOn;
        playLegacySe(LEGACY_STEP_SOUND);
        // The pictures were chosen before the press, so they are chosen again to show the new
        // state in this same frame.
        toggle.normalGraphic = GatherPose.repeatOn ? 23395 : 23390;
        toggle.pressedGraphic = GatherPose.repeatOn ? 23396 : 23391;
    }
    // Called after the toggle was read, so switching it off stops the next round at once and
    // switching it on starts one in the same frame.
    repeatGathering();
    drawGatherResultPart(f);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    if (bits & BUTTON_OVER) {
        if (GatherPose.repeatOn)
            setHintText(BIG5("中止。"));
        else
            setHintText(CP949("한번 더 실행합니다. "), CP_949);
    }
    drawLegacyImageButton(&toggle, TOGGLE_LAYER, 1, HoverPulseColour, 0);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// Runs one frame of the progress window: it moves the pose on, and when the pose is done sends the
// request and closes itself.
void gatherProgressProc(int open)
{
    LegacyFrame& f = GatherProgressFrame;
    int state = runLegacyFrame(open, &f, onGatherProgressOpen, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        // With the skill window as the main one neither the request flag nor the pose is touched.
        if (mainKind != LEGACY_SKILL_KIND)
            consumeWorkRequestOrEndPose();
        dropFigure(&GatherPose.pose);
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    if (Action* pose = heldFigure(&GatherPose.pose)) {
        followPlayerGraphic(pose);
        // Clears the mark from earlier frames first; runGatherPose below sets it again if the
        // round is over.
        pose->flags &= ~ACT_FLAG_HIDDEN;
    }
    // Walking away is tested before the pose runs, so a round broken off this way sends no
    // request.
    if (hasWalkedAway(1, 1)) {
        closeWindowKind(GATHER_PROGRESS_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (runGatherPose()) {
        int skill = legacyChosenSkill();
        // Without a skill of the order there is nothing to ask for.
        if (skill >= 0) {
            sendTU(Connection.socket, skill, Production.row, -1, "");
            workRequestSent = 1;
        }
        // Closes with or without a request. The flag set just above tells the closing step that
        // the work was finished and not broken off.
        closeWindowKind(GATHER_PROGRESS_KIND);
    }
    putLegacyText(f, 72, 168, 0, 0, sortText(GatherPose.sort), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
