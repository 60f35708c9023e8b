/*
 * Decides which units a command may aim at and turns the hovered one into a target code.
 * setTargetMarks keeps the flags in targetKindFlags and sets a mark bit on the units they allow;
 * findTargetUnderCursor reads both, so it has to come after that call. The hovered unit is found
 * by comparing its displayIndex with HoverIndex. Rows, columns and neighbours come from one
 * position table, whose lookups give -1 off the board. The commanded mark is a separate flag with
 * its own set and clear functions.
 */
#include "battle/target_marks.h"

#include "base/action.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "input/mouse.h"

int targetKindFlags;

enum {
    ROWS = 4,
    COLUMNS = 5,
    ACT_FLAG_TARGET_MARK = ACT_FLAG_PICK_BOX,       // picked with a hover box
    ACT_FLAG_HIT_TEST = ACT_FLAG_PICK,
    ACT_FLAG_COMMANDED = ACT_FLAG_KEEP_ANIMATING,   // keeps its standing pose moving
    NO_HIT_INDEX = -2,
};

// The battlefield's rows by column; columns line up across the rows.
static const int BattleRows[ROWS][COLUMNS] = {
    {14, 12, 10, 11, 13},
    {19, 17, 15, 16, 18},
    {9, 7, 5, 6, 8},
    {4, 2, 0, 1, 3},
};

// Searches the table: position 7 stands in row 2, column 1, so this gives 2. A position outside
// 0-19 gives -1.
int battleRowOf(int position)
{
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (BattleRows[r][c] == position)
                return r;
    return -1;
}

int battleColumnOf(int position)
{
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (BattleRows[r][c] == position)
                return c;
    return -1;
}

// The range check lets callers ask for a neighbour past the edge: row 2, column -1 gives -1, which
// isMarked then rejects.
int battlePositionAt(int row, int column)
{
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS)
        return -1;
    return BattleRows[row][column];
}

static int isMarked(int position)
{
    Action* a = getActiveUnit(position);
    return a != nullptr && position >= 0 && position < BATTLE_FIGHTER_POSITIONS && (a->flags & ACT_FLAG_TARGET_MARK);
}

static void unmark(int position)
{
    if (Action* a = getActiveUnit(position))
        a->flags &= ~ACT_FLAG_TARGET_MARK;
}

static int sideOf(int position)
{
    return position < BATTLE_SIDE_POSITIONS ? 0 : 1;
}

// The reach rule: a unit in a back row with its partner standing before it
// cannot reach the enemy's back row behind a standing front unit.
static void applyReachRule(int actor)
{
    int row = battleRowOf(actor);
    int column = battleColumnOf(actor);
    int frontRow, enemyFront, enemyBack;
    if (row == 0) {
        frontRow = 1, enemyFront = 2, enemyBack = 3;
    } else if (row == 3) {
        frontRow = 2, enemyFront = 1, enemyBack = 0;
    } else {
        return;
    }
    // Marks stand in for standing units, so they must be set before this runs. Actor 0 is in row
    // 3, column 2: with 5 marked before it, a mark on 16 takes the mark from 11 right behind it,
    // while 10 loses its mark only if 15 is marked.
    if (!isMarked(battlePositionAt(frontRow, column)))
        return;
    for (int c = 0; c < COLUMNS; ++c)
        if (isMarked(battlePositionAt(enemyFront, c)))
            unmark(battlePositionAt(enemyBack, c));
}

int setTargetMarks(int actor, int flags)
{
    // The flags are stored even when no target is needed; in that case marks from an earlier call
    // stay as they are.
    targetKindFlags = flags;
    if (!(flags & TARGET_NEEDED))
        return 0;
    int partner = getPartnerPosition(actor);
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p) {
        Action* a = getActiveUnit(p);
        if (a == nullptr)
            continue;
        // The old mark goes before the LP test, so a downed unit skipped below cannot keep one
        // from an earlier command.
        a->flags &= ~ACT_FLAG_TARGET_MARK;
        if (a->lp <= 0 && !(flags & TARGET_DOWN_TOO))
            continue;
        // Partner and actor are tested before the sides; otherwise TARGET_OWN_SIDE would take them
        // in without their own flags.
        int take = 0;
        if (p == partner)
            take = flags & TARGET_PARTNER;
        else if (p == actor)
            take = flags & TARGET_SELF;
        else if (sideOf(p) == sideOf(actor))
            take = flags & TARGET_OWN_SIDE;
        else
            take = flags & TARGET_OTHER_SIDE;
        if (take)
            a->flags |= ACT_FLAG_TARGET_MARK;
    }
    // The rule needs the finished marks, so it follows the loop. For the own unit the turn flag
    // must be set too.
    if ((flags & TARGET_REACH_RULE) &&
        (actor != OwnBattlePosition || (BattleStateValues[BATTLE_TURN_FLAGS] & TURN_OWN_REACH_RULE)))
        applyReachRule(actor);
    return 1;
}

int markedUnitUnderCursor(void)
{
    // A negative HoverIndex must stop here, because clearTargetMarks leaves units with the
    // negative display index -2.
    if (HoverIndex < 0)
        return -1;
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p) {
        Action* a = getActiveUnit(p);
        if (a != nullptr && (a->flags & ACT_FLAG_TARGET_MARK) && a->displayIndex == HoverIndex)
            return p;
    }
    return -1;
}

int anyTargetMarked(void)
{
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p)
        if (isMarked(p))
            return 1;
    return 0;
}

int findTargetUnderCursor(void)
{
    int p = markedUnitUnderCursor();
    if (p < 0)
        return -1;
    // The pick modes are tried from single to all, and the first one set decides.
    if (targetKindFlags & TARGET_PICK_SINGLE)
        return p;
    if (targetKindFlags & TARGET_PICK_CROSS) {
        // Position 7 is row 2, column 1: boxes go around 2, 9 and 5 where those are marked, and
        // the code is 27. Centres 0-19 give 20-39, just below the side codes.
        int row = battleRowOf(p), column = battleColumnOf(p);
        drawTargetBox(battlePositionAt(row ^ 1, column));   // rows 0 and 1, 2 and 3 pair
        drawTargetBox(battlePositionAt(row, column - 1));
        drawTargetBox(battlePositionAt(row, column + 1));
        return p + TARGET_CODE_CROSS;
    }
    if (targetKindFlags & TARGET_PICK_SIDE) {
        int first = sideOf(p) * BATTLE_SIDE_POSITIONS;
        for (int q = first; q < first + BATTLE_SIDE_POSITIONS; ++q)
            if (q != p)
                drawTargetBox(q);
        return sideOf(p) ? TARGET_CODE_SIDE_HIGH : TARGET_CODE_SIDE_LOW;
    }
    if (targetKindFlags & TARGET_PICK_ALL) {
        for (int q = 0; q < BATTLE_FIGHTER_POSITIONS; ++q)
            if (q != p)
                drawTargetBox(q);
        return TARGET_CODE_ALL;
    }
    return -1;
}

void clearTargetMarks(void)
{
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p) {
        Action* a = getActiveUnit(p);
        if (a == nullptr)
            continue;
        a->flags = (a->flags & ~ACT_FLAG_TARGET_MARK) | ACT_FLAG_HIT_TEST;
        // With this index the unit no longer matches a HoverIndex left from before.
        a->displayIndex = NO_HIT_INDEX;
    }
}

void drawTargetBox(int position)
{
    if (!isMarked(position))
        return;
    Action* a = getActiveUnit(position);
    short width = 0, height = 0;
    if (a->graphic < 0 || !getGraphicSize(a->graphic, &width, &height))
        return;
    // With x 100, frame offset -20, width 40 and scale 1.5 the picture runs from 70 to 130, and
    // the box from 68 to 132.
    int x = a->x + (int)((float)a->frameOffX * a->scaleX);
    int y = a->y + (int)((float)a->frameOffY * a->scaleY);
    int w = (int)((float)width * a->scaleX);
    int h = (int)((float)height * a->scaleY);
    putBox(x - 2, y - 2, x + w + 2, y + h + 2, TARGET_BOX_LAYER, HoverPulseColour, 0);
}

// Units 0-19 only: bits 20-31 of the mask name no unit.
void markCommandedUnits(void)
{
    // The mask counts only for the turn it was stored with. A mask of 0x21 marks units 0 and 5.
    if (BattleCommandTurn != BattleCurrentTurn)
        return;
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p)
        if ((BattleCommandedMask >> p) & 1)
            if (Action* a = getActiveUnit(p))
                a->flags |= ACT_FLAG_COMMANDED;
}

void clearCommandedMarks(void)
{
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p)
        if (Action* a = getActiveUnit(p))
            a->flags &= ~ACT_FLAG_COMMANDED;
}
