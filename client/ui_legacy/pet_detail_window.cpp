// The older pet detail window (kind 21) with its three tabs (status,
// ability, skills), the buttons they share, and the rename window (kind 22).
#include "ui_legacy/legacy_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_wrap.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/input_box_text.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/pet_pages.h"
#include "ui/pet_values.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

// Shows one pet at a time in a window of three tabs, with a second window to rename it. The shown
// pet is kept as a display position in chosenPetSlot, which shownPet turns into a PetRecord index,
// and both windows read it. In each open frame petDetailProc hides the figure, runs one tab, then
// the shared buttons, then draws the name and the frame. The figure is made on opening, shown
// again only by the status tab and dropped on closing. Renaming and stat points are sent to the
// server, and the records here are only read.
ActionHandle petFigure;
TextInputBox PetRenameBox;
// Nonzero once the input box has been set up for this opening. It is cleared on closing, so the
// next opening starts again from the current name.
uint8_t petRenameStarted;

LegacyFrame PetDetailFrame = {
    0, 0, 272, 438, 21, {22800, 22810, 22824},
    {{1, 6, 415, 78, 17, nullptr}, {1, 97, 415, 78, 17, nullptr}, {1, 187, 415, 78, 17, nullptr}},
    0, LEGACY_NO_TAB, {}};
LegacyFrame PetRenameFrame = {0, 0, 272, 200, 22, {22809}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    TABS = 3,
    FIGURE_DIRECTION = 6,
    OK_SOUND = 78,
    ICON_LAYER = 212,
    // From this level on the status tab shows dashes where the experience for the next level would
    // be.
    LEVEL_CAP = 130,
    NAME_BYTES = 16,
    TECHNIQUE_WRAP = 26,
};

// One row for each element bar: the first colour is for the box on layer 215, the second for the
// two shifted boxes on layer 214.
const int BarColours[4][2] = {{250, 2}, {254, 6}, {249, 1}, {251, 3}};
// The height of the shared buttons on each tab, indexed by the tab number. The count in CountRow
// stands 7 pixels higher on every tab.
const int ButtonRow[TABS] = {389, 395, 393};
const int CountRow[TABS] = {382, 388, 386};

// Turns offsets within the frame into screen positions: sx, sy is the drawing point, and hx, hy,
// hw, hh the hit area. The buttons are built anew in each frame, so they follow the frame when it
// moves. The second graphic must be the number after the first, as 22831 after 22830.
LegacyImageButton at(const LegacyFrame& f, int sx, int sy, int hx, int hy, int hw, int hh, int normal)
{
    return LegacyImageButton{f.x + sx, f.y + sy, f.x + hx, f.y + hy, hw, hh, normal, normal + 1};
}

// The pet shown, -1 when the position holds none.
int shownPet(void)
{
    return petAtOrder(chosenPetSlot);
}

// Both numbers are passed every time; a format with a single %d ignores the second, which printf
// allows. The result is cut at 31 characters.
void text(const LegacyFrame& f, int x, int y, const char* format, int a, int b = 0)
{
    char buffer[32];
    snprintf(buffer, sizeof buffer, format, a, b);
    putLegacyText(f, x, y, 1, 0, buffer, CP_BIG5);
}

void elementBars(const LegacyFrame& f, const PetRecordData& p, int x0, int y0, int scale)
{
    for (int k = 0; k < 4; ++k) {
        // The division comes first, so a bar grows in whole steps of ten: a value of 37 with scale
        // 7 gives 3 * 7 = 21 pixels.
        int v = (petElement(p, k) / 10) * scale;
        int x = f.x + x0, y = f.y + y0 + 20 * k;
        putBox(x, y, x + v, y + 9, 215, BarColours[k][0], 1);
        putBox(x + 1, y + 1, x + 1 + v, y + 10, 214, BarColours[k][1], 1);
        putBox(x + 2, y + 2, x + 2 + v, y + 11, 214, BarColours[k][1], 1);
    }
}

// Moves the shown position to the next position of the display order that
// holds a pet, wrapping; with no pets nothing moves (and nothing is divided
// by their count of 0).
void stepPet(int delta)
{
    if (petOrderCount() <= 0)
        return;
    int slot = chosenPetSlot;
    for (int i = 0; i < MAX_PETS; ++i) {
        // The remainder of a negative number is negative in C++, so MAX_PETS is added before the
        // second one. From position 0 a step of -1 gives -1, then MAX_PETS - 1. With a single pet
        // the loop comes round to the position it started from.
        slot = ((slot + delta) % MAX_PETS + MAX_PETS) % MAX_PETS;
        if (petAtOrder(slot) >= 0)
            break;
    }
    chosenPetSlot = slot;
    playLegacySe(LEGACY_STEP_SOUND);
}

// Runs after the tab has been drawn. A step to another pet therefore shows at once in the count
// and the title, but in the tab's own values only from the next frame.
void sharedButtons(const LegacyFrame& f, int tab)
{
    int b = ButtonRow[tab];
    LegacyImageButton back = at(f, 70, b, 30, b - 10, 80, 20, 22830);
    LegacyImageButton previous = at(f, 155, b, 141, b - 10, 28, 20, 22832);
    LegacyImageButton next = at(f, 229, b, 215, b - 10, 28, 20, 22834);
    if (getLegacyButtonFlags(&back) & BUTTON_OVER)
        setHintText(CP949("monster 리스트 윈도우에 돌아옵니다. "), CP_949);
    if ((getLegacyButtonFlags(&previous) | getLegacyButtonFlags(&next)) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    // The branches exclude each other, so one frame either goes back to the list or takes a single
    // step.
    if (getLegacyButtonFlags(&back) & BUTTON_LEFT_PRESS) {
        closeWindowKind(21);
        openWindowKind(20);
    } else if ((getLegacyButtonFlags(&previous) & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('Z')) {
        stepPet(-1);
    } else if ((getLegacyButtonFlags(&next) & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('X')) {
        stepPet(1);
    }
    text(f, 180, CountRow[tab], "%d/%d", chosenPetSlot + 1, petOrderCount());
    for (const LegacyImageButton* button : {&back, &previous, &next})
        drawLegacyImageButton(button, ICON_LAYER, 0, 0, 0);
}

} // namespace

int petOrderCount(void)
{
    int n = 0;
    for (int i = 0; i < MAX_PETS; ++i)
        n += petAtOrder(i) >= 0;
    return n;
}

// The highest value a base stat may be raised to: half of all points, spent and unspent, rounded
// down. Stats adding up to 60 with 5 unspent give 65 / 2 = 32. Spending a point only moves it
// within the sum, so the cap stays the same. An index outside the records gives 0.
int petStatCap(int pet)
{
    if (pet < 0 || pet >= MAX_PETS)
        return 0;
    const PetRecordData& p = PetRecord[pet];
    int sum = p.unspentPoints;
    for (int i = 0; i < PET_BASE_STATS; ++i)
        sum += petBaseStat(p, i);
    return sum / 2;
}

void onPetDetailOpen(void)
{
    // A figure that is still held is kept, so opening again does not make a second one.
    if (heldFigure(&petFigure) != nullptr)
        return;
    int pet = shownPet();
    // Without a pet the figure starts with graphic 0, and the status tab sets the right one as
    // soon as a pet is shown.
    Action* figure = createLegacyFigure(pet >= 0 ? PetRecord[pet].graphic : 0, PetDetailFrame.x + 202,
                                        PetDetailFrame.y + 160, LEGACY_FIGURE_LAYER);
    if (figure != nullptr)
        figure->dir = FIGURE_DIRECTION;
    petFigure = actionHandleOf(figure);
}

void petStatusTab(int x, int y)
{
    const LegacyFrame& f = PetDetailFrame;
    int pet = shownPet();
    if (pet < 0)
        return;
    const PetRecordData& p = PetRecord[pet];
    Action* figure = heldFigure(&petFigure);
    // Holding the button down over the figure keeps turning it through the eight directions, 7
    // going back to 0.
    if (figure != nullptr && (getButtonFlagsInRect(x + 136, y + 32, 131, 171) & BUTTON_LEFT_REPEAT)) {
        figure->dir = (figure->dir + 1) % 8;
        playLegacySe(LEGACY_STEP_SOUND);
    }
    LegacyImageButton rename = at(f, 70, 356, 30, 346, 80, 20, 22807);
    int bits = getLegacyButtonFlags(&rename);
    if (bits & BUTTON_OVER)
        setHintText(CP949("이 펫의 이름을 변경합니다. "), CP_949);
    if (bits & BUTTON_LEFT_PRESS) {
        if (!isChatLineFocused())
            clearOtherExclusiveKind(22);
        openWindowKind(22);
    }
    // petDetailProc has hidden the figure earlier in this frame. Clearing the flag here is what
    // makes it visible on this tab and not on the others.
    if (figure != nullptr) {
        figure->flags &= ~ACT_FLAG_HIDDEN;
        // The same figure serves all pets. When the shown pet has another graphic it is swapped in
        // place and turned back to its starting direction.
        if (figure->animId != p.graphic) {
            figure->animId = p.graphic;
            figure->dir = FIGURE_DIRECTION;
        }
    }
    text(f, 62, 44, "%3d", p.level);
    text(f, 55, 66, "%9d", petExperience(p));
    if (p.level < LEVEL_CAP)
        text(f, 55, 89, "%9d", petNextExperience(p));
    else
        putLegacyText(f, 55, 89, 1, 0, "   ---   ", CP_BIG5);
    text(f, 55, 113, "%4d/%4d", p.lp, p.lpMax);
    text(f, 55, 136, "%4d/%4d", p.fp, p.fpMax);
    for (int i = 0; i < 6; ++i)
        text(f, 62, 159 + 23 * i, "%3d", p.values10to15[i]);
    text(f, 70, 297, "%2d", petTechniqueSlots(p));
    putLegacyCentredText(f, 218, 239, 0, legacyKindText(petRace(p)), CP_BIG5);
    elementBars(f, p, 183, 286, 7);
    DrawParams d{};
    d.colour = -1;
    // The injury level is added to the first graphic, so level 1 draws 22521.
    putSprite(x + 184, y + 222, ICON_LAYER, 22520 + getInjuryLevel(petInjuryValue(p)), 0, &d);
    drawLegacyImageButton(&rename, ICON_LAYER, 0, 0, 0);
}

void petAbilityTab(int x, int y)
{
    const LegacyFrame& f = PetDetailFrame;
    int pet = shownPet();
    if (pet < 0)
        return;
    const PetRecordData& p = PetRecord[pet];
    int cap = petStatCap(pet);
    // Static, so the converted texts are made once, on the first run of this function, and not at
    // start-up.
    static const char* const PlusHints[5] = {
        CP949("VTL에 포인트를 할당합니다. "), CP949("STR에 포인트를 할당합니다. "),
        CP949("TGH에 포인트를 할당합니다. "), CP949("QUI에 포인트를 할당합니다. "),
        CP949("MGC에 포인트를 할당합니다. "),
    };
    // The plus buttons exist only while there are points to spend; otherwise nothing here is drawn
    // or can be pressed.
    if (p.unspentPoints > 0) {
        for (int i = 0; i < PET_BASE_STATS; ++i) {
            LegacyImageButton plus = at(f, 242, 90 + 23 * i, 226, 80 + 23 * i, 32, 20, 22812);
            int bits = getLegacyButtonFlags(&plus);
            // The stat must be strictly below the cap. At the cap the button is still drawn, but
            // its hint changes and a press does nothing.
            int below = petBaseStat(p, i) < cap;
            if (bits & BUTTON_OVER)
                setHintText(below ? PlusHints[i] : CP949("더 이상 포인트를 할당할 수 없습니다. "), CP_949);
            if ((bits & BUTTON_LEFT_PRESS) && below) {
                // Sends the record index and not the display position. The numbers on the tab stay
                // as they are until PetRecord changes.
                sendPLVUP(Connection.socket, pet, i);
                playLegacySe(OK_SOUND);
            }
            drawLegacyImageButton(&plus, ICON_LAYER, 0, 0, 0);
        }
        DrawParams d{};
        d.colour = -1;
        putSprite(x + 178, y + 68, ICON_LAYER, 22811, 0, &d);
    }
    text(f, 62, 36, "%3d", p.level);
    text(f, 55, 59, "%4d/%4d", p.lp, p.lpMax);
    text(f, 55, 82, "%4d/%4d", p.fp, p.fpMax);
    for (int i = 0; i < 5; ++i)
        text(f, 62, 105 + 23 * i, "%3d", petFirstGroup(p, i));
    // The second group has ten values: 0 to 5 stand in this left column, 6 to 9 in the right one
    // further down.
    for (int i = 0; i < 6; ++i)
        text(f, 69, 243 + 23 * i, "%+4d", petSecondGroup(p, i));
    for (int i = 0; i < PET_BASE_STATS; ++i)
        text(f, 192, 82 + 23 * i, "%3d", petBaseStat(p, i));
    text(f, 186, 202, "%3d", petLoyalty(p));
    text(f, 194, 227, "%2d", petTechniqueSlots(p));
    for (int i = 0; i < 4; ++i)
        text(f, 193, 273 + 23 * i, "%+4d", petSecondGroup(p, 6 + i));
    text(f, 220, 59, "%3d", p.unspentPoints);
}

void petSkillTab(int x, int y)
{
    const LegacyFrame& f = PetDetailFrame;
    int pet = shownPet();
    if (pet < 0)
        return;
    const PetRecordData& p = PetRecord[pet];
    int slots = petTechniqueSlots(p);
    // A slot count outside 1 to 10, or beyond the technique array, draws nothing. The tenth row
    // ends at y + 270, just above the description that starts at 294.
    if (slots < 1 || slots > 10 || slots > MAX_PET_TECHNIQUES)
        return;
    DrawParams d{};
    d.colour = -1;
    for (int i = 0; i < slots; ++i) {
        putSprite(x + 136, y + 46 + 24 * i, ICON_LAYER, 22825, 0, &d);
        // The slot's own sprite is already drawn, so an unused slot shows as an empty row.
        const PetTechniqueRecord& t = p.techniques[i];
        if (!t.used)
            continue;
        putLegacyText(f, 39, 37 + 24 * i, 0, 0, t.name, CP_BIG5);
        text(f, 211, 37 + 24 * i, "%4d", t.value5);
        if (isMouseInRect(x + 37, y + 36 + 24 * i, x + 257, y + 54 + 24 * i, -1)) {
            char line[64];
            // The description is asked for line by line, and a line for which getWrappedLine
            // returns 0 is left out. At most four lines are shown.
            for (int l = 0; l < 4; ++l)
                if (getWrappedLine(line, sizeof line, t.text, l, TECHNIQUE_WRAP))
                    putLegacyText(f, 19, 294 + 19 * l, 0, 0, line, CP_BIG5);
        }
    }
}

void petDetailProc(int open)
{
    LegacyFrame& f = PetDetailFrame;
    // The tabs' hints (converted texts are made inside functions only).
    f.tabs[0].tip = CP949("이 펫의 상태 창으로 전환합니다. ");
    f.tabs[1].tip = CP949("이 펫의 능력치 창으로 전환합니다. ");
    f.tabs[2].tip = CP949("이 펫의 스킬 창으로 전환합니다. ");
    int result = runLegacyFrame(open, &f, onPetDetailOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        dropFigure(&petFigure);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // Must come before the tab is used, since sharedButtons indexes its tables with it.
    if (f.currentTab >= TABS)
        f.currentTab = 0;
    if (Action* figure = heldFigure(&petFigure))
        figure->flags |= ACT_FLAG_HIDDEN;
    if (isCtrlKeyRepeated(VK_TAB)) {
        f.currentTab = (uint8_t)((f.currentTab + 1) % TABS);
        playLegacySe(LEGACY_TAB_SOUND);
    }
    if (f.currentTab == 0)
        petStatusTab(f.x, f.y);
    else if (f.currentTab == 1)
        petAbilityTab(f.x, f.y);
    else
        petSkillTab(f.x, f.y);
    sharedButtons(f, f.currentTab);
    // Asked again here because sharedButtons may just have moved to another pet.
    int pet = shownPet();
    if (pet >= 0)
        putLegacyCentredText(f, 116, 9, 0, petCurrentName(PetRecord[pet]), CP_BIG5);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

void petRenameProc(int open)
{
    LegacyFrame& f = PetRenameFrame;
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // The focus goes back to the chat line only if this box still has it, so a box the player
        // has since clicked into keeps it.
        if (FocusedTextBox == &PetRenameBox)
            setTextInputFocus(&ChatLineBox);
        clearTextInputBox(&PetRenameBox);
        petRenameStarted = 0;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    int pet = shownPet();
    // The pet's own name, which may differ from the one in the title. Without a pet the box starts
    // empty and OK sends nothing.
    const char* current = pet >= 0 ? PetRecord[pet].ownName : "";
    // Done once for each opening. Repeating it in every frame would overwrite what the player is
    // typing.
    if (!petRenameStarted) {
        initTextInputBox(&PetRenameBox, f.x + 94, f.y + 93, 2, 0, 0, current, 1, NAME_BYTES, 0, 0);
        setTextInputFocus(&PetRenameBox);
        petRenameStarted = 1;
    }
    LegacyImageButton ok = at(f, 90, 172, 50, 162, 80, 20, 22712);
    LegacyImageButton cancel = at(f, 182, 172, 142, 162, 80, 20, 22710);
    if (getLegacyButtonFlags(&ok) & BUTTON_LEFT_PRESS) {
        // An unchanged name is not sent, but the window closes and the detail window returns all
        // the same.
        if (pet >= 0 && strcmp(PetRenameBox.text, current) != 0) {
            sendPetRename(pet, PetRenameBox.text);
            playLegacySe(OK_SOUND);
        }
        closeWindowKind(22);
        openWindowKind(21);
    } else if (getLegacyButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        closeWindowKind(22);
        openWindowKind(21);
    }
    putLegacyText(f, 94, 51, 0, 0, current, CP_BIG5);
    putInputBoxText(&PetRenameBox);
    drawLegacyImageButton(&ok, ICON_LAYER, 0, 0, 0);
    drawLegacyImageButton(&cancel, ICON_LAYER, 0, 0, 0);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
