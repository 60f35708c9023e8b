/*
 * Shows the player's pets in five rows and turns clicks on them into state requests to the server.
 * Each update copies the states from PetRecord into PetStates and the list globals, then redraws
 * the rows. The press functions change PetStates and send all five states at once, and the next
 * update replaces those values with what the records hold. Rows follow the player's own order, so
 * handlers turn a row into a pet with petAtOrder before touching a record.
 */
#include "ui/pet_list_window.h"

#include "field/carriers.h"
#include "field/own_character_state.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/drag_drop.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/pet_pages.h"
#include "ui/pet_values.h"
#include "ui/status_panels.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

#include <array>
#include <cstdio>
#include <cstring>

// Indexed by pet, not by row, and holds plain states: the walk request is added only for sending.
int PetStates[5];
int listBattlePet = -1;
// Pets in standby in index order, -1 where free. pressPetStandby releases the first one when the
// limit is reached.
int standbyPets[PET_STANDBY_RECORDED] = {-1, -1, -1};
int standbyCount;
int listWalkingPet = -1;
int petListDragging;
// A row in display order, unlike the pet indexes above; -1 when no pet is dragged.
int draggedPetRow = -1;

namespace {

enum {
    SOUND_X = 320,
    CLICK_SOUND = 51,
    CLOSE_SOUND = 57,
    LIST_FONT = 12,
    NAME_COLOUR = 0,
    GROUND_NAME_COLOUR = 7,
    ROW_X = 15,
    ROW_Y = 28,
    ROW_STEP = 48,
    FULL_LOYALTY = 100,
    PET_TECHNIQUE_MAIL_FIRST = 8900,
    PET_TECHNIQUE_MAIL_LAST = 8903,
    CLOSE_BUTTON = 243000,
    DRAG_ROW_DX = 150,
    DRAG_ROW_DY = 24,
};

// The four state buttons: place in the row and graphics.
struct StateButton {
    int x, y;
    int on, off, over;
};
// Indexed by the button's part of the row in handlePetStateButton, so this order has to match the
// PET_ROW_ button parts.
const StateButton Buttons[4] = {
    {244, 26, 243078, 243079, 243080},   // walk: walking / not walking / over
    {270, 26, 243081, 243082, 243083},   // standby
    {244, 6, 243084, 243085, 243086},    // battle
    {270, 6, 243087, 243088, 243089},    // ground
};

const ImageControlData CloseImage = {CLOSE_BUTTON, 0, 0, 0, 0, -1};
// The buttons start with their "off" pictures; refreshRow picks the real ones.
const ImageControlData ButtonImages[4] = {
    {243079, 0, 0, 0, 0, -1}, {243082, 0, 0, 0, 0, -1}, {243085, 0, 0, 0, 0, -1}, {243088, 0, 0, 0, 0, -1}};
const ImageControlData BarImage = {0, 0, 0, 0, 0, -1};
const ImageControlData RowImage = {PET_ROW_GRAPHIC, 0, 0, 0, 0, -1};
const ImageControlData Panel = {244451, 0, 0, 0, 0, (int)0x80FFFFFFu};
const ImageControlData Background = {244450, 0, 0, 0, 0, -1};
const TextControlDef RowText = {NAME_COLOUR, LIST_FONT, "", 0};
const TrackerControlDef RowTracker = {0};

// These places serve both the window's rows and the row drawn during a drag, which keeps the two
// alike.
struct TextPlace {
    int x, y;
};
// Name, level, LP, FP and race, relative to the row.
const TextPlace TextPlaces[5] = {{8, 6}, {141, 6}, {37, 19}, {37, 32}, {118, 21}};

// Lays the controls out as the close button, five equal row blocks, then the panel, the background
// and the side area. The other functions compute indexes from this layout, so a control added to a
// row also needs PET_LIST_ROW_CONTROLS changed.
constexpr std::array<ControlDef, PET_LIST_CONTROLS> buildControls()
{
    std::array<ControlDef, PET_LIST_CONTROLS> t{};
    t[0] = {CONTROL_IMAGE, 302, 8, 12, 12, 1, &CloseImage, handlePetListClose};
    for (int r = 0; r < 5; ++r) {
        // Blocks start at 1 because control 0 is the close button; rowOf reverses this sum.
        int base = 1 + r * PET_LIST_ROW_CONTROLS;
        // Rows are 48 pixels apart: row 2 starts at y 28 + 96 = 124.
        int rx = ROW_X, ry = ROW_Y + ROW_STEP * r;
        for (int b = 0; b < 4; ++b)
            t[base + b] = {CONTROL_IMAGE, rx + Buttons[b].x, ry + Buttons[b].y, 23, 18, 1, &ButtonImages[b],
                           handlePetStateButton};
        for (int i = 0; i < 5; ++i)
            t[base + PET_ROW_NAME + i] = {CONTROL_TEXT, rx + TextPlaces[i].x, ry + TextPlaces[i].y, 0, 0, 1, &RowText,
                                          nullptr};
        // Four bars of ten pieces, 6 pixels per piece and 10 per bar: piece 3 of bar 1 lies at
        // (193, 15) in the row.
        for (int e = 0; e < 4; ++e)
            for (int k = 0; k < 10; ++k)
                t[base + PET_ROW_BARS + 10 * e + k] = {CONTROL_IMAGE, rx + 175 + 6 * k, ry + 5 + 10 * e, 0, 0, 0,
                                                       &BarImage, nullptr};
        t[base + PET_ROW_AREA] = {CONTROL_TRACKER, rx, ry, 242, 47, 1, &RowTracker, handlePetRowArea};
        t[base + PET_ROW_BACKGROUND] = {CONTROL_IMAGE, rx, ry, 0, 0, 1, &RowImage, nullptr};
    }
    // The first index behind the five row blocks.
    int last = 1 + 5 * PET_LIST_ROW_CONTROLS;
    t[last] = {CONTROL_IMAGE, 14, 26, 0, 0, 1, &Panel, nullptr};
    t[last + 1] = {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr};
    t[last + 2] = {CONTROL_AREA, 323, 0, 20, 130, 1, nullptr, raiseOnClick};
    return t;
}

const char* const RaceNames[PET_RACE_COUNT] = {
    BIG5("人形系"), BIG5("龍系"), BIG5("不死系"), BIG5("飛行系"), BIG5("昆蟲系"),
    BIG5("植物系"), BIG5("野獸系"), BIG5("特殊系"), BIG5("金屬系"), BIG5("邪魔系"),
};

void setActive(int index, int on)
{
    setControlActive(currentWindowControl(index), on);
}

void setText(int index, const char* text, int colour)
{
    // The kind is checked because the colour is written through a cast to the text control's data.
    ControlInstance* c = currentWindowControl(index);
    if (c == nullptr || c->kind != CONTROL_TEXT || c->data == nullptr)
        return;
    setControlText(c, text, CP_BIG5);
    ((TextControlData*)c->data)->colour = (uint8_t)colour;
}

// The row a control belongs to, and its place in the row; -1 for none.
int rowOf(int controlIndex, int* part)
{
    // The close button becomes -1 and the controls behind the rows exceed the limit, so both give
    // -1; part is then left unset.
    int i = controlIndex - 1;
    if (i < 0 || i >= 5 * PET_LIST_ROW_CONTROLS)
        return -1;
    *part = i % PET_LIST_ROW_CONTROLS;
    return i / PET_LIST_ROW_CONTROLS;
}

int sendStates(const int states[5])
{
    return sendKS(Connection.socket, states[0], states[1], states[2], states[3], states[4]);
}

// The pets counted by the standby rule: those in standby or battle, read
// from PetStates so that a fourth standby pet from the server counts too.
int countStandbyOrBattle(void)
{
    int n = 0;
    for (int i = 0; i < MAX_PETS; ++i)
        if (PetStates[i] == PET_STATE_STANDBY || PetStates[i] == PET_STATE_BATTLE)
            ++n;
    return n;
}

// Decides only about putting a pet down; pressPetGround takes one back up without asking.
int groundAllowed(void)
{
    return !(PlayerRecord.actionBits & OWN_ACTION_LOCKED) && !isInFlightScene();
}

// Only the name takes the given colour, which is how a pet on the ground stands out in the list.
void fillRowTexts(int base, const PetRecordData& p, int textBase, int colourName)
{
    char text[32];
    setText(textBase + PET_ROW_NAME, petCurrentName(p), colourName);
    snprintf(text, sizeof text, "%3d", p.level);
    setText(textBase + PET_ROW_LEVEL, text, NAME_COLOUR);
    snprintf(text, sizeof text, "%6d/%6d", p.lp, p.lpMax);
    setText(textBase + PET_ROW_LP, text, NAME_COLOUR);
    snprintf(text, sizeof text, "%6d/%6d", p.fp, p.fpMax);
    setText(textBase + PET_ROW_FP, text, NAME_COLOUR);
    setText(textBase + PET_ROW_RACE, petRaceName(petRace(p)), NAME_COLOUR);
    (void)base;
}

void refreshRow(int r)
{
    int base = 1 + r * PET_LIST_ROW_CONTROLS;
    int pet = petAtOrder(r);
    // Everything in front of the background is switched off first, so a row whose pet has gone
    // keeps none of its old texts, buttons or bars.
    for (int i = 0; i < PET_ROW_BACKGROUND; ++i)
        setActive(base + i, 0);
    setActive(base + PET_ROW_AREA, 1);   // the area takes drops on an empty row too
    setActive(base + PET_ROW_BACKGROUND, 1);
    // The dragged picture is chosen by row and before the empty-row exit, so each row gets its
    // background set anew.
    setCurrentControlGraphic(base + PET_ROW_BACKGROUND,
                     petListDragging && draggedPetRow == r ? PET_ROW_DRAGGED_GRAPHIC : PET_ROW_GRAPHIC);
    if (pet < 0)
        return;
    const PetRecordData& p = PetRecord[pet];
    int state = PetStates[pet];
    for (int i = PET_ROW_NAME; i <= PET_ROW_RACE; ++i)
        setActive(base + i, 1);
    fillRowTexts(base, p, base, state == PET_STATE_GROUND ? GROUND_NAME_COLOUR : NAME_COLOUR);
    setActive(base + PET_ROW_STANDBY, 1);
    setActive(base + PET_ROW_BATTLE, 1);
    // Offered only at loyalty 100, or when the pet is already on the ground, so that it can still
    // be taken back up.
    setActive(base + PET_ROW_GROUND, petLoyalty(p) == FULL_LOYALTY || state == PET_STATE_GROUND);
    setCurrentControlGraphic(base + PET_ROW_STANDBY, state == PET_STATE_STANDBY ? Buttons[1].on : Buttons[1].off);
    setCurrentControlGraphic(base + PET_ROW_BATTLE, state == PET_STATE_BATTLE ? Buttons[2].on : Buttons[2].off);
    setCurrentControlGraphic(base + PET_ROW_GROUND, state == PET_STATE_GROUND ? Buttons[3].on : Buttons[3].off);
    // The walk button appears only for a pet that has the walk technique.
    int walker = canPetWalkAlong(pet);
    setActive(base + PET_ROW_WALK, walker);
    setCurrentControlGraphic(base + PET_ROW_WALK, petWalking(p) ? Buttons[0].on : Buttons[0].off);
    for (int e = 0; e < PET_ELEMENTS; ++e)
        for (int k = 0; k < 10; ++k) {
            // Graphic 0 means no piece at this place, so the control is switched off.
            int graphic = petElementPiece(e, petElement(p, e), k);
            setActive(base + PET_ROW_BARS + 10 * e + k, graphic != 0);
            setCurrentControlGraphic(base + PET_ROW_BARS + 10 * e + k, graphic);
        }
}

void playClick(void)
{
    playSe(CLICK_SOUND, SOUND_X);
}

} // namespace

const std::array<ControlDef, PET_LIST_CONTROLS> PetListControls = buildControls();

// An unknown race gives an empty text instead of reading past the table.
const char* petRaceName(int race)
{
    return race >= 0 && race < PET_RACE_COUNT ? RaceNames[race] : "";
}

// Picks the graphic for piece k of an element's bar, one piece per full ten points and at most
// ten. Value 47 gives four pieces: the left end g, two middles g + 1 and the right end g + 2; from
// k = 4 on the result is 0. Values 10 to 19 give the single piece g + 3, and below 10 there is
// none.
int petElementPiece(int e, int value, int k)
{
    int n = value / 10;
    if (n > 10)
        n = 10;
    if (e < 0 || e >= PET_ELEMENTS || n <= 0 || k < 0 || k >= n)
        return 0;
    // Each element owns five consecutive graphic numbers: element 2 starts 10 after the first.
    int g = PET_ELEMENT_PIECE_FIRST + 5 * e;
    if (n == 1)
        return g + 3;
    if (k == 0)
        return g;
    return k == n - 1 ? g + 2 : g + 1;
}

// Rebuilds the list's state from the records. The old values are cleared first, as a pet that left
// battle or stopped walking would otherwise stay noted.
void readPetStates(void)
{
    listBattlePet = -1;
    listWalkingPet = -1;
    for (int& s : standbyPets)
        s = -1;
    standbyCount = 0;
    for (int i = 0; i < MAX_PETS; ++i) {
        PetStates[i] = PetRecord[i].state;
        if (PetStates[i] == PET_STATE_STANDBY && standbyCount < PET_STANDBY_RECORDED)
            standbyPets[standbyCount++] = i;   // a fourth standby pet has no place here
        // If several records claim battle, the last one is kept.
        if (PetStates[i] == PET_STATE_BATTLE)
            listBattlePet = i;
        if (petWalking(PetRecord[i]))
            listWalkingPet = i;
    }
}

// The walk bit is taken from the records and added to each state, so changing a pet's standby or
// battle state does not end a walk. pressPetWalk sends PetStates directly when it wants that bit
// to change.
void sendPetStates(void)
{
    int states[5];
    for (int i = 0; i < MAX_PETS; ++i)
        states[i] = PetStates[i] | (petWalking(PetRecord[i]) ? PET_WALK_REQUEST : 0);
    sendStates(states);
}

// Only techniques marked as used count, and the id is compared with value2.
int petHasTechnique(int pet, int techniqueId)
{
    if (pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return 0;
    for (const PetTechniqueRecord& t : PetRecord[pet].techniques)
        if (t.used && t.value2 == techniqueId)
            return 1;
    return 0;
}

int canPetWalkAlong(int pet)
{
    return petHasTechnique(pet, PET_TECHNIQUE_WALK);
}

int canPetCarryMail(int pet)
{
    // Any one of the four ids 8900 to 8903 is enough.
    for (int id = PET_TECHNIQUE_MAIL_FIRST; id <= PET_TECHNIQUE_MAIL_LAST; ++id)
        if (petHasTechnique(pet, id))
            return 1;
    return 0;
}

// Toggles standby; a pet on the ground has to be taken up first. With pets 0 and 1 in standby and
// pet 2 in battle, pressing pet 3 counts three and releases pet 0. A pet that moves from battle to
// standby is already counted, so it pushes nobody out.
void pressPetStandby(int pet)
{
    if (pet < 0 || pet >= MAX_PETS || PetStates[pet] == PET_STATE_GROUND)
        return;
    if (PetStates[pet] == PET_STATE_STANDBY) {
        PetStates[pet] = PET_STATE_NONE;
        sendPetStates();
        return;
    }
    // A fourth pet in standby or battle releases the first standby pet.
    if (countStandbyOrBattle() >= 3 && PetStates[pet] != PET_STATE_BATTLE && standbyPets[0] >= 0)
        PetStates[standbyPets[0]] -= PET_STATE_STANDBY;
    PetStates[pet] = PET_STATE_STANDBY;
    sendPetStates();
    playClick();
}

// Toggles battle and keeps a single battle pet: the one noted by the last readPetStates is
// released before the new one is set. A pet on the ground is ignored.
void pressPetBattle(int pet)
{
    if (pet < 0 || pet >= MAX_PETS || PetStates[pet] == PET_STATE_GROUND)
        return;
    if (PetStates[pet] == PET_STATE_BATTLE) {
        PetStates[pet] = PET_STATE_NONE;
    } else {
        if (listBattlePet >= 0)
            PetStates[listBattlePet] = PET_STATE_NONE;
        PetStates[pet] = PET_STATE_BATTLE;
    }
    sendPetStates();
    playClick();
}

// Loyalty is not tested here; refreshRow does that by hiding the button. A refused request still
// clicks but sends nothing.
void pressPetGround(int pet)
{
    if (pet < 0 || pet >= MAX_PETS)
        return;
    if (PetStates[pet] == PET_STATE_GROUND) {
        PetStates[pet] = PET_STATE_NONE;
        sendPetStates();
    } else if (groundAllowed()) {
        PetStates[pet] = PET_STATE_GROUND;
        sendPetStates();
    }
    playClick();
}

void pressPetWalk(int pet)
{
    if (pet < 0 || pet >= MAX_PETS)
        return;
    if (petWalking(PetRecord[pet])) {
        sendStates(PetStates);   // no walk request for any pet ends the walk
        playClick();
        return;
    }
    // Only one pet walks at a time: the walking one must be stopped before another can start.
    if (listWalkingPet >= 0)
        return;
    // The walk bit is set just for this request and taken off again, because the rest of the code
    // compares PetStates with plain state values.
    PetStates[pet] |= PET_WALK_REQUEST;
    sendStates(PetStates);
    PetStates[pet] &= ~PET_WALK_REQUEST;
    playClick();
}

void refreshPetList(void)
{
    // Has to come before the rows, which read PetStates for their pictures and colours.
    readPetStates();
    for (int r = 0; r < 5; ++r)
        refreshRow(r);
}

int updatePetListWindow(int arg)
{
    // The drag marks are cleared before the refresh, so no row is drawn as dragged from earlier
    // use.
    if (arg == -1) {
        petListDragging = 0;
        draggedPetRow = -1;
    }
    refreshPetList();
    return 1;
}

int handlePetListClose(int controlIndex, unsigned bits)
{
    // Set on each call, also without the mouse over it, so a released button does not keep its
    // pressed picture.
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_HELD) ? CLOSE_BUTTON + 1 : CLOSE_BUTTON);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "), CP_BIG5);
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

int handlePetStateButton(int controlIndex, unsigned bits)
{
    int part = 0;
    int r = rowOf(controlIndex, &part);
    int pet = petAtOrder(r);
    // Only the four state buttons of a row that holds a pet react; elsewhere the mouse is not
    // taken.
    if (r < 0 || pet < 0 || part > PET_ROW_GROUND || !(bits & CONTROL_OVER))
        return 0;
    int state = PetStates[pet];
    // Lasts until the next update, when refreshRow puts the on or off picture back.
    setCurrentControlGraphic(controlIndex, Buttons[part].over);
    const char* hint = "";
    switch (part) {
    case PET_ROW_WALK:
        hint = petWalking(PetRecord[pet]) ? BIG5("無法將此寵物帶在身後散步。") : BIG5("將此寵物帶在身後散步。");
        break;
    case PET_ROW_STANDBY:
        hint = state == PET_STATE_STANDBY ? BIG5("這只寵物正處於待命狀態。 ") : BIG5("使這只寵物處於待命狀態。 ");
        break;
    case PET_ROW_BATTLE:
        hint = state == PET_STATE_BATTLE ? BIG5("這只寵物正處於戰鬥狀態。 ") : BIG5("使這只寵物處於戰鬥狀態。 ");
        break;
    // Only the ground button can arrive here, since higher parts were turned away above.
    default:
        hint = state == PET_STATE_GROUND ? BIG5("無法將此寵物放在地上。 ") : BIG5("將此寵物放在地上。 ");
        break;
    }
    setHintText(hint, CP_BIG5);
    // The hint was chosen from the state before the press, so it describes the new state only from
    // a later call on.
    if (bits & CONTROL_LEFT_PRESS) {
        switch (part) {
        case PET_ROW_WALK:
            pressPetWalk(pet);
            break;
        case PET_ROW_STANDBY:
            pressPetStandby(pet);
            break;
        case PET_ROW_BATTLE:
            pressPetBattle(pet);
            break;
        default:
            pressPetGround(pet);
            break;
        }
    }
    return 1;
}

int handlePetRowArea(int controlIndex, unsigned bits)
{
    int part = 0;
    int r = rowOf(controlIndex, &part);
    if (r < 0)
        return 0;
    int taken = 0;
    // Something other than a pet is held over the row: the mouse counts as taken, but the drag
    // bits are removed so that it is not handled as a pet move.
    if ((bits & (CONTROL_DRAG_OVER | CONTROL_DROP)) && getDragKind() != DRAG_KIND_PET) {
        taken = 1;
        bits &= ~(unsigned)(CONTROL_DRAG_OVER | CONTROL_DROP);
    }
    int pet = petAtOrder(r);
    if (bits & CONTROL_DROP) {
        // Onto this row's pet: an empty row gives -1, for which the move
        // request sends nothing.
        requestPetMove(WINDOW_PET_LIST_WINDOW, controlIndex, getDragValue(), pet);
        // Comes after the move request, which still needs the drag's value.
        endDrag();
        taken = 1;
    } else if (bits & CONTROL_OVER) {
        setHintText(BIG5("打開此寵物的能力窗口。 "), CP_BIG5);
        taken = 1;
        if (bits & CONTROL_LEFT_PRESS) {
            if (pet >= 0) {
                // The row is selected before the ability window opens or its name box is reloaded,
                // so both find the new choice.
                selectedPetRow = r;
                petFigureDirection = 5;
                // With a pet page already open no second window is started; only the name box is
                // loaded for the newly selected pet.
                if (openPetPageId() == 0)
                    openWindowAnimated(WINDOW_PET_ABILITY_WINDOW, 1, ZOOM_BOTH, nullptr);
                else
                    loadPetNameBox(pet);
            }
            // A left click drops any drag, on an empty row as well.
            clearDrag();
        } else if ((bits & CONTROL_RIGHT_PRESS) && pet >= 0) {
            startPetDrag(pet, PET_DRAG_FROM_PET_LIST);
            playClick();
        }
    }
    // The mark is derived from the drag itself on each call. The dragged value is a pet, so it is
    // turned back into a row, which refreshRow then shows with the dragged picture.
    if (getDragKind() == DRAG_KIND_PET && DragDropState.dragState == DRAG_DRAGGING) {
        petListDragging = 1;
        draggedPetRow = findPetOrderIndex(getDragValue());
    } else {
        petListDragging = 0;
        draggedPetRow = -1;
    }
    return taken;
}

// Returns all pet windows to their starting state, with the first row selected; the pages' own
// state is reset last through resetPetPages.
void resetPetWindows(void)
{
    petFigureDirection = 5;
    selectedPetRow = 0;
    for (int& s : PetStates)
        s = 0;
    // Entering the game sets these to 0, not to "none"; the next frame of
    // the list reads them again.
    listBattlePet = 0;
    listWalkingPet = 0;
    for (int& s : standbyPets)
        s = 0;
    standbyCount = 0;
    petListDragging = 0;
    draggedPetRow = -1;
    resetPetPages();
}

// Draws a pet's row next to the mouse while it is dragged, without any window controls. An index
// out of range or an absent pet draws nothing.
void drawPetDragRow(int x, int y, int pet, int textRun, int layer, int colour)
{
    if (pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return;
    const PetRecordData& p = PetRecord[pet];
    // The given point lies inside the row, 150 from its left and 24 from its top: a mouse at (400,
    // 300) puts the row at (250, 276).
    int rx = x - DRAG_ROW_DX, ry = y - DRAG_ROW_DY;
    DrawParams params;
    // Clears the fields not set below, which would otherwise hold stack leftovers.
    memset(&params, 0, sizeof params);
    params.colour = colour;
    params.flags = DRAW_NO_FADE;
    char text[32];
    // Read from the record and not from PetStates, so the colour follows the stored state even
    // right after a button press.
    int nameColour = p.state == PET_STATE_GROUND ? GROUND_NAME_COLOUR : NAME_COLOUR;
    putTextFont(rx + TextPlaces[0].x, ry + TextPlaces[0].y, textRun, LIST_FONT, nameColour, petCurrentName(p), 0);
    snprintf(text, sizeof text, "%3d", p.level);
    putTextFont(rx + TextPlaces[1].x, ry + TextPlaces[1].y, textRun, LIST_FONT, NAME_COLOUR, text, 0);
    snprintf(text, sizeof text, "%6d/%6d", p.lp, p.lpMax);
    putTextFont(rx + TextPlaces[2].x, ry + TextPlaces[2].y, textRun, LIST_FONT, NAME_COLOUR, text, 0);
    snprintf(text, sizeof text, "%6d/%6d", p.fp, p.fpMax);
    putTextFont(rx + TextPlaces[3].x, ry + TextPlaces[3].y, textRun, LIST_FONT, NAME_COLOUR, text, 0);
    putTextFont(rx + TextPlaces[4].x, ry + TextPlaces[4].y, textRun, LIST_FONT, NAME_COLOUR, petRaceName(petRace(p)), 0);
    // Uses the same steps as the bars in buildControls (175, 6 and 10), so a change to one layout
    // has to be made in both. Pieces with graphic 0 are skipped.
    for (int e = 0; e < PET_ELEMENTS; ++e)
        for (int k = 0; k < 10; ++k)
            if (int g = petElementPiece(e, petElement(p, e), k))
                putSprite(rx + 175 + 6 * k, ry + 5 + 10 * e, layer, g, 0, &params);
    putSprite(rx, ry, layer, PET_ROW_GRAPHIC, 0, &params);
}
