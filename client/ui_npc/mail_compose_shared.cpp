/*
 * Turns a kind and record index into a correspondent's stored mails, name and look, and runs the
 * text box, pet list and attachment that the compose windows work with. MailTarget says whom the
 * mail is for, MailTextBox holds what is typed, and LastMailTarget keeps both once a window closes
 * unsent. An opening window first calls takeOverMailWindow, then startMailTextBox, because the
 * second call replaces the text the first one saves. Drawing moves the box along with the window,
 * and closing ends in closeMailWindow.
 */
#include "ui_npc/mail_compose_shared.h"

#include "base/game_state.h"
#include "base/options.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/chat_drawing.h"
#include "ui/hint_line.h"
#include "ui/pet_list_window.h"
#include "ui/text_field_place.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    BOX_X = 22,
    BOX_Y = 70,
    BOX_FONT = 12,
    BOX_COLOUR = 0,
    BOX_LINE_SPACING = 12,
    CLICK_SOUND = 51,
    SOUND_X = 320,
};

// The card and family histories have two banks; a CurrentCharacterSlot other than 1 falls to bank
// 0.
int slot()
{
    return CurrentCharacterSlot == 1 ? 1 : 0;
}

// Puts the mail box among the boxes where Enter breaks the line, once.
void registerLineBreak(void)
{
    // Looks for the box first, since every opening of a window comes through here and would
    // otherwise use up another place. With no free place the box stays unregistered.
    for (TextInputBox* box : LineBreakBoxes)
        if (box == &MailTextBox)
            return;
    for (TextInputBox*& box : LineBreakBoxes)
        if (box == nullptr) {
            box = &MailTextBox;
            return;
        }
}

// Gives the box the keyboard and ties the window's text field control to it.
void focusMailTextBox(WindowInstance* window, int fieldControl)
{
    setTextInputFocus(&MailTextBox);
    ControlInstance* c = windowControl(window, fieldControl);
    // The kind is checked before the cast, because data has the text field layout only for that
    // kind of control.
    if (c != nullptr && c->kind == CONTROL_TEXT_FIELD && c->data != nullptr) {
        ((TextFieldControlData*)c->data)->box = &MailTextBox;
        FocusedTextField = (TextFieldControlData*)c->data;
    }
}

} // namespace

MailEntry* mailEntriesOf(int kind, int index)
{
    switch (kind) {
    case MAIL_KIND_CARD:
        if (index < 0 || index >= MAIL_CARDS || AddressCard[index].used == 0)
            return nullptr;
        return MailHistory[slot()][index];
    case MAIL_KIND_MEMBER: {
        // The index is a roster row, but the history is found by member id, so the mails belong to
        // the member and not to the place in the roster.
        int id = mailMemberId(index);
        if (id < 0)
            return nullptr;
        int row = findGuildMailRow(id);
        return row >= 0 ? GuildMailHistory[slot()][row].entries : nullptr;
    }
    case MAIL_KIND_CONTACT:
        if (index < 0 || index >= MINI_MAIL_CONTACTS || MiniMailContact[index].inUse != 1)
            return nullptr;
        // Mini mail has one history per contact, with no bank per character slot.
        return MiniMailHistory[index];
    default:
        return nullptr;
    }
}

const char* mailCorrespondentName(int kind, int index)
{
    if (kind == MAIL_KIND_CARD && index >= 0 && index < MAX_ADDRESS_CARDS && AddressCard[index].used != 0)
        return AddressCard[index].name;
    // mailMemberId has checked the range and the used flag, so the index can then be used on
    // GuildMember directly.
    if (kind == MAIL_KIND_MEMBER && mailMemberId(index) >= 0)
        return GuildMember[index].name;
    if (kind == MAIL_KIND_CONTACT && index >= 0 && index < MINI_MAIL_CONTACTS && MiniMailContact[index].inUse == 1)
        return MiniMailContact[index].name;
    return "";
}

int mailCorrespondentLook(int kind, int index)
{
    if (kind == MAIL_KIND_CARD && index >= 0 && index < MAX_ADDRESS_CARDS && AddressCard[index].used != 0)
        return AddressCard[index].look;
    if (kind == MAIL_KIND_MEMBER && mailMemberId(index) >= 0)
        return GuildMember[index].look;
    if (kind == MAIL_KIND_CONTACT && index >= 0 && index < MINI_MAIL_CONTACTS && MiniMailContact[index].inUse == 1)
        return MiniMailContact[index].look;
    return 0;
}

int mailMemberId(int rosterRow)
{
    if (rosterRow < 0 || rosterRow >= MAX_GUILD_MEMBERS || GuildMember[rosterRow].used != 1)
        return -1;
    return GuildMember[rosterRow].memberId;
}

int mailPetsAllowed(void)
{
    return GameMode != GAME_MODE_BATTLE && !(PlayerRecord.actionBits & OWN_ACTION_LOCKED) && !isInFlightScene();
}

void rebuildMailPetCandidates(int blocked)
{
    // The list is emptied before the blocked test, so a blocked call leaves no candidates from an
    // earlier one.
    MailPetCandidateCount = 0;
    for (int& pet : MailPetCandidates)
        pet = -1;
    if (blocked)
        return;
    // Walks the display order, not the pet numbers, and stops when the list is full; later pets
    // that could carry mail are then left out.
    for (int i = 0; i < MAX_PETS && MailPetCandidateCount < MAIL_PET_CANDIDATES; ++i) {
        if (!PetOrderKeys[i].used)
            continue;
        int pet = PetOrderKeys[i].row;
        if (pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present || !canPetCarryMail(pet))
            continue;
        MailPetCandidates[MailPetCandidateCount++] = pet;
    }
}

int chosenMailPet(void)
{
    // petChoice is a position in the candidate list, not a pet number: with candidates 3 and 7,
    // choice 1 gives pet 7 and choice 2 gives -1. A refill of the list can put another pet behind
    // the same choice.
    int choice = MailTarget.petChoice;
    if (choice < 0 || choice >= MailPetCandidateCount)
        return -1;
    return MailPetCandidates[choice];
}

void releaseMailAttachment(void)
{
    // The count is lowered before attachedItem is forgotten; the -1 set afterwards keeps a second
    // call from lowering it again.
    if (MailTarget.attachedItem >= 0 && MailTarget.attachedItem < ITEM_SLOT_COUNT)
        lowerItemBusyCount(MailTarget.attachedItem);
    MailTarget.attachedItem = -1;
    MailTarget.petChoice = -1;
}

void startMailTextBox(WindowInstance* window, int fieldControl, const char* text)
{
    if (window == nullptr)
        return;
    registerLineBreak();
    initTextInputBox(&MailTextBox, window->x + BOX_X, window->y + BOX_Y, CONTROL_TEXT_RUN, BOX_FONT, BOX_COLOUR,
                     text, MAIL_BOX_LINES, MAIL_BOX_LINE_BYTES, BOX_LINE_SPACING, 0);
    focusMailTextBox(window, fieldControl);
}

void followMailTextBox(WindowInstance* window)
{
    if (window == nullptr)
        return;
    placeTextBox(&MailTextBox, window->x + BOX_X, window->y + BOX_Y, BOX_COLOUR, CONTROL_TEXT_RUN);
}

int mailSendButton(WindowInstance* window, int controlIndex, unsigned bits, int (*send)(void))
{
    // Held is tested before over, so a pressed button under the mouse shows 244252 and not 244253.
    int picture = MAIL_SEND_PICTURE;
    if (bits & CONTROL_LEFT_HELD)
        picture += 1;
    else if (bits & CONTROL_OVER)
        picture += 2;
    setControlGraphic(windowControl(window, controlIndex), picture);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("對已選擇的對象寄送郵件。"));
    if (bits & CONTROL_LEFT_PRESS)
        send();
    return 1;
}

int mailTextArea(WindowInstance* window, int fieldControl, unsigned bits)
{
    if (!(bits & CONTROL_OVER))
        return 0;
    // A press while the box already has the keyboard does nothing, so the click sound marks only a
    // real change of focus.
    if ((bits & CONTROL_LEFT_PRESS) && !isInputFocused(&MailTextBox)) {
        followMailTextBox(window);
        focusMailTextBox(window, fieldControl);
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

void drawMailWindow(WindowInstance* window)
{
    followMailTextBox(window);
    drawControls();
    // The text field control draws the box only while it has the keyboard.
    if (!isInputFocused(&MailTextBox))
        drawTextField(&MailTextBox);
}

void keepUnsentMail(void)
{
    // The copy is made before the release, so LastMailTarget still names the item and pet while
    // MailTarget has them cleared. Text longer than unsentText is cut to fit.
    LastMailTarget.target = MailTarget;
    snprintf(LastMailTarget.unsentText, sizeof LastMailTarget.unsentText, "%s", MailTextBox.text);
    releaseMailAttachment();
    requestWindowClose(WINDOW_GROUP_MAIL_WINDOW);
}

// The order matters: the text is stored while the box still holds the other window's words, and
// before the caller sets the box up anew.
void takeOverMailWindow(int otherId)
{
    if (findOpenWindow(otherId) == nullptr)
        return;
    keepUnsentMail();
    requestWindowClose(otherId);
}

int closeMailWindow(int otherId)
{
    // The other window closed this one when it opened and has already kept
    // this window's text; doing it again here would store the new window's
    // box as this target's text and drop the pet the new window just chose.
    if (findOpenWindow(otherId) == nullptr)
        keepUnsentMail();
    return 1;
}

void resetMailHistoryWindow(void)
{
    MailPetCandidateCount = 0;
    for (int& pet : MailPetCandidates)
        pet = -1;
    // Sets the numbers directly and lowers no item's busy count, unlike releaseMailAttachment.
    MailTarget.petChoice = -1;
    MailTarget.attachedItem = -1;
}
