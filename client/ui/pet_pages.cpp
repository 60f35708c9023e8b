/*
 * Lays out and runs three interchangeable pages about one pet, the one standing at selectedPetRow
 * in the pet order. An update call first checks whether the row or the pet data changed, asks the
 * window to close if the row is empty, then rewrites the page's controls from PetRecord. The
 * control handlers change the selection or send requests to the server; they leave PetRecord
 * alone, so a result shows once the model itself has changed. The pages share one name box, the
 * shown name, the key snapshot and the drag state. Most helpers work on the current window and so
 * belong inside its update or control dispatch.
 */
#include "ui/pet_pages.h"

#include "base/action.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_wrap.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/chat_line.h"
#include "ui/drag_drop.h"
#include "ui/handler_handover.h"
#include "ui/hint_line.h"
#include "ui/pet_list_window.h"
#include "ui/pet_values.h"
#include "ui/status_panels.h"
#include "ui/window_manager.h"

#include <cstdio>
#include <cstring>

// A position in the pet order, not a record index. When it differs from selectedPetRow, the next
// update reloads the name.
int shownPetRow;
// May hold a typed name that has not been sent yet. Comparing it with the record's name decides
// the label's colour and whether the rename button is on.
char PetShownName[PET_NAME_BYTES + 1];
TextInputBox PetNameBox;
// The offset 66, 31 is the same as that of the name box control and the name line, so box and
// label replace each other in place.
TextFieldDef PetNameField = {&PetNameBox, 66, 31, 3, 12, 6, "", 1, PET_NAME_BYTES, 0, 0};
// Indexed by position in the pet order, so a reordering can show up as a change too. The loops
// over it run to MAX_PETS, which must not exceed this size.
int petKeySnapshot[5];
int petSkillDragging;
// Rows of the skill page, -1 when there is none.
int petSkillDragFrom = -1;
int petSkillDragTo = -1;

// The digit controls keep pointers into these buffers, so they need static storage, and writing a
// buffer is enough to change the shown cost.
char PetCostText[MAX_PET_TECHNIQUES][8];

namespace {

enum {
    SOUND_X = 320,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    SWITCH_SOUND = 56,
    CLOSE_SOUND = 57,
    SEND_SOUND = 78,
    GROUND_SOUND = 79,
    PAGE_FONT = 12,
    CHANGED_NAME_COLOUR = 6,
    DESCRIPTION_WIDTH = 26,
    DESCRIPTION_LINES = 4,
    DRAG_RUN = 5,
    DRAG_LAYER = 230,
    CURSOR_DRAG = 1,
    // First of five consecutive graphics, chosen by petInjuryIcon.
    INJURY_ICON_FIRST = 243220,
};

// The order is normal, over, held, although the held graphic has the lower number of the last two:
// 243000, 243002, 243001 for the close button. A null hint leaves the hint line untouched.
struct Button {
    int normal, over, held;
    const char* hint;
};
// Controls 1 and 5-8 of every page.
const Button CloseButton = {243000, 243002, 243001, BIG5("關閉這個窗口。 ")};
const Button RenameButton = {243054, 243056, 243055, BIG5("給您的寵物重新命名。")};
const Button GroundButton = {244471, 244473, 244472, BIG5("將此寵物放在地上 ")};
const Button PreviousButton = {243030, 243032, 243031, BIG5("切換頁數")};
const Button NextButton = {243033, 243035, 243034, BIG5("切換頁數")};
const Button UpArrow = {243090, 243092, 243091, nullptr};
const Button DownArrow = {243093, 243095, 243094, nullptr};

struct PageTab {
    int pageId;
    int x, y;
    int normal, own, over;
    const char* hint;
};
// The order must match the controls from PET_C_TAB_ABILITY on, and the page numbers 0 to 2 given
// to addCommon and addFurniture, because one index serves all of them.
const PageTab Tabs[3] = {
    {WINDOW_PET_ABILITY_WINDOW, 80, 275, 244468, 244469, 244470, BIG5("切換至此寵物的能力視窗。 ")},
    {WINDOW_PET_DETAIL_WINDOW, 133, 276, 243075, 243076, 243077, BIG5("切換至此寵物的明細視窗。 ")},
    {WINDOW_PET_SKILL_WINDOW, 186, 275, 244465, 244466, 244467, BIG5("切換至此寵物的技能視窗。 ")},
};

const ImageControlData CloseImage = {243000, 0, 0, 0, 0, -1};
const ImageControlData RenameImage = {243054, 0, 0, 0, 0, -1};
const ImageControlData GroundImage = {244471, 0, 0, 0, 0, -1};
const ImageControlData PreviousImage = {243030, 0, 0, 0, 0, -1};
const ImageControlData NextImage = {243033, 0, 0, 0, 0, -1};
const ImageControlData TabImages[3] = {{244468, 0, 0, 0, 0, -1}, {243075, 0, 0, 0, 0, -1}, {244465, 0, 0, 0, 0, -1}};
const ImageControlData OwnTabImages[3] = {{244469, 0, 0, 0, 0, -1}, {243076, 0, 0, 0, 0, -1}, {244466, 0, 0, 0, 0, -1}};
const ImageControlData LabelImages[3] = {{244463, 0, 0, 0, 0, -1}, {244464, 0, 0, 0, 0, -1}, {244462, 0, 0, 0, 0, -1}};
const ImageControlData InnerPanel = {244461, 0, 0, 0, 0, (int)0x80FFFFFFu};
const ImageControlData Background = {244460, 0, 0, 0, 0, -1};
// Starts with graphic 0; setBars picks the real one and switches the piece on.
const ImageControlData Piece = {0, 0, 0, 0, 0, -1};
const ImageControlData InjuryImage = {INJURY_ICON_FIRST, 0, 0, 0, 0, -1};
const ImageControlData StatButton = {243003, 0, 0, 0, 0, -1};
const ImageControlData SkillRow = {PET_SKILL_ROW_GRAPHIC, 0, 0, 0, 0, -1};
const ImageControlData UpImage = {243090, 0, 0, 0, 0, -1};
const ImageControlData DownImage = {243093, 0, 0, 0, 0, -1};
const SpriteControlDef Figure = {0};
const TextControlDef Text = {0, PAGE_FONT, "", 0};
const TrackerControlDef Turner = {0};

// Ties a cost control to its row's buffer by address, so refreshSkillPage never has to touch the
// control's own data.
constexpr DigitTextControlData costDigits(int k)
{
    return {PetCostText[k], 0, 0, 0};
}
const DigitTextControlData CostDigits[MAX_PET_TECHNIQUES] = {
    costDigits(0), costDigits(1), costDigits(2), costDigits(3), costDigits(4),
    costDigits(5), costDigits(6), costDigits(7), costDigits(8), costDigits(9),
};

struct Place {
    int x, y;
};

// Puts the shared controls at the same indexes in each page's table, which lets one handler serve
// them all. The page's own tab gets no handler: it keeps its highlighted graphic and cannot be
// pressed. The rename button starts inactive and is switched on by refreshNameLine.
template <size_t N>
constexpr void addCommon(std::array<ControlDef, N>& t, int page, ControlHandler handler)
{
    t[PET_C_NAME_BOX] = {CONTROL_TEXT_FIELD, 66, 31, 96, 12, 1, nullptr, focusPetNameField};
    t[PET_C_CLOSE] = {CONTROL_IMAGE, 225, 9, 12, 12, 1, &CloseImage, handler};
    for (int i = 0; i < 3; ++i)
        t[PET_C_TAB_ABILITY + i] = {CONTROL_IMAGE, Tabs[i].x, Tabs[i].y, 35, 25, 1,
                                    i == page ? &OwnTabImages[i] : &TabImages[i],
                                    i == page ? nullptr : handlePetPageTab};
    t[PET_C_RENAME] = {CONTROL_IMAGE, 187, 28, 32, 16, 0, &RenameImage, handler};
    t[PET_C_GROUND] = {CONTROL_IMAGE, 175, 253, 49, 15, 1, &GroundImage, handler};
    t[PET_C_PREVIOUS] = {CONTROL_IMAGE, 21, 253, 13, 15, 1, &PreviousImage, handler};
    t[PET_C_NEXT] = {CONTROL_IMAGE, 65, 253, 13, 15, 1, &NextImage, handler};
}

// The page number, the label, the inner panel, the background and the side
// handle close every page's table.
template <size_t N>
constexpr void addFurniture(std::array<ControlDef, N>& t, int page, int pageNumber, int labelX)
{
    t[pageNumber] = {CONTROL_TEXT, 44, 256, 0, 0, 1, &Text, nullptr};
    // Counted back from the end, so these pieces fit a table of any size, provided the page's
    // control numbering leaves its last four places free.
    t[N - 4] = {CONTROL_IMAGE, labelX, 32, 0, 0, 1, &LabelImages[page], nullptr};
    t[N - 3] = {CONTROL_IMAGE, 14, 25, 0, 0, 1, &InnerPanel, nullptr};
    t[N - 2] = {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr};
    t[N - 1] = {CONTROL_AREA, 250, 0, 20, 130, 1, nullptr, raiseOnClick};
}

constexpr ControlDef text(int x, int y)
{
    return {CONTROL_TEXT, x, y, 0, 0, 1, &Text, nullptr};
}

constexpr std::array<ControlDef, PET_ABILITY_CONTROLS> buildAbility()
{
    std::array<ControlDef, PET_ABILITY_CONTROLS> t{};
    addCommon(t, 0, handlePetAbilityControl);
    t[ABILITY_NAME_LINE] = text(66, 31);
    t[ABILITY_LEVEL] = text(63, 48);
    t[ABILITY_EXPERIENCE] = text(63, 65);
    t[ABILITY_LP] = text(48, 82);
    t[ABILITY_FP] = text(142, 82);
    t[ABILITY_RACE] = text(62, 99);
    t[ABILITY_LOYALTY] = text(150, 99);
    t[ABILITY_SLOTS] = text(206, 99);
    t[ABILITY_INJURY] = {CONTROL_IMAGE, 200, 139, 0, 0, 1, &InjuryImage, nullptr};
    t[ABILITY_FIGURE] = {CONTROL_SPRITE, 80, 220, 0, 0, 1, &Figure, nullptr};
    for (int e = 0; e < 4; ++e)
        for (int k = 0; k < 10; ++k)
            t[ABILITY_BARS + 10 * e + k] = {CONTROL_IMAGE, 157 + 6 * k, 166 + 16 * e, 0, 0, 0, &Piece, nullptr};
    t[ABILITY_TURNER] = {CONTROL_TRACKER, 19, 132, 114, 110, 1, &Turner, handlePetAbilityControl};
    addFurniture(t, 0, ABILITY_PAGE_NUMBER, 23);
    return t;
}

// Entry i is where petSecondGroup value i goes, so reordering the places moves numbers to other
// labels.
const Place SecondGroupPlaces[PET_SECOND_GROUP] = {
    {157, 144}, {157, 159}, {157, 174}, {205, 144}, {205, 159},
    {205, 174}, {157, 97}, {157, 114}, {205, 98}, {205, 113},
};
const Place FirstGroupPlaces[PET_FIRST_GROUP] = {{157, 197}, {157, 212}, {157, 227}, {205, 197}, {205, 212}};

constexpr std::array<ControlDef, PET_DETAIL_CONTROLS> buildDetail()
{
    std::array<ControlDef, PET_DETAIL_CONTROLS> t{};
    addCommon(t, 1, handlePetDetailControl);
    // Button and number of a stat share the index k and the 15 pixel step: for k = 2 the button is
    // at y 143 and the number at y 144.
    for (int k = 0; k < PET_BASE_STATS; ++k) {
        t[DETAIL_STAT_FIRST + k] = {CONTROL_IMAGE, 61, 113 + 15 * k, 10, 10, 0, &StatButton, handlePetDetailControl};
        t[DETAIL_BASE_FIRST + k] = text(93, 114 + 15 * k);
    }
    t[DETAIL_NAME_LINE] = text(66, 31);
    t[DETAIL_LEVEL] = text(63, 48);
    t[DETAIL_LP] = text(45, 65);
    t[DETAIL_FP] = text(140, 65);
    t[DETAIL_POINTS] = text(93, 98);
    t[DETAIL_LOYALTY] = text(93, 197);
    t[DETAIL_SLOTS] = text(93, 212);
    for (int i = 0; i < PET_SECOND_GROUP; ++i)
        t[DETAIL_SECOND_FIRST + i] = text(SecondGroupPlaces[i].x, SecondGroupPlaces[i].y);
    for (int i = 0; i < PET_FIRST_GROUP; ++i)
        t[DETAIL_FIRST_FIRST + i] = text(FirstGroupPlaces[i].x, FirstGroupPlaces[i].y);
    addFurniture(t, 1, DETAIL_PAGE_NUMBER, 18);
    return t;
}

constexpr std::array<ControlDef, PET_SKILL_CONTROLS> buildSkill()
{
    std::array<ControlDef, PET_SKILL_CONTROLS> t{};
    addCommon(t, 2, handlePetSkillControl);
    t[PET_SKILL_UP] = {CONTROL_IMAGE, 225, 50, 11, 11, 1, &UpImage, handlePetSkillControl};
    t[PET_SKILL_DOWN] = {CONTROL_IMAGE, 225, 195, 11, 11, 1, &DownImage, handlePetSkillControl};
    t[PET_SKILL_NAME_LINE] = text(66, 31);
    // Frame, name and cost of a row keep fixed offsets within a 16 pixel step; row 3 has them at y
    // 96, 98 and 99. They start inactive where refreshSkillPage decides per row.
    for (int k = 0; k < MAX_PET_TECHNIQUES; ++k) {
        t[PET_SKILL_NAME_FIRST + k] = text(20, 50 + 16 * k);
        t[PET_SKILL_COST_FIRST + k] = {CONTROL_DIGIT_TEXT, 201, 51 + 16 * k, 0, 0, 0, &CostDigits[k], nullptr};
        t[PET_SKILL_ROW_FIRST + k] = {CONTROL_IMAGE, 17, 48 + 16 * k, 206, 15, 0, &SkillRow, handlePetSkillRow};
    }
    for (int i = 0; i < DESCRIPTION_LINES; ++i)
        t[PET_SKILL_LINE_FIRST + i] = {CONTROL_TEXT, 25, 213 + 12 * i, 0, 0, 0, &Text, nullptr};
    addFurniture(t, 2, PET_SKILL_PAGE_NUMBER, 17);
    return t;
}

// Looks only in the current window, so the same index means a different control on another page.
// Callers check for null before using the result.
ControlInstance* control(int index)
{
    return currentWindowControl(index);
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

// Ignores a missing control or one that is not plain text, which is why the costs go through
// PetCostText instead. The colour is written on each call, so a label once shown in the changed
// colour returns to 0 by default.
void setText(int index, const char* value, int colour = 0)
{
    ControlInstance* c = control(index);
    if (c == nullptr || c->kind != CONTROL_TEXT || c->data == nullptr)
        return;
    setControlText(c, value, CP_BIG5);
    ((TextControlData*)c->data)->colour = (uint8_t)colour;
}

void setNumber(int index, const char* format, int value)
{
    char t[32];
    snprintf(t, sizeof t, format, value);
    setText(index, t);
}

void setPair(int index, const char* format, int a, int b)
{
    char t[48];
    snprintf(t, sizeof t, format, a, b);
    setText(index, t);
}

// Gives -1 when the window is not one of the three pages.
int nameLineOf(int id)
{
    return id == WINDOW_PET_ABILITY_WINDOW ? ABILITY_NAME_LINE
           : id == WINDOW_PET_DETAIL_WINDOW ? DETAIL_NAME_LINE
           : id == WINDOW_PET_SKILL_WINDOW  ? PET_SKILL_NAME_LINE
                                            : -1;
}

// Turns the selected row into a record index. The result is negative for an empty row and has to
// be checked before it indexes PetRecord.
int selectedPet(void)
{
    return petAtOrder(selectedPetRow);
}

// The source may fill all PET_NAME_BYTES without a terminator, so the length is bounded. The
// destination needs one byte more than that.
void copyName(char* dst, const char* src)
{
    size_t n = strnlen(src, PET_NAME_BYTES);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

TextFieldControlData* nameFieldData(void)
{
    ControlInstance* c = control(PET_C_NAME_BOX);
    return c != nullptr && c->kind == CONTROL_TEXT_FIELD ? (TextFieldControlData*)c->data : nullptr;
}

// Both tests are needed: the pages have their own field controls but share PetNameBox, so the box
// alone does not tell that this page's field is the one being edited.
int nameBoxFocused(void)
{
    TextFieldControlData* field = nameFieldData();
    return field != nullptr && FocusedTextField == field && isInputFocused(&PetNameBox);
}

// Callers use PLACE_FIELD_INIT right after writing initialText, and PLACE_FIELD_MOVE while the
// player types, to keep the box with a moving window.
void placeNameField(int mode)
{
    if (CurrentWindow != nullptr)
        placeTextField(&PetNameField, CurrentWindow->x, CurrentWindow->y, mode);
}

// The name line and the rename button of the selected pet.
void refreshNameLine(int pet)
{
    int line = nameLineOf(CurrentWindow != nullptr ? CurrentWindow->id : 0);
    const char* current = petCurrentName(PetRecord[pet]);
    // Without focus the label shows PetShownName. With focus the label is hidden and the typed
    // text is copied into PetShownName on each refresh, so it survives when the box loses focus.
    if (!nameBoxFocused()) {
        setActive(line, 1);
        setText(line, PetShownName, strcmp(PetShownName, current) == 0 ? 0 : CHANGED_NAME_COLOUR);
    } else {
        setActive(line, 0);
        copyName(PetShownName, PetNameBox.text);
        placeNameField(PLACE_FIELD_MOVE);
    }
    // An emptied box also differs from the current name, so the button is on then too; pressRename
    // has a case for it.
    setActive(PET_C_RENAME, strcmp(PetShownName, current) != 0);
}

void refreshPageNumber(int index)
{
    setPair(index, "%d/%d", selectedPetRow + 1, 5);
}

// A null record switches off all pieces. Graphic 0 from petElementPiece means that nothing is
// drawn at that place, so the piece is made inactive.
void setBars(int first, const PetRecordData* p)
{
    for (int e = 0; e < PET_ELEMENTS; ++e)
        for (int k = 0; k < 10; ++k) {
            int g = p != nullptr ? petElementPiece(e, petElement(*p, e), k) : 0;
            setActive(first + 10 * e + k, g != 0);
            setCurrentControlGraphic(first + 10 * e + k, g);
        }
}

void refreshAbilityPage(void)
{
    int pet = selectedPet();
    refreshPageNumber(ABILITY_PAGE_NUMBER);
    if (pet < 0) {
        for (int i = ABILITY_NAME_LINE; i <= ABILITY_FIGURE; ++i)
            setActive(i, 0);
        setActive(PET_C_RENAME, 0);
        setBars(ABILITY_BARS, nullptr);
        return;
    }
    const PetRecordData& p = PetRecord[pet];
    refreshNameLine(pet);
    // Starts after the name line on purpose: refreshNameLine has just decided whether the label is
    // shown, and switching it on here would put it over the box being typed in.
    for (int i = ABILITY_LEVEL; i <= ABILITY_FIGURE; ++i)
        setActive(i, 1);
    setNumber(ABILITY_LEVEL, "%3d", p.level);
    char t[48];
    // A next value of -1 has no number to show; the dash is padded to the same eight columns so
    // the text keeps its width.
    if (petNextExperience(p) == -1)
        snprintf(t, sizeof t, "%8d/       -", petExperience(p));
    else
        snprintf(t, sizeof t, "%8d/%8d", petExperience(p), petNextExperience(p));
    setText(ABILITY_EXPERIENCE, t);
    setPair(ABILITY_LP, "%5d/%5d", p.lp, p.lpMax);
    setPair(ABILITY_FP, "%5d/%5d", p.fp, p.fpMax);
    setText(ABILITY_RACE, petRaceName(petRace(p)));
    setNumber(ABILITY_LOYALTY, "%3d", petLoyalty(p));
    setNumber(ABILITY_SLOTS, "%2d", petTechniqueSlots(p));
    setCurrentControlGraphic(ABILITY_INJURY, petInjuryIcon(petInjuryValue(p)));
    ControlInstance* figure = control(ABILITY_FIGURE);
    if (figure != nullptr && figure->kind == CONTROL_SPRITE && figure->data != nullptr) {
        // Set again on each refresh, which is how a turn made through petFigureDirection or a
        // change of pet reaches the figure.
        if (Action* act = ((SpriteControlData*)figure->data)->act) {
            act->animId = p.graphic;
            act->dir = petFigureDirection;
        }
    }
    setBars(ABILITY_BARS, &p);
}

void refreshDetailPage(void)
{
    int pet = selectedPet();
    refreshPageNumber(DETAIL_PAGE_NUMBER);
    // The stat buttons go off before the empty row test, so the early return leaves them off. They
    // come back at the end, one by one, after canRaisePetStat.
    for (int k = 0; k < PET_BASE_STATS; ++k)
        setActive(DETAIL_STAT_FIRST + k, 0);
    int on = pet >= 0;
    // This range includes the name line, so it must run before refreshNameLine, which may hide
    // that line again while the box has the focus.
    for (int i = DETAIL_NAME_LINE; i < DETAIL_PAGE_NUMBER; ++i)
        setActive(i, on);
    if (!on) {
        setActive(PET_C_RENAME, 0);
        return;
    }
    const PetRecordData& p = PetRecord[pet];
    refreshNameLine(pet);
    setNumber(DETAIL_LEVEL, "%3d", p.level);
    setPair(DETAIL_LP, "%4d/%4d", p.lp, p.lpMax);
    setPair(DETAIL_FP, "%4d/%4d", p.fp, p.fpMax);
    setNumber(DETAIL_POINTS, "%3d", p.unspentPoints);
    for (int k = 0; k < PET_BASE_STATS; ++k)
        setNumber(DETAIL_BASE_FIRST + k, "%3d", petBaseStat(p, k));
    setNumber(DETAIL_LOYALTY, "%3d", petLoyalty(p));
    setNumber(DETAIL_SLOTS, "%3d", petTechniqueSlots(p));
    for (int i = 0; i < PET_SECOND_GROUP; ++i)
        setNumber(DETAIL_SECOND_FIRST + i, "%3d", petSecondGroup(p, i));
    for (int i = 0; i < PET_FIRST_GROUP; ++i)
        setNumber(DETAIL_FIRST_FIRST + i, "%3d", petFirstGroup(p, i));
    for (int k = 0; k < PET_BASE_STATS; ++k)
        setActive(DETAIL_STAT_FIRST + k, canRaisePetStat(pet, k));
}

// The technique record a skill page row stands for, -1 when none.
int techniqueOfRow(const PetRecordData& p, int row)
{
    if (row < 0 || row >= MAX_PET_TECHNIQUES)
        return -1;
    // The order entry holds a record index. A value outside the table counts as no technique, so
    // callers may index techniques with any result that is not negative.
    int record = p.techniqueOrder[row].row;
    return record >= 0 && record < MAX_PET_TECHNIQUES ? record : -1;
}

void refreshSkillPage(void)
{
    int pet = selectedPet();
    refreshPageNumber(PET_SKILL_PAGE_NUMBER);
    for (int k = 0; k < MAX_PET_TECHNIQUES; ++k) {
        setActive(PET_SKILL_ROW_FIRST + k, 0);
        setActive(PET_SKILL_NAME_FIRST + k, 0);
        setActive(PET_SKILL_COST_FIRST + k, 0);
    }
    // Off unless a row is hovered in this frame's dispatch.
    for (int i = 0; i < DESCRIPTION_LINES; ++i)
        setActive(PET_SKILL_LINE_FIRST + i, 0);
    if (pet < 0) {
        setActive(PET_SKILL_NAME_LINE, 0);
        setActive(PET_C_RENAME, 0);
        return;
    }
    const PetRecordData& p = PetRecord[pet];
    refreshNameLine(pet);
    // Frames follow the number of slots while names and costs follow the used flag, so a free slot
    // appears as an empty frame.
    int count = petTechniqueSlots(p);
    for (int k = 0; k < count && k < MAX_PET_TECHNIQUES; ++k)
        setActive(PET_SKILL_ROW_FIRST + k, 1);
    for (int k = 0; k < MAX_PET_TECHNIQUES; ++k) {
        const PetTechniqueRecord& t = p.techniques[k];
        if (!t.used)
            continue;
        setActive(PET_SKILL_NAME_FIRST + k, 1);
        setText(PET_SKILL_NAME_FIRST + k, t.name);
        setActive(PET_SKILL_COST_FIRST + k, 1);
        snprintf(PetCostText[k], sizeof PetCostText[k], "%3d", t.value5);
    }
}

// The update procedure all three pages share.
int updatePetPage(int arg, int pageId)
{
    // The setup call; stepPet makes it as well, to reload the page for another pet. Only the
    // ability page ends a running drag and takes over the row here. The other pages pick up a new
    // row in their next normal update.
    if (arg == -1) {
        if (pageId == WINDOW_PET_ABILITY_WINDOW) {
            shownPetRow = selectedPetRow;
            petSkillDragFrom = petSkillDragTo = -1;
            petSkillDragging = 0;
        }
        snapshotPetKeys();
        refreshPetNameText();
        if (pageId != WINDOW_PET_ABILITY_WINDOW)
            playSe(SWITCH_SOUND, SOUND_X);
        return 1;
    }
    if (selectedPetRow != shownPetRow)
        refreshPetNameText();
    shownPetRow = selectedPetRow;
    // Both sources of change are cleared inside. If either stayed set, the box would be filled
    // anew on each update and nothing could be typed.
    if (petKeysChanged() || arePetWindowsDirty()) {
        // The server changed the pet: an unsent name in the box is lost.
        snapshotPetKeys();
        refreshPetNameText();
        clearPetWindowsDirty();
        // Copies PetShownName, so it must follow refreshPetNameText, and the field must be placed
        // after it to take the new text.
        snprintf(PetNameField.initialText, sizeof PetNameField.initialText, "%s", PetShownName);
        placeNameField(PLACE_FIELD_INIT);
    }
    // Testing the flag first makes the close request and its sound happen once, not on each update
    // until the window is gone. The refresh below still runs and blanks the page.
    if (selectedPet() < 0 && CurrentWindow != nullptr && !(CurrentWindow->flags & WINDOW_CLOSE_REQUEST)) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
    }
    if (pageId == WINDOW_PET_ABILITY_WINDOW)
        refreshAbilityPage();
    else if (pageId == WINDOW_PET_DETAIL_WINDOW)
        refreshDetailPage();
    else
        refreshSkillPage();
    return 1;
}

// Over, held and normal graphics, the hint; 1 while the mouse is over.
int showButton(int index, unsigned bits, const Button& b)
{
    int over = (bits & CONTROL_OVER) != 0;
    // Held wins over hovered. The return value reports only hovering, so a caller that stops on 0
    // ignores a press outside the button.
    setCurrentControlGraphic(index, (bits & CONTROL_LEFT_HELD) ? b.held : over ? b.over : b.normal);
    if (over && b.hint != nullptr)
        setHintText(b.hint, CP_BIG5);
    return over;
}

// Sends the box's text even when it is empty, and in that case shows the species name at once. The
// focus has to leave the box, or the next refreshNameLine would copy the empty text over that
// name.
void pressRename(void)
{
    int pet = selectedPet();
    if (pet < 0)
        return;
    sendPetRename(pet, PetNameBox.text);
    playSe(SEND_SOUND, SOUND_X);
    focusChatLine();
    if (PetNameBox.text[0] == '\0') {
        copyName(PetShownName, PetRecord[pet].speciesName);
        setText(nameLineOf(CurrentWindow != nullptr ? CurrentWindow->id : 0), PetShownName);
    }
}

// Does nothing, without a sound, while the player is locked or in a flight scene. The request
// carries the player's position and the pet's record index, not its row.
void pressGround(void)
{
    int pet = selectedPet();
    if (pet < 0 || (PlayerRecord.actionBits & OWN_ACTION_LOCKED) || isInFlightScene())
        return;
    sendDP(Connection.socket, WalkState.playerX, WalkState.playerY, pet);
    playSe(GROUND_SOUND, SOUND_X);
}

// The row changes first, since the setup call reads it to reload the shown name and take a new
// snapshot. Any unsent name of the previous pet is dropped.
void stepPet(int step)
{
    selectedPetRow = stepPetRow(selectedPetRow, step);
    loadPetNameBox(petAtOrder(selectedPetRow));
    if (CurrentWindow != nullptr)
        CurrentWindow->update(-1);
    playSe(CLICK_SOUND, SOUND_X);
}

// Controls 1 and 5-8, common to the three pages.
int handleCommonButton(int controlIndex, unsigned bits)
{
    const Button* b = controlIndex == PET_C_CLOSE      ? &CloseButton
                      : controlIndex == PET_C_RENAME   ? &RenameButton
                      : controlIndex == PET_C_GROUND   ? &GroundButton
                      : controlIndex == PET_C_PREVIOUS ? &PreviousButton
                      : controlIndex == PET_C_NEXT     ? &NextButton
                                                       : nullptr;
    // showButton runs before the press is looked at, so the graphic also falls back to normal when
    // the mouse leaves. Controls not listed above give 0.
    if (b == nullptr || !showButton(controlIndex, bits, *b))
        return 0;
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    switch (controlIndex) {
    case PET_C_CLOSE:
        if (CurrentWindow != nullptr)
            CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
        break;
    case PET_C_RENAME:
        pressRename();
        break;
    case PET_C_GROUND:
        pressGround();
        break;
    // Only the two page arrows can get here, as other indexes have already returned.
    default:
        stepPet(controlIndex == PET_C_PREVIOUS ? -1 : 1);
        break;
    }
    return 1;
}

} // namespace

const std::array<ControlDef, PET_ABILITY_CONTROLS> PetAbilityControls = buildAbility();
const std::array<ControlDef, PET_DETAIL_CONTROLS> PetDetailControls = buildDetail();
const std::array<ControlDef, PET_SKILL_CONTROLS> PetSkillControls = buildSkill();

void clearPetWindowsDirty(void)
{
    petWindowsDirty = 0;
}

int arePetWindowsDirty(void)
{
    return petWindowsDirty == 1 ? 1 : 0;
}

// An order entry without a valid record counts as 0. petKeysChanged must use the same rule, or the
// comparison would report a change again and again and reset the name box.
void snapshotPetKeys(void)
{
    for (int i = 0; i < MAX_PETS; ++i) {
        int pet = PetOrderKeys[i].row;
        petKeySnapshot[i] = pet >= 0 && pet < MAX_PETS ? petWatchKey(PetRecord[pet]) : 0;
    }
}

// Only compares. The caller has to take a new snapshot afterwards, otherwise the same change is
// reported on the next call.
int petKeysChanged(void)
{
    for (int i = 0; i < MAX_PETS; ++i) {
        int pet = PetOrderKeys[i].row;
        int key = pet >= 0 && pet < MAX_PETS ? petWatchKey(PetRecord[pet]) : 0;
        if (key != petKeySnapshot[i])
            return 1;
    }
    return 0;
}

// Replaces PetShownName with the record's name, or with an empty text for an empty row, so a name
// typed but not sent is lost. Only the text is written; refreshNameLine sets the colour.
void refreshPetNameText(void)
{
    int pet = selectedPet();
    copyName(PetShownName, pet >= 0 ? petCurrentName(PetRecord[pet]) : "");
    int line = nameLineOf(CurrentWindow != nullptr ? CurrentWindow->id : 0);
    ControlInstance* c = control(line);
    if (c != nullptr && c->kind == CONTROL_TEXT && c->data != nullptr)
        setControlText(c, PetShownName, CP_BIG5);
}

// Takes a record index, not a row; an invalid one empties the box. The position comes from the
// open pet page, then the current window, then the default place, so the call also works from
// another window.
void loadPetNameBox(int pet)
{
    const char* name = pet >= 0 && pet < MAX_PETS ? petCurrentName(PetRecord[pet]) : "";
    snprintf(PetNameField.initialText, sizeof PetNameField.initialText, "%s", name);
    WindowInstance* w = findOpenWindow(openPetPageId());
    if (w == nullptr)
        w = CurrentWindow;
    placeTextField(&PetNameField, w != nullptr ? w->x : PET_PAGE_X, w != nullptr ? w->y : PET_PAGE_Y,
                   PLACE_FIELD_INIT);
}

int openPetPageId(void)
{
    for (const PageTab& t : Tabs)
        if (findOpenWindow(t.pageId) != nullptr)
            return t.pageId;
    return 0;
}

// With the snapshot at 0, a pet whose key is not 0 counts as changed at the next comparison unless
// a setup call takes a new snapshot first.
void resetPetPages(void)
{
    shownPetRow = 0;
    PetShownName[0] = '\0';
    petSkillDragging = 0;
    petSkillDragFrom = petSkillDragTo = -1;
    for (int& k : petKeySnapshot)
        k = 0;
}

// The text is escaped into a field of at most PET_KN_BYTES, with one more byte for the terminator.
void sendPetRename(int pet, const char* name)
{
    char field[PET_KN_BYTES + 1];
    buildWindowReplyText(name, REPLY_ESCAPED, PET_KN_BYTES, field, (int)sizeof field);
    sendKN(Connection.socket, pet, field);
}

// A stat may grow only while it is below half of all points, spent and unspent, rounded down. With
// 3 unspent and base stats adding up to 30, the limit is 33 / 2 = 16: a stat at 15 can be raised,
// one at 16 cannot. Invalid indexes and a pet without unspent points give 0.
int canRaisePetStat(int pet, int k)
{
    if (pet < 0 || pet >= MAX_PETS || k < 0 || k >= PET_BASE_STATS)
        return 0;
    const PetRecordData& p = PetRecord[pet];
    if (p.unspentPoints <= 0)
        return 0;
    long long sum = p.unspentPoints;
    for (int i = 0; i < PET_BASE_STATS; ++i)
        sum += petBaseStat(p, i);
    return petBaseStat(p, k) < sum / 2;
}

// Zero has its own icon, then each step covers 25 points with the upper bound included: 25 gives
// the second icon, 26 the third, and anything above 75 the fifth. An injury of 30 gives 243222.
int petInjuryIcon(int injury)
{
    if (injury == 0)
        return INJURY_ICON_FIRST;
    if (injury <= 25)
        return INJURY_ICON_FIRST + 1;
    if (injury <= 50)
        return INJURY_ICON_FIRST + 2;
    return injury <= 75 ? INJURY_ICON_FIRST + 3 : INJURY_ICON_FIRST + 4;
}

// Skips empty rows and wraps at both ends; the second modulo keeps a backward step positive, so
// with five rows -1 from row 0 gives 4. Six tries cover a full round, so a lone pet is found
// again. With no pets at all the result is still a valid row, but an empty one.
int stepPetRow(int row, int step)
{
    int r = row;
    for (int i = 0; i < 6; ++i) {
        r = ((r + step) % MAX_PETS + MAX_PETS) % MAX_PETS;
        if (petAtOrder(r) >= 0)
            break;
    }
    return r;
}

int updatePetAbilityWindow(int arg)
{
    return updatePetPage(arg, WINDOW_PET_ABILITY_WINDOW);
}

int updatePetDetailWindow(int arg)
{
    return updatePetPage(arg, WINDOW_PET_DETAIL_WINDOW);
}

int updatePetSkillWindow(int arg)
{
    return updatePetPage(arg, WINDOW_PET_SKILL_WINDOW);
}

int drawPetSkillWindow(int arg)
{
    (void)arg;
    drawPetSkillDrag();
    drawControls();
    return 1;
}

// The box is filled from PetShownName before it gets the focus, because refreshNameLine then
// copies the box back and would otherwise take over an older text. Input focus and
// FocusedTextField are set together, as nameBoxFocused asks for both.
int focusPetNameField(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    TextFieldControlData* field = nameFieldData();
    if (field == nullptr)
        return 0;
    snprintf(PetNameField.initialText, sizeof PetNameField.initialText, "%s", PetShownName);
    placeNameField(PLACE_FIELD_INIT);
    field->box = &PetNameBox;
    setTextInputFocus(&PetNameBox);
    FocusedTextField = field;
    return 1;
}

int handlePetPageTab(int controlIndex, unsigned bits)
{
    int i = controlIndex - PET_C_TAB_ABILITY;
    if (i < 0 || i >= 3)
        return 0;
    if (!(bits & CONTROL_OVER)) {
        setCurrentControlGraphic(controlIndex, Tabs[i].normal);
        return 0;
    }
    setCurrentControlGraphic(controlIndex, Tabs[i].over);
    setHintText(Tabs[i].hint, CP_BIG5);
    // The test for an open target keeps a repeated press from opening it twice. The current window
    // is remembered before openWindow, so the new page takes this page's position whatever happens
    // to CurrentWindow meanwhile.
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr && findOpenWindow(Tabs[i].pageId) == nullptr) {
        WindowInstance* current = CurrentWindow;
        current->flags |= WINDOW_CLOSE_REQUEST;
        WindowInstance* target = openWindow(Tabs[i].pageId);
        if (target != nullptr) {
            target->x = current->x;
            target->y = current->y;
        }
        playSe(SWITCH_SOUND, SOUND_X);
    }
    return 1;
}

int handlePetAbilityControl(int controlIndex, unsigned bits)
{
    if (controlIndex != ABILITY_TURNER)
        return handleCommonButton(controlIndex, bits);
    if (bits & CONTROL_LEFT_REPEAT) {
        petFigureDirection = (petFigureDirection + 1) % 8;
        playSe(CLICK_SOUND, SOUND_X);
        return 1;
    }
    if (bits & CONTROL_RIGHT_REPEAT) {
        // Adding 7 modulo 8 is one step back without a negative value: 0 becomes 7 and 3 becomes
        // 2.
        petFigureDirection = (petFigureDirection + 7) % 8;
        playSe(CLICK_SOUND, SOUND_X);
        return 1;
    }
    return 0;
}

int handlePetDetailControl(int controlIndex, unsigned bits)
{
    int k = controlIndex - DETAIL_STAT_FIRST;
    // Indexes outside the stat buttons belong to the shared controls.
    if (k < 0 || k >= PET_BASE_STATS)
        return handleCommonButton(controlIndex, bits);
    int over = (bits & CONTROL_OVER) != 0;
    setCurrentControlGraphic(controlIndex, over ? 243005 : 243003);
    if (!over)
        return 0;
    setHintText(BIG5("分配點數至目前能力數值。"), CP_BIG5);
    int pet = selectedPet();
    // Checked again at the press, since the button's state dates from the last refresh. The number
    // on the page changes only when the pet record does.
    if ((bits & CONTROL_LEFT_PRESS) && canRaisePetStat(pet, k)) {
        sendPLVUP(Connection.socket, pet, k);
        playSe(SEND_SOUND, SOUND_X);
    }
    return 1;
}

int handlePetSkillControl(int controlIndex, unsigned bits)
{
    if (controlIndex != PET_SKILL_UP && controlIndex != PET_SKILL_DOWN)
        return handleCommonButton(controlIndex, bits);
    const Button& b = controlIndex == PET_SKILL_UP ? UpArrow : DownArrow;
    int over = (bits & CONTROL_OVER) != 0;
    setCurrentControlGraphic(controlIndex, over ? b.over : b.normal);
    // The list shows all ten techniques: the arrows move nothing.
    if (bits & CONTROL_LEFT_REPEAT) {
        setCurrentControlGraphic(controlIndex, b.held);
        playSe(REFUSAL_SOUND, SOUND_X);
    }
    return over;
}

int handlePetSkillRow(int controlIndex, unsigned bits)
{
    int k = controlIndex - PET_SKILL_ROW_FIRST;
    int pet = selectedPet();
    if (k < 0 || k >= MAX_PET_TECHNIQUES || pet < 0)
        return 0;
    const PetRecordData& p = PetRecord[pet];
    int kind = getDragKind();
    // A drag of another kind must not act on this row: without its drop bit, its value cannot be
    // mistaken for a technique row.
    if (kind != 0 && kind != PET_SKILL_DRAG_KIND)
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
    int taken = 0;
    if (bits & CONTROL_OVER) {
        int record = techniqueOfRow(p, k);
        const char* description = record >= 0 ? p.techniques[record].text : "";
        // Lines beyond the end of the text are set as well, so nothing remains from the row
        // hovered before. Text that needs more than four lines is cut off.
        for (int i = 0; i < DESCRIPTION_LINES; ++i) {
            char line[64];
            getWrappedLine(line, (int)sizeof line, description, i, DESCRIPTION_WIDTH);
            setActive(PET_SKILL_LINE_FIRST + i, 1);
            setText(PET_SKILL_LINE_FIRST + i, line);
        }
        taken = 1;
    }
    // The drag value is the row where the drag began. Both rows are turned into records, and the
    // swap is sent only if both have one; the drag ends either way.
    if (bits & CONTROL_DROP) {
        petSkillDragFrom = getDragValue();
        petSkillDragTo = k;
        int from = techniqueOfRow(p, petSkillDragFrom), to = techniqueOfRow(p, k);
        if (from >= 0 && to >= 0)
            sendPSSW(Connection.socket, pet, from, to);
        endDrag();
        return 1;
    }
    ControlInstance* name = control(PET_SKILL_NAME_FIRST + k);
    // An active name stands for a technique in this row, so an empty frame cannot be picked up,
    // nor can a second drag start during another.
    if ((bits & CONTROL_RIGHT_PRESS) && (bits & CONTROL_OVER) && name != nullptr && name->active == 1 &&
        DragDropState.dragState == DRAG_IDLE) {
        startPetSkillDrag(k);
        playSe(CLICK_SOUND, SOUND_X);
    }
    return taken;
}

void startPetSkillDrag(int row)
{
    // A press that puts one technique down must not pick the next one up
    // while that drop is being delivered.
    if (!startDrag(PET_SKILL_DRAG_KIND, row, petSkillDragProc))
        return;
    // Set only after startDrag has accepted, so no dragged row is drawn for a drag that does not
    // exist.
    petSkillDragFrom = row;
    petSkillDragging = 1;
}

int petSkillDragProc(int event, unsigned mouseBits, int value)
{
    (void)mouseBits;
    if (event == DRAG_EVENT_MOVE) {
        // The drag is carried without holding the button: one right press picks up, the next puts
        // down. The drop then reaches the row under the mouse as CONTROL_DROP in
        // handlePetSkillRow.
        if (MouseState.events & MOUSE_RIGHT_DOWN) {
            clearDrag();
            dropDragAt(PET_SKILL_DRAG_KIND, value, MouseState.x, MouseState.y, petSkillDragProc);
        }
        requestCursor(CURSOR_DRAG, 0);
        return 0;
    }
    // Relies on the ending events being numbered in one run from cancel to absorbed. Each of them
    // clears the state, which also stops drawPetSkillDrag.
    if (event >= DRAG_EVENT_CANCEL && event <= DRAG_EVENT_ABSORBED) {
        petSkillDragging = 0;
        petSkillDragFrom = petSkillDragTo = -1;
    }
    return 0;
}

// Draws only while a drag is running and its row and pet are valid, since the selected pet can
// vanish during the drag.
void drawPetSkillDrag(void)
{
    int pet = selectedPet();
    if (!petSkillDragging || pet < 0 || petSkillDragFrom < 0 || petSkillDragFrom >= MAX_PET_TECHNIQUES)
        return;
    const PetTechniqueRecord& t = PetRecord[pet].techniques[petSkillDragFrom];
    clearTextRun(DRAG_RUN);
    putTextFont(0, 0, DRAG_RUN, PAGE_FONT, 0, "", 0);
    // Name and cost are placed around the mouse to sit on the row graphic: with the mouse at x 400
    // they start at 300 and 482.
    putTextFont(MouseState.x - 100, MouseState.y - 6, DRAG_RUN, PAGE_FONT, 0, t.name, 0);
    char cost[16];
    snprintf(cost, sizeof cost, "%3d", t.value5);
    putTextFont(MouseState.x + 82, MouseState.y - 6, DRAG_RUN, PAGE_FONT, 0, cost, 0);
    DrawParams params;
    memset(&params, 0, sizeof params);
    params.colour = (int)0x80FFFFFFu;
    params.flags = DRAW_NO_FADE;
    putSprite(MouseState.x, MouseState.y, DRAG_LAYER, PET_SKILL_ROW_GRAPHIC, 0, &params);
}
