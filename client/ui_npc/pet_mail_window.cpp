// The pet mail window as a whole: its controls, the opening that takes over
// from the compose window, the pet list kept against the pets present, the
// item slot, pet cycling and the send.
#include "ui_npc/pet_mail_window.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/drag_drop.h"
#include "ui/hint_line.h"
#include "ui/item_drag.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_send.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>

int PetMailChosenPet = -1;

namespace {

enum {
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    SENT_SOUND = 78,
    SOUND_X = 320,
    CLOSE = 243000,
    ORDINARY = 245332,
    PREVIOUS_PET = 245341,
    NEXT_PET = 245338,
    SLOT_SIZE = 50,
    ITEM_X = 176,
    ITEM_Y = 224,
    COUNT_X = 174,
    COUNT_Y = 232,
    REFUSING_COLOUR = 7,
    PET_COLOUR = 0,
    FIRST_BAG_SLOT = 8,
    TRADEABLE = 0x01,
};

const TextControlDef PlainText = {0, 0, "", 0};
const TextFieldControlData TextField = {nullptr};
const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData OrdinaryImage = {ORDINARY, 0, 0, 0, 0, -1};
const ImageControlData SendImage = {MAIL_SEND_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData PreviousImage = {PREVIOUS_PET, 0, 0, 0, 0, -1};
const ImageControlData NextImage = {NEXT_PET, 0, 0, 0, 0, -1};
const ImageControlData BackgroundImage = {PET_MAIL_BACKGROUND, 0, 0, 0, 0, -1};

// Declared ahead because the control table below names these handlers before their bodies.
int closeButton(int controlIndex, unsigned bits);
int ordinaryButton(int controlIndex, unsigned bits);
int sendButton(int controlIndex, unsigned bits);
int textArea(int controlIndex, unsigned bits);
int previousPet(int controlIndex, unsigned bits);
int nextPet(int controlIndex, unsigned bits);
int itemSlot(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

// The order must match the PET_MAIL_C_ indexes, since controls are looked up by position: entry 6
// is the text that showPet fills through PET_MAIL_C_PET_NAME. Moving an entry means changing the
// enum as well.
const ControlDef PetMailControls[PET_MAIL_CONTROL_COUNT] = {
    {CONTROL_IMAGE, 212, 8, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_IMAGE, 15, 29, 66, 17, 1, &OrdinaryImage, ordinaryButton},
    {CONTROL_IMAGE, 154, 29, 66, 17, 1, &SendImage, sendButton},
    {CONTROL_TEXT, 21, 49, 0, 0, 1, &PlainText, nullptr},
    {CONTROL_TEXT_FIELD, 22, 70, 0, 0, 1, &TextField, nullptr},
    {CONTROL_AREA, 22, 70, 170, 120, 1, nullptr, textArea},
    {CONTROL_TEXT, 16, 199, 0, 0, 1, &PlainText, nullptr},
    {CONTROL_IMAGE, 16, 224, 18, 18, 1, &PreviousImage, previousPet},
    {CONTROL_IMAGE, 66, 224, 18, 18, 1, &NextImage, nextPet},
    {CONTROL_AREA, 151, 199, SLOT_SIZE, SLOT_SIZE, 1, nullptr, itemSlot},
    {CONTROL_AREA, 0, 0, 232, 259, 1, nullptr, raiseOnClick},
    {CONTROL_IMAGE, 0, 0, 232, 259, 1, &BackgroundImage, nullptr},
};

// Tries the window being handled first and then searches the open ones, so functions called from
// outside the window's own handlers find it too. Null when it is not open.
WindowInstance* petMailWindow(void)
{
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_PET_MAIL_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_PET_MAIL_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(petMailWindow(), index);
}

// The picture after normal is the held one and the next the hovered one: 243000, 243001 and 243002
// for the close button. Held wins over hovered.
void showButton(int index, unsigned bits, int normal)
{
    setControlGraphic(control(index), (bits & CONTROL_LEFT_HELD) ? normal + 1 : (bits & CONTROL_OVER) ? normal + 2 : normal);
}

void requestClose(void)
{
    WindowInstance* w = petMailWindow();
    // windowUpdate may ask again on later frames while the window is still open; the flag keeps it
    // to one request.
    if (w != nullptr && !(w->flags & WINDOW_CLOSE_REQUEST))
        requestWindowClose(WINDOW_PET_MAIL_WINDOW);
}

// Gives the attached item back but keeps the pet.
void dropAttachment(void)
{
    // The index becomes -1 below, so a second call lowers nothing. Each raise in attachPetMailItem
    // is thus matched by at most one lowering here.
    if (MailTarget.attachedItem >= 0 && MailTarget.attachedItem < ITEM_SLOT_COUNT)
        lowerItemBusyCount(MailTarget.attachedItem);
    MailTarget.attachedItem = -1;
}

// Finds the chosen pet among the candidates: 0 when it is gone.
int followPetMailChosenPet(void)
{
    for (int p = 0; p < MailPetCandidateCount; ++p)
        if (MailPetCandidates[p] == PetMailChosenPet) {
            // petChoice is a position among the candidates, while PetMailChosenPet is a pet index.
            // With candidates 1 and 3 and pet 3 chosen the position is 1; once pet 1 leaves it
            // becomes 0.
            MailTarget.petChoice = p;
            return 1;
        }
    return 0;
}

void firstFrame(void)
{
    takeOverMailWindow(WINDOW_MAIL_COMPOSE_WINDOW);
    rebuildMailPetCandidates(0);
    // The candidates must be built before a position is chosen, and the position set before
    // chosenMailPet is asked for the pet index that later frames follow.
    MailTarget.petChoice = MailPetCandidateCount > 0 ? 0 : -1;
    PetMailChosenPet = chosenMailPet();
    startMailTextBox(petMailWindow(), PET_MAIL_C_TEXT, nullptr);
}

void showPet(void)
{
    int pet = petMailPet();
    const char* name = "";
    int colour = PET_COLOUR;
    if (pet >= 0) {
        const PetRecordData& r = PetRecord[pet];
        // A pet without a name of its own is shown by its species name.
        name = r.ownName[0] != '\0' ? r.ownName : r.speciesName;
        if (r.state == PET_MAIL_REFUSING_STATE)
            colour = REFUSING_COLOUR;
    }
    ControlInstance* c = control(PET_MAIL_C_PET_NAME);
    setControlText(c, name, 0);
    // The kind is checked first because data is read as TextControlData. The colour is written on
    // each draw, so it returns to normal when the pet stops refusing.
    if (c != nullptr && c->kind == CONTROL_TEXT && c->data != nullptr)
        ((TextControlData*)c->data)->colour = (uint8_t)colour;
}

int windowUpdate(int arg)
{
    // An arg of -1 marks the window's first update. The choice has to be made here, before the
    // check below, or that check would find no chosen pet and close the window.
    if (arg == -1)
        firstFrame();
    rebuildMailPetCandidates(0);
    if (MailPetCandidateCount == 0 || !followPetMailChosenPet()) {
        // The old position may now belong to another pet, so it is cleared and not left to pick
        // that one while the window closes.
        MailTarget.petChoice = -1;
        requestClose();
    }
    // An attached item that left its slot is given back.
    int item = MailTarget.attachedItem;
    // The range is tested before the record is read.
    if (item >= 0 && (item >= ITEM_SLOT_COUNT || !ItemRecord[item].used))
        dropAttachment();
    setControlText(control(PET_MAIL_C_NAME), mailCorrespondentName(MailTarget.kind, MailTarget.index), 0);
    return 1;
}

int windowDraw(int arg)
{
    (void)arg;
    // The name and colour go into the control before the window is drawn, so they show in the same
    // frame.
    showPet();
    drawMailWindow(petMailWindow());
    return 1;
}

int windowClose(void)
{
    PetMailChosenPet = -1;
    return closeMailWindow(WINDOW_MAIL_COMPOSE_WINDOW);
}

int closeButton(int controlIndex, unsigned bits)
{
    // Set before the hover test, so the picture returns to normal when the mouse leaves the
    // button.
    showButton(controlIndex, bits, CLOSE);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        requestClose();
        playSe(CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

int ordinaryButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, ORDINARY);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("寄送一般郵件。"));
    if (bits & CONTROL_LEFT_PRESS) {
        // Swaps windows: this one is asked to close and the compose window is opened in its place.
        requestClose();
        openWindowAnimated(WINDOW_MAIL_COMPOSE_WINDOW, 1, ZOOM_VERTICAL, nullptr);
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int sendButton(int controlIndex, unsigned bits)
{
    return mailSendButton(petMailWindow(), controlIndex, bits, sendPetMailNow);
}

int textArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    return mailTextArea(petMailWindow(), PET_MAIL_C_TEXT, bits);
}

// Shared body of the two pet buttons; by is -1 for the previous pet and 1 for the next.
int petStep(int controlIndex, unsigned bits, int normal, int by)
{
    showButton(controlIndex, bits, normal);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("換另一隻寵物寄送郵件。"));
    if (bits & CONTROL_LEFT_PRESS) {
        stepMailPet(by);
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int previousPet(int controlIndex, unsigned bits)
{
    return petStep(controlIndex, bits, PREVIOUS_PET, -1);
}

int nextPet(int controlIndex, unsigned bits)
{
    return petStep(controlIndex, bits, NEXT_PET, 1);
}

int itemSlot(int controlIndex, unsigned bits)
{
    int taken = 0;
    // A drop is handled before the window is looked up, so the drag ends even when there is no
    // current window. The drag's kind and value are read before endDrag.
    if (bits & CONTROL_DROP) {
        if (getDragKind() == DRAG_KIND_ITEM)
            attachPetMailItem(getDragValue());
        else
            playSe(REFUSAL_SOUND, SOUND_X);
        endDrag();
        taken = 1;
    }
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return taken;
    // Control positions are relative to the window, while the box is drawn in screen coordinates.
    int x = w->x + w->controls[controlIndex].x, y = w->y + w->controls[controlIndex].y;
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) {
        putBox(x, y, x + SLOT_SIZE, y + SLOT_SIZE, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        taken = 1;
    }
    // Read after the drop, so an item attached just now is already drawn in this frame.
    int item = MailTarget.attachedItem;
    // Pressing on the attached item takes it out again as a new drag, but only when nothing else
    // is being dragged. The early return skips drawing it in the slot.
    if ((bits & CONTROL_OVER) && (bits & CONTROL_LEFT_PRESS) && item >= 0 && getDragKind() == 0) {
        startItemDrag(item, 1);
        dropAttachment();
        playSe(CLICK_SOUND, SOUND_X);
        return 1;
    }
    // The attached item, drawn here so that it lies above the window's
    // pictures.
    if (item >= 0 && item < ITEM_SLOT_COUNT && ItemRecord[item].used) {
        putSprite(w->x + ITEM_X, w->y + ITEM_Y, WINDOW_DRAW_LAYER, ItemRecord[item].graphic, 0, nullptr);
        if (ItemRecord[item].count > 0) {
            char count[16];
            snprintf(count, sizeof count, "%3d", ItemRecord[item].count);
            putText(w->x + COUNT_X, w->y + COUNT_Y, CONTROL_TEXT_RUN, 0, count, 0);
        }
    }
    return taken;
}

} // namespace

const WindowDef PetMailWindowRow = {
    0, WINDOW_LAYER_WINDOW, 383, 81, 232, 259, PET_MAIL_CONTROL_COUNT, PetMailControls, windowUpdate, windowDraw,
    windowClose,
};

int petMailPet(void)
{
    // The pet's record is checked again here, as the pet may have left since the candidates were
    // last built.
    int pet = chosenMailPet();
    return pet >= 0 && PetRecord[pet].present ? pet : -1;
}

int attachPetMailItem(int slot)
{
    // Slots below 8 are refused, as are empty slots and items without the TRADEABLE flag. The
    // range is tested first because the other tests read the record.
    if (slot < FIRST_BAG_SLOT || slot >= ITEM_SLOT_COUNT || !ItemRecord[slot].used ||
        !(ItemRecord[slot].flags & TRADEABLE)) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 0;
    }
    // Attaching the same item again succeeds without touching its busy count.
    if (slot == MailTarget.attachedItem)
        return 1;
    // The earlier item is released before the new slot is stored, because dropAttachment works on
    // the slot in MailTarget.
    dropAttachment();
    MailTarget.attachedItem = slot;
    raiseItemBusyCount(slot);
    return 1;
}

void stepMailPet(int by)
{
    if (MailPetCandidateCount <= 0)
        return;
    int p = MailTarget.petChoice < 0 ? 0 : MailTarget.petChoice;
    // The second modulo keeps the position from going negative: with three candidates, -1 from 0
    // gives (-1 + 3) % 3 = 2, and +1 from 2 gives 0.
    p = ((p + by) % MailPetCandidateCount + MailPetCandidateCount) % MailPetCandidateCount;
    MailTarget.petChoice = p;
    // Both values must change together: with only petChoice moved, the next windowUpdate would go
    // back to the old pet.
    PetMailChosenPet = MailPetCandidates[p];
}

int sendPetMailNow(void)
{
    int pet = petMailPet();
    int single = MailTarget.kind == MAIL_KIND_CARD || MailTarget.kind == MAIL_KIND_MEMBER;
    // Only a card or a member can be the receiver; other kinds return 0 without a sound.
    if (!single)
        return 0;
    // The tests run left to right: pet < 0 guards the record read, and sendPetMail is reached only
    // when the text, pet and state pass. A refusal keeps the text and the window.
    if (MailTextBox.text[0] == '\0' || pet < 0 || PetRecord[pet].state == PET_MAIL_REFUSING_STATE ||
        !sendPetMail(MailTarget.kind, MailTarget.index, pet, MailTarget.attachedItem, MailTextBox.text)) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 0;
    }
    // The mail files are written only after a successful send; then the text is cleared and the
    // window asked to close.
    writeMailFile();
    writeGuildMailFile();
    playSe(SENT_SOUND, SOUND_X);
    clearTextInputBox(&MailTextBox);
    requestClose();
    return 1;
}
