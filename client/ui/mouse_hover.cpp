// What the mouse is over in the frame's display queue: text labels first,
// then the sprites from the top down; the highlight box around it and the
// hint line of the characters and objects.
#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_units.h"
#include "field/field_characters.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"

#include <cstdio>
#include <cstring>

// The text offsets follow from the field sizes: the second text starts at 29 and the fifth at 29 +
// 3 * 33 = 128. Changing one size moves the texts behind it.
enum {
    HOVER_CYCLE = 60,
    HOVER_LAYER_HIGH = 226,
    NAME_SIZE = 29,           // the name at the start of an Action's names
    NAME_TEXT_SIZE = 33,      // the four texts after it
    SECOND_NAME_AT = NAME_SIZE,
    FIFTH_NAME_AT = NAME_SIZE + 3 * NAME_TEXT_SIZE,
    HINT_NAME_COLOUR_ALERT = 4,
    ACT_HINT = 0x10,
    ACT_HINT_PLAYER = 0x80,
    ACT_HINT_COMPANION = 0x80000,
    ACT_HINT_CHARACTER = 0x100,
    ACT_HINT_TITLED = 0x200,
    ACT_HINT_ITEM = 0x400,
    ACT_HINT_GOLD = 0x800,
    ACT_HINT_OBJECT = 0x1000,
    BATTLE_FLAG_ALERT = 0x2000,
    BATTLE_SIDE = 10,          // positions 0..9 one side, 10..19 the other
    BATTLE_WATCHING = 20,
};

namespace {

struct Texts {
    char name[NAME_SIZE];
    char second[NAME_TEXT_SIZE];
    char fifth[NAME_TEXT_SIZE];
};

// The name texts of an Action, each terminated within its field.
Texts actionTexts(const Action* act)
{
    // The precision stops the read at the field's size less one, so a name that fills all 29 bytes
    // does not run on into the next text; 28 bytes of it are kept.
    Texts t;
    snprintf(t.name, sizeof t.name, "%.*s", (int)sizeof t.name - 1, act->names);
    snprintf(t.second, sizeof t.second, "%.*s", (int)sizeof t.second - 1, act->names + SECOND_NAME_AT);
    snprintf(t.fifth, sizeof t.fifth, "%.*s", (int)sizeof t.fifth - 1, act->names + FIFTH_NAME_AT);
    return t;
}

// Over a cycle of 60 steps: 0 to 44 give 250, 45 to 49 give 15, 50 to 54 give 2 and 55 to 59 give
// 15 again.
int blinkColour(int cycle)
{
    if (cycle < 45)
        return 250;
    if (cycle < 50)
        return 15;
    if (cycle < 55)
        return 2;
    return 15;
}

// The right and bottom edges are outside, so two rectangles that share an edge never both hold the
// same point.
int inside(int x, int y, int x1, int y1, int x2, int y2)
{
    return x >= x1 && x < x2 && y >= y1 && y < y2;
}

int textHeight(int font)
{
    // A font number outside the slot table gives height 0, which leaves only the margins of the
    // label's hit box.
    return (font >= 0 && font < FONT_SLOT_COUNT) ? FontSlots[font].textHeight : 0;
}

// The text label under the mouse, first in queue order.
int hoverTextLabel(void)
{
    int mx = MouseState.x;
    int my = MouseState.y;
    // The counter may stand above the array's size, so the loop is capped to the entries that
    // exist.
    int count = TextQueueCount < TEXT_QUEUE_SIZE ? TextQueueCount : TEXT_QUEUE_SIZE;
    for (int i = 0; i < count; ++i) {
        const TextEntry& t = TextQueue[i];
        if (t.hitMode == 0)
            continue;
        int width = getTextWidth(t.text, t.font);
        int height = textHeight(t.font);
        // The hit box is 2 pixels larger than the text on each side, which makes short labels
        // easier to hit.
        if (!inside(mx, my, t.x - 2, t.y - 2, t.x + width + 2, t.y + height + 2))
            continue;
        // Mode 2 draws the pulsing outline and mode 3 a box in the label's own colour; another
        // non-zero mode still takes the hover but draws nothing.
        if (t.hitMode == 2) {
            putBox(t.x - 3, t.y - 4, t.x + width + 2, t.y + height + 4, 218, HoverPulseColour, 0);
            closeDisplayQueue();
        } else if (t.hitMode == 3) {
            putBox(t.x - 3, t.y - 4, t.x + width + 2, t.y + height + 4, 214, t.boxColour, 1);
            closeDisplayQueue();
        }
        MouseState.hoverLayer = HOVER_TEXT_LAYER;
        HintColour = 0;
        return 1;
    }
    return 0;
}

// The size of a graphic that was drawn (its tiles are uploaded), or 0.
int loadedSize(int graphic, int* width, int* height)
{
    // On failure width and height stay untouched, so callers must test the result before using
    // them.
    if (SpriteCache == nullptr || graphic < 0 || graphic >= MAX_GRAPHICS)
        return 0;
    const SpriteCacheEntry& c = SpriteCache[graphic];
    if (c.tiles == nullptr)
        return 0;
    *width = c.width;
    *height = c.height;
    return 1;
}

int pickable(const DisplayEntry& e)
{
    // Mode 0 marks an entry the mouse ignores; the kind test keeps out entries that are no sprite
    // or hover area, such as the queued boxes.
    return e.hitMode != 0 &&
           (e.kind == DISPLAY_SPRITE || e.kind == DISPLAY_SPRITE_RECT || e.kind == DISPLAY_HOVER_ONLY);
}

int holdsMouse(const DisplayEntry& e, int width, int height)
{
    int mx = MouseState.x;
    int my = MouseState.y;
    const Action* act = (const Action*)e.pointer;
    // An entry without an Action is hit anywhere in its picture's rectangle. With one, a fixed
    // area around the anchor is used, so the target does not change with the width of the
    // animation frame.
    if (act == nullptr)
        return inside(mx, my, e.x, e.y, e.x + width, e.y + height);
    // Taking the frame's offset back off gives the anchor's x, which stays put while the frames
    // change.
    int anchorX = e.x - act->frameOffX;
    if (GameMode == GAME_MODE_BATTLE || GameMode == GAME_MODE_CHARACTER_SELECT) {
        // At most the lowest 96 pixels count: a picture at y 100 and 150 high is hit from 154 to
        // 250, one 60 high from 100 to 160.
        int top = e.y + height - (height < 96 ? height : 96);
        int dx = mx - anchorX;
        return dx >= -24 && dx <= 24 && my >= top && my <= e.y + height;
    }
    // Elsewhere the target is a box of 33 by 25 pixels centred on the anchor, whatever the size of
    // the picture.
    int dx = mx - anchorX;
    int dy = my - (e.y - act->frameOffY);
    return dx >= -16 && dx <= 16 && dy >= -12 && dy <= 12;
}

void playerLine(const Action* act, const char* name, int lp, int maxLp, int fp, int maxFp)
{
    snprintf(HintText, sizeof HintText, BIG5("等級%3d %-16s 生命%4d/%-4d 魔力%4d/%-4d"), act->level, name, lp, maxLp,
             fp, maxFp);
}

void shortLine(const Action* act, const char* name)
{
    snprintf(HintText, sizeof HintText, BIG5("等級%3d %-16s"), act->level, name);
}

void fieldHint(const Action* act)
{
    Texts t = actionTexts(act);
    // The first matching flag decides the line, so the order of these tests matters for an Action
    // that carries several of them.
    int f = act->flags;
    HintCodePage = CP_BIG5;
    if (f & ACT_HINT_PLAYER) {
        playerLine(act, t.name, PlayerRecord.lp, PlayerRecord.lpMax, PlayerRecord.fp, PlayerRecord.fpMax);
    } else if (f & ACT_HINT_COMPANION) {
        shortLine(act, t.name);
    } else if (f & ACT_HINT_CHARACTER) {
        snprintf(HintText, sizeof HintText, BIG5("等級%3d %-16s [%-16s]"), act->level, t.name, t.second);
        // The second hint line is written only for a character whose fifth text is filled.
        if (t.fifth[0] != '\0') {
            snprintf(HintText2, sizeof HintText2, "%-16s", t.fifth);
            HintColour2 = HINT_NAME_COLOUR_ALERT;
        }
    } else if (f & ACT_HINT_TITLED) {
        // The second text replaces the name when there is one; an empty one falls back to the
        // name.
        shortLine(act, t.second[0] != '\0' ? t.second : t.name);
        MouseState.cursorShape = 1;
    } else if (f & ACT_HINT_ITEM) {
        int count = getFieldItemCount(act);
        if (count > 0)
            snprintf(HintText, sizeof HintText, BIG5("%s(%d個)"), t.name, count);
        else
            snprintf(HintText, sizeof HintText, "%s", t.name);
        MouseState.cursorShape = 1;
    } else if (f & ACT_HINT_GOLD) {
        snprintf(HintText, sizeof HintText, "%s", t.name);
        // This branch alone replaces the Big5 code page set above, since its text is shown as GBK.
        HintCodePage = CP_GBK;
        MouseState.cursorShape = 1;
    } else if (f & ACT_HINT_OBJECT) {
        snprintf(HintText, sizeof HintText, "%s", t.name);
    }
}

// In battle the own side decides which units show their life and force.
void battleHint(const Action* act)
{
    int position = -1, flags = 0;
    // Without a battle position for this Action the hint text is left as it was.
    if (!getBattleUnitHint(act, &position, &flags))
        return;
    Texts t = actionTexts(act);
    // Despite the name this means positions 0 to 9, whichever side the player is on; the choice
    // below turns it into the player's view.
    int ownSide = position >= 0 && position < BATTLE_SIDE;
    int full;
    // A watcher (position 20 or more) gets the short line for all units. A player at 3 sees full
    // values for a unit at 7 but not at 12; a player at 13 sees them for 12 but not for 7.
    if (OwnBattlePosition >= BATTLE_WATCHING)
        full = 0;
    else if (OwnBattlePosition < BATTLE_SIDE)
        full = ownSide;
    else
        full = !ownSide;
    if (full)
        playerLine(act, t.name, act->lp, act->maxLp, act->fp, act->maxFp);
    else
        shortLine(act, t.name);
    if (ownSide && (flags & BATTLE_FLAG_ALERT))
        HintColour = HINT_NAME_COLOUR_ALERT;
}

void hintLine(const DisplayEntry& e)
{
    const Action* act = (const Action*)e.pointer;
    if (act == nullptr || !(act->flags & ACT_HINT))
        return;
    // Set before the branches so that battleHint can still replace the name colour with the alert
    // colour.
    HintColour = act->nameColour;
    if (GameMode == GAME_MODE_FIELD && act->animId > 0)
        fieldHint(act);
    else if (GameMode == GAME_MODE_BATTLE)
        battleHint(act);
}

} // namespace

void highlightTextLabels(int group)
{
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        int width, height;
        // loadedSize comes last because it fills width and height, which are read only when all
        // three tests pass.
        if (e.hitMode != group || !pickable(e) || !loadedSize(e.graphic, &width, &height))
            continue;
        int layer = 206;
        // The layer is kept in the sort key and not read from the entry, so the key that points at
        // this entry has to be searched for.
        for (int k = 0; k < DisplayQueue.count; ++k)
            if (DisplayQueue.keys[k].entry == i && DisplayQueue.keys[k].layer >= HOVER_TEXT_LAYER)
                layer = 218;
        putBox(e.x - 2, e.y - 2, e.x + width + 2, e.y + height + 2, layer, HoverPulseColour, 0);
    }
}

// Runs once per frame on a filled and sorted queue: advances the pulse, lets text labels win over
// sprites, then picks the topmost sprite under the mouse, outlines it and writes its hint.
// HoverIndex is -1 unless a sprite was found.
void updateMouseHover(void)
{
    HoverBlinkCycle = (HoverBlinkCycle + 1) % HOVER_CYCLE;
    HoverPulseColour = blinkColour(HoverBlinkCycle);
    HoverIndex = -1;
    // The flag is used up here, so a window has to set it again in each frame in which it holds
    // the mouse.
    if (MouseTakenByWindow) {
        MouseTakenByWindow = 0;
        return;
    }
    if (hoverTextLabel())
        return;

    // The sorted queue draws its last key on top.
    int found = -1;
    int foundLayer = 0;
    int width = 0, height = 0;
    for (int k = DisplayQueue.count - 1; k >= 0; --k) {
        int i = DisplayQueue.keys[k].entry;
        // A key that points outside the entries is skipped before it is used as an index.
        if (i < 0 || i >= DisplayQueue.count)
            continue;
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (!pickable(e) || !loadedSize(e.graphic, &width, &height) || !holdsMouse(e, width, height))
            continue;
        found = i;
        foundLayer = DisplayQueue.keys[k].layer;
        break;
    }
    if (found < 0) {
        MouseState.hoverLayer = HOVER_NOTHING_LAYER;
        HintColour = 0;
        return;
    }

    HoverIndex = found;
    // A copy, not a reference: boxes are queued and the queue is closed before hintLine reads it.
    const DisplayEntry e = DisplayQueue.entries[found];
    const Action* act = (const Action*)e.pointer;
    if (e.hitMode == 2) {
        // The outline's layer follows the sprite's: 226 and above use 228, the text layer and
        // above use 218, and lower ones use 206.
        int layer = foundLayer >= HOVER_LAYER_HIGH ? 228 : foundLayer >= HOVER_TEXT_LAYER ? 218 : 206;
        int w = width, h = height;
        // Below the text layer the outline follows the Action's scale: a picture 40 wide at scale
        // 1.5 gets an outline for 60.
        if (foundLayer < HOVER_TEXT_LAYER && act != nullptr && (act->scaleX != 1.0f || act->scaleY != 1.0f)) {
            w = (int)(width * act->scaleX);
            h = (int)(height * act->scaleY);
        }
        putBox(e.x - 2, e.y - 2, e.x + w + 2, e.y + h + 2, layer, HoverPulseColour, 0);
    } else if (e.hitMode >= 3) {
        // Modes from 3 up act as group numbers, so hovering one entry outlines all pickable ones
        // with the same number.
        highlightTextLabels(e.hitMode);
    }
    closeDisplayQueue();

    hintLine(e);
    // Checked after hintLine, so a tag in the text overrides the colour chosen there.
    if (strstr(HintText, "[han]") != nullptr)
        HintColour = 1;
    else if (strstr(HintText, "[kok]") != nullptr)
        HintColour = 5;
    MouseState.hoverLayer = (uint8_t)foundLayer;
}
