/*
 * Builds the battle's screen-wide shows as Actions whose callbacks do the timing frame by frame.
 * The combo banner is a set of separate letters that run the same small state machine, told apart
 * by place and start delay. The message box is a pair of Actions: the frame box made through
 * BattleFrameBoxHooks, and a companion that puts out the text each frame and takes both down.
 * Sparkle rain is a hidden timer that spawns sparkles, and the screen fade follows the act field
 * its owner sets. showCountdown borrows its digits from makeDigitAction.
 */
#include "battle/effect_screen.h"

#include "base/game_math.h"
#include "battle/battle_effects.h"
#include "battle/effect_marks.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "sound/sound_effects.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

BattleFrameBoxCalls BattleFrameBoxHooks;

namespace {

enum {
    BANNER_RUN_PRIORITY = 11,
    BANNER_LAYER = 205,
    BANNER_LIFE = 240,
    BANNER_COUNT_GLYPH = 23138,
    MESSAGE_BOX_SOUND = 56,
    SPARKLE_GRAPHIC = 110468,
};

// The banner letter's place from the banner's left edge, k = 0-8.
const int LetterPlaceX[9] = {0, 34, 54, 66, 88, 108, 131, 152, 171};
// Coming from the left, place 8 leads and place 1 trails, so the letters that end nearest the
// middle of the screen arrive first.
const int LeftOrder[BANNER_LETTERS] = {0, 8, 7, 6, 5, 4, 3, 2, 1, 9};

// A banner letter: gen1 state, gen2 start delay, genCount wait, gen3 life,
// gen4 its place k.
int letterGraphic(int k, int count)
{
    if (k == 0)
        return BANNER_COUNT_GLYPH + count;
    if (k <= 7)
        return 23157 + k;
    // Place 8 repeats the graphic of place 5, 23157 + 5 = 23162; place 9 exists only for a count
    // of 10.
    return k == 8 ? 23162 : 23165;
}

void moveAlongHeading(Action* a)
{
    // Headings run clockwise from up: 0 gives a turn of 270 and moves up the screen, 90 gives 180
    // and moves right.
    float turn = 270.0f - a->angle;
    wrapAngle(&turn);
    a->posX -= (float)cosDeg(turn) * a->speed;
    a->posY += (float)sinDeg(turn) * a->speed;
}

int bannerLetterProc(Action* a)
{
    ++a->gen3;
    switch (a->gen1) {
    case 0:
        if (a->gen2 > 0)
            --a->gen2;
        else if (++a->genCount > 60)
            a->gen1 = 1;
        break;
    case 1:
        // From 18 down by 0.7 takes 26 moves and covers about 240 pixels: a left edge of 672 comes
        // to rest near 431, one of -203 near 37.
        moveAlongHeading(a);
        a->speed -= 0.7f;
        if (a->speed <= 0.0f) {
            a->genCount = 0;
            a->gen1 = 2;
        }
        break;
    case 2:
        ++a->genCount;
        // Only the count and the extra letter hop: they appear here after 51 frames of rest and
        // start upward. The other letters just wait for their life to end.
        if (a->gen4 == 0 || a->gen4 == 9) {
            if (a->genCount > 50) {
                a->flags = 0;
                a->gen1 = 3;
                a->speed = 10.0f;
                a->angle = 0.0f;
                if (a->gen4 == 9)
                    playSe(64, 320);
            }
        } else if (a->gen3 > BANNER_LIFE) {
            KillAction(a);
            return 0;
        }
        break;
    case 3:
        moveAlongHeading(a);
        // The hop rises 10 + 9 + ... + 1 = 55 pixels; state 4 adds to the speed before moving and
        // so falls 1 + 2 + ... + 10 = 55, back to the same height.
        a->speed -= 1.0f;
        ++a->genCount;
        if (a->speed <= 0.0f) {
            a->angle = 180.0f;
            a->gen1 = 4;
        }
        break;
    case 4:
        a->speed += 1.0f;
        ++a->genCount;
        moveAlongHeading(a);
        if (a->speed >= 10.0f)
            a->gen1 = 5;
        break;
    default:
        if (a->gen3 > BANNER_LIFE) {
            KillAction(a);
            return 0;
        }
        break;
    }
    a->x = (int)a->posX;
    a->y = (int)a->posY;
    return 0;
}

void setGlyph(Action* a, int index)
{
    a->graphic = index;
    short ox = 0, oy = 0;
    getGraphicOffset(index, &ox, &oy);
    a->frameOffX = ox;
    a->frameOffY = oy;
}

struct MessageBoxWork {
    ActionHandle box;
    char lines[MESSAGE_BOX_LINES][MESSAGE_LINE_SIZE];
    int count;
    int font;
    int frames;
    int lineStep;
};

int messageBoxProc(Action* a)
{
    MessageBoxWork* w = (MessageBoxWork*)a->yobi;
    // The box is another Action and may die on its own, so its handle is resolved anew on each
    // call and the text goes with it.
    Action* box = actionFromHandle(w->box);
    if (box == nullptr || box->dead) {
        KillAction(a);
        return 0;
    }
    int x = 0, y = 0;
    // Until the box is ready the frame count does not fall, so its opening costs no reading time.
    if (BattleFrameBoxHooks.ready == nullptr || !BattleFrameBoxHooks.ready(box, &x, &y))
        return 0;
    for (int i = 0; i < w->count; ++i)
        putTextFont(x + 40, y + 40 + i * w->lineStep, 2, w->font, 0, w->lines[i], 0);
    // Counting below 0 shows the text frames + 1 times; 0 still shows it once.
    if (--w->frames < 0) {
        KillAction(box);
        w->box = ACTION_HANDLE_NONE;
        KillAction(a);
    }
    return 0;
}

int sparkleRainProc(Action* a)
{
    // Every eighth value of gen1 spawns one: a start of 16 spawns at 16, 8 and 0, then the timer
    // ends at -1.
    if ((a->gen1 & 7) == 0) {
        int y = drawRandom() % 480;
        int x = drawRandom() % 640;
        spawnSparkle(x, y);
    }
    if (--a->gen1 < 0)
        KillAction(a);
    return 0;
}

int sparkleProc(Action* a)
{
    if (stepBattleAnimation(a, 1) != 0)
        KillAction(a);
    return 0;
}

int screenFadeProc(Action* a)
{
    int alpha = a->colourOverride[3];
    switch (a->act) {
    case SCREEN_FADE_IN:
        // The sum is tested before it is stored, because the field holds only a byte. Step 100
        // gives 100, 200, 255.
        if (alpha + a->gen1 >= 255) {
            a->colourOverride[3] = 255;
            a->act = SCREEN_FADE_FULL;
        } else {
            a->colourOverride[3] = (uint8_t)(alpha + a->gen1);
        }
        break;
    case SCREEN_FADE_OUT:
        if (alpha - a->gen1 <= 0) {
            a->colourOverride[3] = 0;
            a->colourMask = 0;
            a->flags |= ACT_FLAG_HIDDEN;
            KillAction(a);
        } else {
            a->colourOverride[3] = (uint8_t)(alpha - a->gen1);
        }
        break;
    case SCREEN_FADE_END:
        a->colourMask = 0;
        a->flags |= ACT_FLAG_HIDDEN;
        KillAction(a);
        break;
    default:
        // SCREEN_FADE_FULL holds here until the owner sets SCREEN_FADE_OUT or SCREEN_FADE_END.
        break;
    }
    return 0;
}

} // namespace

void showComboBanner(int count, int position)
{
    int c = (int8_t)count;
    if (c > 10)
        c = 10;
    // A negative count would take a graphic of another set for its glyph.
    if (c < 0)
        c = 0;
    int fromRight = (int8_t)position < 10;
    int baseX = fromRight ? 672 : -203;
    int baseY = fromRight ? 384 : 96;
    // A count of 10 adds a tenth letter, place 9, which sits 32 pixels above place 4.
    int last = c == 10 ? 9 : 8;
    for (int i = 0; i <= last; ++i) {
        int k = fromRight ? i : LeftOrder[i];
        Action* a = GetAction(BANNER_RUN_PRIORITY, 0);
        if (a == nullptr)
            return;
        a->callback = bannerLetterProc;
        a->drawPriority = BANNER_LAYER;
        a->flagMask = DRAW_NO_FADE;
        a->flagBits = DRAW_NO_FADE;
        setGlyph(a, letterGraphic(k, c));
        a->posX = (float)(baseX + LetterPlaceX[k == 9 ? 4 : k]);
        a->posY = (float)(baseY - (k == 9 ? 32 : 0));
        a->x = (int)a->posX;
        a->y = (int)a->posY;
        a->speed = 18.0f;
        a->angle = fromRight ? 270.0f : 90.0f;
        a->gen2 = 4 * i;
        // A head start in life of 4 frames per place makes the letters vanish from left to right:
        // place 0 in its 209th frame, place 8 in its 241st.
        a->gen3 = (8 - k) * 4;
        a->gen4 = k;
        a->flags = (k == 0 || k == 9) ? ACT_FLAG_HIDDEN : 0;
    }
}

void showCountdown(int x, int y, int seconds)
{
    // The wider type keeps the sign change valid for the lowest int. -75 becomes -1:15 and 125
    // becomes 2:05.
    long long s = seconds;
    long long m = s < 0 ? -s : s;
    char text[32];
    snprintf(text, sizeof text, "%s%lld:%02lld", s < 0 ? "-" : "", m / 60, m % 60);
    int hw = getTextWidthFont0(text) / 2;
    for (int i = 0; text[i] != '\0'; ++i) {
        int glyph;
        if (text[i] >= '0' && text[i] <= '9')
            glyph = DIGIT_GLYPH_BASE + (text[i] - '0');
        else if (text[i] == '-')
            glyph = DIGIT_MINUS_GLYPH;
        else if (text[i] == ':')
            glyph = DIGIT_COLON_GLYPH;
        else
            continue;
        if (makeDigitAction(glyph, x - hw + 11 * i, y, 2 * i) == nullptr)
            return;
    }
}

Action* showBattleMessageBox(int style, const char* text, int font, int frames)
{
    if (text == nullptr)
        text = "";
    if (font < 0 || font >= FONT_SLOT_COUNT)
        font = 0;
    Action* a = GetAction(EFFECT_RUN_PRIORITY, (int)sizeof(MessageBoxWork));
    if (a == nullptr)
        return nullptr;
    MessageBoxWork* w = (MessageBoxWork*)a->yobi;
    a->callback = messageBoxProc;
    a->flags |= ACT_FLAG_HIT_STOP;
    // Lines beyond the table's sixteen are dropped; each is cut to its slot.
    const char* p = text;
    // Relies on the work area arriving zeroed, as count is not set before. An empty text still
    // gives one empty line.
    while (w->count < MESSAGE_BOX_LINES) {
        const char* end = strchr(p, '\n');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        size_t kept = n < MESSAGE_LINE_SIZE - 1 ? n : MESSAGE_LINE_SIZE - 1;
        memcpy(w->lines[w->count], p, kept);
        w->lines[w->count][kept] = '\0';
        ++w->count;
        if (end == nullptr)
            break;
        p = end + 1;
    }
    int longest = 0;
    for (int i = 1; i < w->count; ++i)
        if (strlen(w->lines[i]) > strlen(w->lines[longest]))
            longest = i;
    int width = 80 + getTextWidth(w->lines[longest], font);
    int z = FontSlots[font].doubleWidth;
    int height = w->count == 1 ? 80 + z : 80 + z + w->count * (z + 1);
    w->font = font;
    w->frames = frames;
    w->lineStep = z + 1;
    Action* box = BattleFrameBoxHooks.create
                      ? BattleFrameBoxHooks.create((640 - width) / 2, (480 - height) / 2, width, height,
                                                   (int8_t)style, 0)
                      : nullptr;
    // Without its frame box the message box removes itself at once.
    if (box == nullptr) {
        KillAction(a);
        return nullptr;
    }
    w->box = actionHandleOf(box);
    playSe(MESSAGE_BOX_SOUND, 320);
    return a;
}

Action* startSparkleRain(int frames)
{
    Action* a = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    a->callback = sparkleRainProc;
    a->flags = ACT_FLAG_HIDDEN;
    a->drawPriority = 3;
    a->animSpeed = 100;
    a->gen1 = frames;
    return a;
}

Action* spawnSparkle(int x, int y)
{
    Action* a = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    setEffectDefaults(a);
    a->callback = sparkleProc;
    a->animId = SPARKLE_GRAPHIC;
    a->drawPriority = EFFECT_LAYER;
    if (!isDirect3D())
        a->flags |= ACT_FLAG_ODD_FRAMES;
    a->posX = (float)x;
    a->posY = (float)y;
    a->x = x;
    a->y = y;
    return a;
}

Action* spawnScreenFade(int graphic, int step)
{
    Action* a = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    a->callback = screenFadeProc;
    a->flags |= ACT_FLAG_HIT_STOP;
    a->drawPriority = 3;
    a->animSpeed = 100;
    a->act = SCREEN_FADE_IN;
    if (graphic >= 0) {
        int index = 0;
        getGraphicIndex(graphic, &index);
        setGlyph(a, index);
    }
    a->colourMask = 8;
    a->colourOverride[3] = 0;
    a->gen1 = step;
    return a;
}
