// The own character's walk on the fake clock: the mouse turned into targets,
// the W batches and the step events a walk sends, turning and talking with
// the right button, the strips asked for at the viewport's edge, and the
// party's trail.
#include "sent_lines.h"

#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/field_wait_flags.h"
#include "field/field_walk.h"
#include "field/game_clock.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/party_links.h"
#include "field/pass_grid.h"
#include "field/path_planner.h"
#include "field/walk_steps.h"
#include "field/walk_strip_wait.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/line_codec.h"
#include "plat_core.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Ground 1201 is plain floor; walls are ground 5.
int floorGraphics(int number, int* hitKind, int* east, int* north)
{
    if (number < 1000)
        return 0;
    *hitKind = 1;
    *east = *north = 1;
    return 1;
}

std::string b62(int v)
{
    return encodeBase62(v);   // copied before the next call
}

std::string walkLine(int x, int y, const char* letters)
{
    return "W " + b62(x) + " " + b62(y) + " " + letters + " ";
}

std::string eventLine(int kind, int sequence, int x, int y, int direction)
{
    return "EV " + b62(kind) + " " + b62(sequence) + " " + b62(x) + " " + b62(y) + " " + b62(direction) + " ";
}

std::string encounterLine(int x, int y)
{
    return "EN " + b62(x) + " " + b62(y) + " ";
}

class Walk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(captureSentLines(), 0);
        InitActionList();
        resetGameModel();
        PassGraphicLookup = floorGraphics;
        PlayerRecord.objectId = 500;
        PlayerRecord.moveSpeed = 100;
        GameClock.hour = 10;   // day
        MouseState.hoverLayer = HOVER_NOTHING_LAYER;
        for (int& r : RandomSequence)
            r = 99;   // no encounter at any rate below 100
    }
    void TearDown() override
    {
        PassGraphicLookup = lookupGraphicForPass;
        freeCodecBuffers();
    }

    // The rows are the whole map: '.' floor, '#' wall, a digit 2-9 the
    // attribute kind of a floor cell, 'A' to 'D' kinds 10 to 13. The player
    // stands on (px, py) with its Action.
    void loadMap(const std::vector<std::string>& rows, int px, int py)
    {
        CurrentMap = {0, 7, (int)rows[0].size(), (int)rows.size(), 0, 0};
        setPlayerCell(px, py);
        updateViewport();
        MapViewportData& v = MapViewport;
        for (int y = v.y0; y < v.y1; y++) {
            for (int x = v.x0; x < v.x1; x++) {
                int i = (y - v.y0) * v.width + (x - v.x0);
                char c = rows[(size_t)y][(size_t)x];
                int kind = c >= '2' && c <= '9' ? c - '0' : c >= 'A' && c <= 'D' ? c - 'A' + 10 : 0;
                v.ground[i] = c == '#' ? 5 : 1201;
                v.objects[i] = 0;
                v.attributes[i] = (uint16_t)(0xC000 | kind);
            }
        }
        buildPassGrid(v.x0, v.y0, v.x1, v.y1, v.ground, v.objects, v.attributes, v.pass);
        v.loadedForX = px;
        v.loadedForY = py;
        placeOwnCharacter(100002, px, py, 4);
        ASSERT_NE(ownCharacterAction, nullptr);
    }

    // The walk as after entering the game, for the next case of a table.
    void freshWalk()
    {
        clearPendingStepEvent();
        resetField();
        WalkState.eventSequence = 0;
        ScreenStep = 0;
        waitingForMap = 0;
        sent.clear();
        platSleep(300);
    }

    void pointAt(int x, int y)
    {
        float sx, sy;
        worldToScreen((float)(x * 64), (float)(y * 64), &sx, &sy);
        MouseState.x = (int)sx;
        MouseState.y = (int)sy;
    }
    void press(int x, int y)
    {
        pointAt(x, y);
        MouseState.events |= MOUSE_LEFT_DOWN;
        MouseState.down |= MOUSE_LEFT;
    }
    void rightPress(int x, int y)
    {
        pointAt(x, y);
        MouseState.events |= MOUSE_RIGHT_DOWN;
    }
    // One field frame: the mouse, the walk, then the frame's events end.
    void frame()
    {
        updateFieldCursor();
        updateFieldWalk();
        MouseState.events = 0;
        platSleep(16);
    }
    // Frames with the mouse kept on cell (x, y) while the camera moves.
    void framesAt(int n, int x, int y)
    {
        for (int i = 0; i < n; ++i) {
            pointAt(x, y);
            frame();
        }
    }
    void click(int x, int y)
    {
        press(x, y);
        frame();
        MouseState.down &= ~MOUSE_LEFT;
    }
    // Frames until the character stands (at most limit); the frames run.
    int walkUntilStanding(int limit = 400)
    {
        int n = 0;
        do {
            frame();
            ++n;
        } while (n < limit && (WalkState.stepX != 0.0f || WalkState.stepY != 0.0f || WalkPlan.count > 0 ||
                               WalkState.sendCount > 0 || WalkState.pendingStepEvent));
        return n;
    }
};

const std::vector<std::string> openRow = {
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
};

TEST_F(Walk, AThreeStepPlanGoesOutAsTwoLettersThenOneFromTheSecondCell)
{
    loadMap(openRow, 1, 2);
    click(4, 2);
    EXPECT_EQ(sent, (std::vector<std::string>{walkLine(1, 2, "cc")})) << "the batch starts from the player cell";
    int frames = 1;
    while (sent.size() < 2 && frames < 100) {
        frame();
        ++frames;
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], walkLine(3, 2, "c")) << "the next batch leaves from the cell the first ended on";
    EXPECT_EQ(frames, 33) << "speed 100 crosses a cell in 16 frames; the next batch goes in the frame after";
    walkUntilStanding();
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(WalkState.playerX, 4);
    EXPECT_EQ(WalkState.playerY, 2);
    EXPECT_FLOAT_EQ(WalkState.cameraX, 256.0f);
    EXPECT_EQ(actCellX(ownCharacterAction), 4) << "the own Action follows the walk";
    EXPECT_EQ(WalkingDirection, 2) << "the arrival frame still walks";
    frame();
    EXPECT_EQ(WalkingDirection, -1) << "standing again";
    EXPECT_EQ(isOwnWalking(), 0);
    EXPECT_EQ(ownCharacterAction->dir, 2);
}

TEST_F(Walk, TheFieldMouseOwnsOnlyTheMapBelowTheWindows)
{
    loadMap(openRow, 1, 2);
    // Tile rounding: a world position within half a cell of a centre is that cell.
    struct Spot {
        int sx, sy;   // screen
        int tileX, tileY;
    };
    const Spot spots[] = {
        {320, 240, 1, 2}, {351, 240, 1, 2}, {352, 240, 2, 3}, {320, 216, 2, 2}, {287, 240, 0, 1}, {320, 263, 1, 2},
        {320, 264, 1, 3},
        {0, 240, -3, -2},   // west of the map: truncated toward zero
    };
    for (const Spot& p : spots) {
        MouseState.x = p.sx;
        MouseState.y = p.sy;
        updateFieldCursor();
        EXPECT_EQ(FieldMouse.tileX, p.tileX) << p.sx << "," << p.sy;
        EXPECT_EQ(FieldMouse.tileY, p.tileY) << p.sx << "," << p.sy;
    }
    struct Case {
        int y;
        int hover;
        int cursor, clicks, holdWalk;
        int click, marker;
    };
    const Case cases[] = {
        {300, HOVER_NOTHING_LAYER, 0, 0, 0, 1, 1},
        {300, 211, 0, 0, 0, 1, 1},
        {300, 212, 0, 0, 0, 0, 0},   // over a window
        {300, 212, 1, 0, 0, 0, 1},   // a window leaves the cursor to the field: the marker only
        {300, 212, 0, 1, 0, 1, 0},   // ... its clicks only
        {300, 212, 1, 1, 0, 1, 1},   // ... both
        {300, HOVER_NOTHING_LAYER, 0, 0, 1, 1, 0},   // following the mouse: no marker
        {455, HOVER_NOTHING_LAYER, 0, 0, 0, 1, 1},
        {456, HOVER_NOTHING_LAYER, 1, 1, 0, 0, 0},   // the bottom panel, whatever the windows say
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " hover " << c.hover);
        clearDisplayQueue();
        FieldMouse.leftPressTime = 5;
        FieldMouseOverride = {c.cursor, c.clicks};
        FieldMouse.holdWalk = (int16_t)c.holdWalk;
        MouseState.x = 320;
        MouseState.y = c.y;
        MouseState.hoverLayer = (uint8_t)c.hover;
        MouseState.events = MOUSE_LEFT_DOWN;
        MouseState.down = MOUSE_LEFT;
        updateFieldCursor();
        EXPECT_EQ(FieldMouse.leftClick, c.click);
        EXPECT_EQ(FieldMouse.leftPressTime, c.click ? platTickCount() : 0u);
        int markers = 0;
        for (int i = 0; i < DisplayQueue.count; ++i)
            markers += DisplayQueue.keys[i].layer == 100;
        EXPECT_EQ(markers, c.marker);
    }
    // The hold counts from the press; a button already down when the mouse
    // came onto the field keeps hold 0.
    MouseState.y = 300;
    MouseState.hoverLayer = HOVER_NOTHING_LAYER;
    MouseState.events = 0;
    FieldMouse.leftPressTime = 0;
    updateFieldCursor();
    EXPECT_EQ(FieldMouse.leftHold, 0u);
    MouseState.events = MOUSE_LEFT_DOWN;
    updateFieldCursor();
    MouseState.events = 0;
    platSleep(320);
    updateFieldCursor();
    EXPECT_EQ(FieldMouse.leftHold, 320u);
    MouseState.down = 0;
    updateFieldCursor();
    EXPECT_EQ(FieldMouse.leftHold, 0u);
    EXPECT_EQ(FieldMouse.leftPressTime, 0u);
}

TEST_F(Walk, StepsTakeSixteenFramesAtSpeed100AndTheRecordsSpeedOtherwise)
{
    struct Case {
        int speed;
        int frames;   // to cross one cell, the click's frame the first
    };
    // A character whose speed the server has not sent yet walks at 100
    // instead of standing forever off its cell.
    const Case cases[] = {{100, 16}, {200, 8}, {50, 32}, {0, 16}, {-5, 16}};
    for (const Case& c : cases) {
        freshWalk();
        loadMap(openRow, 1, 2);
        PlayerRecord.moveSpeed = c.speed;
        click(2, 2);
        int frames = 1 + walkUntilStanding();
        EXPECT_EQ(frames, c.frames) << "speed " << c.speed;
        EXPECT_EQ(WalkState.playerX, 2) << "speed " << c.speed;
    }
}

TEST_F(Walk, ClicksWithin250msOfARetargetAreIgnored)
{
    loadMap(openRow, 1, 2);
    click(4, 2);   // tick 1000
    ASSERT_EQ(WalkState.walkTargetX, 4);
    platSleep(100 - 16);
    click(1, 0);   // 100 ms after the retarget
    EXPECT_EQ(WalkState.walkTargetX, 4);
    EXPECT_EQ(WalkState.walkTargetY, 2);
    platSleep(250 - 100 - 16 - 16);
    click(1, 0);   // 234 ms
    EXPECT_EQ(WalkState.walkTargetY, 2);
    click(1, 0);   // 250 ms
    EXPECT_EQ(WalkState.walkTargetX, 1);
    EXPECT_EQ(WalkState.walkTargetY, 0);
}

// A walk from (1, 2) east toward (5, 2) over cells with attribute kinds.
TEST_F(Walk, StepEventsStopTheWalkAndSendTheirMessage)
{
    struct Case {
        const char* row;
        std::vector<std::string> lines;   // all that is sent
        int stopX;                        // where the character stays
        int16_t WalkStateData::*wait;
    };
    const Case cases[] = {
        // a touch cell as the first step: no W, EV 2 toward it from the player cell
        {"..2...", {eventLine(2, 0, 1, 2, 2)}, 1, &WalkStateData::waitingForTouch},
        // a touch cell as the second step: one step, then the EV
        {"...2..", {walkLine(1, 2, "c"), eventLine(2, 0, 2, 2, 2)}, 2, &WalkStateData::waitingForTouch},
        // an event tile two steps ahead: both letters, EV after the second arrival
        {"...3..", {walkLine(1, 2, "cc"), eventLine(3, 0, 3, 2, -1)}, 3, &WalkStateData::waitingForEvent},
        {"..D...", {walkLine(1, 2, "c"), eventLine(13, 0, 2, 2, -1)}, 2, &WalkStateData::waitingForEvent},
        // an event tile in the second batch
        {"....9.", {walkLine(1, 2, "cc"), walkLine(3, 2, "c"), eventLine(9, 0, 4, 2, -1)}, 4,
         &WalkStateData::waitingForEvent},
        // kind 8 fires only at night: walked over by day
        {"...8..", {walkLine(1, 2, "cc"), walkLine(3, 2, "cc")}, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        freshWalk();
        loadMap({"......", "......", c.row, "......"}, 1, 2);
        click(5, 2);
        if (c.stopX == 1 && c.wait != nullptr) {
            EXPECT_TRUE(sent.empty()) << "nothing in the click's frame";
            frame();
            EXPECT_EQ(sent.size(), 1u) << "the EV goes out in the next frame";
        }
        walkUntilStanding();
        EXPECT_EQ(sent, c.lines);
        EXPECT_EQ(WalkState.playerX, c.stopX);
        if (c.wait == nullptr) {
            EXPECT_EQ(WalkState.inputLock, 0);
            continue;
        }
        EXPECT_EQ(WalkState.*c.wait, 1);
        EXPECT_EQ(WalkState.inputLock, 1);
        EXPECT_EQ(WalkState.eventSequence, 1);
        EXPECT_EQ(WalkPlan.count, 0) << "an event ends the plan";
        if (c.wait == &WalkStateData::waitingForEvent) {
            EXPECT_EQ(ScreenStep, 200) << "the field plays the scene change";
            EXPECT_EQ(eventMapChange, 1);
            EXPECT_EQ(sceneWaiting, 1);
            EXPECT_EQ(waitingForMap, 1);
            EXPECT_EQ(WalkState.lastEventSequence, 0);
        } else {
            EXPECT_EQ(WalkState.lastTouchSequence, 0);
        }
        // Input stays locked until the answer clears the wait.
        sent.clear();
        platSleep(300);
        click(1, 0);
        walkUntilStanding();
        EXPECT_TRUE(sent.empty());
        WalkState.*c.wait = 0;
        platSleep(300);
        click(c.stopX, 0);
        EXPECT_EQ(WalkState.inputLock, 0);
        ASSERT_EQ(sent.size(), 1u) << "the answer frees the walk";
        EXPECT_EQ(sent[0].substr(0, 2), "W ");
    }
}

TEST_F(Walk, EventTileKindsByDayPhase)
{
    struct Case {
        int kind, hour;   // 5 dawn, 10 day, 17 evening, 22 night
        int fires;
    };
    const Case cases[] = {
        {6, 5, 1},  {6, 10, 0}, {6, 17, 0}, {6, 22, 0}, {7, 5, 0},  {7, 10, 1}, {7, 17, 1}, {7, 22, 0},
        {8, 5, 0},  {8, 10, 0}, {8, 17, 0}, {8, 22, 1}, {3, 22, 1}, {10, 5, 1}, {11, 10, 1}, {4, 10, 0},
        {12, 10, 0}, {2, 10, 0},
    };
    loadMap(openRow, 1, 1);
    for (const Case& c : cases) {
        setViewportAttribute(3, 3, (uint16_t)(0xC000 | c.kind));
        GameClock.hour = c.hour;
        EXPECT_EQ(isEventTile(3, 3), c.fires) << "kind " << c.kind << " hour " << c.hour;
        EXPECT_EQ(EventTileKind, c.kind);
    }
    EXPECT_EQ(isEventTile(40, 3), 0) << "outside the viewport";
}

TEST_F(Walk, EncounterRatesGrowAfterSixSteps)
{
    // After a map change with base rate 0 and maximum 10: steps 1 to 7 roll
    // against 0, step 8 against 1, ... step 17 and later against 10.
    struct Case {
        int drawn;       // every value of the random sequence
        int firstDue;    // the first step that meets an encounter, 0 none in 30
    };
    const Case cases[] = {{0, 8}, {1, 9}, {8, 16}, {9, 17}, {10, 0}};
    for (const Case& c : cases) {
        WalkState.encounterRate = WalkState.encounterBaseRate = 0;
        WalkState.encounterMaxRate = 10;
        WalkState.encounterSteps = 0;
        for (int& r : RandomSequence)
            r = c.drawn;
        int due = 0;
        for (int step = 1; step <= 30 && due == 0; ++step)
            if (rollEncounter())
                due = step;
        EXPECT_EQ(due, c.firstDue) << "drawn " << c.drawn;
        if (due != 0) {
            EXPECT_EQ(WalkState.encounterSteps, 1) << "a due encounter restarts the count";
        }
    }
}

TEST_F(Walk, AnEncounterSendsEnAfterItsStepAndLocksInput)
{
    loadMap(openRow, 1, 2);
    WalkState.encounterRate = 50;
    WalkState.encounterMaxRate = 50;
    RandomSequence[RandomSequencePos] = 49;   // the first step's roll meets it
    click(4, 2);
    walkUntilStanding();
    EXPECT_EQ(sent, (std::vector<std::string>{walkLine(1, 2, "c"), encounterLine(2, 2)}));
    EXPECT_EQ(WalkState.waitingForBattle, 1);
    EXPECT_EQ(WalkState.inputLock, 1);
    EXPECT_EQ(WalkState.playerX, 2);
}

TEST_F(Walk, TheRightButtonTurnsAndTalksAtMostEvery500ms)
{
    loadMap(openRow, 2, 2);
    setFieldCharacter(700, 100002, 3, 2, 0, "npc", "", "", 1, 0, 0, 0, 0);   // class 1, east
    setFieldCharacter(701, 100002, 2, 4, 0, "far", "", "", 1, 0, 0, 0, 0);   // two cells south
    setFieldCharacter(702, 100002, 1, 1, 0, "pc", "", "", 1, 0, 0, 0, 1);    // a player, north-west
    const std::string turnEast = walkLine(2, 2, "C"), talkEast = "PI " + b62(2) + " " + b62(2) + " " + b62(2) + " ";
    const std::string prd = "PRD " + b62(3) + " " + b62(702) + " ";
    struct Case {
        int x, y;
        int serverWindow;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {3, 2, 0, {turnEast, talkEast}},
        {3, 2, 1, {turnEast}},   // a server window is open: no PI
        {2, 4, 0, {walkLine(2, 2, "E")}},   // too far to talk
        {1, 1, 0, {walkLine(2, 2, "H"), prd, prd}},   // a player's profile card, each press
        {2, 2, 0, {}},   // the own cell: no turn
    };
    static int windowOpen;
    ServerWindowOpenHook = [] { return windowOpen; };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " window " << c.serverWindow);
        windowOpen = c.serverWindow;
        sent.clear();
        platSleep(600);
        rightPress(c.x, c.y);
        frame();
        rightPress(c.x, c.y);   // again within 500 ms: nothing more
        frame();
        EXPECT_EQ(sent, c.lines);
    }
}

TEST_F(Walk, HoldWalkFollowsTheMouseUntilTheNextPress)
{
    loadMap(openRow, 1, 2);
    press(1, 0);
    frame();   // the press plans toward (1, 0)
    int frames = 0;
    while (!FieldMouse.holdWalk && frames < 100) {
        framesAt(1, 1, 0);
        ++frames;
    }
    ASSERT_EQ(FieldMouse.holdWalk, 1);
    EXPECT_EQ(frames, 32) << "on once the button was held 500 ms";
    framesAt(15, 8, 2);
    EXPECT_EQ(WalkState.walkTargetX, 1) << "not within 250 ms of the last retarget";
    MouseState.cursorShape = 0;
    framesAt(1, 8, 2);
    EXPECT_EQ(WalkState.walkTargetX, 8);
    EXPECT_EQ(WalkState.walkTargetY, 2);
    EXPECT_EQ(MouseState.cursorShape, 3 + directionBetween(WalkState.playerX, WalkState.playerY, 8, 2))
        << "the walking cursor points at the mouse";
    MouseState.down &= ~MOUSE_LEFT;   // released: still following
    framesAt(16, 6, 4);
    EXPECT_EQ(FieldMouse.holdWalk, 1);
    EXPECT_EQ(WalkState.walkTargetX, 6);
    EXPECT_EQ(WalkState.walkTargetY, 4);
    framesAt(16, 6, 4);
    click(9, 0);
    EXPECT_EQ(FieldMouse.holdWalk, 0) << "a new press ends it";
    EXPECT_EQ(WalkState.walkTargetX, 6) << "and sets no target";
    walkUntilStanding();
    EXPECT_EQ(WalkState.playerX, 6);
    EXPECT_EQ(WalkState.playerY, 4);
}

TEST_F(Walk, TheOwnActionLockKeepsTheCharacterStill)
{
    loadMap(openRow, 1, 2);
    PlayerRecord.actionBits |= OWN_ACTION_LOCKED;
    click(4, 2);
    walkUntilStanding();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(WalkState.playerX, 1);
}

TEST_F(Walk, StepsTowardUnreceivedStripsAskForThemAndWait)
{
    // A full viewport around (50, 50) on a 100 by 100 map, received all but
    // one cell of the row 11 north of the player.
    CurrentMap = {0, 7, 100, 100, 0, 0};
    setPlayerCell(50, 50);
    updateViewport();
    MapViewportData& v = MapViewport;
    for (int i = 0; i < VIEWPORT_CELLS; ++i) {
        v.ground[i] = 1201;
        v.attributes[i] = 0xC000;
    }
    setViewportAttribute(53, 39, 0);
    buildPassGrid(v.x0, v.y0, v.x1, v.y1, v.ground, v.objects, v.attributes, v.pass);
    placeOwnCharacter(100002, 50, 50, 4);
    click(50, 48);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], walkLine(50, 50, "aa"));
    EXPECT_EQ(sent[1].substr(0, 2), "M ");
    EXPECT_EQ(WalkState.waitingForStrips, 1);
    EXPECT_EQ(WalkState.stripDirection, 0);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FLOAT_EQ(WalkState.worldY, 50 * 64.0f) << "the character stands until the strips arrive";
    setViewportAttribute(53, 39, 0xC000);
    endMapStripWait();   // the renderer's reload found nothing missing
    walkUntilStanding();
    EXPECT_EQ(WalkState.playerY, 48);
}

// A party: row 0 the leader (another character), row 1 the own character.
class PartyWalk : public Walk {
protected:
    Action* leader = nullptr;
    void SetUp() override
    {
        Walk::SetUp();
        loadMap(openRow, 2, 2);
        setFieldCharacter(600, 100002, 3, 2, 0, "lead", "", "", 1, 0, 0, 0, 1);
        leader = getCharacterAction(600);
        ASSERT_NE(leader, nullptr);
        leader->percent = 100;
        partyActive = 1;
        PartyMember[0].used = 1;
        PartyMember[0].objectId = 600;
        PartyMember[1].used = 1;
        PartyMember[1].objectId = 500;
    }
};

TEST_F(PartyWalk, AFollowerWalksTheLeadersTrailFasterWhileItLags)
{
    struct Case {
        int queued;   // waypoints of the leader before the frame (it takes one)
        float factor;
    };
    const Case cases[] = {{1, 1.0f}, {3, 1.2f}, {4, 1.2f}, {5, 1.6f}, {6, 1.6f}, {7, 2.0f}, {9, 2.0f}};
    for (const Case& c : cases) {
        placeAtCell(leader, 3, 2);
        leader->counter = 0;
        for (int k = 0; k < c.queued; ++k)
            queueWaypoint(leader, 4 + k % 4, 2);
        frame();
        EXPECT_FLOAT_EQ(WalkState.speedFactor, c.factor) << c.queued << " queued";
    }
}

TEST_F(PartyWalk, AFollowerNeverSendsW)
{
    queueWaypoint(leader, 4, 2);
    queueWaypoint(leader, 5, 2);
    click(1, 4);   // ignored: only the leader walks by the mouse
    for (int i = 0; i < 80; ++i)
        frame();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(actCellX(leader), 5);
    EXPECT_EQ(WalkState.playerX, 4) << "the own character took the cells the leader left";
    EXPECT_EQ(WalkState.playerY, 2);
}

TEST_F(PartyWalk, TheLeadersCellsPassDownTheParty)
{
    // The own character leads; the other member follows its trail.
    PartyMember[0].objectId = 500;
    PartyMember[1].objectId = 600;
    PlayerRecord.statusBits |= OWN_STATUS_LEADER;
    click(2, 0);
    walkUntilStanding();
    for (int i = 0; i < 40; ++i)
        frame();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], walkLine(2, 2, "aa"));
    EXPECT_EQ(actCellX(leader), 2) << "the member walked into the cells the leader left";
    EXPECT_EQ(actCellY(leader), 1);
}

}   // namespace
