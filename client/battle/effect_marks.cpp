/*
 * Makes the Actions that jump out of a battle unit or stand over it for a moment, and picks sparks
 * and marks from the elements of attacker and defender. popNumber splits a value into one Action
 * per character through makeDigitAction, while popMark and showTimedMark share makeMark and differ
 * in the callback that moves and ends the mark. Each callback counts its own frames in the
 * Action's gen fields and kills it when they are over. The element functions read both battle
 * units and show what they choose on the defender.
 */
#include "battle/effect_marks.h"

#include "battle/battle_effects.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "battle/battle_units.h"
#include "battle/effect_creators.h"
#include "gfx/animation.h"
#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_width.h"

#include <cstdio>


namespace {

// Fields of a digit or a mark: gen1 its state, gen2 its start delay,
// genCount its rest counter (or a timed mark's frames), genFloat[0] its
// vertical speed.
enum { JUMP = 0, REST = 1 };
// These three values belong together. The speed runs -7.2, -6.4 and so on up to 7.2, which sums to
// zero over 19 steps, so a mark peaks about 36 pixels up and lands where it started. Changing one
// alone leaves it off its place.
const float JUMP_SPEED = -8.0f;
const float JUMP_PULL = 0.8f;
const float JUMP_END = 7.2f;

int digitProc(Action* d)
{
    if (d->gen1 == JUMP) {
        // The glyph stays hidden and still until its delay has run out, which makes the digits of
        // a number leap one after another.
        if (d->gen2 > 0) {
            --d->gen2;
            return 0;
        }
        d->genFloat[0] += JUMP_PULL;
        d->flags &= ~ACT_FLAG_HIDDEN;
        // Only y moves, by the speed cut to whole pixels; posY keeps the starting height.
        d->y += (int)d->genFloat[0];
        if (d->genFloat[0] >= JUMP_END)
            d->gen1 = REST;
        return 0;
    }
    if (++d->genCount >= DIGIT_REST_FRAMES)
        KillAction(d);
    return 0;
}

int popMarkProc(Action* m)
{
    if (m->gen1 == JUMP) {
        m->genFloat[0] += JUMP_PULL;
        m->posY += m->genFloat[0];
        if (m->genFloat[0] >= JUMP_END)
            m->gen1 = REST;
    } else if (++m->genCount >= MARK_REST_FRAMES) {
        KillAction(m);
        return 0;
    }
    m->x = (int)m->posX;
    m->y = (int)m->posY;
    return 0;
}

int timedMarkProc(Action* m)
{
    // gen2 holds the wanted number of frames; 1 or less ends the mark on its first call.
    if (++m->genCount >= m->gen2)
        KillAction(m);
    return 0;
}

Action* makeMark(Action* at, int graphic, int dx, int dy, ActionCallback proc)
{
    if (at == nullptr)
        return nullptr;
    Action* m = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (m == nullptr)
        return nullptr;
    setEffectDefaults(m);
    m->callback = proc;
    m->drawPriority = EFFECT_LAYER;
    m->animId = graphic;
    m->posX = at->posX + (float)dx;
    m->posY = at->posY + (float)dy;
    m->x = (int)m->posX;
    m->y = (int)m->posY;
    // Neither mark callback steps the animation, so this single step is the only one a mark gets.
    stepBattleAnimation(m, 1);
    return m;
}

// The elements 1-4 of a combatant as four yes-or-no values.
void elementsOf(const BattleUnit* u, int useClass, int e[4])
{
    for (int i = 0; i < 4; ++i)
        e[i] = 0;
    // An attacker's technique class from 19 to 30 overrides its own markers: class 22 gives (22 -
    // 19) % 4 = 3, class 23 starts again at 0. This path returns before the swap below.
    if (useClass && u->unitTechniqueClass >= 19 && u->unitTechniqueClass <= 30) {
        e[(u->unitTechniqueClass - 19) % 4] = 1;
        return;
    }
    for (int i = 0; i < 4; ++i)
        e[i] = u->elementMarkers[i] != 0;
    // This status trades element 0 with 2 and 1 with 3, so a unit marked only 0 counts as 2.
    if (u->statusFlags & STATUS_ICON_B) {
        int a = e[0], b = e[1];
        e[0] = e[2];
        e[1] = e[3];
        e[2] = a;
        e[3] = b;
    }
}

int elementMarksAllowed(void)
{
    int type = BattleRequest.encounterType;
    // Encounter types 5 and 6 need option bit 0x04, the others bit 0x01; a duel needs bit 0x02 as
    // well.
    if ((type == 5 || type == 6) ? !(battleTitleOptions & 0x04) : !(battleTitleOptions & 0x01))
        return 0;
    if (duelFlag == 1 && !(battleTitleOptions & 0x02))
        return 0;
    return 1;
}

} // namespace

Action* makeDigitAction(int glyph, int x, int y, int delay)
{
    Action* d = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (d == nullptr)
        return nullptr;
    d->callback = digitProc;
    d->drawPriority = DIGIT_LAYER;
    d->graphic = glyph;
    d->flags = ACT_FLAG_HIDDEN | ACT_FLAG_HIT_STOP;
    d->flagMask = DRAW_NO_FADE;
    d->flagBits = DRAW_NO_FADE;
    short ox = 0, oy = 0;
    getGraphicOffset(glyph, &ox, &oy);
    // The glyph's own offset is added at drawing, as for every Action.
    d->frameOffX = ox;
    d->frameOffY = oy;
    d->x = x;
    d->y = y;
    d->posX = (float)x;
    d->posY = (float)y;
    d->gen1 = JUMP;
    d->gen2 = delay;
    d->genFloat[0] = JUMP_SPEED;
    return d;
}

int popNumber(int x, int y, int value, int colourSet, int font)
{
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    int hw = getTextWidthFont0(text) / 2;
    int width = font >= 0 && font < FONT_SLOT_COUNT ? FontSlots[font].singleWidth : FontSlots[2].singleWidth;
    if (colourSet < 0 || colourSet > 9)
        colourSet = 0;
    // Value 120 in set 6 gives glyphs 243761, 243762 and 243760 with delays 0, 2 and 4.
    int base = DIGIT_GLYPH_BASE + 10 * colourSet;
    for (int i = 0; text[i] != '\0'; ++i) {
        // The minus sign has a glyph of its own, not base + ('-' - '0').
        int glyph = text[i] == '-' ? DIGIT_MINUS_GLYPH : base + (text[i] - '0');
        if (makeDigitAction(glyph, x - hw + i * width, y, 2 * i) == nullptr)
            break;
    }
    return 0;
}

Action* popMark(Action* at, int graphic, int offsetX, int offsetY)
{
    Action* m = makeMark(at, graphic, offsetX, offsetY, popMarkProc);
    if (m != nullptr) {
        m->gen1 = JUMP;
        m->genFloat[0] = JUMP_SPEED;
    }
    return m;
}

Action* showTimedMark(Action* at, int offsetX, int offsetY, int frames, int graphic)
{
    Action* m = makeMark(at, graphic, offsetX, offsetY, timedMarkProc);
    if (m != nullptr)
        m->gen2 = frames;
    return m;
}

void showSpiritElementSparks(Action* attacker, Action* defender)
{
    const BattleUnit* a = getBattleUnit(attacker);
    const BattleUnit* d = getBattleUnit(defender);
    if (a == nullptr || d == nullptr)
        return;
    static const int ofAttacker[4] = {110431, 110443, 110455, 110467};
    static const int ofDefender[4] = {110430, 110442, 110454, 110466};
    int graphics[2] = {0, 0};
    if (a->spiritElement >= 1 && a->spiritElement <= 4)
        graphics[0] = ofAttacker[a->spiritElement - 1];
    if (d->spiritElement >= 1 && d->spiritElement <= 4)
        graphics[1] = ofDefender[d->spiritElement - 1];
    // Both sparks land on the defender; an element outside 1-4 left its entry 0 and is skipped.
    for (int g : graphics) {
        if (g == 0)
            continue;
        Action* s = spawnHitSpark(defender, g, 0);
        if (s != nullptr) {
            s->drawParams.colour = (int32_t)0x96FFFFFFu;
            s->flagMask = DRAW_NO_FADE;
            s->flagBits = DRAW_NO_FADE;
        }
    }
}

int showElementMarks(Action* attacker, Action* defender)
{
    const BattleUnit* a = getBattleUnit(attacker);
    const BattleUnit* d = getBattleUnit(defender);
    if (a == nullptr || d == nullptr || !(a->infoFlags & INFO_VISIBLE) || !(d->infoFlags & INFO_VISIBLE))
        return 0;
    if (!elementMarksAllowed())
        return 0;
    int ae[4], de[4];
    elementsOf(a, 1, ae);
    elementsOf(d, 0, de);
    // Attacker element, defender element, mark: advantages first.
    static const int pairs[8][3] = {
        {0, 1, 22455}, {1, 2, 22456}, {2, 3, 22457}, {3, 0, 22458},
        {0, 3, 22450}, {1, 0, 22451}, {2, 1, 22452}, {3, 2, 22453},
    };
    int shown = 0;
    int y = -20;
    for (int i = 0; i < 8; ++i) {
        // Attacker element 0 against a defender with 1 and 3 matches entries 0 and 4: mark 22455
        // at -20, mark 22450 at -42, result 0x11.
        if (!ae[pairs[i][0]] || !de[pairs[i][1]])
            continue;
        popMark(defender, pairs[i][2], 0, y);
        y -= 22;
        shown |= 1 << i;
    }
    return shown;
}
