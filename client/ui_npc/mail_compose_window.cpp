// The mail compose window as a whole: its controls, the opening with the
// group picker and the unsent text, the pet-mail button's conditions, the
// send by target kind and the text box's focus.
#include "ui_npc/mail_compose_window.h"

#include "input/text_input.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_send.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

namespace {

enum {
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    SENT_SOUND = 78,
    SOUND_X = 320,
    CLOSE = 243000,
    PET_MAIL = 244232,
};

const TextControlDef NameText = {0, 0, "", 0};
const TextFieldControlData TextField = {nullptr};
const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData PetMailImage = {PET_MAIL, 0, 0, 0, 0, -1};
const ImageControlData SendImage = {MAIL_SEND_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData BackgroundImage = {MAIL_COMPOSE_BACKGROUND, 0, 0, 0, 0, -1};

int closeButton(int controlIndex, unsigned bits);
int petMailButton(int controlIndex, unsigned bits);
int sendButton(int controlIndex, unsigned bits);
int textArea(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

// The rows must stand in the order of the MAIL_COMPOSE_C_ numbers, since the code reaches each
// control by its position here. The pet-mail button starts inactive and windowUpdate switches it
// on. Its text area lies over the text field at the same corner, (22, 70), and takes the clicks
// for it.
const ControlDef MailComposeControls[MAIL_COMPOSE_CONTROL_COUNT] = {
    {CONTROL_IMAGE, 212, 8, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_IMAGE, 16, 28, 66, 17, 0, &PetMailImage, petMailButton},
    {CONTROL_IMAGE, 154, 28, 66, 17, 1, &SendImage, sendButton},
    {CONTROL_TEXT, 21, 48, 0, 0, 1, &NameText, nullptr},
    {CONTROL_TEXT_FIELD, 22, 70, 0, 0, 1, &TextField, nullptr},
    {CONTROL_AREA, 22, 70, 170, 120, 1, nullptr, textArea},
    {CONTROL_AREA, 0, 0, 232, 210, 1, nullptr, raiseOnClick},
    {CONTROL_IMAGE, 0, 0, 232, 210, 1, &BackgroundImage, nullptr},
};

// Prefers the window now being handled and otherwise searches the open ones. The result can be
// null when the window is not open.
WindowInstance* composeWindow(void)
{
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_MAIL_COMPOSE_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(composeWindow(), index);
}

// The pictures lie side by side: for CLOSE, 243000 is normal, 243001 held and 243002 under the
// mouse. Held wins when both bits are set.
void showButton(int index, unsigned bits, int normal)
{
    setControlGraphic(control(index), (bits & CONTROL_LEFT_HELD) ? normal + 1 : (bits & CONTROL_OVER) ? normal + 2 : normal);
}

// A pet can carry a mail to one card owner or family member; a group and a mini-mail contact are
// ruled out.
int singlePetTarget(void)
{
    return MailTarget.group == 0 && (MailTarget.kind == MAIL_KIND_CARD || MailTarget.kind == MAIL_KIND_MEMBER);
}

void firstFrame(void)
{
    // Must come before startMailTextBox, which overwrites the box: this call saves the pet-mail
    // window's text into LastMailTarget, from where the lines below fetch it again.
    takeOverMailWindow(WINDOW_PET_MAIL_WINDOW);
    if (MailTarget.group) {
        if (findOpenWindow(WINDOW_GROUP_MAIL_WINDOW) == nullptr)
            openWindowAnimated(WINDOW_GROUP_MAIL_WINDOW, 1, ZOOM_VERTICAL, nullptr);
    } else {
        requestWindowClose(WINDOW_GROUP_MAIL_WINDOW);
    }
    const MailTargetData& last = LastMailTarget.target;
    // After a takeover LastMailTarget has just been filled from MailTarget itself, so both
    // comparisons hold and the text moves across. For another kind or index the box starts empty.
    int same = last.kind == MailTarget.kind && last.index == MailTarget.index;
    startMailTextBox(composeWindow(), MAIL_COMPOSE_C_TEXT, same ? LastMailTarget.unsentText : nullptr);
}

int windowUpdate(int arg)
{
    // The argument -1 marks the opening call; the rest runs on every update.
    if (arg == -1)
        firstFrame();
    // Refilled on each update, so the pet-mail button goes away when a battle or flight starts and
    // comes back afterwards. It needs both a single target and at least one candidate.
    rebuildMailPetCandidates(!mailPetsAllowed());
    setControlActive(control(MAIL_COMPOSE_C_PET_MAIL), singlePetTarget() && MailPetCandidateCount > 0);
    setControlText(control(MAIL_COMPOSE_C_NAME),
                   MailTarget.group ? BIG5("群組郵件") : mailCorrespondentName(MailTarget.kind, MailTarget.index), 0);
    // Repeated on every update, so the group picker also goes when MailTarget leaves group mode
    // while this window is open.
    if (!MailTarget.group)
        requestWindowClose(WINDOW_GROUP_MAIL_WINDOW);
    return 1;
}

int windowDraw(int arg)
{
    (void)arg;
    drawMailWindow(composeWindow());
    return 1;
}

int windowClose(void)
{
    return closeMailWindow(WINDOW_PET_MAIL_WINDOW);
}

int closeButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, CLOSE);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        requestWindowClose(WINDOW_MAIL_COMPOSE_WINDOW);
        playSe(CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

int petMailButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, PET_MAIL);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("使用寵物郵件。"));
    if (bits & CONTROL_LEFT_PRESS) {
        openWindowAnimated(WINDOW_PET_MAIL_WINDOW, 1, ZOOM_VERTICAL, nullptr);
        // The item window is opened along with the pet-mail window, unless it is already there.
        if (findOpenWindow(WINDOW_ITEM_WINDOW) == nullptr)
            openWindowAnimated(WINDOW_ITEM_WINDOW, 1, ZOOM_VERTICAL, nullptr);
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int sendButton(int controlIndex, unsigned bits)
{
    return mailSendButton(composeWindow(), controlIndex, bits, sendComposedMail);
}

int textArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    return mailTextArea(composeWindow(), MAIL_COMPOSE_C_TEXT, bits);
}

} // namespace

const WindowDef MailComposeWindowRow = {
    0, WINDOW_LAYER_WINDOW, 383, 81, 232, 210, MAIL_COMPOSE_CONTROL_COUNT, MailComposeControls, windowUpdate,
    windowDraw, windowClose,
};

int sendComposedMail(void)
{
    const char* text = MailTextBox.text;
    // Stays 0 for an empty text or a kind without a branch below, so both end in the same refusal
    // as a failed send.
    int sent = 0;
    if (text[0] != '\0') {
        // Group mode is tested first and overrides kind and index, which are not looked at in that
        // case.
        if (MailTarget.group)
            sent = sendGroupMail(text);
        else if (MailTarget.kind == MAIL_KIND_CARD)
            sent = sendCardMail(MailTarget.index, text);
        else if (MailTarget.kind == MAIL_KIND_MEMBER)
            sent = sendMemberMail(MailTarget.index, text);
        else if (MailTarget.kind == MAIL_KIND_CONTACT)
            sent = sendContactMail(MailTarget.index, text);
    }
    // A refusal leaves the box and the window as they are, so the player can change the text and
    // try again.
    if (!sent) {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 0;
    }
    // Mini mail lives in memory only; everything else reaches the files.
    if (MailTarget.group || MailTarget.kind != MAIL_KIND_CONTACT) {
        writeMailFile();
        writeGuildMailFile();
    }
    playSe(SENT_SOUND, SOUND_X);
    // The box is emptied before the close is asked for, because the close handler keeps whatever
    // text it holds. In the other order the sent mail could come back as an unsent one at the next
    // opening.
    clearTextInputBox(&MailTextBox);
    requestWindowClose(WINDOW_MAIL_COMPOSE_WINDOW);
    return 1;
}
