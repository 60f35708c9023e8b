/*
 * Runs character creation as a step machine over two pages: the look page picks face, face set and
 * colour, the detail page picks name, eyes, mouth, variant, stats and elements. Both pages work on
 * the one CharacterCreate record, so the look chosen first is still there when the detail page
 * computes its graphics. Each page function handles input and draws once per frame, returning 0 to
 * stay, 1 to go on and 2 to go back. After the final yes the choices are copied to
 * newCharacterArgs, the slot is cleared and saved, and a popup step carries the request to success
 * or failure.
 */
#include "login/character_create.h"

#include "base/dbcs_text.h"
#include "base/game_state.h"
#include "base/options.h"
#include "base/save_slots.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "login/login_boxes.h"
#include "login/login_forms.h"
#include "login/login_requests.h"
#include "login/progress_popups.h"
#include "model/character_slots.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "plat_text.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"
#include "ui/character_profile.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"

#include <cstdio>
#include <cstring>

CharacterCreateState CharacterCreate;

enum {
    SE_POINT = 51,
    SE_OK = 53,
    SE_BACK = 54,
    SE_REFUSED = 55,
    PAGE_LAYER = 10,
    BACKGROUND_LAYER = 3,
    TEXT_COLOUR = 131,
    TEXT_FONT = 8,
};

// Faces lie 25 numbers apart, with a wider gap between face 6 (152) and face 7 (252), so the
// offset can't be computed from the index alone. Colours add up to 3 * 6 = 18, which stays inside
// a face's 25.
static const int PreviewOffsets[CREATE_FACES] = {2, 27, 52, 77, 102, 127, 152, 252, 277, 302, 327, 352, 377, 402};

// {action number, plays} of the previews' demo.
static const int PreviewDemo[PREVIEW_DEMO_STEPS][2] = {
    {1, 2}, {3, 2}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1},
    {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1},
};

// The two figures stand one above the other, 153 pixels apart. TurnAreas has the same spacing and
// is centred on this x, so moving a figure means moving its area too.
static const int PreviewX = 517;
static const int PreviewY[PREVIEW_COUNT] = {243, 396};

// The faces' hit rectangles (64 by 72), by face index.
static const int FaceRects[CREATE_FACES][2] = {
    {79, 133}, {79, 207}, {79, 281}, {147, 97}, {147, 171}, {147, 245}, {147, 319},
    {283, 133}, {283, 207}, {283, 281}, {215, 97}, {215, 171}, {215, 245}, {215, 319},
};

// Look page.
static const RectButton LookOk = {256, 400, 65, 17, 243048, 243049, 243050};
static const RectButton LookBack = {105, 400, 66, 17, 245045, 245046, 245047};
// The graphics are zero because runLookPage fills them in on a copy, depending on the current face
// set.
static const RectButton FaceSetButton = {203, 420, 18, 18, 0, 0, 0};
static const RectButton ColourMinus = {458, 268, 18, 18, 243030, 243031, 243032};
static const RectButton ColourPlus = {559, 268, 18, 18, 243033, 243034, 243035};
// Click areas around the two figures; they are never passed to drawButton, so they need no
// graphics.
static const RectButton TurnAreas[2] = {{455, 138, 125, 125, 0, 0, 0}, {455, 291, 125, 125, 0, 0, 0}};

// Detail page.
static const RectButton EyesMinus = {407, 130, 9, 13, 245066, 245067, 245068};
static const RectButton EyesPlus = {438, 130, 9, 13, 245063, 245064, 245065};
static const RectButton MouthMinus = {407, 148, 9, 13, 245066, 245067, 245068};
static const RectButton MouthPlus = {438, 148, 9, 13, 245063, 245064, 245065};
static const RectButton VariantMinus = {457, 150, 9, 13, 245066, 245067, 245068};
static const RectButton VariantPlus = {533, 150, 9, 13, 245063, 245064, 245065};
static const RectButton DetailOk = {450, 372, 65, 17, 243048, 243049, 243050};
static const RectButton DetailBack = {371, 372, 66, 17, 245045, 245046, 245047};

// Rows are 14 pixels apart, so row 2 starts at y 227. drawDetailPage places the pictures with the
// same spacing; change both together or clicks and pictures drift apart.
static RectButton statMinus(int row) { return {504, 199 + 14 * row, 11, 11, 243006, 243007, 243008}; }
static RectButton statPlus(int row) { return {518, 199 + 14 * row, 11, 11, 243003, 243004, 243005}; }
static RectButton elementMinus(int row) { return {504, 307 + 14 * row, 11, 11, 243006, 243007, 243008}; }
static RectButton elementPlus(int row) { return {518, 307 + 14 * row, 11, 11, 243003, 243004, 243005}; }

int isMouseInRectRecord(const RectButton* record)
{
    // The record holds a size while the test wants corners, hence the sums.
    return isMouseInRect(record->x, record->y, record->x + record->width, record->y + record->height, -1);
}

static int buttonFlags(const RectButton& b)
{
    return getButtonFlagsInRect(b.x, b.y, b.width, b.height);
}

static int leftPressed(const RectButton& b)
{
    return (buttonFlags(b) & BUTTON_LEFT_PRESS) ? 1 : 0;
}

static int leftRepeated(const RectButton& b)
{
    return (buttonFlags(b) & BUTTON_LEFT_REPEAT) ? 1 : 0;
}

// The graphic for the button's state: pressed while the left button is held
// inside, hover while the mouse is inside, else normal.
static int graphicByState(const RectButton& b)
{
    // Held is tested before over, so a button held down with the mouse inside shows its pressed
    // picture and not the hover one.
    int flags = buttonFlags(b);
    if (flags & BUTTON_LEFT_HELD)
        return b.pressed;
    if (flags & BUTTON_OVER)
        return b.hover;
    return b.normal;
}

// A button's picture stands at its draw point with the graphic's own offset.
static void drawButton(const RectButton& b, int x, int y)
{
    putSprite(x, y, PAGE_LAYER, graphicByState(b), 0, nullptr);
}

static int faceBaseGraphic(int faceSet, int face)
{
    // A face owns 100 numbers: 4 colours by 5 eyes by 5 mouths. The 14 faces of set 0 therefore
    // fill 240000 to 241399, and set 1 starts right after at 241400.
    return (faceSet == 0 ? 240000 : 241400) + 100 * face;
}

static int validFace(void)
{
    return CharacterCreate.face >= 0 && CharacterCreate.face < CREATE_FACES;
}

int upperPreviewAnimation(void)
{
    // Gives -1 when no valid face is chosen, which also keeps the offset table from being read out
    // of range. Example: face set 0, face 1, colour 2 gives 100000 + 27 + 12 = 100039.
    const CharacterCreateState& s = CharacterCreate;
    if (!validFace())
        return -1;
    return (s.faceSet == 0 ? 100000 : 106000) + PreviewOffsets[s.face] + s.colour * 6;
}

int lowerPreviewAnimation(void)
{
    const CharacterCreateState& s = CharacterCreate;
    if (!validFace())
        return -1;
    // Only face set 0 has separate numbers for the lower figure; for any other set this equals the
    // upper one, which is why runPreviews hides the lower figure then.
    return (s.faceSet == 0 ? 105000 : 106000) + PreviewOffsets[s.face] + s.colour * 6;
}

int createFaceGraphic(void)
{
    // Variant 2 uses the base number directly; the others first convert the base and then add the
    // offset. Example for variant 2: set 0, face 3, colour 1, eyes 2, mouth 4 gives 240300 + (5 +
    // 2) * 5 + 4 = 240339. The variant 0 numbering is wider, with 1000 per colour and 10 per eyes,
    // so the same choice adds 1024 to its converted base.
    const CharacterCreateState& s = CharacterCreate;
    int base = faceBaseGraphic(s.faceSet, s.face);
    if (s.variant == 2)
        return base + (s.colour * 5 + s.eyes) * 5 + s.mouth;
    if (s.variant == 1)
        return convertLookToOlder(base) + (s.colour * 5 + s.eyes) * 5 + s.mouth;
    return convertLookToClassic(convertLookToOlder(base)) + (s.colour * 100 + s.eyes) * 10 + s.mouth;
}

int createBodyAnimation(void)
{
    // The variant makes a difference only with face set 0, since both functions return the same
    // number for set 1.
    return CharacterCreate.variant == 0 ? upperPreviewAnimation() : lowerPreviewAnimation();
}

int checkNewCharacter(const char* name, int statPointsLeft, int elementPointsLeft)
{
    // The first failed test decides the answer, so a player with several mistakes is told of them
    // one at a time. The result is stored directly as the page state by runDetailPage.
    if (name[0] == '\0')
        return CREATE_PAGE_NO_NAME;
    if (statPointsLeft != 0)
        return CREATE_PAGE_STAT_POINTS_LEFT;
    if (elementPointsLeft != 0)
        return CREATE_PAGE_ELEMENT_POINTS_LEFT;
    if (isCharacterNameTaken(name))
        return CREATE_PAGE_NAME_TAKEN;
    if (strchr(name, ' ') != nullptr || strstr(name, "\xA1\xA1") != nullptr)
        return CREATE_PAGE_BLANK_IN_NAME;
    if (containsReservedChar(name))
        return CREATE_PAGE_RESERVED_CHAR;
    // strstr is case-sensitive, so the four spellings are listed. The pair is refused anywhere in
    // the name: "Sigma" fails because of its "gm".
    static const char* const GmPairs[] = {"GM", "Gm", "gM", "gm"};
    for (const char* pair : GmPairs)
        if (strstr(name, pair) != nullptr)
            return CREATE_PAGE_GM_IN_NAME;
    return CREATE_PAGE_CONFIRMING;
}

// ------------------------------------------------------------ previews

static Action* livePreview(int i)
{
    // A stored pointer can outlast its action, so it is looked up in the action list before anyone
    // touches it. Code that uses a preview after its creation goes through here and treats null as
    // no figure.
    Action* act = CharacterCreate.preview[i];
    return (act != nullptr && isActionInList(act)) ? act : nullptr;
}

static void killPreviews(void)
{
    // The slots are nulled whether or not the action was still alive, so calling this again does
    // nothing.
    for (int i = 0; i < PREVIEW_COUNT; ++i) {
        if (Action* act = livePreview(i))
            KillAction(act);
        CharacterCreate.preview[i] = nullptr;
    }
}

void createLookPreviews(int reset)
{
    // With reset the look starts at face 0, colour 0, face set 1; without it the earlier choices
    // stay, which is what returning from the detail page needs.
    CharacterCreateState& s = CharacterCreate;
    if (reset) {
        s.face = 0;
        s.colour = 0;
        s.faceSet = 1;
    }
    killPreviews();
    for (int i = 0; i < PREVIEW_COUNT; ++i) {
        s.demoIndex[i] = 0;
        s.demoCount[i] = 0;
        Action* act = GetAction(2, 0);
        s.preview[i] = act;
        // A failed allocation leaves this slot null and the loop goes on; the page then runs
        // without that figure.
        if (act == nullptr)
            continue;
        // Drawn with the actions on the page's layer; the page hides the
        // lower one except for face set 0.
        act->drawPriority = PAGE_LAYER;
        act->x = PreviewX;
        act->y = PreviewY[i];
        act->dir = 5;
        act->act = PreviewDemo[0][0];
        // No real action has this number here, so the first animation step takes the action as
        // new; stepPreviewDemo uses the same value to replay one.
        act->lastAct = -1;
    }
    // The look page has no text field, and the name box may still hold the focus from the detail
    // page.
    setTextInputFocus(nullptr);
}

void stepPreviewDemo(int preview)
{
    if (preview < 0 || preview >= PREVIEW_COUNT)
        return;
    // The table's second number says how many calls an entry lasts. Entry 0 is {1, 2}: the first
    // call raises the count to 1 and replays action 1, the second reaches 2, clears the count and
    // moves to entry 1, action 3. After the last entry the index wraps to 0.
    CharacterCreateState& s = CharacterCreate;
    int& index = s.demoIndex[preview];
    if (index < 0 || index >= PREVIEW_DEMO_STEPS)
        index = 0;
    s.demoCount[preview] += 1;
    Action* act = livePreview(preview);
    if (s.demoCount[preview] >= PreviewDemo[index][1]) {
        s.demoCount[preview] = 0;
        index = (index + 1) % PREVIEW_DEMO_STEPS;
        // The index has already moved on even if the figure is gone, so the position in the demo
        // doesn't depend on the action being alive.
        if (act != nullptr)
            act->act = PreviewDemo[index][0];
    }
    // The animation starts again from its first frame.
    if (act != nullptr)
        act->lastAct = -1;
}

static void runPreviews(void)
{
    // Animation numbers are computed again each frame, so a new face or colour appears without
    // recreating the figures.
    CharacterCreateState& s = CharacterCreate;
    if (Action* lower = livePreview(PREVIEW_LOWER)) {
        lower->animId = lowerPreviewAnimation();
        stepAnimation(lower, 100, 1, 0);
        if (s.faceSet == 0)
            lower->flags &= ~ACT_FLAG_HIDDEN;
        else
            lower->flags |= ACT_FLAG_HIDDEN;
    }
    // The upper figure alone sets the pace: when its stepAnimation returns 1, both demos step. The
    // two figures thus stay on the same demo entry; with separate triggers they could drift apart.
    if (Action* upper = livePreview(PREVIEW_UPPER)) {
        upper->animId = upperPreviewAnimation();
        if (stepAnimation(upper, 100, 1, 0) == 1) {
            stepPreviewDemo(PREVIEW_UPPER);
            stepPreviewDemo(PREVIEW_LOWER);
        }
    }
}

static void turnPreviews(int step)
{
    // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
    // again: direction 0 with step -1 gives -1, then 7. Direction 7 with step 1 gives 0.
    for (int i = 0; i < PREVIEW_COUNT; ++i)
        if (Action* act = livePreview(i))
            act->dir = ((act->dir + step) % 8 + 8) % 8;
}

// ------------------------------------------------------------ look page

int runLookPage(void)
{
    // Input is handled before drawing, so a click shows in the same frame. OK and Back return at
    // once, leaving this page undrawn for that frame.
    CharacterCreateState& s = CharacterCreate;
    for (int i = 0; i < CREATE_FACES; ++i) {
        if (getButtonFlagsInRect(FaceRects[i][0], FaceRects[i][1], 64, 72) & BUTTON_LEFT_PRESS) {
            s.face = i;
            // Picking a face always starts it at colour 0, even when the same face is clicked
            // again; the face set is kept.
            s.colour = 0;
            break;
        }
    }
    if (leftPressed(LookOk)) {
        playSe(SE_OK, 320);
        return 1;
    }
    if (leftPressed(LookBack)) {
        playSe(SE_BACK, 320);
        return 2;
    }
    if (leftPressed(FaceSetButton))
        s.faceSet = s.faceSet == 0 ? 1 : 0;
    // Colours run 0 to 3 and wrap at both ends. The upper bound must match the number ranges in
    // createFaceGraphic and the preview functions.
    if (leftPressed(ColourMinus))
        s.colour = s.colour == 0 ? 3 : s.colour - 1;
    if (leftPressed(ColourPlus))
        s.colour = s.colour == 3 ? 0 : s.colour + 1;
    // Either area turns both figures: a left press by -1, a right press by 1, left winning if both
    // arrive together. The break after the first area that reacts prevents a second turn in the
    // same frame.
    for (const RectButton& area : TurnAreas) {
        int flags = buttonFlags(area);
        if (flags & BUTTON_LEFT_PRESS)
            turnPreviews(-1);
        else if (flags & BUTTON_RIGHT_PRESS)
            turnPreviews(1);
        else
            continue;
        break;
    }

    if (validFace()) {
        // Half of the 64 by 72 rectangle is added because the marks and face pictures are placed
        // by the centre of their cell.
        int markX = FaceRects[s.face][0] + 32, markY = FaceRects[s.face][1] + 36;
        putSprite(markX, markY, PAGE_LAYER, 245042, 0, nullptr);
        if (isDirect3DPath()) {
            // Zero initialisation matters here: apart from the colour, the other draw parameters
            // are left at zero.
            DrawParams glow = {};
            glow.colour = 0x3FFFFFFF;
            putSprite(markX, markY, PAGE_LAYER, 245043, 0, &glow);
        }
    }
    drawButton(LookBack, 138, 409);
    drawButton(LookOk, 289, 409);
    // Works on a copy because the table entry is constant. Set 0 borrows the graphics of the
    // colour plus button, set 1 those of the minus button.
    RectButton faceSet = FaceSetButton;
    if (s.faceSet == 0) {
        faceSet.normal = 243033, faceSet.pressed = 243034, faceSet.hover = 243035;
    } else {
        faceSet.normal = 243030, faceSet.pressed = 243031, faceSet.hover = 243032;
    }
    drawButton(faceSet, 212, 429);
    putSprite(203, 412, PAGE_LAYER, s.faceSet == 0 ? 245481 : 245482, 0, nullptr);
    putSprite(221, 412, PAGE_LAYER, 245482, 0, nullptr);
    // The base number is the face with colour, eyes and mouth all 0, so the grid doesn't follow
    // the chosen colour.
    for (int i = 0; i < CREATE_FACES; ++i)
        putSprite(FaceRects[i][0] + 32, FaceRects[i][1] + 36, PAGE_LAYER, faceBaseGraphic(s.faceSet, i), 0, nullptr);
    putSprite(214, 254, PAGE_LAYER, 245041, 0, nullptr);
    drawButton(ColourMinus, 467, 277);
    drawButton(ColourPlus, 568, 277);
    putSprite(518, 275, PAGE_LAYER, 245044, 0, nullptr);
    putSprite(320, 240, BACKGROUND_LAYER, 245040, 0, nullptr);
    runPreviews();
    return 0;
}

// ------------------------------------------------------------ detail page

void initDetailPage(void)
{
    // Runs once on each entry to the page. Going back to the look page and forward again therefore
    // loses the name, points, eyes, mouth and variant, while face, colour and face set survive.
    CharacterCreateState& s = CharacterCreate;
    killPreviews();
    initTextInputBox(&s.nameBox, 352, 108, 0, TEXT_FONT, TEXT_COLOUR, "", 1, CREATE_NAME_BYTES, 0, 0);
    setTextInputFocus(&s.nameBox);
    s.eyes = 0;
    s.mouth = 0;
    // Variant 2 is allowed for both face sets, so it is a valid start whatever the look page
    // chose.
    s.variant = 2;
    memset(s.stats, 0, sizeof s.stats);
    s.statPoints = CREATE_STAT_POINTS;
    memset(s.elements, 0, sizeof s.elements);
    s.elementPoints = CREATE_ELEMENT_POINTS;
    s.pageState = CREATE_PAGE_EDITING;
}

static int oppositeElement(int i)
{
    // Rows two places apart are opposites. With four elements, 0 pairs with 2 and 1 with 3, and
    // applying this twice returns the same row. The rest of the page keeps at most one of a pair
    // above zero.
    return (i + 2) % CREATE_ELEMENTS;
}

static void stepWrapped(int* value, int step, int low, int high)
{
    *value += step;
    // Going past an end lands on the other end. For a variant limited to 1..2, stepping down from
    // 1 gives 0, which is below the range and becomes 2.
    if (*value < low)
        *value = high;
    else if (*value > high)
        *value = low;
}

// The stat rows: the first row whose live button is under the mouse acts
// on a left repeat event and ends the scan.
static void runStatRows(void)
{
    CharacterCreateState& s = CharacterCreate;
    // Pool plus spent points is a constant total, as each click only moves one point between them.
    // Half of it, rounded down, is the most a single stat may take: a total of 30 would stop a
    // stat at 15.
    int sum = s.statPoints;
    for (int v : s.stats)
        sum += v;
    int half = sum / 2;
    for (int i = 0; i < CREATE_STATS; ++i) {
        RectButton minus = statMinus(i), plus = statPlus(i);
        // The minus button counts only while the stat has a point, which keeps stats from going
        // negative; the pool test below does the same for the pool.
        if (s.stats[i] > 0 && isMouseInRectRecord(&minus)) {
            if (leftRepeated(minus)) {
                s.stats[i] -= 1;
                s.statPoints += 1;
                playSe(SE_POINT, 320);
            }
            return;
        }
        if (s.statPoints > 0 && s.stats[i] < half && isMouseInRectRecord(&plus)) {
            if (leftRepeated(plus)) {
                s.stats[i] += 1;
                s.statPoints -= 1;
                playSe(SE_POINT, 320);
            }
            return;
        }
    }
}

// Plus on an element: a point from the pool, else from the first other
// element holding one; nothing while the opposite element holds points.
static void addElementPoint(int i)
{
    CharacterCreateState& s = CharacterCreate;
    if (s.elements[oppositeElement(i)] != 0)
        return;
    if (s.elementPoints > 0) {
        s.elementPoints -= 1;
        s.elements[i] += 1;
        playSe(SE_POINT, 320);
        return;
    }
    // With an empty pool the point is moved from the lowest-numbered other element that has one,
    // so the total stays the same. If elements 0 and 1 hold 6 and 4, plus on 1 makes them 5 and 5.
    for (int j = 0; j < CREATE_ELEMENTS; ++j) {
        if (j != i && s.elements[j] > 0) {
            s.elements[j] -= 1;
            s.elements[i] += 1;
            playSe(SE_POINT, 320);
            return;
        }
    }
    // Reached when the pool is empty and no other element has a point to give.
    playSe(SE_REFUSED, 320);
}

static void runElementRows(void)
{
    CharacterCreateState& s = CharacterCreate;
    for (int i = 0; i < CREATE_ELEMENTS; ++i) {
        // While the opposite element holds points, both buttons of this row are dead. This element
        // is then at zero itself, so no points are locked in by skipping it.
        if (s.elements[oppositeElement(i)] != 0)
            continue;
        RectButton minus = elementMinus(i), plus = elementPlus(i);
        if (s.elements[i] > 0 && isMouseInRectRecord(&minus)) {
            if (leftRepeated(minus)) {
                s.elements[i] -= 1;
                s.elementPoints += 1;
                playSe(SE_POINT, 320);
            }
            return;
        }
        // Unlike the stat rows, plus stays live with an empty pool, because addElementPoint can
        // then take a point from another element.
        if (s.elements[i] < CREATE_ELEMENT_MAX && isMouseInRectRecord(&plus)) {
            if (leftRepeated(plus))
                addElementPoint(i);
            return;
        }
    }
}

static void fillCreateArgs(void)
{
    CharacterCreateState& s = CharacterCreate;
    NewCharacterArgs& a = newCharacterArgs;
    // The cut is the same as the one made before checkNewCharacter, so the name handed on is
    // exactly the name that was checked.
    copyTextCut(a.name, s.nameBox.text, NEW_CHARACTER_NAME_SIZE);
    a.bodyGraphic = createBodyAnimation();
    a.lookNumber = createFaceGraphic();
    for (int i = 0; i < CREATE_STATS; ++i)
        a.baseValues[i] = s.stats[i];
    for (int i = 0; i < CREATE_ELEMENTS; ++i)
        a.elementValues[i] = s.elements[i];
    chosenFaceGraphic = a.lookNumber;
    // Splits the variants just as createBodyAnimation does: 0 on one side, 1 and 2 on the other.
    // The two must agree.
    a.lookFlag = s.variant == 0 ? 0 : 1;
    PlayerRecord.kind = 0;
}

static const char* pageMessage(int state, int* codePage)
{
    *codePage = CP_BIG5;
    // Each refusal owns an even state and the odd one after it; clearing the low bit lets both
    // find the same text. The GM refusal has no case of its own and takes the default.
    switch (state & ~1) {
    case CREATE_PAGE_NO_NAME:
        return BIG5("沒有輸入姓名！ ");
    case CREATE_PAGE_NAME_TAKEN:
        return BIG5("已經有相同名字的角色存在了！");
    case CREATE_PAGE_STAT_POINTS_LEFT:
        return BIG5("請把持有點數分給能力！ ");
    case CREATE_PAGE_ELEMENT_POINTS_LEFT:
        return BIG5("請把持有點數分給屬性！");
    case CREATE_PAGE_BLANK_IN_NAME:
        return BIG5("不能使用含有空白文字的名字或系統字符！");
    // This text isn't Big5, so the code page handed back changes with it; the caller must pass
    // both on together.
    case CREATE_PAGE_RESERVED_CHAR:
        *codePage = CP_949;
        return CP949(" | 나 \\ 문자가 포함되는 이름은 사용할 수 없습니다! ");
    default:
        return BIG5(" 人物名不得帶有GM字符");
    }
}

static void drawDetailPage(void)
{
    // The conditions for showing a button repeat those in runStatRows and runElementRows. Keep
    // them in step, or a button will show without working or work without showing.
    CharacterCreateState& s = CharacterCreate;
    drawButton(EyesMinus, 411, 137);
    drawButton(EyesPlus, 442, 137);
    drawButton(MouthMinus, 411, 155);
    drawButton(MouthPlus, 442, 155);
    drawButton(VariantMinus, 461, 157);
    drawButton(VariantPlus, 537, 157);
    int sum = s.statPoints;
    for (int v : s.stats)
        sum += v;
    for (int i = 0; i < CREATE_STATS; ++i) {
        if (s.stats[i] > 0)
            drawButton(statMinus(i), 509, 205 + 14 * i);
        if (s.statPoints > 0 && s.stats[i] < sum / 2)
            drawButton(statPlus(i), 523, 205 + 14 * i);
    }
    for (int i = 0; i < CREATE_ELEMENTS; ++i) {
        if (s.elements[oppositeElement(i)] != 0)
            continue;
        if (s.elements[i] > 0)
            drawButton(elementMinus(i), 509, 313 + 14 * i);
        if (s.elements[i] < CREATE_ELEMENT_MAX)
            drawButton(elementPlus(i), 523, 313 + 14 * i);
    }
    drawButton(DetailBack, 403, 381);
    drawButton(DetailOk, 483, 381);
    // Draws one mark per point, 10 pixels apart, with a graphic for each element. Element 1 with 3
    // points puts graphic 245053 at x 406, 416 and 426 on y 327.
    for (int j = 0; j < CREATE_ELEMENTS; ++j)
        for (int k = 0; k < s.elements[j] && k < CREATE_ELEMENT_MAX; ++k)
            putSprite(406 + 10 * k, 313 + 14 * j, PAGE_LAYER, 245052 + j, 0, nullptr);
    putSprite(500, 126, PAGE_LAYER, createFaceGraphic(), 0, nullptr);
    putInputBoxText(&s.nameBox);
    char number[16];
    snprintf(number, sizeof number, "%02d", s.statPoints);
    putTextEx(518, 185, 0, TEXT_FONT, TEXT_COLOUR, number, 0, TEXT_DEFAULT_BOX_COLOUR);
    for (int i = 0; i < CREATE_STATS; ++i) {
        snprintf(number, sizeof number, "%02d", s.stats[i]);
        putTextEx(479, 199 + 14 * i, 0, TEXT_FONT, TEXT_COLOUR, number, 0, TEXT_DEFAULT_BOX_COLOUR);
    }
    snprintf(number, sizeof number, "%02d", s.elementPoints);
    putTextEx(518, 293, 0, TEXT_FONT, TEXT_COLOUR, number, 0, TEXT_DEFAULT_BOX_COLOUR);
    putSprite(442, 241, PAGE_LAYER, 245051, 0, nullptr);
    putSprite(320, 240, BACKGROUND_LAYER, 245050, 0, nullptr);
}

int runDetailPage(void)
{
    // The page state decides what the input does. OK leads from editing to confirming or to a
    // refusal; a refusal returns to editing once its message is answered, and so does a no to the
    // question.
    CharacterCreateState& s = CharacterCreate;
    int result = 0;
    if (s.pageState == CREATE_PAGE_EDITING) {
        if (leftRepeated(EyesMinus) || leftRepeated(EyesPlus)) {
            // Plus wins if both buttons report a repeat. The else-if chain lets only one of eyes,
            // mouth and variant change per frame.
            stepWrapped(&s.eyes, leftRepeated(EyesPlus) ? 1 : -1, 0, 4);
            playSe(SE_POINT, 320);
        } else if (leftRepeated(MouthMinus) || leftRepeated(MouthPlus)) {
            stepWrapped(&s.mouth, leftRepeated(MouthPlus) ? 1 : -1, 0, 4);
            playSe(SE_POINT, 320);
        } else if (leftRepeated(VariantMinus) || leftRepeated(VariantPlus)) {
            // Face set 1 has no classic variant.
            stepWrapped(&s.variant, leftRepeated(VariantPlus) ? 1 : -1, s.faceSet == 0 ? 0 : 1, 2);
            playSe(SE_POINT, 320);
        }
        // The rows run before OK is tested, so the check below sees the points as this frame left
        // them.
        runStatRows();
        runElementRows();
        if (leftPressed(DetailOk)) {
            char name[NEW_CHARACTER_NAME_SIZE];
            copyTextCut(name, s.nameBox.text, NEW_CHARACTER_NAME_SIZE);
            s.pageState = checkNewCharacter(name, s.statPoints, s.elementPoints);
            // A refusal makes no sound here; its sound comes with the next call, when the even
            // state is handled.
            if (s.pageState == CREATE_PAGE_CONFIRMING)
                playSe(SE_OK, 320);
        } else if (leftPressed(DetailBack)) {
            playSe(SE_BACK, 320);
            result = 2;
        }
    } else if (s.pageState == CREATE_PAGE_CONFIRMING) {
        // Any answer other than 1 or 2 leaves the state alone, so the question is asked again next
        // frame. Answer 2 returns to editing with all choices intact.
        int r = runYesNoBoxDefault(320, 240, BIG5("可以嗎？ "), 0);
        if (r == 1) {
            result = 1;
            s.pageState = CREATE_PAGE_CONFIRMED;
            fillCreateArgs();
            fadeOutBgm();
        } else if (r == 2) {
            s.pageState = CREATE_PAGE_EDITING;
        }
    } else if (s.pageState >= CREATE_PAGE_NO_NAME && s.pageState <= CREATE_PAGE_GM_IN_NAME + 1) {
        // An even state is a fresh refusal: the box is reset and the sound played once, then the
        // state turns odd. The odd state shows the message each frame until it is answered.
        // Without this split the box would be reset on every frame.
        if ((s.pageState & 1) == 0) {
            resetMessageBox();
            playSe(SE_REFUSED, 320);
            s.pageState += 1;
        } else {
            int codePage;
            const char* text = pageMessage(s.pageState, &codePage);
            if (showMessageBox(text, &codePage, 1))
                s.pageState = CREATE_PAGE_EDITING;
        }
    }
    // Drawn in every state, so the page stays visible behind the question and the messages.
    drawDetailPage();
    return result;
}

// ------------------------------------------------------------ the mode

void resetNewSlotProfile(void)
{
    // The slot's profile is reset before it is written, so the file gets the cleared one; the
    // popup is reset here because step 31 runs it repeatedly.
    resetProfileSlot(CurrentCharacterSlot);
    writeProfileDat();
    resetCreateCharPopup();
}

void updateCharacterCreateMode(void)
{
    // Steps 0 and 1 start with a fresh look, 2 re-enters the look page keeping it, 3 and 12 run
    // the pages, 30 and 31 the creation popup, 100 and 101 the failure message. The fallthroughs
    // let the next step begin in the same frame, so no frame is left empty between pages.
    switch (ScreenStep) {
    case 0:
        KillAllActions();
        // KillAllActions has just ended the figures, so their pointers are dropped rather than
        // killed again.
        CharacterCreate.preview[PREVIEW_UPPER] = nullptr;
        CharacterCreate.preview[PREVIEW_LOWER] = nullptr;
        ScreenStep = 1;
        [[fallthrough]];
    case 1:
    case 2:
        // The step itself says whether to reset, so it must be read before it is set to 3.
        createLookPreviews(ScreenStep == 1);
        ScreenStep = 3;
        [[fallthrough]];
    case 3: {
        int r = runLookPage();
        if (r == 2) {
            // The figures belong to this mode and must go before the character select screen takes
            // over.
            killPreviews();
            setGameModeStep(GAME_MODE_CHARACTER_SELECT, 10);
            break;
        }
        if (r != 1)
            break;
        initDetailPage();
        ScreenStep = 12;
        [[fallthrough]];
    }
    case 12: {
        int r = runDetailPage();
        if (r == 2) {
            // Step 2, not 1: the look page comes back with its earlier choices.
            ScreenStep = 2;
            break;
        }
        if (r != 1)
            break;
        // Happens once, after the player's yes and before the popup runs. The slot is cleared
        // first so that writeSaveDat saves it cleared.
        clearCharacterSlot(CurrentCharacterSlot);
        writeSaveDat();
        setTextInputFocus(nullptr);
        ScreenStep = 30;
        [[fallthrough]];
    }
    case 30:
        // Has a step of its own so that it happens once, while step 31 repeats until the popup
        // reports 1 or 2.
        resetNewSlotProfile();
        ScreenStep = 31;
        [[fallthrough]];
    case 31: {
        int r = runCreateCharPopup();
        if (r == 1)
            setGameMode(GAME_MODE_CHARACTER_SELECT);
        else if (r == 2)
            ScreenStep = 100;
        break;
    }
    case 100:
        // The reset is kept apart from step 101, which runs each frame until the message is
        // answered and would otherwise restart the box each time.
        resetMessageBox();
        ScreenStep = 101;
        break;
    case 101:
        if (showMessageBox(BIG5("建立人物失敗，名字可能重覆。. ")))
            setGameModeStep(GAME_MODE_CHARACTER_SELECT, 10);
        break;
    default:
        break;
    }
}
