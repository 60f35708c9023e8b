/*
 * Builds and queues what is shown over one field character for one frame. drawCharacterOverlay
 * takes a snapshot of the status and marker bits and hands it to one drawing step after another.
 * The bits come from PlayerRecord for the own character and its companion, and from the table
 * record for the others. Mark Actions stay in the work area between frames: a step makes its mark
 * when the bits ask for it and kills it when they no longer do. Only the timed mark writes back,
 * clearing record bits once its sound has started or its time is up.
 */
#include "field/character_overlay.h"

#include "base/action.h"
#include "base/options.h"
#include "field/character_draw_entries.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "sound/sound_effects.h"

#include <cstring>

enum {
    LEADER_MARK_GRAPHIC = 103100,
    TIMED_MARK_GRAPHIC = 110413,
    FLAG_MARK_GRAPHIC = 110414,
    ICON_MARK_B = 110403,
    ICON_MARK_C = 110402,
    ICON_MARK_A = 110401,
    BALLOON_ICON_GRAPHIC = 22335,
    BALLOON_FRAME_SET = 245380,
    BALLOON_LAYER = 206,
    BALLOON_BLEND = (int)0x80FFFFFF,
    BALLOON_CORNER_W = 74,
    BALLOON_CORNER_H = 54,
    BALLOON_SECOND_LINE = 41,
    TIMED_MARK_SOUND = 437,
    OVERLAY_RUN_PRIORITY = 2,
    OVERLAY_DRAW_PRIORITY = 10,
    OVERLAY_FLAGS = 0x20,
    ICON_NO_FADE = 4,
    LABEL_RUN = 0,
    LABEL_FONT = 1,
    LABEL_RISE = 98,
    FLAG_SHIFT = 17,
    ICON_RISE = 20,
    COMPANION_FLAG = 0x80000,
    FLAG_CHARACTER = 0x100,
    FLAG_TITLED = 0x200,
    FLAG_OWN = 0x80,
    // Any one of these three hides the flag mark and decides the status icon ahead of the marker
    // value.
    STATUS_MARKS = STATUS_MARK_A | STATUS_MARK_B | STATUS_MARK_C,
    MOTION_ATTACHED_SPECIAL = 8,
};

void (*DrawFrameBoxHook)(int base, int x, int y, int width, int height, int layer, int borderColour,
                         int centreColour, int pieceWidth, int pieceHeight);

// Indexed by the marker value while MARKER_STATUS_ICON is set. Entry 0 holds no graphic, so a
// value of 0 takes the icon away just as a value outside the table does.
static const int StatusIconTable[OVERLAY_ICON_COUNT] = {
    0,      103100, 110401, 110402, 110403, 110404, 110405, 110406,
    110407, 110408, 110409, 110410, 110411, 110412, 110413, 110414,
};

// Inside the range, graphics share a height in blocks of 25 numbers: 100160 gives 160 / 25 = 6 and
// so -99, 100425 gives 17 and so -78. The result is negative because screen y grows downwards.
int labelHeightForGraphic(int graphic)
{
    if (graphic < 100000 || graphic > 100999)
        return -88;
    switch ((graphic - 100000) / 25) {
    case 0: case 17: return -78;
    case 3: case 22: return -81;
    case 5: case 24: return -90;
    case 6: case 25: case 31: return -99;
    case 10: case 26: return -79;
    case 11: case 19: return -86;
    case 13: case 27: return -85;
    case 16: case 30: return -96;
    default: return -88;
    }
}

// The target cell is set to the current one, so the mark starts at rest. The world position, 64
// units to a cell, has to be filled in before refreshScreenPosition, which works from it.
Action* createOverlayAction(int graphic, int x, int y, int motion, int direction, int drawPriority)
{
    Action* a = GetAction(OVERLAY_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    a->flags = OVERLAY_FLAGS;
    a->animId = graphic;
    a->act = motion;
    a->dir = direction;
    a->drawPriority = (uint8_t)drawPriority;
    actCellX(a) = x;
    actCellY(a) = y;
    actTargetX(a) = x;
    actTargetY(a) = y;
    a->movePos[0] = (float)(x * 64);
    a->movePos[1] = (float)(y * 64);
    refreshScreenPosition(a);
    return a;
}

// The pointer is cleared as well because the drawing steps take a null pointer to mean that the
// mark has to be made anew.
static void killMark(Action** mark)
{
    if (*mark != nullptr)
        KillAction(*mark);
    *mark = nullptr;
}

// The marks' values for one frame, taken from where the character's live.
struct OverlaySource {
    uint16_t status;
    uint16_t marker;
    int markerValue;
    uint16_t* markerStore;   // where the marker bits live, to clear them
    // When set, status and marker above are already cut down and translated, while markerStore
    // still points at the untranslated bits of the owner.
    int companion;
};

// A companion's marks share the owner's marker word under bits of their own. They are moved to the
// plain positions here so that drawMarks needs one set of tests: 0x50 becomes 0x24, the timed mark
// with its sound still to play.
static uint16_t translateCompanionMarker(uint16_t m)
{
    uint16_t t = 0;
    if (m & 0x08)
        t |= 0x01;
    if (m & 0x10)
        t |= 0x04;
    if (m & 0x40)
        t |= 0x20;
    return t;
}

static OverlaySource overlaySource(Action* act, FieldCharacterWork* w)
{
    OverlaySource s = {};
    s.companion = (act->flags & COMPANION_FLAG) != 0;
    // An index of -1 is the own character's companion, which has no table record. If neither
    // branch finds a source, everything stays zero, markerStore stays null and no mark is drawn.
    if (act == ownCharacterAction || w->tableIndex == -1) {
        s.status = PlayerRecord.statusBits;
        s.marker = PlayerRecord.actionBits;
        s.markerValue = PlayerRecord.actionState;
        s.markerStore = &PlayerRecord.actionBits;
    } else if (FieldCharacter* c = fieldCharacterOf(act)) {
        s.status = c->statusBits;
        s.marker = c->markerBits;
        s.markerValue = c->markerValue;
        s.markerStore = &c->markerBits;
    }
    // Just two of the owner's status bits carry over to the companion; the others would otherwise
    // show twice, once over each figure.
    if (s.companion) {
        s.marker = translateCompanionMarker(s.marker);
        s.status &= 0x8400;
    }
    return s;
}

// The bit is cleared in two places with different numbering: the record holds the companion's own
// bit, the snapshot holds the plain one. Without the first the mark would return next frame; the
// second keeps the rest of this frame in step.
static void clearSourceMarker(OverlaySource* s, uint16_t plainBit, uint16_t companionBit)
{
    if (s->markerStore != nullptr)
        *s->markerStore &= (uint16_t)~(s->companion ? companionBit : plainBit);
    s->marker &= (uint16_t)~plainBit;
}

// Whether the life bars show, with the values they show copied in.
static int lifeBarsAllowed(Action* act, FieldCharacterWork* w, const OverlaySource& s)
{
    int bars = 0;
    int ownSource = act == ownCharacterAction || w->tableIndex == -1;
    if (s.companion && ownSource) {
        // The first pet that is both present and marked supplies the values. With none, the bars
        // stay off.
        for (const PetRecordData& p : PetRecord) {
            // The KP handler keeps a walking pet's state bit 0x10 as marked.
            if (p.present && p.marked) {
                act->lp = p.lp;
                act->maxLp = p.lpMax;
                act->fp = p.fp;
                act->maxFp = p.fpMax;
                bars = 1;
                break;
            }
        }
    } else if (ownSource) {
        act->lp = PlayerRecord.lp;
        act->maxLp = PlayerRecord.lpMax;
        act->fp = PlayerRecord.fp;
        act->maxFp = PlayerRecord.fpMax;
        bars = 1;
    } else {
        // Nothing is copied for other characters: their bars show the values already held in the
        // Action.
        bars = (s.status & STATUS_PARTY_MEMBER) != 0;
    }
    return LifeBarSwitch ? bars : 0;
}

// A mark on the character's screen spot, world position with the offset,
// its animation stepped and hung in front of the character.
static void placeMark(Action* mark, Action* act, int entry, int x, int y)
{
    mark->x = x;
    mark->y = y;
    mark->movePos[0] = act->movePos[0] + (float)mark->frameOffX;
    mark->movePos[1] = act->movePos[1] + (float)mark->frameOffY + 0.1f;
    stepAnimation(mark, 100, 0, 0);
    attachDrawEntry(entry, 1, mark, x, y);
}

static void drawLeaderMark(Action* act, FieldCharacterWork* w, int entry, const OverlaySource& s, int h)
{
    // STATUS_MARK_A takes the place of the leader mark, so the mark is killed even while the
    // leader bit stays set.
    if (!(s.status & STATUS_PARTY_LEADER) || (s.status & STATUS_MARK_A)) {
        killMark(&w->leaderMark);
        return;
    }
    if (w->leaderMark == nullptr) {
        // Made on the first frame, drawn from the next.
        w->leaderMark = createOverlayAction(LEADER_MARK_GRAPHIC, actCellX(act), actCellY(act), 0, 0,
                                            OVERLAY_DRAW_PRIORITY);
        return;
    }
    Action* m = w->leaderMark;
    m->x = act->x;
    m->y = act->y;
    m->movePos[0] = act->movePos[0];
    m->movePos[1] = act->movePos[1];
    // The animation is stepped before the entry is attached, so the frame offsets read below
    // belong to the new frame.
    stepAnimation(m, 100, 0, 0);
    attachDrawEntry(entry, 1, m, act->x + m->frameOffX, act->y + h + m->frameOffY);
}

static void drawBalloon(Action* act, FieldCharacterWork* w, const OverlaySource& s, int h)
{
    if (!(s.status & STATUS_BALLOON))
        return;
    // The signed difference keeps working when the tick counter wraps: with expiry 0x10 and the
    // counter at 0xFFFFFFF0 it is -32, so the balloon still shows.
    if ((int32_t)(platTickCount() - w->balloonExpiry) >= 0) {
        // The text blocks are the balloon store's: dropping it frees it.
        w->balloonText = nullptr;
        w->balloonLength = 0;
        return;
    }
    int x = act->x, y = act->y;
    // Anything that is neither a character nor the own figure gets a fixed icon, whatever text is
    // stored.
    if (!(act->flags & (FLAG_CHARACTER | FLAG_OWN))) {
        putSprite(x - 20, y - 84, BALLOON_LAYER, BALLOON_ICON_GRAPHIC, 0, nullptr);
        return;
    }
    if (w->balloonText == nullptr || w->balloonLength <= 0)
        return;
    int font = w->balloonFont >= 0 && w->balloonFont < FONT_SLOT_COUNT ? w->balloonFont : 0;
    int lineHeight = FontSlots[font].lineHeight;
    const char* first = w->balloonText;
    const char* second = w->balloonText + BALLOON_SECOND_LINE;
    int width = getTextWidth(first, font);
    // The box is anchored at its bottom edge and grows upwards. With y 300, h -88 and a line
    // height of 12, top is 180 and bottom 200; a second line moves top to 168 and leaves bottom
    // alone.
    int top = y + h - 32;
    int bottom = top + lineHeight + 8;
    // More than 40 bytes means the text runs on into the second line, which starts at byte 41. The
    // wider line sets the width before either is drawn, so both start at the same left edge.
    if (w->balloonLength > BALLOON_SECOND_LINE - 1) {
        int w2 = getTextWidth(second, font);
        if (w2 > width)
            width = w2;
        putTextEx(x - width / 2, top + 4, LABEL_RUN, font, w->balloonColour, second, 0, TEXT_DEFAULT_BOX_COLOUR);
        // The second line is already placed, so moving top up now puts the first line above it and
        // makes the box taller as well.
        top -= lineHeight;
    }
    putTextEx(x - width / 2, top + 4, LABEL_RUN, font, w->balloonColour, first, 0, TEXT_DEFAULT_BOX_COLOUR);
    if (DrawFrameBoxHook != nullptr)
        DrawFrameBoxHook(BALLOON_FRAME_SET, x - width / 2 - 5, top - 1, width + 10, bottom - top + 2, BALLOON_LAYER,
                         -1, BALLOON_BLEND, BALLOON_CORNER_W, BALLOON_CORNER_H);
}

// The label text and colour by the name label mode; null for none.
static const char* labelText(Action* act, int mode, int* colour)
{
    // Both colour tables are indexed by the mode itself, so entry 0 is never used: the mode is
    // checked to be 1 to 5 first.
    static const int ownColours[6] = {0, 1, 4, 5, 2, 0};
    static const int otherColours[6] = {0, 0, 1, 4, 5, 2};
    if (mode < 1 || mode > 5)
        return nullptr;
    if (act == ownCharacterAction) {
        *colour = ownColours[mode];
        switch (mode) {
        case 1: return PlayerRecord.name;
        case 2: return PlayerRecord.titleText;
        case 3:
            // The row comes from the server: one outside the table shows nothing.
            if (PlayerRecord.currentTitle < 0 || PlayerRecord.currentTitle >= MAX_TITLES)
                return nullptr;
            return TitleRecord[PlayerRecord.currentTitle].name;
        case 4: return PlayerRecord.secondLabel;
        default: return PlayerRecord.thirdLabel;
        }
    }
    if ((act->flags & FLAG_CHARACTER) && !(act->flags & COMPANION_FLAG)) {
        if (act->animId == 0)
            return nullptr;
        *colour = otherColours[mode];
        return actionLabel(act, mode);
    }
    // Companions and titled figures ignore which of the modes 1 to 5 is chosen. A titled one shows
    // label 2 when it has text and falls back to the name.
    if (act->flags & (COMPANION_FLAG | FLAG_TITLED)) {
        *colour = 0;
        if ((act->flags & FLAG_TITLED) && actionLabel(act, 2)[0] != 0)
            return actionLabel(act, 2);
        return actionLabel(act, 1);
    }
    return nullptr;
}

static void drawNameLabel(Action* act)
{
    int colour = 0;
    const char* text = labelText(act, NameLabelMode, &colour);
    if (text == nullptr || text[0] == 0)
        return;
    // The text is centred on the figure. Its height is a fixed rise, not the height by graphic
    // that the marks use.
    int width = getTextWidth(text, LABEL_FONT);
    putTextEx(act->x - width / 2, act->y - LABEL_RISE, LABEL_RUN, LABEL_FONT, colour, text, 0,
              TEXT_DEFAULT_BOX_COLOUR);
}

// The order of the tests is the priority: mark B hides C, C hides A, and the marker value counts
// only when no mark bit is set.
static int statusIconGraphic(const OverlaySource& s)
{
    if (s.status & STATUS_MARK_B)
        return ICON_MARK_B;
    if (s.status & STATUS_MARK_C)
        return ICON_MARK_C;
    if (s.status & STATUS_MARK_A)
        return ICON_MARK_A;
    if (s.marker & MARKER_STATUS_ICON) {
        // Values beyond the table show no icon.
        if (s.markerValue < 0 || s.markerValue >= OVERLAY_ICON_COUNT)
            return 0;
        return StatusIconTable[s.markerValue];
    }
    return 0;
}

// The status icon has to be settled first, because the timed mark and the flag mark below both
// look at whether it exists.
static void drawMarks(Action* act, FieldCharacterWork* w, int entry, OverlaySource* s, int h)
{
    int x = act->x, y = act->y;
    int flagShows = (s->marker & MARKER_FLAG) && !(s->status & STATUS_MARKS);

    int icon = statusIconGraphic(*s);
    if (icon == 0) {
        killMark(&w->statusIcon);
    } else {
        if (w->statusIcon == nullptr) {
            w->statusIcon = createOverlayAction(icon, actCellX(act), actCellY(act), 0, 0, OVERLAY_DRAW_PRIORITY);
            if (w->statusIcon != nullptr) {
                w->statusIcon->flagMask = ICON_NO_FADE;
                w->statusIcon->flagBits = ICON_NO_FADE;
            }
        }
        if (Action* m = w->statusIcon) {
            // The graphic is set every frame, so a change of icon reuses the same Action instead
            // of making another.
            m->animId = icon;
            // Icon and flag move apart when both show: around x 320 the icon goes to 303 and the
            // flag to 337, before their frame offsets.
            int ix = x + m->frameOffX - (flagShows ? FLAG_SHIFT : 0);
            placeMark(m, act, entry, ix, y + h + m->frameOffY - ICON_RISE);
        }
    }

    if (!(s->marker & 0x04)) {
        killMark(&w->timedMark);
    } else {
        // A status icon hides the timed mark but does not kill it, and the count further down goes
        // on meanwhile.
        if (w->statusIcon == nullptr) {
            if (w->timedMark == nullptr) {
                w->timedMark = createOverlayAction(TIMED_MARK_GRAPHIC, actCellX(act), actCellY(act), 0, 0,
                                                   OVERLAY_DRAW_PRIORITY);
                if (w->timedMark != nullptr) {
                    w->timedMark->genBlock[0] = 0;
                    // The sound bit is cleared as the sound starts, so a mark that is killed and
                    // made again stays silent until the bit is set anew.
                    if (s->marker & 0x20) {
                        clearSourceMarker(s, 0x20, 0x40);
                        playSe(TIMED_MARK_SOUND, x);
                    }
                }
            }
            if (Action* m = w->timedMark)
                placeMark(m, act, entry, x + m->frameOffX, y + h + m->frameOffY - ICON_RISE);
        }
        if (Action* m = w->timedMark) {
            m->genBlock[0] += 1;
            // The count is 1 on the frame the mark is made, so the bit is cleared on frame 601.
            // The mark itself goes on the next call, when the test at the top finds the bit gone.
            if (m->genBlock[0] > OVERLAY_TIMED_MARK_FRAMES)
                clearSourceMarker(s, 0x04, 0x10);
        }
    }

    if (!flagShows) {
        killMark(&w->flagMark);
    } else {
        if (w->flagMark == nullptr)
            w->flagMark = createOverlayAction(FLAG_MARK_GRAPHIC, actCellX(act), actCellY(act), 0, 0,
                                              OVERLAY_DRAW_PRIORITY);
        if (Action* m = w->flagMark) {
            int fx = x + m->frameOffX + (w->statusIcon != nullptr ? FLAG_SHIFT : 0);
            placeMark(m, act, entry, fx, y + h + m->frameOffY - ICON_RISE);
        }
    }
}

static void drawAttached(Action* act, FieldCharacterWork* w, int entry)
{
    Action* a = w->attached;
    if (a == nullptr)
        return;
    a->act = act->act == MOTION_ATTACHED_SPECIAL ? 3 : 0;
    a->dir = act->dir;
    // A non-zero result from the step means nothing is drawn this frame.
    if (stepAnimation(a, 100, 0, 0) != 0)
        return;
    // The offsets of the rider's frame, and of the mount's when there is one, are added so that
    // the graphic follows their movement.
    int ox = act->coordX, oy = act->coordY;
    if (w->mount != nullptr) {
        ox += w->mount->coordX;
        oy += w->mount->coordY;
    }
    attachDrawEntry(entry, 1, a, act->x + a->frameOffX + ox, act->y + a->frameOffY + oy);
}

void drawCharacterOverlay(Action* act, int entry)
{
    FieldCharacterWork* w = fieldWork(act);
    if (act == nullptr || w == nullptr)
        return;
    OverlaySource s = overlaySource(act, w);
    int bars = lifeBarsAllowed(act, w, s);
    int h = labelHeightForGraphic(act->animId);
    drawLeaderMark(act, w, entry, s, h);
    drawBalloon(act, w, s, h);
    drawNameLabel(act);
    // The snapshot goes in by pointer here because this step may clear marker bits in it; the
    // other steps only read it.
    drawMarks(act, w, entry, &s, h);
    drawAttached(act, w, entry);
    if (bars)
        drawLifeBars(act, -10, 3, -1);
}
