/*
 * Runs the status panel, which exists as three windows: large, small and collapsed. The update
 * functions copy points, clock, countdown and icon states from the player, pet and battle records
 * into the current window, and the panel handlers replace one window with another. refreshIcons
 * stores its findings in StatusIconFlags, and the icon handlers read those flags to choose a hint
 * and to decide whether a click opens a window. Pets are addressed in two ways, by display
 * position and by PetRecord index, and petAtPosition turns the first into the second.
 */
#include "ui/status_panels.h"

#include "base/action.h"
#include "base/action_handles.h"
#include "base/draw_params.h"
#include "base/game_state.h"
#include "battle/battle_units.h"
#include "field/game_clock.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/pet_values.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <cstring>

// LpDigits and FpDigits point at these buffers, and both the large and the small panel use them,
// so rewriting the text is enough to change what the panels show.
char StatusPanelLpText[STATUS_POINTS_TEXT_SIZE];
char StatusPanelFpText[STATUS_POINTS_TEXT_SIZE];
int HudBlinkCounter;
StatusIconFlagsData StatusIconFlags;
// The mail functions are reached through these pointers; they are tested before use, and without
// them the mail icon stays in its no-mail state.
StatusPanelHooksData StatusPanelHooks;
// Holds a display position, not a PetRecord index. It is set before a pet window is opened from
// one of the icons.
int selectedPetRow;
int petFigureDirection;

namespace {

// The L_ and S_ values are positions in the large and small control tables and must move with
// them. The countdown values name the first of three neighbouring places.
enum {
    CLICK_SOUND = 51,
    SCREEN_CENTRE_X = 320,
    DIGIT_FONT = 0,
    DIGIT_COLOUR = 10,
    // Icons come in threes around the named graphic: the one before is the lit blink form, the one
    // after the hover form. The injury icon has such a triple for each level, so level 2 uses
    // 244038, 244039 and 244040.
    INJURY_ICON = 244033,
    MAIL_ICON = 244048,
    POINTS_ICON = 244052,
    DAY_STRIP = 244013,
    DAY_STRIP_WIDTH = 100,
    DAY_STRIP_HEIGHT = 9,
    // Large panel controls.
    L_COUNTDOWN = 8,
    L_INJURY = 11,
    L_MAIL = 12,
    L_POINTS = 13,
    L_DAY_STRIP = 15,
    // Small panel controls.
    S_COUNTDOWN = 2,
    BATTLE_OWN_POSITIONS = 20,
};

const DigitTextControlData LpDigits = {StatusPanelLpText, DIGIT_COLOUR, DIGIT_FONT, 0};
const DigitTextControlData FpDigits = {StatusPanelFpText, DIGIT_COLOUR, DIGIT_FONT, 0};

#define IMAGE(name, g) const ImageControlData name = {g, 0, 0, 0, 0, -1}
IMAGE(ToggleDuel, 244015);
IMAGE(ToggleChat, 244018);
IMAGE(ToggleParty, 244021);
IMAGE(ToggleCards, 244024);
IMAGE(ToggleTrade, 244027);
IMAGE(ToggleFamily, 244030);
IMAGE(CountdownPlace, COUNTDOWN_STOPPED_DIGITS);
IMAGE(InjuryIcon, INJURY_ICON);
IMAGE(MailIcon, MAIL_ICON);
IMAGE(PointsIcon, POINTS_ICON);
IMAGE(LargeBackground, 244011);
IMAGE(SmallBackground, 244010);
IMAGE(CollapsedTab, 244012);
#undef IMAGE
// The source rectangle is a 100 by 9 window onto a wider strip; refreshDayStrip slides it by
// changing srcX.
const ImageControlData DayStrip = {DAY_STRIP, 0, 0, DAY_STRIP_WIDTH, DAY_STRIP_HEIGHT, -1};
const TrackerControlDef Tracker = {0};

} // namespace

int handleSocialToggle(int controlIndex, unsigned bits);

// The six social toggles appear twice: images at 2 to 7 show them, and trackers at 17 to 22 with
// the same rectangles receive the mouse. Change the position of one and its partner must follow.
// The CountdownPlace images serve as positions for the digits.
const ControlDef StatusPanelLargeControls[STATUS_PANEL_LARGE_CONTROLS] = {
    {CONTROL_DIGIT_TEXT, 20, 19, 0, 0, 1, &LpDigits, nullptr},
    {CONTROL_DIGIT_TEXT, 20, 29, 0, 0, 1, &FpDigits, nullptr},
    {CONTROL_IMAGE, 63, 3, 14, 14, 1, &ToggleDuel, nullptr},
    {CONTROL_IMAGE, 82, 3, 14, 14, 1, &ToggleChat, nullptr},
    {CONTROL_IMAGE, 101, 3, 14, 14, 1, &ToggleParty, nullptr},
    {CONTROL_IMAGE, 120, 3, 14, 14, 1, &ToggleCards, nullptr},
    {CONTROL_IMAGE, 139, 3, 14, 14, 1, &ToggleTrade, nullptr},
    {CONTROL_IMAGE, 158, 3, 14, 14, 1, &ToggleFamily, nullptr},
    {CONTROL_IMAGE, 145, 25, 0, 0, 1, &CountdownPlace, nullptr},
    {CONTROL_IMAGE, 158, 25, 0, 0, 1, &CountdownPlace, nullptr},
    {CONTROL_IMAGE, 165, 25, 0, 0, 1, &CountdownPlace, nullptr},
    {CONTROL_IMAGE, 6, 42, 36, 20, 1, &InjuryIcon, handleStatusIcon},
    {CONTROL_IMAGE, 51, 41, 36, 20, 1, &MailIcon, handleStatusIcon},
    {CONTROL_IMAGE, 83, 41, 36, 20, 1, &PointsIcon, handleStatusIcon},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &LargeBackground, nullptr},
    {CONTROL_IMAGE, 3, 4, 0, 0, 1, &DayStrip, nullptr},
    {CONTROL_AREA, 175, 0, 15, 33, 1, nullptr, shrinkStatusPanel},
    {CONTROL_TRACKER, 63, 3, 14, 14, 1, &Tracker, handleSocialToggle},
    {CONTROL_TRACKER, 82, 3, 14, 14, 1, &Tracker, handleSocialToggle},
    {CONTROL_TRACKER, 101, 3, 14, 14, 1, &Tracker, handleSocialToggle},
    {CONTROL_TRACKER, 120, 3, 14, 14, 1, &Tracker, handleSocialToggle},
    {CONTROL_TRACKER, 139, 3, 14, 14, 1, &Tracker, handleSocialToggle},
    {CONTROL_TRACKER, 158, 3, 14, 14, 1, &Tracker, handleSocialToggle},
    {CONTROL_AREA, 0, 40, 120, 30, 1, nullptr, holdMouseOverIcons},
};

const ControlDef StatusPanelSmallControls[STATUS_PANEL_SMALL_CONTROLS] = {
    {CONTROL_DIGIT_TEXT, 20, 2, 0, 0, 1, &LpDigits, nullptr},
    {CONTROL_DIGIT_TEXT, 20, 12, 0, 0, 1, &FpDigits, nullptr},
    {CONTROL_IMAGE, 146, 9, 0, 0, 1, &CountdownPlace, nullptr},
    {CONTROL_IMAGE, 158, 9, 0, 0, 1, &CountdownPlace, nullptr},
    {CONTROL_IMAGE, 165, 9, 0, 0, 1, &CountdownPlace, nullptr},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &SmallBackground, nullptr},
    {CONTROL_TRACKER, 181, 0, 16, 37, 1, &Tracker, collapseStatusPanel},
};

const ControlDef StatusPanelCollapsedControls[STATUS_PANEL_COLLAPSED_CONTROLS] = {
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &CollapsedTab, nullptr},
    {CONTROL_TRACKER, 0, 0, 19, 34, 1, &Tracker, expandStatusPanel},
};

namespace {

// The index is taken in whichever window is current, so an L_ value is right only while the large
// panel is current. No window, an index out of range or a control of another kind gives null.
ImageControlData* imageOf(int controlIndex)
{
    if (CurrentWindow == nullptr || controlIndex < 0 || controlIndex >= CurrentWindow->controlCount)
        return nullptr;
    ControlInstance& c = CurrentWindow->controls[controlIndex];
    return c.kind == CONTROL_IMAGE ? (ImageControlData*)c.data : nullptr;
}

void setImage(int controlIndex, int graphic)
{
    if (ImageControlData* d = imageOf(controlIndex))
        d->graphic = graphic;
}

// Sets a request flag and does not remove the window itself; a window that is not open is ignored.
void closeIfOpen(int id)
{
    if (WindowInstance* w = findOpenWindow(id))
        w->flags |= WINDOW_CLOSE_REQUEST;
}

void openZoomed(int id)
{
    openWindowAnimated(id, 1, ZOOM_VERTICAL, (Action**)nullptr);
}

// Copied through "%s" so that a percent sign in a pet's name is not read as a format; overlong
// text is cut to the buffer.
void setHint(const char* text)
{
    snprintf(HintText, sizeof HintText, "%s", text);
    HintCodePage = CP_BIG5;
}

// Switches the panel: the current window goes, the next one opens.
int switchPanel(unsigned bits, int next, int size)
{
    if (!replaceWindowOnPress(bits, next))
        return 0;
    StatusPanelSize = size;
    return 1;
}

// The pet's own name wins and an empty one falls back to the species. The index is not tested, so
// pass one obtained from petAtPosition.
const char* petName(int pet)
{
    return PetRecord[pet].ownName[0] != '\0' ? PetRecord[pet].ownName : PetRecord[pet].speciesName;
}

// The pet index at display position p, -1 when none is there.
int petAtPosition(int p)
{
    if (!PetOrderKeys[p].used)
        return -1;
    int pet = PetOrderKeys[p].row;
    if (pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return -1;
    return pet;
}

// A pet's injury, 0..100 (pet_values.h).
int petInjury(int pet)
{
    return petInjuryValue(PetRecord[pet]);
}

// The hint appears for a healthy player too, but only an injury makes the icon react. The player's
// own injury takes precedence over the pets', and a press opens the window of whoever the hint is
// about.
int injuryIcon(int controlIndex, unsigned bits)
{
    int own = PlayerRecord.injury;
    int level = injuryLevel(own);
    int target = findInjuryIconTarget();
    static const char* const OwnHints[4] = {BIG5("現在有點擦傷"), BIG5("現在受了輕傷"), BIG5("現在受了重傷"),
                                            BIG5("現在瀕臨死亡")};
    static const char* const PetHints[4] = {BIG5("%s有點擦傷"), BIG5("%s受了輕傷"), BIG5("%s受了重傷"),
                                            BIG5("%s瀕臨死亡")};
    if (!(bits & CONTROL_OVER))
        return 0;
    if (own != 0) {
        setHint(OwnHints[level - 1]);
    } else if (target < 0) {
        setHint(BIG5("現在十分健康"));
    } else {
        // The player is uninjured on this path, so target cannot be 0 and must be 10 plus a pet
        // index.
        int pet = target - 10;
        int petLevel = injuryLevel(petInjury(pet));
        char hint[HINT_TEXT_SIZE];
        snprintf(hint, sizeof hint, PetHints[petLevel > 0 ? petLevel - 1 : 0], petName(pet));
        setHint(hint);
    }
    if (!StatusIconFlags.injured)
        return 0;
    // The level is the player's own even when a pet is the injured one, matching the choice in
    // refreshIcons.
    setImage(controlIndex, INJURY_ICON + 1 + 3 * level);
    if (!(bits & CONTROL_LEFT_PRESS) || target < 0)
        return 1;
    if (target == 0) {
        closeIfOpen(WINDOW_CHARACTER_DETAIL_WINDOW);
        closeIfOpen(WINDOW_CHARACTER_TITLE_WINDOW);
        openZoomed(WINDOW_CHARACTER_STATUS_WINDOW);
        return 1;
    }
    int pet = target - 10;
    closeIfOpen(WINDOW_PET_DETAIL_WINDOW);
    closeIfOpen(WINDOW_PET_SKILL_WINDOW);
    // The target holds a PetRecord index while selectedPetRow needs a display position, so the
    // position is searched for.
    for (int p = 0; p < MAX_PETS; ++p)
        if (petAtPosition(p) == pet)
            selectedPetRow = p;
    petFigureDirection = 5;
    openZoomed(WINDOW_PET_ABILITY_WINDOW);
    return 1;
}

// Without unread mail the hint is still set, but the result is 0 and a press does nothing.
int mailIcon(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_OVER))
        return 0;
    if (!StatusIconFlags.unreadMail) {
        setHint(BIG5("現在沒有郵件 "));
        return 0;
    }
    setHint(BIG5("現在有新郵件 "));
    setImage(controlIndex, 244049);
    if ((bits & CONTROL_LEFT_PRESS) && StatusPanelHooks.findFirstUnreadMail) {
        // Starts at -1 so that a hook which reports no entry opens nothing; list and index must
        // both be 0 or more.
        int index = -1;
        int list = StatusPanelHooks.findFirstUnreadMail(&index);
        if (list >= 0 && index >= 0) {
            if (StatusPanelHooks.openMailHistory)
                StatusPanelHooks.openMailHistory(list, index);
            openZoomed(WINDOW_MAIL_HISTORY_WINDOW);
        }
    }
    return 1;
}

// Names the first holder of unspent points and lets a press open that holder's detail window.
// Since findPointsHolder checks the player first, a pet is offered only once the player's own
// points are used up.
int pointsIcon(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_OVER))
        return 0;
    int holder = findPointsHolder();
    if (!StatusIconFlags.pointsPending) {
        setHint(BIG5("現在沒有可分配的點數 "));
        return 0;
    }
    char hint[HINT_TEXT_SIZE];
    // Values below POINTS_HOLDER_OWN are display positions, which is why holder can go straight
    // into selectedPetRow further down.
    int pet = holder < POINTS_HOLDER_OWN ? petAtPosition(holder) : -1;
    if (pet >= 0)
        snprintf(hint, sizeof hint, BIG5("%s現在獲得了%d點可分配。"), petName(pet), PetRecord[pet].unspentPoints);
    else
        snprintf(hint, sizeof hint, BIG5("現在擁有 %d 點可分配"), unspentStatPoints);
    setHint(hint);
    setImage(controlIndex, 244053);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    if (pet >= 0) {
        selectedPetRow = holder;
        closeIfOpen(WINDOW_PET_ABILITY_WINDOW);
        closeIfOpen(WINDOW_PET_SKILL_WINDOW);
        openZoomed(WINDOW_PET_DETAIL_WINDOW);
    } else {
        closeIfOpen(WINDOW_CHARACTER_STATUS_WINDOW);
        closeIfOpen(WINDOW_CHARACTER_TITLE_WINDOW);
        openZoomed(WINDOW_CHARACTER_DETAIL_WINDOW);
    }
    return 1;
}

// Works out the flags first and the graphics from them. The plain or lit graphic is written on
// each call, which also takes back a hover graphic left by an icon handler.
void refreshIcons(void)
{
    StatusIconFlags.pointsPending = findPointsHolder() != POINTS_HOLDER_NONE;
    StatusIconFlags.injured = PlayerRecord.injury != 0 || findInjuredPet() >= 0;
    StatusIconFlags.unreadMail = 0;
    if (StatusPanelHooks.findFirstUnreadMail) {
        int index = -1;
        StatusIconFlags.unreadMail = StatusPanelHooks.findFirstUnreadMail(&index) >= 0;
    }
    // The counter runs from 0 to HUD_BLINK_CYCLE inclusive, so a full blink takes HUD_BLINK_CYCLE
    // + 1 calls. The three icons share it and therefore light up together.
    if (++HudBlinkCounter > HUD_BLINK_CYCLE)
        HudBlinkCounter = 0;
    int lit = HudBlinkCounter >= HUD_BLINK_LIT;
    setImage(L_POINTS, StatusIconFlags.pointsPending && lit ? POINTS_ICON - 1 : POINTS_ICON);
    int base = INJURY_ICON + 3 * injuryLevel(PlayerRecord.injury);
    setImage(L_INJURY, StatusIconFlags.injured && lit ? base - 1 : base);
    setImage(L_MAIL, StatusIconFlags.unreadMail && lit ? MAIL_ICON - 1 : MAIL_ICON);
}

void refreshDayStrip(void)
{
    if (ImageControlData* d = imageOf(L_DAY_STRIP)) {
        // One pixel stands for six minutes: 13:30 is 810 minutes and gives srcX 135, and 23:59
        // gives 239. A negative time is held at the left end.
        int minutes = GameClock.hour * 60 + GameClock.minute;
        d->srcX = minutes >= 0 ? minutes / 6 : 0;
        d->srcY = 0;
        d->srcWidth = DAY_STRIP_WIDTH;
        d->srcHeight = DAY_STRIP_HEIGHT;
    }
}

// Needs three controls in a row from first on; if the current window is too short nothing is
// drawn.
void drawPanelCountdown(int first)
{
    if (CurrentWindow == nullptr || first + 2 >= CurrentWindow->controlCount)
        return;
    ControlInstance* places[3] = {&CurrentWindow->controls[first], &CurrentWindow->controls[first + 1],
                                  &CurrentWindow->controls[first + 2]};
    drawCountdownDigits(places);
}

} // namespace

int injuryLevel(int injury)
{
    return getInjuryLevel(injury);
}

// Returns a display position for a pet, unlike findInjuredPet, which returns a PetRecord index.
// Pets are tried in display order.
int findPointsHolder(void)
{
    if (unspentStatPoints > 0)
        return POINTS_HOLDER_OWN;
    for (int p = 0; p < MAX_PETS; ++p) {
        int pet = petAtPosition(p);
        if (pet >= 0 && PetRecord[pet].unspentPoints != 0)
            return p;
    }
    return POINTS_HOLDER_NONE;
}

int findInjuredPet(void)
{
    for (int p = 0; p < MAX_PETS; ++p) {
        int pet = petAtPosition(p);
        if (pet >= 0 && petInjury(pet) != 0)
            return pet;
    }
    return -1;
}

// Packs two kinds of answer into one int: 0 is the player, 10 plus the index is a pet, so pet 3
// gives 13, and -1 is nobody. Callers subtract 10 to get the pet back.
int findInjuryIconTarget(void)
{
    if (PlayerRecord.injury != 0)
        return 0;
    int pet = findInjuredPet();
    return pet < 0 ? -1 : 10 + pet;
}

// In battle the figures come from the player's unit on the field. If the position is out of range
// or its handle yields no unit, the PlayerRecord values are shown instead, so the texts are filled
// either way.
void refreshStatusPoints(void)
{
    if (GameMode == GAME_MODE_BATTLE && OwnBattlePosition >= 0 && OwnBattlePosition < BATTLE_OWN_POSITIONS) {
        if (Action* unit = actionFromHandle(ActiveUnitTable[OwnBattlePosition])) {
            snprintf(StatusPanelLpText, sizeof StatusPanelLpText, "%4d/%4d", unit->lp, unit->maxLp);
            snprintf(StatusPanelFpText, sizeof StatusPanelFpText, "%4d/%4d", unit->fp, unit->maxFp);
            return;
        }
    }
    snprintf(StatusPanelLpText, sizeof StatusPanelLpText, "%4d/%4d", PlayerRecord.lp, PlayerRecord.lpMax);
    snprintf(StatusPanelFpText, sizeof StatusPanelFpText, "%4d/%4d", PlayerRecord.fp, PlayerRecord.fpMax);
}

// Ten hours or more have no digit of their own: the hour place shows 9.
void countdownDigits(int remaining, int digits[3])
{
    if (remaining < 0)
        remaining = 0;
    int hours = remaining / 3600000;
    int minutes = remaining % 3600000 / 60000;
    digits[0] = hours > 9 ? 9 : hours;
    digits[1] = minutes / 10;
    digits[2] = minutes % 10;
}

// The three controls only lend their positions. They are made inactive and the digits are put as
// sprites at an offset of 1 and 3 pixels, with the digit added to the first graphic of the running
// or stopped set.
void drawCountdownDigits(ControlInstance* places[3])
{
    int digits[3];
    countdownDigits(PlayerRecord.timeLeft, digits);
    int base = PlayerRecord.timeRunning ? COUNTDOWN_RUNNING_DIGITS : COUNTDOWN_STOPPED_DIGITS;
    int wx = CurrentWindow != nullptr ? CurrentWindow->x : 0;
    int wy = CurrentWindow != nullptr ? CurrentWindow->y : 0;
    DrawParams params = {};
    params.colour = -1;
    params.flags = DRAW_NO_FADE;
    for (int k = 0; k < 3; ++k) {
        places[k]->active = 0;
        putSprite(wx + places[k]->x + 1, wy + places[k]->y + 3, WINDOW_DRAW_LAYER, base + digits[k], 1, &params);
    }
}

int updateStatusPanelLarge(int arg)
{
    (void)arg;
    // The large panel gives way to the small one in battle. StatusPanelSize is left as it was,
    // unlike in switchPanel.
    if (GameMode == GAME_MODE_BATTLE) {
        if (CurrentWindow != nullptr)
            CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        openWindow(WINDOW_STATUS_PANEL_SMALL);
    }
    refreshStatusPoints();
    refreshDayStrip();
    drawPanelCountdown(L_COUNTDOWN);
    refreshIcons();
    return 1;
}

// Has no icons or day strip to fill, so StatusIconFlags and the blink counter are not advanced
// from here.
int updateStatusPanelSmall(int arg)
{
    (void)arg;
    refreshStatusPoints();
    drawPanelCountdown(S_COUNTDOWN);
    return 1;
}

int shrinkStatusPanel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    return switchPanel(bits, WINDOW_STATUS_PANEL_SMALL, 1);
}

int collapseStatusPanel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    return switchPanel(bits, WINDOW_STATUS_PANEL_COLLAPSED, 2);
}

int expandStatusPanel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    // Going straight to the large panel would be pointless in battle, since its update would swap
    // it for the small one.
    if (GameMode == GAME_MODE_BATTLE)
        return switchPanel(bits, WINDOW_STATUS_PANEL_SMALL, 1);
    return switchPanel(bits, WINDOW_STATUS_PANEL_LARGE, 0);
}

// Reports the mouse as taken across the icon strip, including the gaps between icons, and does
// nothing else.
int holdMouseOverIcons(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    return (int)(bits & CONTROL_OVER);
}

// Control indexes are those of the large panel, the one table that names this handler.
int handleStatusIcon(int controlIndex, unsigned bits)
{
    switch (controlIndex) {
    case L_INJURY:
        return injuryIcon(controlIndex, bits);
    case L_MAIL:
        return mailIcon(controlIndex, bits);
    case L_POINTS:
        return pointsIcon(controlIndex, bits);
    default:
        return 0;
    }
}
