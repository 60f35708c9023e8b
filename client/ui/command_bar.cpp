/*
 * Runs the bar on which the player picks a battle command. openCommandBar sets up the controls for
 * a mode and starts the slide, updateCommandBar moves the window one step per call, and the button
 * handlers take left presses only once the bar has settled. Guard, position, escape and spirit
 * send their command at once, while the other buttons first mark targets or open a window. What is
 * chosen or pending lives in the shared CommandInput; the bar's own offset, speed, state and mode
 * live in its window slot.
 */
#include "ui/command_bar.h"

#include "base/action.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_pet.h"
#include "battle/battle_units.h"
#include "battle/target_marks.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/battle_skill_lists.h"
#include "ui/frame_box.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

enum {
    ZOOM_FLAGS = 1,
    SOUND_CLICK = 51,
    SOUND_DONE = 57,
    SCREEN_CENTRE_X = 320,
    BUTTON_WIDTH = 64,
    BUTTON_HEIGHT = 20,
    BAR_BACKGROUND = 244160,
    PET_SKILL_X_PET = 216,
    PET_SKILL_X_RIDDEN = 146,
    NAME_FRAME_X = 2,
    NAME_FRAME_Y = 69,
    NAME_FRAME_WIDTH = 296,
    NAME_FRAME_HEIGHT = 61,
    NAME_FRAME_PIECE_WIDTH = 74,
    NAME_FRAME_PIECE_HEIGHT = 54,
    NAME_TEXT_X = 17,
    NAME_TEXT_Y = 89,
    NAME_SIZE = 29,             // the name at the start of an Action's names
    SECOND_NAME_SIZE = 33,
};
static const int NAME_FRAME_BLEND = (int)0x80FFFFFFu;

// These are positions in CommandBarControls, so both lists must keep the same order. Loops also
// rely on the runs C_ATTACK to C_ESCAPE and C_SKILL to C_POSITION staying unbroken.
enum {
    C_ATTACK = 0,
    C_GUARD,
    C_SKILL,
    C_ITEM,
    C_PET,
    C_POSITION,
    C_ESCAPE,
    C_SPIRIT,
    C_PET_SKILL,
    C_RIDDEN_ESCAPE,
    C_UNIT_NAME,
    C_FP,
    C_TECHNIQUE_NAME,
    C_BACKGROUND,
};

// ------------------------------------------------------------ the controls

static int attackButton(int index, unsigned bits);
static int guardButton(int index, unsigned bits);
static int skillButton(int index, unsigned bits);
static int itemButton(int index, unsigned bits);
static int petButton(int index, unsigned bits);
static int positionButton(int index, unsigned bits);
static int escapeButton(int index, unsigned bits);
static int spiritButton(int index, unsigned bits);
static int petSkillButton(int index, unsigned bits);

// Each button graphic here is the first of three: the next number is the chosen look and the one
// after it the hovered look. Attack therefore uses 244164 to 244166, and skill begins at 244167.
static const ImageControlData AttackImage = {244164, 0, 0, 0, 0, -1};
static const ImageControlData GuardImage = {244176, 0, 0, 0, 0, -1};
static const ImageControlData SkillImage = {244167, 0, 0, 0, 0, -1};
static const ImageControlData ItemImage = {244179, 0, 0, 0, 0, -1};
static const ImageControlData PetImage = {244170, 0, 0, 0, 0, -1};
static const ImageControlData PositionImage = {244182, 0, 0, 0, 0, -1};
static const ImageControlData EscapeImage = {244185, 0, 0, 0, 0, -1};
static const ImageControlData SpiritImage = {244173, 0, 0, 0, 0, -1};
static const ImageControlData BackgroundImage = {BAR_BACKGROUND, 0, 0, 0, 0, -1};
static const TextControlDef NameText = {0, 0, "", 0};

// escapeButton serves both C_ESCAPE and C_RIDDEN_ESCAPE and changes the graphic of whichever index
// it is given. The two skill buttons share a picture but have different handlers.
const ControlDef CommandBarControls[COMMAND_BAR_CONTROLS] = {
    {CONTROL_IMAGE, 13, 20, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &AttackImage, attackButton},
    {CONTROL_IMAGE, 13, 45, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &GuardImage, guardButton},
    {CONTROL_IMAGE, 83, 20, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &SkillImage, skillButton},
    {CONTROL_IMAGE, 83, 45, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &ItemImage, itemButton},
    {CONTROL_IMAGE, 153, 20, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &PetImage, petButton},
    {CONTROL_IMAGE, 153, 45, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &PositionImage, positionButton},
    {CONTROL_IMAGE, 223, 45, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &EscapeImage, escapeButton},
    {CONTROL_IMAGE, 223, 20, BUTTON_WIDTH, BUTTON_HEIGHT, 1, &SpiritImage, spiritButton},
    {CONTROL_IMAGE, 216, 46, BUTTON_WIDTH, BUTTON_HEIGHT, 0, &SkillImage, petSkillButton},
    {CONTROL_IMAGE, 216, 46, BUTTON_WIDTH, BUTTON_HEIGHT, 0, &EscapeImage, escapeButton},
    {CONTROL_TEXT, 20, 24, 0, 0, 0, &NameText, nullptr},
    {CONTROL_TEXT, 215, 24, 0, 0, 0, &NameText, nullptr},
    {CONTROL_TEXT, 20, 48, 0, 0, 0, &NameText, nullptr},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &BackgroundImage, nullptr},
};

// ------------------------------------------------------------ bar state

static int* barValues(void)
{
    // The slot can be read with no bar open, and its values may then be left over from an earlier
    // one. Code that needs a live bar asks getCommandBarState, which looks for the window first.
    return WindowSlot[COMMAND_BAR_WINDOW].state;
}

static WindowInstance* bar(void)
{
    return findOpenWindow(COMMAND_BAR_WINDOW);
}

int getCommandBarState(void)
{
    return bar() != nullptr ? barValues()[BAR_STATE] : BAR_GONE;
}

static int barSettled(void)
{
    return getCommandBarState() == BAR_SETTLED;
}

static int barMode(void)
{
    return barValues()[BAR_MODE];
}

static void setImage(ControlInstance* c, int graphic)
{
    if (c->data != nullptr)
        ((ImageControlData*)c->data)->graphic = graphic;
}

static void play(int sound)
{
    playSe(sound, SCREEN_CENTRE_X);
}

static int rightPressedAnywhere(void)
{
    return (MouseState.events & MOUSE_RIGHT_DOWN) != 0;
}

// Bounded copy of an Action's name texts: its second name when it has one.
static void unitName(const Action* a, char* out, int size)
{
    char second[SECOND_NAME_SIZE];
    // The second name starts at byte 29, straight after the first name's field. The precision
    // stops the read after 32 bytes, so the copy does not depend on a terminator inside the field.
    snprintf(second, sizeof second, "%.*s", SECOND_NAME_SIZE - 1, a->names + NAME_SIZE);
    if (second[0] != '\0')
        snprintf(out, (size_t)size, "%s", second);
    else
        snprintf(out, (size_t)size, "%.*s", NAME_SIZE - 1, a->names);
}

// ------------------------------------------------------------ opening

static void setActive(WindowInstance* w, int control, int active)
{
    // An index outside the window's controls is ignored, so a window with fewer controls is not
    // written past its end.
    if (control >= 0 && control < w->controlCount)
        w->controls[control].active = active ? 1 : 0;
}

static void setText(WindowInstance* w, int control, const char* text)
{
    if (control >= 0 && control < w->controlCount)
        setControlText(&w->controls[control], text, CP_BIG5);
}

WindowInstance* openCommandBar(int mode, int x, int y)
{
    // A bar that is still open, perhaps on its way out, is used again. Its close request has to be
    // withdrawn, or the window would still be asked to close while the new slide runs.
    WindowInstance* w = bar();
    if (w != nullptr)
        w->flags &= ~WINDOW_CLOSE_REQUEST;
    else
        w = openWindow(COMMAND_BAR_WINDOW);
    // Without a window, or with too few controls for the C_ positions, nothing is set up and no
    // slide begins. The caller still gets whatever openWindow gave.
    if (w == nullptr || w->controlCount < COMMAND_BAR_CONTROLS)
        return w;
    // The modes from BAR_MODE_ONLY to BAR_MODE_SECOND show the row of command buttons. The others
    // show the unit's name, its FP and the skill button instead.
    int characterMode = mode >= BAR_MODE_ONLY && mode <= BAR_MODE_SECOND;
    for (int c = C_ATTACK; c <= C_ESCAPE; ++c)
        setActive(w, c, characterMode);
    // Spirit starts hidden in all modes; updateCommandBar turns it on for the modes that have it.
    setActive(w, C_SPIRIT, 0);
    setActive(w, C_PET_SKILL, !characterMode);
    setActive(w, C_RIDDEN_ESCAPE, mode == BAR_MODE_RIDDEN);
    setActive(w, C_UNIT_NAME, !characterMode);
    setActive(w, C_FP, !characterMode);
    setActive(w, C_TECHNIQUE_NAME, !characterMode);
    setActive(w, C_BACKGROUND, 1);
    w->controls[C_PET_SKILL].x = mode == BAR_MODE_RIDDEN ? PET_SKILL_X_RIDDEN : PET_SKILL_X_PET;
    // The backgrounds follow each other by mode number up to BAR_MODE_PET, and a mode beyond that
    // shares the pet's background.
    setImage(&w->controls[C_BACKGROUND], BAR_BACKGROUND + (mode < BAR_MODE_PET ? mode : BAR_MODE_PET));
    if (!characterMode) {
        // In pet mode the bar describes the unit at the partner position, in ridden mode the one
        // at the own position. When watching, or when no unit stands there, the name stays empty
        // and the FP reads 0/0.
        int position = mode == BAR_MODE_PET ? getPartnerPosition(OwnBattlePosition) : OwnBattlePosition;
        Action* unit = OwnBattlePosition < BATTLE_WATCHING_POSITION ? getActiveUnit(position) : nullptr;
        char text[64];
        text[0] = '\0';
        if (unit != nullptr)
            unitName(unit, text, (int)sizeof text);
        setText(w, C_UNIT_NAME, text);
        snprintf(text, sizeof text, "%4d/%4d", unit != nullptr ? unit->fp : 0, unit != nullptr ? unit->maxFp : 0);
        setText(w, C_FP, text);
    }
    int* v = barValues();
    v[BAR_MODE] = mode;
    v[BAR_REST_X] = x;
    v[BAR_REST_Y] = y;
    // The window starts 153 above its resting place, and the state set below makes
    // updateCommandBar bring it down.
    v[BAR_OFFSET] = COMMAND_BAR_SLIDE_START;
    v[BAR_SPEED] = COMMAND_BAR_SLIDE_SPEED;
    w->x = x;
    w->y = y + COMMAND_BAR_SLIDE_START;
    v[BAR_STATE] = BAR_SLIDING_IN;
    return w;
}

void slideCommandBarOut(void)
{
    if (bar() == nullptr)
        return;
    int* v = barValues();
    // Offset and speed are kept when the bar turns round during its slide in, so it leaves from
    // where it is without a jump. The clamps only bar values that a slide in should not leave
    // behind, a positive offset or a negative speed.
    if (v[BAR_OFFSET] > 0)
        v[BAR_OFFSET] = 0;
    if (v[BAR_SPEED] < 0)
        v[BAR_SPEED] = 0;
    v[BAR_STATE] = BAR_SLIDING_OUT;
}

int updateCommandBar(int arg)
{
    int* v = barValues();
    // An argument of -1 moves nothing: it resets the bar to settled at offset 0 and drops pending
    // skill and item targets.
    if (arg == -1) {
        v[BAR_OFFSET] = 0;
        v[BAR_SPEED] = 0;
        v[BAR_STATE] = BAR_SETTLED;
        CommandInput.skillTargetPending = 0;
        CommandInput.itemTargetPending = 0;
        return 1;
    }
    WindowInstance* w = CurrentWindow;
    if (v[BAR_STATE] == BAR_SLIDING_IN) {
        // The speed falls by one per step, so the steps are 17, 16, down to 1. They add up to 153,
        // which brings the offset from -153 to exactly 0 as the bar settles. Changing the start or
        // the speed alone would leave the bar off its resting place.
        v[BAR_OFFSET] += v[BAR_SPEED];
        v[BAR_SPEED] -= 1;
        w->y = v[BAR_REST_Y] + v[BAR_OFFSET];
        if (v[BAR_SPEED] <= 0)
            v[BAR_STATE] = BAR_SETTLED;
    } else if (v[BAR_STATE] == BAR_SLIDING_OUT) {
        // This mirrors the slide in: steps of 1 up to 17 take the offset from 0 to -153. If the
        // bar turns round at offset -55 with speed 10, the steps 11 to 17 add 98 and it also ends
        // at -153.
        v[BAR_SPEED] += 1;
        v[BAR_OFFSET] -= v[BAR_SPEED];
        w->y = v[BAR_REST_Y] + v[BAR_OFFSET];
        if (v[BAR_SPEED] >= COMMAND_BAR_SLIDE_SPEED) {
            v[BAR_SPEED] = COMMAND_BAR_SLIDE_SPEED;
            w->flags |= WINDOW_CLOSE_REQUEST;
            v[BAR_STATE] = BAR_GONE;
        }
        // The request is repeated on every step of the slide out, so a list that opens while the
        // bar is leaving is closed too.
        for (int id : {COMMAND_SKILL_WINDOW, COMMAND_ITEM_WINDOW, COMMAND_PET_WINDOW})
            requestCommandWindowClose(id);
    }
    if (w->controlCount >= COMMAND_BAR_CONTROLS && v[BAR_MODE] <= BAR_MODE_SECOND) {
        // spiritButton switches its control off when the command is unavailable. Turning it on
        // again here lets the handler test the conditions afresh.
        w->controls[C_SPIRIT].active = 1;
        if (v[BAR_MODE] == BAR_MODE_SECOND)
            for (int c = C_SKILL; c <= C_POSITION; ++c)
                w->controls[c].active = CommandInput.secondActionRestricted ? 0 : 1;
    }
    return 1;
}

int drawCommandBar(int arg)
{
    (void)arg;
    WindowInstance* w = CurrentWindow;
    if (w->controlCount >= COMMAND_BAR_CONTROLS && barMode() >= BAR_MODE_PET) {
        // The name stays empty unless both the pet and the remembered technique are in range.
        // petSkillButton sets the technique to -1, which blanks this text until another one is
        // remembered.
        const char* name = "";
        int pet = findBattlePet();
        int technique = CommandInput.rememberedPetTechnique;
        if (pet >= 0 && pet < MAX_PETS && technique >= 0 && technique < MAX_PET_TECHNIQUES)
            name = PetRecord[pet].techniques[technique].name;
        setText(w, C_TECHNIQUE_NAME, name);
    }
    drawControls();
    // Only while targets are marked does the frame appear. It names the marked unit under the
    // cursor, or asks for a command when there is none.
    if (barSettled() && anyTargetMarked()) {
        char text[64];
        int p = markedUnitUnderCursor();
        if (Action* a = p >= 0 ? getActiveUnit(p) : nullptr)
            unitName(a, text, (int)sizeof text);
        else
            snprintf(text, sizeof text, "%s", BIG5("等待輸入戰鬥指令。 "));
        putTextFont(w->x + NAME_TEXT_X, w->y + NAME_TEXT_Y, CONTROL_TEXT_RUN, 0, 0, text, 0);
        drawFrameBox(COMMAND_BAR_NAME_FRAME, w->x + NAME_FRAME_X, w->y + NAME_FRAME_Y, NAME_FRAME_WIDTH,
                     NAME_FRAME_HEIGHT, WINDOW_DRAW_LAYER, -1, NAME_FRAME_BLEND, NAME_FRAME_PIECE_WIDTH,
                     NAME_FRAME_PIECE_HEIGHT);
    }
    return 1;
}

// ------------------------------------------------------------ buttons

// The button's graphic for the frame: normal, hovered while settled, chosen.
static void showButton(int index, unsigned bits, int base, int chosen)
{
    // The look is worked out from the base on each call, so the offsets never add up. Chosen is
    // tested last and wins over hovered: attack shows 244165 even with the mouse on it.
    int graphic = base;
    if (barSettled() && (bits & CONTROL_OVER))
        graphic = base + 2;
    if (chosen)
        graphic = base + 1;
    setImage(&CurrentWindow->controls[index], graphic);
}

static void hint(unsigned bits, const char* text)
{
    // Nothing is written while the bar slides or the mouse is elsewhere, so a hint set by other
    // code is left alone.
    if (barSettled() && (bits & CONTROL_OVER)) {
        snprintf(HintText, sizeof HintText, "%s", text);
        HintCodePage = CP_BIG5;
    }
}

static int pressed(unsigned bits)
{
    // A press during a slide is dropped, not kept for later.
    return barSettled() && (bits & CONTROL_LEFT_PRESS);
}

static void choose(int kind, int chosenFlag)
{
    // The flags are cleared first, so that the new choice is the one left standing. Marks from the
    // previous command go as well; a caller that wants marks must set them after this call.
    clearCommandFlags();
    CommandInput.commandChosen[chosenFlag] = 1;
    CommandInput.commandKind = kind;
    clearTargetMarks();
    play(SOUND_CLICK);
}

// A command that goes at once.
static void sendNow(int chosenFlag, int kind, const char* text)
{
    // The chosen flag comes before the kind here, the other way round from choose. The flag lights
    // the button, and the two may differ: guard and escape light their own button but record the
    // attack kind.
    clearCommandFlags();
    CommandInput.commandChosen[chosenFlag] = 1;
    CommandInput.commandKind = kind;
    clearTargetMarks();
    sendBattleCommand(text);
    CommandInput.commandSent = 1;
    play(SOUND_DONE);
}

static int attackButton(int index, unsigned bits)
{
    showButton(index, bits, AttackImage.graphic, CommandInput.commandChosen[COMMAND_KIND_ATTACK]);
    hint(bits, BIG5("普通物理攻擊。 "));
    if (!pressed(bits))
        return 0;
    choose(COMMAND_KIND_ATTACK, COMMAND_KIND_ATTACK);
    // Nothing is sent yet, as an attack needs a target. The marks are set after choose because
    // choose clears them.
    setTargetMarks(OwnBattlePosition, TARGET_FLAGS_ATTACK);
    CommandInput.targetPickArmed = 0;
    return 1;
}

static int guardButton(int index, unsigned bits)
{
    showButton(index, bits, GuardImage.graphic, CommandInput.commandChosen[COMMAND_KIND_GUARD]);
    hint(bits, BIG5("普通物理防禦。 "));
    if (!pressed(bits))
        return 0;
    sendNow(COMMAND_KIND_GUARD, COMMAND_KIND_ATTACK, "G");
    return 1;
}

static void pressSkill(void)
{
    choose(COMMAND_KIND_SKILL, COMMAND_KIND_SKILL);
    CommandInput.targetPickArmed = 0;
    openSkillWindowForBattle(battleSkillChosen);
}

static int skillButton(int index, unsigned bits)
{
    CommandInputState& c = CommandInput;
    int chosen = c.commandChosen[COMMAND_KIND_SKILL];
    // A restricted second action shows the button in its chosen look and, just below, ignores all
    // presses.
    showButton(index, bits, SkillImage.graphic, chosen || c.secondActionRestricted);
    hint(bits, BIG5("開啟技能窗口。 "));
    if (c.secondActionRestricted)
        return 0;
    if (!chosen) {
        if (!pressed(bits))
            return 0;
        pressSkill();
        return 1;
    }
    // Once skill is chosen, a right press anywhere goes one step back. From picking a target it
    // returns to the levels of the chosen skill; with no list open it opens the list; otherwise
    // closeSkillWindowOrBack decides, and a non-zero result gives up the choice.
    if (rightPressedAnywhere()) {
        if (c.skillTargetPending) {
            openSkillLevelsForBattle(c.chosenSkill, battleSkillChosen);
            c.skillTargetPending = 0;
            clearTargetMarks();
        } else if (!isCommandWindowOpen(COMMAND_SKILL_WINDOW)) {
            openSkillWindowForBattle(battleSkillChosen);
        } else if (closeSkillWindowOrBack()) {
            c.commandChosen[COMMAND_KIND_SKILL] = 0;
        }
    }
    // The button stays chosen while the list is open, still opening or waiting for a target. When
    // none of these holds, the choice lapses. The opening pointer is dropped as soon as the window
    // exists, so it cannot keep the choice alive after the window closes.
    if (isCommandWindowOpen(COMMAND_SKILL_WINDOW))
        c.skillListOpening = nullptr;
    else if (c.skillListOpening == nullptr && !c.skillTargetPending)
        c.commandChosen[COMMAND_KIND_SKILL] = 0;
    return 0;
}

static void pressItem(void)
{
    choose(COMMAND_KIND_ITEM, COMMAND_KIND_ITEM);
    CommandInput.targetPickArmed = 0;
    openCommandWindowAnimated(COMMAND_ITEM_WINDOW, &CommandInput.itemWindowOpening);
}

static int itemButton(int index, unsigned bits)
{
    CommandInputState& c = CommandInput;
    int chosen = c.commandChosen[COMMAND_KIND_ITEM];
    showButton(index, bits, ItemImage.graphic, chosen || c.secondActionRestricted);
    hint(bits, BIG5("使用物品。 "));
    if (c.secondActionRestricted)
        return 0;
    if (!chosen) {
        if (!pressed(bits))
            return 0;
        pressItem();
        return 1;
    }
    // A right press while a target is being picked returns to the item window. The target marks go
    // with it, so the old item can no longer be aimed.
    if (rightPressedAnywhere() && c.itemTargetPending) {
        openCommandWindowAnimated(COMMAND_ITEM_WINDOW, &c.itemWindowOpening);
        c.itemTargetPending = 0;
        clearTargetMarks();
    }
    // As with skill, the choice lapses when the window is neither open nor opening and no target
    // is awaited.
    if (!isCommandWindowOpen(COMMAND_ITEM_WINDOW) && c.itemWindowOpening == nullptr && !c.itemTargetPending)
        c.commandChosen[COMMAND_KIND_ITEM] = 0;
    return 0;
}

static void pressPet(void)
{
    choose(COMMAND_KIND_PET, COMMAND_KIND_PET);
    openCommandWindowAnimated(COMMAND_PET_WINDOW, &CommandInput.petWindowOpening);
}

static int petButton(int index, unsigned bits)
{
    CommandInputState& c = CommandInput;
    int chosen = c.commandChosen[COMMAND_KIND_PET];
    showButton(index, bits, PetImage.graphic, chosen || c.secondActionRestricted);
    hint(bits, BIG5("召喚寵物或封印寵物。 "));
    if (c.secondActionRestricted)
        return 0;
    if (!chosen) {
        if (!pressed(bits))
            return 0;
        pressPet();
        return 1;
    }
    // A right press only asks the window to close. The flag is dropped below once the window is
    // really gone, so the button stays lit until then.
    if (rightPressedAnywhere())
        requestCommandWindowClose(COMMAND_PET_WINDOW);
    if (!isCommandWindowOpen(COMMAND_PET_WINDOW) && c.petWindowOpening == nullptr)
        c.commandChosen[COMMAND_KIND_PET] = 0;
    return 0;
}

static int positionButton(int index, unsigned bits)
{
    CommandInputState& c = CommandInput;
    showButton(index, bits, PositionImage.graphic, c.commandChosen[COMMAND_KIND_POSITION] || c.secondActionRestricted);
    hint(bits, BIG5("變更隊形。 "));
    if (c.secondActionRestricted || !pressed(bits))
        return 0;
    sendNow(COMMAND_KIND_POSITION, COMMAND_KIND_POSITION, "P");
    return 1;
}

static int escapeButton(int index, unsigned bits)
{
    showButton(index, bits, EscapeImage.graphic, CommandInput.commandChosen[COMMAND_KIND_ESCAPE]);
    hint(bits, BIG5("逃離此戰場。"));
    if (!pressed(bits))
        return 0;
    sendNow(COMMAND_KIND_ESCAPE, COMMAND_KIND_ATTACK, "E");
    return 1;
}

// The own unit shows its spirit form while its front overlay exists.
static int ownSpiritShown(void)
{
    // Someone watching has no unit of their own, so the position is tested before any unit is
    // looked up.
    if (OwnBattlePosition >= BATTLE_WATCHING_POSITION)
        return 0;
    BattleUnit* u = getBattleUnit(getActiveUnit(OwnBattlePosition));
    return u != nullptr && actionFromHandle(u->spiritFront) != nullptr;
}

static int spiritButton(int index, unsigned bits)
{
    // The command needs a non-zero work flag and time left, and goes once per turn. Otherwise the
    // control hides itself until the next update shows it again.
    if (CommandInput.spiritUsedThisTurn || PlayerRecord.workFlag == 0 || PlayerRecord.timeLeft <= 0) {
        CurrentWindow->controls[index].active = 0;
        return 0;
    }
    int shown = ownSpiritShown();
    showButton(index, bits, SpiritImage.graphic, CommandInput.commandChosen[COMMAND_KIND_SPIRIT]);
    hint(bits, shown ? BIG5("解除精靈變身。") : BIG5("進行精靈變身。"));
    if (!pressed(bits))
        return 0;
    // One button works both ways: "R|0" goes out while the spirit form is shown, "R|1" when it is
    // not.
    sendNow(COMMAND_KIND_SPIRIT, COMMAND_KIND_SPIRIT, shown ? "R|0" : "R|1");
    return 1;
}

static int petSkillButton(int index, unsigned bits)
{
    CommandInputState& c = CommandInput;
    int skillWindowOpen = isCommandWindowOpen(COMMAND_SKILL_WINDOW);
    showButton(index, bits, SkillImage.graphic, skillWindowOpen || c.techniqueListOpening != nullptr);
    hint(bits, skillWindowOpen ? BIG5("關閉技能窗口。") : BIG5("開啟技能窗口。"));
    // Presses are ignored while a technique list is still opening, so a second click cannot start
    // another one.
    if (!barSettled() || c.techniqueListOpening != nullptr)
        return 0;
    // The left button must be pressed on the control, but a right press counts anywhere. Either
    // one closes an open list or opens a closed one.
    if (!(bits & CONTROL_LEFT_PRESS) && !rightPressedAnywhere())
        return 0;
    if (skillWindowOpen) {
        requestCommandWindowClose(COMMAND_SKILL_WINDOW);
        return 1;
    }
    // Opening the list starts the choice over: old marks go, the step returns to 1 and the
    // remembered technique is forgotten. The mode then decides whether the unit's or the pet's
    // techniques are listed.
    clearTargetMarks();
    c.petTechniqueStep = 1;
    c.rememberedPetTechnique = -1;
    if (barMode() == BAR_MODE_RIDDEN)
        openUnitTechniqueList(unitTechniqueChosen);
    else
        openPetTechniqueList(petTechniqueChosen);
    return 1;
}

// ------------------------------------------------------------ entry points

static int canOpenCommand(int kind)
{
    // A command already chosen is refused, so a hot key cannot restart it halfway. The pet and
    // ridden modes are refused too, since they lack these buttons.
    if (!barSettled() || OwnBattlePosition >= BATTLE_WATCHING_POSITION || barMode() > BAR_MODE_SECOND ||
        CommandInput.secondActionRestricted || CommandInput.commandChosen[kind])
        return 0;
    return -1;
}

int canOpenBattleSkillList(void)
{
    return canOpenCommand(COMMAND_KIND_SKILL);
}

int canOpenBattleItemWindow(void)
{
    return canOpenCommand(COMMAND_KIND_ITEM);
}

int canOpenBattlePetWindow(void)
{
    return canOpenCommand(COMMAND_KIND_PET);
}

void openBattleSkillList(void)
{
    // The test is repeated here, so a caller that has not asked first does no harm; the call then
    // does nothing.
    if (canOpenBattleSkillList())
        pressSkill();
}

void openBattleItemWindow(void)
{
    if (canOpenBattleItemWindow())
        pressItem();
}

void openBattlePetWindow(void)
{
    if (canOpenBattlePetWindow())
        pressPet();
}

// ------------------------------------------------------------ window services

int isCommandWindowOpen(int id)
{
    return findOpenWindow(id) != nullptr;
}

void requestCommandWindowClose(int id)
{
    if (WindowInstance* w = findOpenWindow(id))
        w->flags |= WINDOW_CLOSE_REQUEST;
}

void openCommandWindowAnimated(int id, void** holder)
{
    // The holder is untyped for its users but stands for an Action pointer, which
    // killCommandWindowZoom compares with the task list.
    openWindowAnimated(id, ZOOM_FLAGS, ZOOM_VERTICAL, (Action**)holder);
}

// A holder may outlive its zoom when the whole task list was killed (the
// battle's end): only a zoom still in the list is killed.
void killCommandWindowZoom(void** holder)
{
    if (holder == nullptr)
        return;
    // The walk runs between the head and tail entries and never tests those two. Matching the
    // callback as well as the address spares another kind of task that now sits at the same
    // address. The break matters: the killed entry's next must not be read.
    if (ActionListHead != nullptr && *holder != nullptr)
        for (Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next)
            if (a == *holder && a->callback == drawZoomBox) {
                KillAction(a);
                break;
            }
    *holder = nullptr;
}
