/*
 * Edits the resting, standby and battle states of the pets on a private copy, and sends that copy
 * to the server only when OK is pressed. The list window calls the panel each frame while it is
 * open and keeps the lastOpen flag, whose zero value makes the panel reload the copy and its
 * counts from the pet records. Presses go through one rule function that changes the copy and the
 * counts together, and the hint text follows the same conditions. Cancel just closes the panel,
 * and the next opening overwrites the copy.
 */
#include "ui_legacy/pet_state_panel.h"

#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/pet_values.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_frame.h"

PetStatePanelData PetStatePanel;

namespace {

// The three state values also serve as indexes into ToggleY and ToggleGraphic and as the numbers
// passed to sendKS, so their order is fixed.
enum {
    REST = 0,
    STANDBY = 1,
    BATTLE = 2,
    ROW_HEIGHT = 75,
    PANEL_PICTURE = 22910,
    PANEL_LAYER = 212,
    OK_SOUND = 78,
    TOGGLE_W = 76,
    TOGGLE_H = 18,
};

// Toggle rows' y offsets and pictures: rest, standby, battle.
const int ToggleY[3] = {78, 57, 36};
const int ToggleGraphic[3] = {22915, 22913, 22911};

LegacyImageButton panelButton(int x, int y, int hitY, int normal)
{
    return LegacyImageButton{x + 48, y + 228, x + 10, y + hitY, TOGGLE_W, TOGGLE_H, normal, normal + 1};
}

void takeCurrentStates(void)
{
    // The counts are built up by the loop below, so they must start from zero on each load.
    PetStatePanel.standby = PetStatePanel.battle = 0;
    for (int pet = 0; pet < PANEL_PETS; ++pet) {
        int16_t s = PetRecord[pet].present ? PetRecord[pet].state : 0;
        // Absent pets and unknown state values count as resting, which keeps working[] within 0 to
        // 2.
        if (s != STANDBY && s != BATTLE)
            s = REST;
        PetStatePanel.working[pet] = s;
        PetStatePanel.standby += s == STANDBY;
        PetStatePanel.battle += s == BATTLE;
    }
}

// Takes the pet's working state h and the toggle under the mouse. The conditions mirror
// pressPetStateToggle, so a rule changed in one must be changed in the other.
const char* toggleHint(int h, int toggle)
{
    int S = PetStatePanel.standby, B = PetStatePanel.battle;
    if (toggle == BATTLE) {
        if (h == BATTLE)
            return CP949("이 펫은 전투 상태입니다. ");
        if (B == 1 && S <= 2)
            return CP949("이 펫과 전투 상태의 펫 상태를 바꿔 넣습니다. ");
        if (B == 0 && (S <= 2 || (S == 3 && h == STANDBY)))
            return CP949("이 펫을 전투 상태로 합니다. ");
        return CP949("이 펫은 전투 상태로 할 수 없습니다. ");
    }
    if (toggle == STANDBY) {
        if (h == STANDBY)
            return CP949("이 펫은 준비 상태입니다. ");
        if (S + B < 3 || h == BATTLE)
            return CP949("이 펫을 준비 상태로 합니다. ");
        return CP949("이 펫은 준비 상태로 할 수 없습니다. ");
    }
    return h == REST ? CP949("이 펫은 휴식 상태입니다. ") : CP949("이 펫을 휴식 상태로 합니다. ");
}

} // namespace

int pressPetStateToggle(int pet, int toggle)
{
    if (pet < 0 || pet >= PANEL_PETS)
        return 0;
    // References into the shared panel data: every assignment below takes effect at once, and the
    // counts must move with the state.
    int16_t& h = PetStatePanel.working[pet];
    int& S = PetStatePanel.standby;
    int& B = PetStatePanel.battle;
    if (toggle == BATTLE) {
        if (h == BATTLE)
            return 0;
        if (B == 0) {
            // With three on standby, a resting pet would make four out in all and is refused; a
            // standby pet only changes its role, giving 2 + 1 = 3.
            if (S >= 4 || (S == 3 && h != STANDBY))
                return LEGACY_REFUSE_SOUND;
            if (h == STANDBY)
                --S;
            h = BATTLE;
            B = 1;
            return LEGACY_STEP_SOUND;
        }
        // A swap leaves both counts as they are: if a resting pet is pressed, the former battle
        // pet goes to rest, and if a standby pet is pressed, it goes to standby.
        if (B == 1 && S <= 2) {
            // The pet in battle takes this pet's state.
            for (int other = 0; other < PANEL_PETS; ++other)
                if (other != pet && PetStatePanel.working[other] == BATTLE) {
                    PetStatePanel.working[other] = h;
                    break;
                }
            h = BATTLE;
            return 0;
        }
        return LEGACY_REFUSE_SOUND;
    }
    if (toggle == STANDBY) {
        if (h == STANDBY)
            return 0;
        // With two on standby and one in battle a resting pet is refused, but the battle pet may
        // step down, since the total stays at 3.
        if (S + B >= 3 && h != BATTLE)
            return LEGACY_REFUSE_SOUND;
        if (h == BATTLE)
            --B;
        ++S;
        h = STANDBY;
        return LEGACY_STEP_SOUND;
    }
    // Going to rest is never refused. The old state decides which count drops, so it must be read
    // before h is overwritten.
    if (h != REST) {
        if (h == BATTLE)
            --B;
        else
            --S;
        h = REST;
    }
    return LEGACY_STEP_SOUND;
}

void petStatePanel(int x, int y)
{
    if (!PetStatePanel.lastOpen) {
        takeCurrentStates();
        playLegacySe(LEGACY_OPEN_SOUND);
    }
    LegacyImageButton ok = panelButton(x, y, 410, 22920);
    LegacyImageButton cancel = panelButton(x, y, 431, 22922);
    int okBits = getLegacyButtonFlags(&ok), cancelBits = getLegacyButtonFlags(&cancel);
    if (okBits & BUTTON_OVER)
        setHintText(CP949("펫 상태를 결정합니다. "), CP_949);
    if (cancelBits & BUTTON_OVER)
        setHintText(CP949("펫 상태 선택을 그만둡니다. "), CP_949);
    if (okBits & BUTTON_LEFT_PRESS) {
        const int16_t* w = PetStatePanel.working;
        // The states go out in PetRecord order, not in the order the rows are displayed.
        sendKS(Connection.socket, w[0], w[1], w[2], w[3], w[4]);
        PetStatePanel.open = 0;
        playLegacySe(OK_SOUND);
        // Leaving here and on cancel skips the toggles and the drawing for the closing frame.
        return;
    }
    if (cancelBits & BUTTON_LEFT_PRESS) {
        PetStatePanel.open = 0;
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    for (int row = 0; row < PANEL_PETS; ++row) {
        int pet = petAtOrder(row);
        if (pet < 0)
            continue;
        // The row sets where the toggle sits, while the pet index picks the state it changes.
        for (int toggle = 0; toggle < 3; ++toggle) {
            LegacyImageButton b = panelButton(x, y, ToggleY[toggle] + ROW_HEIGHT * row, ToggleGraphic[toggle]);
            int bits = getLegacyButtonFlags(&b);
            if (bits & BUTTON_OVER)
                setHintText(toggleHint(PetStatePanel.working[pet], toggle), CP_949);
            if (bits & BUTTON_LEFT_PRESS) {
                int sound = pressPetStateToggle(pet, toggle);
                if (sound)
                    playLegacySe(sound);
            }
        }
    }
    // Drawing waits until all presses are handled, because a swap can change a pet in an earlier
    // row and both rows must show the new states in the same frame.
    for (int row = 0; row < PANEL_PETS; ++row) {
        int pet = petAtOrder(row);
        if (pet < 0)
            continue;
        for (int toggle = 0; toggle < 3; ++toggle) {
            LegacyImageButton b = panelButton(x, y, ToggleY[toggle] + ROW_HEIGHT * row, ToggleGraphic[toggle]);
            drawLegacyToggleButton(&b, PANEL_LAYER, 0, 0, PetStatePanel.working[pet] == toggle);
        }
    }
    drawLegacyImageButton(&ok, PANEL_LAYER, 0, 0, 0);
    drawLegacyImageButton(&cancel, PANEL_LAYER, 0, 0, 0);
    DrawParams p{};
    p.colour = -1;
    putSprite(x + 48, y + 228, PANEL_LAYER, PANEL_PICTURE, 0, &p);
}
