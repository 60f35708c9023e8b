#include "ui/gathering_window.h"

#include "base/action.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/animation.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/target_skill_window.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"
#include "ui/work_figure.h"
#include "ui/work_state.h"
#include "ui/work_windows.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <cstring>

GatherResultData GatherResult;
GatheringWindowData GatheringWindow = {-1, -1, 0, GATHERING_STOPPED, 0, 0, 0, 0, 0, -1};

namespace {

enum {
    C_CLOSE = 0,
    C_FIGURE = 1,
    C_LINE_FIRST = 2,
    C_WORKING_LABEL = 6,
    C_RESULT_LABEL = 7,
    C_FOUND_ITEM = 8,
    C_START = 9,
    C_STOP = 10,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    FAILURE_SOUND = 58,
    LEVEL_UP_SOUND = 64,
    SOUND_X = 320,
    FIGURE_DIRECTION = 5,
    FOUND_FRAME = 243139,
    START_IMAGE = 243051,
    START_HELD = 243052,
    START_OVER = 243053,
    STOP_IMAGE = 243045,
    STOP_HELD = 243046,
    STOP_OVER = 243047,
    ITEM_NAME_FIELD = 255,
    LINE_BYTES = 128,
    TRANSFORMED_SKILL_OFFSET = 100,
    FIRST_WORK_ACTION_STATE = 5,
    LAST_WORK_ACTION_STATE = 7,
};

const ImageControlData CloseImage = {243000, 0, 0, 0, 0, -1};
const SpriteControlDef Figure = {0};
const TextControlDef ResultLine = {127, 12, nullptr, 0};
const ImageControlData WorkingLabel = {244272, 0, 0, 0, 0, -1};
const ImageControlData ResultLabel = {244276, 0, 0, 0, 0, -1};
const ImageControlData StartImage = {START_IMAGE, 0, 0, 0, 0, -1};
const ImageControlData StopImage = {STOP_IMAGE, 0, 0, 0, 0, -1};
const ImageControlData Background = {244270, 0, 0, 0, 0, -1};

// Kind codes, their gathering type and the offset of their work graphic,
// and the own action state while gathering.
struct GatheringKind {
    int kind, type, graphicOffset, actionState;
};
const GatheringKind GatheringKinds[] = {
    {225, 0, -2, 5}, {251, 0, -2, 5}, {226, 1, -1, 7}, {253, 1, -1, 7}, {227, 2, 0, 6}, {250, 2, 0, 6},
};
const int TypeGraphicOffset[3] = {-2, -1, 0};

ControlInstance* control(int index)
{
    return windowControl(findOpenWindow(WINDOW_GATHERING_WINDOW), index);
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

void setImage(int index, int graphic)
{
    setControlGraphic(control(index), graphic);
}

void setLine(int line, const char* text)
{
    if (ControlInstance* c = control(C_LINE_FIRST + line))
        setControlText(c, text, 0);
}

void clearLines(void)
{
    for (int i = 0; i < GATHERING_LINES; ++i)
        setLine(i, "");
}

Action* figure(void)
{
    ControlInstance* c = control(C_FIGURE);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return nullptr;
    return ((SpriteControlData*)c->data)->act;
}

void setMotion(int motion)
{
    if (Action* act = figure())
        act->act = motion;
}

int canAffordCycle(void)
{
    return PlayerRecord.fp >= gatheringCycleCost();
}

uint32_t elapsed(void)
{
    return platTickCount() - GatheringWindow.cycleStart;
}

void sendGatherRequest(void)
{
    int skill = GatheringWindow.skill + (spiritTransformed ? TRANSFORMED_SKILL_OFFSET : 0);
    sendTU(Connection.socket, skill, GatheringWindow.row, -1, "");
}

void stepPose(void)
{
    GatheringWindowData& g = GatheringWindow;
    Action* act = figure();
    int loops = act != nullptr ? act->loops : 0;
    int graphic = PlayerRecord.graphic;
    if (g.type == 2) {
        if (g.posePhase == 0) {
            setMotion(WORK_MOTION_SUCCESS);
            g.animationFlag = 0;
            g.posePhase = 1;
        } else if (g.posePhase == 1 && loops > 1) {
            setMotion(workMotion(graphic));
            g.posePhase = 2;
        }
        return;
    }
    if (g.posePhase == 0) {
        setMotion(WORK_MOTION_PREPARE);
        g.animationFlag = 0;
        g.posePhase = 1;
    } else if (g.posePhase == 1 && elapsed() >= GATHERING_POSE_MS) {
        setMotion(WORK_MOTION_SUCCESS);
        g.posePhase = 2;
    } else if (g.posePhase == 2 && loops > 1) {
        setMotion(workMotion(graphic));
        g.posePhase = 3;
    }
}

// After the result pause: the next cycle, or a stop for lack of FP or
// bag space.
void continueAfterResult(void)
{
    if (!canAffordCycle()) {
        addChatLogLine(CP949("FP가 부족합니다. "), 4, 3, CP_949);
    } else if (countFreeBagSlots() <= 0) {
        addChatLogLine(CP949("아이템란에 빈 곳이 없습니다. "), 4, 3, CP_949);
    } else {
        startGatheringCycle();
        return;
    }
    playSe(REFUSAL_SOUND, SOUND_X);
    playSe(FAILURE_SOUND, SOUND_X);
    stopGathering();
}

void drawFigure(void)
{
    Action* act = figure();
    ControlInstance* c = control(C_FIGURE);
    WindowInstance* w = findOpenWindow(WINDOW_GATHERING_WINDOW);
    if (act == nullptr || c == nullptr || w == nullptr)
        return;
    if (GatheringWindow.state == GATHERING_RESULT_STOPPED) {
        int base = GatherResult.found ? WORK_MOTION_SUCCESS : WORK_MOTION_FAILURE;
        act->act = workResultMotion(PlayerRecord.graphic, base);
    }
    applyWorkFlagOverride(act, PlayerRecord.graphic);
    if (stepAnimation(act, 100, GatheringWindow.animationFlag, 0) != 0 || act->graphic < 0)
        return;
    DrawParams p = act->drawParams;
    p.flags = (uint8_t)((p.flags & ~act->flagMask) | (act->flagBits & act->flagMask));
    // The frame offset already holds the graphic's own offset: not added twice.
    putFrameAt(w->x + c->x, w->y + c->y, act->frameOffX, act->frameOffY, WINDOW_DRAW_LAYER, act->graphic, 1, &p);
}

void drawFoundItem(void)
{
    ControlInstance* c = control(C_FOUND_ITEM);
    WindowInstance* w = findOpenWindow(WINDOW_GATHERING_WINDOW);
    if (c == nullptr || w == nullptr || c->active != 1 || GatheringWindow.itemGraphic < 0)
        return;
    int x = w->x + c->x + 24, y = w->y + c->y + 24;
    // Of two entries on one layer the one queued first shows on top.
    putSprite(x, y, WINDOW_DRAW_LAYER, FOUND_FRAME, 0, nullptr);
    putSprite(x, y, WINDOW_DRAW_LAYER, GatheringWindow.itemGraphic, 0, nullptr);
}

} // namespace

const ControlDef GatheringWindowControls[GATHERING_WINDOW_CONTROLS] = {
    {CONTROL_IMAGE, 178, 9, 11, 11, 1, &CloseImage, handleGatheringClose},
    {CONTROL_SPRITE, 107, 204, 0, 0, 0, &Figure, nullptr},
    {CONTROL_TEXT, 16, 27, 0, 0, 1, &ResultLine, nullptr},
    {CONTROL_TEXT, 16, 41, 0, 0, 1, &ResultLine, nullptr},
    {CONTROL_TEXT, 16, 55, 0, 0, 1, &ResultLine, nullptr},
    {CONTROL_TEXT, 16, 69, 0, 0, 1, &ResultLine, nullptr},
    {CONTROL_IMAGE, 16, 43, 0, 0, 1, &WorkingLabel, nullptr},
    {CONTROL_IMAGE, 15, 40, 0, 0, 1, &ResultLabel, nullptr},
    {CONTROL_AREA, 143, 29, 48, 48, 1, nullptr, nullptr},
    {CONTROL_IMAGE, 29, 203, 49, 17, 1, &StartImage, handleGatheringStart},
    {CONTROL_IMAGE, 129, 203, 49, 17, 1, &StopImage, handleGatheringStop},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr},
    {CONTROL_AREA, 201, 5, 18, 79, 1, nullptr, raiseOnClick},
};

int gatheringTypeOf(int kindCode)
{
    for (const GatheringKind& k : GatheringKinds)
        if (k.kind == kindCode)
            return k.type;
    return -1;
}

int gatheringCycleCost(void)
{
    return skillLevelFpCost(GatheringWindow.skill, GatheringWindow.row);
}

void openGatheringWindow(int skill, int row)
{
    if (skill < 0 || skill >= MAX_SKILLS || row < 0 || row >= MAX_SKILL_TECHNIQUES)
        return;   // no level to gather with
    GatheringWindowData& g = GatheringWindow;
    g.skill = (int8_t)skill;
    g.row = (int8_t)row;
    int kind = SkillRecord[skill].kind;
    int type = gatheringTypeOf(kind);
    g.type = type < 0 ? 0 : type;
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
    g.firstExtra = GATHERING_FIRST_EXTRA_MS;
    enterWorkWindow();
    lockTransform();
    raiseSkillDragLock();
    raiseWorkActionCount();
    for (const GatheringKind& k : GatheringKinds)
        if (k.kind == kind && getActionState() != k.actionState)
            setActionState(k.actionState);
    closeWorkWindows();
    GatheringOpeningGuard = openWindowAnimated(WINDOW_GATHERING_WINDOW, 0, 0, nullptr);
}

WorkWindowFor gatheringWindowFor(void)
{
    if (findOpenWindow(WINDOW_GATHERING_WINDOW) == nullptr)
        return {-1, -1, -1};
    return {GatheringWindow.skill, GatheringWindow.row, -1};
}

void parseGatherResult(int found, const char* text)
{
    if (text == nullptr)
        text = "";
    GatherResultData& r = GatherResult;
    r.found = found;
    r.present = 1;
    r.itemGraphic = -1;
    r.itemName[0] = '\0';
    if (found != 0) {
        r.experience = getIntegerToken(text, '|', 1);
        r.levelUp = getIntegerToken(text, '|', 3);
        r.stm = getIntegerToken(text, '|', 4);
        r.dex = getIntegerToken(text, '|', 5);
        r.intel = getIntegerToken(text, '|', 6);
        r.itemGraphic = getIntegerToken(text, '|', 7);
        char name[ITEM_NAME_FIELD + 1] = "";
        getStringToken(text, '|', 8, ITEM_NAME_FIELD, name);
        unescapeFieldText(name);
        // A name longer than the result holds reads "???".
        if (strlen(name) > GATHERING_ITEM_NAME - 1)
            strcpy(name, "???");
        memcpy(r.itemName, name, strlen(name) + 1);
        if (r.levelUp)
            playSe(LEVEL_UP_SOUND, SOUND_X);
    } else {
        r.experience = r.levelUp = r.stm = r.dex = r.intel = 0;
    }
    if (findOpenWindow(WINDOW_GATHERING_WINDOW) != nullptr)
        showGatherResult();
}

void startGatheringCycle(void)
{
    GatheringWindowData& g = GatheringWindow;
    if (g.state != GATHERING_WORKING)
        lockTransform();
    g.state = GATHERING_WORKING;
    clearLines();
    static const int hidden[] = {2, 3, 4, 5, C_RESULT_LABEL, C_FOUND_ITEM, C_START};
    for (int i : hidden)
        setActive(i, 0);
    setActive(C_WORKING_LABEL, 1);
    setActive(C_STOP, 1);
    setMotion(WORK_MOTION_STAND);
    g.animationFlag = 0;
    g.itemGraphic = -1;
    g.posePhase = 0;
    g.cycleStart = platTickCount();
    g.cycleTime = transformedWorkTime((uint32_t)(GATHERING_CYCLE_MS + g.firstExtra));
}

void stopGathering(void)
{
    GatheringWindowData& g = GatheringWindow;
    if (g.state == GATHERING_WORKING || g.state == GATHERING_WAITING)
        unlockTransform();
    g.state = GATHERING_STOPPED;
    clearLines();
    for (int i = 2; i <= C_FOUND_ITEM; ++i)
        setActive(i, 0);
    setActive(C_START, 1);
    setActive(C_STOP, 1);
    setMotion(WORK_MOTION_STAND);
    g.animationFlag = 0;
    g.itemGraphic = -1;
}

void showGatherResult(void)
{
    GatheringWindowData& g = GatheringWindow;
    if (g.state == GATHERING_WORKING || g.state == GATHERING_WAITING)
        unlockTransform();
    g.state = g.state == GATHERING_STOPPED ? GATHERING_RESULT_STOPPED : GATHERING_RESULT;
    static const int shown[] = {2, 3, 4, 5, C_RESULT_LABEL, C_FOUND_ITEM, C_STOP};
    for (int i : shown)
        setActive(i, 1);
    setActive(C_WORKING_LABEL, 0);
    setActive(C_START, 0);
    const GatherResultData& r = GatherResult;
    char line[LINE_BYTES];
    if (r.found) {
        setLine(0, r.itemName);
        setLine(1, BIG5("　採集成功了。"));
        g.itemGraphic = r.itemGraphic;
        playSe(CLOSE_SOUND, SOUND_X);
    } else {
        setLine(0, BIG5("採集失敗了！       "));
        setLine(1, "");
        g.itemGraphic = -1;
        playSe(FAILURE_SOUND, SOUND_X);
    }
    if (r.levelUp)
        snprintf(line, sizeof line, "%s", BIG5("技能升級！"));
    else
        snprintf(line, sizeof line, BIG5("技能經驗增加%+d"), r.experience);
    setLine(2, line);
    buildWorkChangeLine(r.stm, r.dex, r.intel, line, sizeof line);
    setLine(3, line);
    g.animationFlag = 1;
    setMotion(workResultMotion(PlayerRecord.graphic, r.found ? WORK_MOTION_SUCCESS : WORK_MOTION_FAILURE));
    g.posePhase = 0;
    g.cycleStart = platTickCount();
}

int updateGatheringWindow(int arg)
{
    GatheringWindowData& g = GatheringWindow;
    if (arg == -1) {
        GatheringOpeningGuard = nullptr;
        g.state = GATHERING_STOPPED;
        unlockTransform();   // the opener's lock; the cycle takes its own
        startGatheringCycle();
        return 1;
    }
    if (Action* act = figure()) {
        act->animId = workGraphic(PlayerRecord.graphic, TypeGraphicOffset[g.type]);
        act->dir = FIGURE_DIRECTION;
    }
    switch (g.state) {
    case GATHERING_WORKING:
        stepPose();
        if (elapsed() >= g.cycleTime) {
            g.firstExtra = 0;
            sendGatherRequest();
            g.state = GATHERING_WAITING;
        } else if (hasWalkedAway(1, 1)) {
            stopGathering();
        }
        break;
    case GATHERING_RESULT:
        if (elapsed() >= GATHERING_RESULT_PAUSE_MS)
            continueAfterResult();
        break;
    case GATHERING_RESULT_STOPPED:
        if (elapsed() >= GATHERING_RESULT_PAUSE_MS)
            stopGathering();
        break;
    default:
        break;
    }
    return 1;
}

int drawGatheringWindow(int arg)
{
    (void)arg;
    drawFigure();
    drawFoundItem();
    drawControls();
    return 1;
}

int closeGatheringWindow(void)
{
    GatheringWindowData& g = GatheringWindow;
    leaveWorkWindow();
    if (g.state == GATHERING_WORKING || g.state == GATHERING_WAITING)
        unlockTransform();
    g.state = GATHERING_STOPPED;
    lowerSkillDragLock();
    lowerWorkActionCount();
    int actionState = getActionState();
    if (workActionCount == 0 && actionState >= FIRST_WORK_ACTION_STATE && actionState <= LAST_WORK_ACTION_STATE)
        setActionState(0);
    return 1;
}

int handleGatheringStart(int controlIndex, unsigned bits)
{
    int fpMissing = !canAffordCycle();
    if (fpMissing || countFreeBagSlots() <= 0) {
        setImage(controlIndex, START_HELD);
        if (fpMissing && (bits & CONTROL_OVER))
            setHintText(CP949("FP가 부족합니다. "), CP_949);
        return 0;
    }
    if (bits & CONTROL_OVER)
        setHintText(BIG5("繼續工作。"));
    setImage(controlIndex, (bits & CONTROL_LEFT_PRESS) ? START_HELD : (bits & CONTROL_OVER) ? START_OVER : START_IMAGE);
    if (bits & CONTROL_LEFT_PRESS) {
        rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
        startGatheringCycle();
        playSe(CLICK_SOUND, SOUND_X);
        return 1;
    }
    return 0;
}

int handleGatheringStop(int controlIndex, unsigned bits)
{
    int stopped = GatheringWindow.state == GATHERING_STOPPED;
    if (bits & CONTROL_OVER)
        setHintText(stopped ? BIG5("關閉這個窗口。 ") : BIG5("停止工作。"));
    setImage(controlIndex, (bits & CONTROL_LEFT_PRESS) ? STOP_HELD : (bits & CONTROL_OVER) ? STOP_OVER : STOP_IMAGE);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (stopped) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
    } else {
        stopGathering();
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int handleGatheringClose(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    setImage(controlIndex, (bits & CONTROL_LEFT_PRESS) ? 243001 : (bits & CONTROL_OVER) ? 243002 : 243000);
    if (bits & CONTROL_LEFT_PRESS) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
        return 1;
    }
    return 0;
}
