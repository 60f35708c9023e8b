/*
 * Shows the pets that can take part in a battle, one per row, and turns a click into the turn's
 * summon or recall command. Rows are not tied to fixed pets: each time a row is handled,
 * battlePetAtRow works out its pet from the pet order and the current states. The update step
 * shows the return button while a pet is out. Both click paths end in sendPetCommand, which sends
 * the command, requests the window's close and sets commandSent.
 */
#include "ui/battle_pet_window.h"

#include "base/draw_params.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_pet.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/pet_values.h"
#include "ui/production_window.h"
#include "ui/window_manager.h"

#include <cstdio>

namespace {

enum {
    SOUND_X = 320,
    CLOSE_SOUND = 57,
    REFUSE_SOUND = 55,
    CLOSE_BUTTON = 243000,
    ROW_FONT = 8,
    ROW_COLOUR = 0,
    ROW_FRAME = 243140,
    MARK_IN_BATTLE = 243084,
    MARK_NOT_IN_BATTLE = 243085,
    MARK_STANDBY = 243081,
    MARK_NOT_STANDBY = 243082,
    ELEMENT_PIECES = 10,
};
const int HALF_ALPHA = (int)0x80FFFFFFu;

int handleClose(int controlIndex, unsigned bits);

const ImageControlData CloseImage = {CLOSE_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData ReturnImage = {BATTLE_PET_RETURN_GRAPHIC, 0, 0, 0, 0, -1};
const ImageControlData Background = {244340, 0, 0, 0, 0, -1};
const ImageControlData Panel = {244341, 0, 0, 0, 0, HALF_ALPHA};

void play(int sound)
{
    playSe(sound, SOUND_X);
}

void closeThisWindow(void)
{
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
}

// The summon or recall goes at once as the turn's command.
void sendPetCommand(int value)
{
    // The value goes out in hexadecimal: pet 2 gives "M|2". The recall uses the same form with
    // BATTLE_PET_RETURN_ALL in place of a pet number.
    char text[16];
    snprintf(text, sizeof text, "M|%X", (unsigned)value);
    sendBattleCommand(text);
    closeThisWindow();
    CommandInput.commandSent = 1;
    play(CLOSE_SOUND);
}

// The graphic is set before the hover test, so the button returns to its normal look once it is no
// longer held, even with the mouse elsewhere.
int handleClose(int controlIndex, unsigned bits)
{
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_HELD) ? CLOSE_BUTTON + 1 : CLOSE_BUTTON);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "), CP_BIG5);
    if (bits & CONTROL_LEFT_PRESS) {
        closeThisWindow();
        play(CLOSE_SOUND);
    }
    return 1;
}

// An index outside the table gives 0, which the callers treat as a pet that has fainted and cannot
// be summoned.
int battleLp(int pet)
{
    return pet >= 0 && pet < BATTLE_PETS ? BattlePetValues[pet].lp : 0;
}

} // namespace

// The three row areas must stay consecutive from BATTLE_PET_ROW_FIRST, because the row handler
// derives its row from the control index. The return button starts inactive until the update step
// finds a pet in battle.
const ControlDef BattlePetControls[BATTLE_PET_CONTROLS] = {
    {CONTROL_IMAGE, 302, 9, 12, 12, 1, &CloseImage, handleClose},
    {CONTROL_IMAGE, 258, 173, 57, 17, 0, &ReturnImage, handleBattlePetReturn},
    {CONTROL_AREA, 15, 28, 300, 48, 1, nullptr, handleBattlePetRow},
    {CONTROL_AREA, 15, 76, 300, 48, 1, nullptr, handleBattlePetRow},
    {CONTROL_AREA, 15, 124, 300, 48, 1, nullptr, handleBattlePetRow},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr},
    {CONTROL_IMAGE, 12, 25, 0, 0, 1, &Panel, nullptr},
    {CONTROL_AREA, 320, 7, 18, 78, 1, nullptr, raiseOnClick},
};

// Counts just the pets on standby or in battle, so the rows have no gaps. With standby, another
// state and battle in the order, row 0 is the first pet, row 1 the third, and row 2 gives -1.
int battlePetAtRow(int r)
{
    int n = 0;
    for (int position = 0; position < MAX_PETS; ++position) {
        int pet = petAtOrder(position);
        if (pet < 0 || (PetRecord[pet].state != PET_STATE_STANDBY && PetRecord[pet].state != PET_STATE_BATTLE))
            continue;
        if (n++ == r)
            return pet;
    }
    return -1;
}

int updateBattlePetWindow(int arg)
{
    (void)arg;
    setControlActive(currentWindowControl(BATTLE_PET_RETURN_BUTTON), findBattlePet() != -1);
    return 1;
}

int handleBattlePetReturn(int controlIndex, unsigned bits)
{
    int graphic = BATTLE_PET_RETURN_GRAPHIC;
    if (bits & CONTROL_LEFT_HELD)
        graphic += 1;
    else if (bits & CONTROL_OVER)
        graphic += 2;
    setCurrentControlGraphic(controlIndex, graphic);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("讓這只寵物歸還。"), CP_BIG5);
    // Checked again at the press, so that no recall is sent without a pet in battle.
    if ((bits & CONTROL_LEFT_PRESS) && findBattlePet() != -1)
        sendPetCommand(BATTLE_PET_RETURN_ALL);
    return 1;
}

int handleBattlePetRow(int controlIndex, unsigned bits)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr || controlIndex < 0 || controlIndex >= w->controlCount)
        return 0;
    const ControlInstance& c = w->controls[controlIndex];
    int pet = battlePetAtRow(controlIndex - BATTLE_PET_ROW_FIRST);
    // Drawn before the hover test, as the row has to appear wherever the mouse is. A pet of -1
    // draws an empty row.
    drawBattlePetRow(w->x + c.x, w->y + c.y, pet, CONTROL_TEXT_RUN, WINDOW_DRAW_LAYER, nullptr);
    if (!(bits & CONTROL_OVER))
        return 0;
    int inBattle = pet >= 0 && PetRecord[pet].state == PET_STATE_BATTLE;
    if (pet >= 0) {
        drawControlHoverFrame(controlIndex, bits, HoverPulseColour);
        // The pet already in battle gets the hover frame but no hint, since clicking its row
        // cannot summon it.
        if (!inBattle)
            setHintText(battleLp(pet) < 1 ? BIG5("這只寵物昏倒了。") : BIG5("召喚寵物。"), CP_BIG5);
    }
    if (bits & CONTROL_LEFT_PRESS) {
        // Summoning needs a pet that is not already out and has at least 1 lp. An empty row fails
        // the first test and just plays the refusal sound.
        if (pet >= 0 && !inBattle && battleLp(pet) >= 1)
            sendPetCommand(pet);
        else
            play(REFUSE_SOUND);
    }
    return 1;
}

// Draws one row at any position and layer; params reaches the sprites but not the texts.
void drawBattlePetRow(int x, int y, int pet, int textRun, int layer, const DrawParams* params)
{
    // The range is tested before the record is read, so -1 is accepted for an empty row.
    int shown = pet >= 0 && pet < MAX_PETS && PetRecord[pet].present &&
                (PetRecord[pet].state == PET_STATE_STANDBY || PetRecord[pet].state == PET_STATE_BATTLE);
    int inBattle = shown && PetRecord[pet].state == PET_STATE_BATTLE;
    if (shown) {
        const PetRecordData& p = PetRecord[pet];
        const BattlePetRow& v = BattlePetValues[pet];
        char text[32];
        putTextFont(x + 10, y + 5, textRun, ROW_FONT, ROW_COLOUR, petCurrentName(p), 0);
        snprintf(text, sizeof text, "%3d", p.level);
        putTextFont(x + 140, y + 5, textRun, ROW_FONT, ROW_COLOUR, text, 0);
        if (petRace(p) >= 0 && petRace(p) < PET_RACE_COUNT)
            putTextFont(x + 130, y + 19, textRun, ROW_FONT, ROW_COLOUR, petRaceName(petRace(p)), 0);
        snprintf(text, sizeof text, "%6d/%6d", v.lp, v.maxLp);
        putTextFont(x + 35, y + 19, textRun, ROW_FONT, ROW_COLOUR, text, 0);
        snprintf(text, sizeof text, "%6d/%6d", v.fp, v.maxFp);
        putTextFont(x + 35, y + 32, textRun, ROW_FONT, ROW_COLOUR, text, 0);
        // A piece graphic of 0 is skipped. Pieces step 6 pixels right and elements 10 down, so
        // piece 3 of element 2 lands at x + 193, y + 26.
        for (int e = 0; e < PET_ELEMENTS; ++e)
            for (int k = 0; k < ELEMENT_PIECES; ++k)
                if (int g = petElementPiece(e, petElement(p, e), k))
                    putSprite(x + 175 + 6 * k, y + 6 + 10 * e, layer, g, 0, params);
    }
    // These marks and the frame are drawn for an empty row too, which then shows both "not" marks.
    int standby = shown && PetRecord[pet].state == PET_STATE_STANDBY;
    putSprite(x + 241, y + 6, layer, inBattle ? MARK_IN_BATTLE : MARK_NOT_IN_BATTLE, 0, params);
    putSprite(x + 267, y + 25, layer, standby ? MARK_STANDBY : MARK_NOT_STANDBY, 0, params);
    putSprite(x, y, layer, ROW_FRAME, 0, params);
}
