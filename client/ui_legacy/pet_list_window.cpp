// The older pet list (kind 20): five rows of the pet display order with
// their values and state buttons, DP on a right press, and the state panel.
#include "ui_legacy/legacy_windows.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/pet_values.h"
#include "ui/sprite_button.h"
#include "ui_legacy/pet_state_panel.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

// Receives the display row that was clicked, not the PetRecord index, so a reader has to go
// through petAtOrder to reach the record.
int chosenPetSlot;
LegacyFrame PetListFrame = {0, 0, 272, 408, 20, {22840}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

// ROW_HEIGHT must equal the constant of the same name in the state panel, or the toggles drift
// away from their pets' rows.
enum {
    ROW_HEIGHT = 75,
    DROP_SOUND = 79,
    ICON_LAYER = 212,
    ROW_BOX_LAYER = 214,
    BAR_LAYER = 215,
};

const int StateButtonGraphic[3] = {22845, 22843, 22841};
const int OutlineColours[4] = {250, 254, 249, 251};

LegacyImageButton stateButton(const LegacyFrame& f, int row, int state)
{
    // A state outside 0 to 2 falls back to the picture for state 0, so the table is never read out
    // of bounds.
    int normal = state >= 0 && state <= 2 ? StateButtonGraphic[state] : StateButtonGraphic[0];
    return LegacyImageButton{f.x + 231, f.y + 83 + ROW_HEIGHT * row, f.x + 199, f.y + 67 + ROW_HEIGHT * row,
                             64, 32, normal, normal + 1};
}

void drawPetRow(const LegacyFrame& f, int row, const PetRecordData& p)
{
    char text[32];
    DrawParams d{};
    d.colour = -1;
    int y = ROW_HEIGHT * row;
    putLegacyCentredText(f, 83, 36 + y, 0, petCurrentName(p), CP_BIG5);
    snprintf(text, sizeof text, "%3d", p.level);
    putLegacyText(f, 186, 38 + y, 1, 0, text, CP_BIG5);
    snprintf(text, sizeof text, "%4d/%4d", p.lp, p.lpMax);
    putLegacyText(f, 49, 61 + y, 1, 0, text, CP_BIG5);
    snprintf(text, sizeof text, "%4d/%4d", p.fp, p.fpMax);
    putLegacyText(f, 49, 83 + y, 1, 0, text, CP_BIG5);
    int race = petRace(p);
    // A race outside 0 to 9 draws no icon, because the ten race pictures follow 22865 in sequence.
    if (race >= 0 && race < 10)
        putSprite(f.x + 163, f.y + 91 + y, ICON_LAYER, 22865 + race, 0, &d);
    putSprite(f.x + 258, f.y + 45 + y, ICON_LAYER, 22520 + getInjuryLevel(petInjuryValue(p)), 0, &d);
    for (int k = 0; k < 4; ++k) {
        // The division comes first and drops the remainder, so a bar grows in steps of 4 pixels:
        // 37 gives 3 * 4 = 12, and 100 gives 40.
        int length = (petElement(p, k) / 10) * 4;
        int bx = f.x + 148, by = f.y + 61 + y + 4 * k;
        putBox(bx, by, bx + length, by + 3, BAR_LAYER, OutlineColours[k], 1);
    }
}

} // namespace

void onPetListOpen(void)
{
    // Clearing lastOpen as well makes the next opening of the panel load fresh states from the pet
    // records.
    PetStatePanel.open = 0;
    PetStatePanel.lastOpen = 0;
}

void petListProc(int open)
{
    LegacyFrame& f = PetListFrame;
    int result = runLegacyFrame(open, &f, onPetListOpen, LEGACY_CLOSE_ENABLED);
    // The panel hangs on the list's right edge and is run only from here, so it closes along with
    // the list.
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        PetStatePanel.open = 0;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    int hoveredRow = -1;
    for (int row = 0; row < MAX_PETS; ++row) {
        // The row is a place in the display order and the result is an index into PetRecord; a
        // negative result means an empty row, which is skipped but keeps its space.
        int pet = petAtOrder(row);
        if (pet < 0)
            continue;
        LegacyImageButton b = stateButton(f, row, PetRecord[pet].state);
        int bits = getLegacyButtonFlags(&b);
        if (bits & BUTTON_OVER)
            setHintText(CP949("펫 상태를 지정합니다. "), CP_949);
        if (bits & BUTTON_LEFT_PRESS) {
            // A press while the panel is open only plays the refusal and leaves the edits alone.
            // The opening sound comes from petStatePanel on its first frame.
            if (PetStatePanel.open)
                playLegacySe(LEGACY_REFUSE_SOUND);
            PetStatePanel.open = 1;
        }
        int nameBits = getButtonFlagsInRect(f.x + 8, f.y + 32 + ROW_HEIGHT * row, 146, 21);
        if (!(nameBits & BUTTON_OVER))
            continue;
        hoveredRow = row;
        setHintText(CP949("이 펫의 스테이터스 윈도우를 엽니다. "), CP_949);
        if (nameBits & BUTTON_LEFT_PRESS) {
            chosenPetSlot = row;
            PetDetailFrame.currentTab = 0;
            openWindowKind(21);
        } else if (nameBits & BUTTON_RIGHT_PRESS) {
            // The packet carries the PetRecord index, unlike chosenPetSlot above, which takes the
            // row.
            sendDP(Connection.socket, WalkState.playerX, WalkState.playerY, pet);
            playLegacySe(DROP_SOUND);
        }
    }
    if (PetStatePanel.open)
        petStatePanel(f.x + f.w, f.y);
    // Copied after the panel has run, so the panel sees 0 on its first frame, and an OK or cancel
    // that clears open also readies the next load.
    PetStatePanel.lastOpen = PetStatePanel.open;
    for (int row = 0; row < MAX_PETS; ++row) {
        int pet = petAtOrder(row);
        if (pet < 0)
            continue;
        drawPetRow(f, row, PetRecord[pet]);
        LegacyImageButton b = stateButton(f, row, PetRecord[pet].state);
        drawLegacyImageButton(&b, ICON_LAYER, 0, 0, 0);
    }
    // Same rectangle as the name's hit test: 8 + 146 = 154 and 32 + 21 = 53. For row 2 it spans y
    // 182 to 203.
    if (hoveredRow >= 0)
        putBox(f.x + 8, f.y + 32 + ROW_HEIGHT * hoveredRow, f.x + 154, f.y + 53 + ROW_HEIGHT * hoveredRow,
               ROW_BOX_LAYER, HoverPulseColour, 0);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
