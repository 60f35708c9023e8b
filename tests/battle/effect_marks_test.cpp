// Numbers, marks and icons over the combatants: the digits' ripple and
// jump, the minus sign, the pop and timed marks, the element marks and
// their gating, the icon slots, icon D's pop-in, the attached Actions'
// fade, the rider's motions and the one field graphic.
#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_request.h"
#include "battle/battle_units.h"
#include "battle/effect_marks.h"
#include "battle/unit_marks.h"
#include "effect_fixture.h"
#include "gfx/animation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Marks : public EffectWorld {};

// Keeps the list order of effects(), so index i in the tests is the i-th glyph from the left, a
// minus sign included.
std::vector<Action*> digits(void)
{
    std::vector<Action*> r;
    for (Action* a : EffectWorld::effects())
        if (a->drawPriority == DIGIT_LAYER)
            r.push_back(a);
    return r;
}

TEST_F(Marks, NumbersRippleOutDigitByDigit)
{
    EXPECT_EQ(popNumber(300, 200, 1234, 6, 2), 0);
    std::vector<Action*> d = digits();
    ASSERT_EQ(d.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The glyph is 243700 + 10 * set + digit: set 6 and digit 1 give 243761.
        EXPECT_EQ(d[i]->graphic, 243760 + 1 + i);
        // The number starts 18 pixels left of the given x and takes 11 pixels a digit: 282, 293,
        // 304, 315.
        EXPECT_EQ(d[i]->x, 300 - 18 + 11 * i);
        EXPECT_EQ(d[i]->flags, ACT_FLAG_HIDDEN | ACT_FLAG_HIT_STOP);
    }
    // Frame by frame: digit 0 moves from the first frame on, digit i 2i
    // frames later, along the 19-frame jump.
    const int path[19] = {-7, -6, -5, -4, -3, -3, -2, -1, 0, 0, 0, 1, 2, 3, 4, 4, 5, 6, 7};
    // Each entry is the change of y in one pass, not a height. The path adds up to -31 and then
    // +32, so a digit rises 31 pixels and rests one pixel below its start.
    std::vector<int> moves0, moves3;
    int y0 = d[0]->y, y3 = d[3]->y;
    for (int f = 0; f < 25; ++f) {
        run();
        moves0.push_back(d[0]->y - y0);
        moves3.push_back(d[3]->y - y3);
        y0 = d[0]->y;
        y3 = d[3]->y;
        // Digit 3 waits 2 * 3 = 6 passes: it is still hidden after the sixth (f is 5) and appears
        // with the seventh, which is also its first move.
        if (f == 5) {
            EXPECT_TRUE(d[3]->flags & ACT_FLAG_HIDDEN);
        }
        if (f == 6) {
            EXPECT_FALSE(d[3]->flags & ACT_FLAG_HIDDEN);
        }
    }
    EXPECT_EQ(std::vector<int>(moves0.begin(), moves0.begin() + 19), std::vector<int>(path, path + 19));
    EXPECT_EQ(std::vector<int>(moves3.begin() + 6, moves3.begin() + 25), std::vector<int>(path, path + 19));
    EXPECT_EQ(std::vector<int>(moves0.begin() + 19, moves0.end()), std::vector<int>(6, 0));
    // 19 frames of jump and 50 of rest: digit 0 goes on its 69th frame.
    run(69 - 25 - 1);
    // 68 passes have run, one short of digit 0's end. Two more make 70, while digit 1, two passes
    // behind, lasts until the 71st, so just one digit is missing below.
    EXPECT_EQ(digits().size(), 4u);
    run(2);
    EXPECT_EQ(digits().size(), 3u);
}

TEST_F(Marks, ZeroNegativesAndFailedDigits)
{
    // A negative value puts the sign glyph 243801 before the digits of its magnitude, and the sign
    // is the same in sets 5 and 9. Zero still shows one digit.
    const struct {
        int value, set;
        std::vector<int> glyphs;
    } cases[] = {
        {0, 0, {243700}},
        {-5, 5, {243801, 243755}},
        {-120, 9, {243801, 243791, 243792, 243790}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Digits of the previous case would be counted with this one's, so each case starts from
        // an emptied list.
        EndActionList();
        InitActionList();
        popNumber(100, 100, c.value, c.set, 2);
        std::vector<int> g;
        for (Action* a : digits())
            g.push_back(a->graphic);
        EXPECT_EQ(g, c.glyphs);
    }
    EndActionList();
    InitActionList();
    // Lets two more Actions be made and then makes allocation fail, so two of the five digits
    // remain. The counter is global, so the limit is lifted again with -1.
    ActionAllocationsLeft = 2;
    popNumber(100, 100, 98765, 0, 2);
    ActionAllocationsLeft = -1;
    EXPECT_EQ(digits().size(), 2u);
}

TEST_F(Marks, PopAndTimedMarks)
{
    Action* unit = unitAt(4);
    ASSERT_NE(unit, nullptr);
    Action* m = popMark(unit, 22454, 3, -10);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->posX, unit->posX + 3);
    float start = m->posY;
    EXPECT_EQ(start, unit->posY - 10);
    float top = start;
    for (int f = 0; f < 19; ++f) {
        run();
        top = std::min(top, m->posY);
    }
    // Smaller y is higher on the screen: the jump peaks 36 pixels up and is back at its start
    // after 19 passes. The tolerance allows for float rounding.
    EXPECT_NEAR(top, start - 36.0f, 0.01f);
    EXPECT_NEAR(m->posY, start, 0.01f);
    // 19 + 59 = 78 passes leave the mark alive and the 79th ends it. m can still be read then,
    // because the next pass is what frees a dead Action.
    run(59);
    EXPECT_FALSE(m->dead);
    run();
    EXPECT_TRUE(m->dead);

    Action* t = showTimedMark(unit, 0, -30, 10, 22459);
    ASSERT_NE(t, nullptr);
    ActionHandle th = actionHandleOf(t);
    // Exactly the ten passes of the mark's life: the handle still resolves, to an Action marked
    // dead. One more pass would free it.
    run(10);
    ASSERT_NE(actionFromHandle(th), nullptr);
    EXPECT_TRUE(actionFromHandle(th)->dead);
}

TEST_F(Marks, ElementMarksAndTheirGating)
{
    Action* a = unitAt(1);
    Action* d = unitAt(11);
    ASSERT_TRUE(a && d);
    BattleUnit* au = getBattleUnit(a);
    BattleUnit* du = getBattleUnit(d);
    au->infoFlags = du->infoFlags = INFO_VISIBLE;
    au->unitTechniqueClass = 25;
    du->elementMarkers[3] = 1;
    du->elementMarkers[1] = 1;
    // The options are bits, and the rows fit this reading: 1 admits encounter 1, 2 a duel and 4
    // encounter 6. So 5 shows nothing in a duel, and 1 does nothing for encounter 5.
    const struct {
        int options, encounter, duel, result;
    } cases[] = {
        {5, 1, 0, 0x44}, {0, 1, 0, 0}, {5, 1, 1, 0}, {1, 5, 0, 0}, {4, 6, 0, 0x44}, {3, 1, 1, 0x44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options * 100 + c.encounter * 10 + c.duel);
        battleTitleOptions = (uint8_t)c.options;
        BattleRequest.encounterType = c.encounter;
        duelFlag = c.duel;
        // No pass runs between the cases, so earlier marks stay in the list and this case's pair
        // starts at index before.
        size_t before = effects().size();
        EXPECT_EQ(showElementMarks(a, d), c.result);
        std::vector<Action*> now = effects();
        if (c.result == 0x44) {
            ASSERT_EQ(now.size(), before + 2);
            EXPECT_EQ(now[before]->animId, 22457);
            EXPECT_EQ(now[before]->posY, d->posY - 20);
            EXPECT_EQ(now[before + 1]->animId, 22452);
            EXPECT_EQ(now[before + 1]->posY, d->posY - 42);
        } else {
            EXPECT_EQ(now.size(), before);
        }
    }
    // Icon B's bit exchanges the defender's elements pairwise.
    battleTitleOptions = 1;
    BattleRequest.encounterType = 1;
    duelFlag = 0;
    // Marker 3 gave the 0x04 part of 0x44. With it cleared, marker 1 alone gives 0x40, and after
    // the exchange that same marker gives 0x04.
    du->elementMarkers[3] = 0;
    EXPECT_EQ(showElementMarks(a, d), 0x40);
    du->statusFlags |= STATUS_ICON_B;
    EXPECT_EQ(showElementMarks(a, d), 0x04);
    // Not visible: nothing.
    du->infoFlags = 0;
    EXPECT_EQ(showElementMarks(a, d), 0);
}

TEST_F(Marks, IconSlotsRefuseASecondIcon)
{
    Action* unit = unitAt(6);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    u->statusFlags = 0x30 | 0x800 | 0x1000;
    refreshStatusIcons(unit);
    Action* a = actionFromHandle(u->statusIconA);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->animId, 110075);
    EXPECT_EQ(unit->scaleX, 1.3f);
    ASSERT_NE(actionFromHandle(u->statusIconB), nullptr);
    EXPECT_EQ(actionFromHandle(u->statusIconB)->drawPriority, 200);
    int count = (int)effects().size();
    // Icon A's slot is taken, so a refresh with changed flags neither replaces the icon nor adds a
    // second one.
    u->statusFlags &= ~0x10;
    refreshStatusIcons(unit);
    EXPECT_EQ(actionFromHandle(u->statusIconA), a);
    EXPECT_EQ(a->animId, 110075);
    EXPECT_EQ((int)effects().size(), count);
    EXPECT_EQ(showStatusIconA(unit, 110077), nullptr);
    EXPECT_EQ(showStatusIconC(unit, 110169) != nullptr, true);
    EXPECT_EQ(showStatusIconC(unit, 110169), nullptr);
    // Refreshing without bit 0x800 takes icon B away; the icons go with the unit.
    u->statusFlags &= ~0x800;
    refreshStatusIcons(unit);
    EXPECT_EQ(u->statusIconB, ACTION_HANDLE_NONE);
    KillAction(unit);
    run(2);
    EXPECT_TRUE(effects().empty());
}

TEST_F(Marks, IconDPopsInAndSlidesBesideTheOverlay)
{
    Action* unit = unitAt(8);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    Action* d = showStatusIconD(unit, 2, 1);
    ASSERT_NE(d, nullptr);
    // Types 0 and 2 fit the bit 0x4000 << type, which is 0x10000 here.
    EXPECT_EQ(u->statusFlags & 0x10000, 0x10000);
    EXPECT_EQ(d->animId, 103020);
    // Zero means not seen yet, so f counts from 1 and each variable keeps the first pass that
    // matches.
    int fullAt = 0, dropAt = 0, landAt = 0;
    for (int f = 1; f <= 60; ++f) {
        int before = d->gen2;
        run();
        if (!fullAt && d->scaleY >= 1.0f)
            fullAt = f;
        if (!dropAt && d->gen2 != before)
            dropAt = f;
        // gen2 is also 0 before the drop, so a landing counts only when it was nonzero before the
        // pass: it leaves 0 on pass 47 and returns to it on pass 54.
        if (!landAt && before != 0 && d->gen2 == 0)
            landAt = f;
    }
    EXPECT_EQ(fullAt, 18);
    EXPECT_EQ(dropAt, 47);
    EXPECT_EQ(landAt, 54);
    EXPECT_EQ(d->posY, unit->posY - 5.0f);

    // The overlay shows only while the movie plays; then icon D slides right
    // and the overlay left, ten pixels each.
    GameMode = GAME_MODE_BATTLE;
    ScreenStep = BATTLE_STEP_MOVIE;
    Action* o = showStatusOverlay(unit, 1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(showStatusOverlay(unit, 0), nullptr);
    EXPECT_EQ(o->animId, 22327);
    run(15);
    EXPECT_FALSE(o->flags & ACT_FLAG_HIDDEN);
    EXPECT_EQ(o->posX, unit->posX - 10);
    EXPECT_EQ(d->posX, unit->posX + 10);
    // Leaving the movie step hides the overlay within one pass but does not kill it.
    ScreenStep = BATTLE_STEP_COMMAND;
    run();
    EXPECT_TRUE(o->flags & ACT_FLAG_HIDDEN);
    // Type 15 is type 0 with bit 0x100000.
    Action* other = unitAt(9);
    showStatusIconD(other, 15, 0);
    EXPECT_EQ(getBattleUnit(other)->statusFlags & 0x104000, 0x104000);
}

TEST_F(Marks, AttachedAlphaFadesEveryAttachedAction)
{
    Action* unit = unitAt(3);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    showStatusIconA(unit, 110076);
    showStatusIconC(unit, 110169);
    Action* spirit = attachUnitEffect(unit, 0, 2, 110426);
    // setAttachedAlpha is given only the unit, so the spirit's handle must be stored there for the
    // call to reach it.
    u->spiritFront = actionHandleOf(spirit);
    std::vector<Action*> attached = {actionFromHandle(u->statusIconA), actionFromHandle(u->statusIconC), spirit};
    // Alpha 0 hides the Actions and leaves the colour override on (mask 8). At 255 no override is
    // needed, so the later call clears the hidden flag and the mask.
    setAttachedAlpha(unit, 0, 0, 0, 0);
    for (Action* a : attached) {
        EXPECT_EQ(a->flags, ACT_FLAG_HIDDEN);
        EXPECT_EQ(a->colourMask, 8);
    }
    setAttachedAlpha(unit, 255, 0, ACT_FLAG_HIT_STOP, 0);
    for (Action* a : attached) {
        EXPECT_EQ(a->flags, ACT_FLAG_HIT_STOP);
        EXPECT_EQ(a->colourMask, 0);
    }
    // A step without a new alpha: 250 + 10 wraps to 4.
    setAttachedAlpha(unit, 250, 0, 0, 0);
    setAttachedAlpha(unit, -1, 10, 0, ACT_FLAG_HIT_STOP);
    for (Action* a : attached) {
        EXPECT_EQ(a->colourOverride[3], 4);
        EXPECT_EQ(a->colourMask, 8);
        EXPECT_EQ(a->flags & ACT_FLAG_HIDDEN, 0);
    }
}

TEST_F(Marks, RiderFollowsTheMountsMotionAndAttachPoint)
{
    Action* unit = unitAt(2, 100100);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    setUnitRider(unit, 100100, 105100);
    // The unit's own Action takes the mount's graphic, and the rider becomes a second Action
    // reached through u->rider.
    EXPECT_EQ(unit->animId, 105100);
    Action* r = actionFromHandle(u->rider);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortTieKey, 1);
    // Pairs of mount motion and rider motion: when the mount plays 2 the rider plays 3, and for 7,
    // 11 and 12 it goes to 0.
    const int map[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 3}, {5, 5}, {6, 5}, {7, 0},
                          {8, 8}, {9, 9}, {10, 8}, {11, 0}, {12, 0}};
    u->act = 1;   // a battle act: the rider steps along
    for (const auto& m : map) {
        unit->act = m[0];
        syncRider(r);
        EXPECT_EQ(r->act, m[1]) << m[0];
    }
    stepBattleAnimation(unit, 0);
    syncRider(r);
    // The rider is placed 40 pixels above the mount's point, so it sorts by the mount's y; by its
    // own y it would sort as if it stood farther back.
    EXPECT_EQ(r->altSortY, unit->y);
    EXPECT_EQ(r->x, unit->x + unit->coordX);
    EXPECT_EQ(r->y, unit->y + unit->coordY);
    EXPECT_EQ(unit->coordY, -40);
    // Idle: a moving rider is stopped.
    u->act = 0;
    // By the table motion 2 would give 3, but while u->act is 0 the rider is put in motion 0.
    unit->act = 2;
    syncRider(r);
    EXPECT_EQ(r->act, 0);
    // Another unit at the position: the rider goes.
    setActiveUnit(2, unitAt(2));
    syncRider(r);
    EXPECT_TRUE(r->dead);

    Action* other = unitAt(5);
    setUnitOverlay(other, 110096);
    ASSERT_NE(actionFromHandle(getBattleUnit(other)->overlay), nullptr);
    EXPECT_EQ(actionFromHandle(getBattleUnit(other)->overlay)->sortTieKey, 2);
    // Graphic 0 takes the overlay away and clears the handle at once, without a pass.
    setUnitOverlay(other, 0);
    EXPECT_EQ(getBattleUnit(other)->overlay, ACTION_HANDLE_NONE);
    setUnitRider(other, 100500, 0);
    EXPECT_EQ(other->animId, 100500);
}

TEST_F(Marks, OneFieldGraphicAtATime)
{
    Action* f = showFieldEffect(110092);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->drawPriority, 7);
    EXPECT_EQ(f->posX, 318.0f);
    EXPECT_EQ(f->posY, 270.5f);
    // Null is no failure here: the Action already showing is kept and just gets the new graphic.
    EXPECT_EQ(showFieldEffect(110155), nullptr);
    EXPECT_EQ(f->animId, 110155);
    removeFieldEffect();
    run(2);
    EXPECT_TRUE(effects().empty());
    // Held by the movie controller: it goes when that does.
    Action* holder = createBattleMovieController();
    ASSERT_NE(holder, nullptr);
    showFieldEffect(110089);
    run(2);
    EXPECT_NE(actionFromHandle(FieldEffectAction), nullptr) << "held while the controller lives";
    KillAction(holder);
    run(2);
    EXPECT_TRUE(effects().empty());
}

} // namespace
