#include "ui_npc/mini_mail_window.h"

#include "base/dbcs_text.h"
#include "input/line_break_boxes.h"
#include "sound/sound_effects.h"
#include "ui/character_pages.h"
#include "ui/chat_drawing.h"
#include "ui/frame_box.h"
#include "ui/hint_line.h"
#include "ui/text_field_place.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mail_send.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/player_sheet_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstring>

MiniMailTargetData MiniMailTarget;
TextInputBox MiniMailBox;

namespace {

enum {
    BOX_X = 22,
    BOX_Y = 70,
    BOX_FONT = 12,
    BOX_COLOUR = 0,
    BOX_LINE_SPACING = 12,
    SOUND_X = 320,
    SOUND_FOCUS = 51,
    SOUND_EMPTY = 55,
    SOUND_SENT = 78,
    FRAME_SET = 245300,
    FRAME_BLEND = (int)0x80FFFFFFu,
};

// The reply text buildMiniMailReply writes, escaped once more as a whole.
const WindowReplyRow MiniMailReply = {"%s", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED,
                                      MINI_MAIL_REPLY_ESCAPED_SIZE};

const TextControlDef NameText = {0, CHARACTER_PAGE_FONT, "", 0};
const ImageControlData Digit = {MINI_MAIL_DIGIT_FIRST, 0, 0, 0, 0, -1};
const ImageControlData CostPicture = {MINI_MAIL_COST_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData SendButton = {MINI_MAIL_BUTTON, 0, 0, 0, 0, -1};

int textField(int controlIndex, unsigned bits);
int sendButton(int controlIndex, unsigned bits);
int mailUpdate(int arg);
int mailDraw(int arg);

const ControlDef MailControls[MINI_MAIL_CONTROL_COUNT] = {
    {CONTROL_TEXT, 21, 48, 0, 0, 1, &NameText, nullptr},   // 0 recipient
    {CONTROL_IMAGE, 80, 30, 0, 0, 1, &Digit, nullptr},     // 1-8 the cost, units first
    {CONTROL_IMAGE, 72, 30, 0, 0, 0, &Digit, nullptr},
    {CONTROL_IMAGE, 64, 30, 0, 0, 0, &Digit, nullptr},
    {CONTROL_IMAGE, 56, 30, 0, 0, 0, &Digit, nullptr},
    {CONTROL_IMAGE, 48, 30, 0, 0, 0, &Digit, nullptr},
    {CONTROL_IMAGE, 40, 30, 0, 0, 0, &Digit, nullptr},
    {CONTROL_IMAGE, 32, 30, 0, 0, 0, &Digit, nullptr},
    {CONTROL_IMAGE, 24, 30, 0, 0, 0, &Digit, nullptr},
    {CONTROL_IMAGE, 20, 28, 0, 0, 1, &CostPicture, nullptr},   // 9
    {CONTROL_TEXT_FIELD, BOX_X, BOX_Y, 170, 120, 1, nullptr, textField},   // 10
    {CONTROL_IMAGE, 154, 28, 40, 30, 1, &SendButton, sendButton},          // 11
    {CONTROL_IMAGE, 212, 8, 12, 12, 1, &CharacterPageCloseButton, handleCharacterPageClose},   // 12
    {CONTROL_AREA, 0, 0, 232, 210, 1, nullptr, raiseOnClick},              // 13
    {CONTROL_AREA, 0, 0, 232, 30, 1, nullptr, raiseOnClick},               // 14
    {CONTROL_AREA, 207, 0, 25, 100, 1, nullptr, raiseOnClick},             // 15
};

void placeBox(void)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return;
    if (MiniMailBox.lines != MINI_MAIL_LINES) {
        // The first opening sets the box up; later ones keep an unsent text.
        initTextInputBox(&MiniMailBox, w->x + BOX_X, w->y + BOX_Y, CONTROL_TEXT_RUN, BOX_FONT, BOX_COLOUR, "",
                         MINI_MAIL_LINES, MINI_MAIL_LINE_BYTES, BOX_LINE_SPACING, 0);
        joinLineBreakBoxes(&MiniMailBox);
    }
    placeTextBox(&MiniMailBox, w->x + BOX_X, w->y + BOX_Y, BOX_COLOUR, CONTROL_TEXT_RUN);
}

// Digit pictures of the cost, units at x 80; places above the highest digit
// stay empty, a cost of 0 shows one 0. A negative cost from the server
// shows as 0 rather than as pictures below the digits.
void showCost(int cost)
{
    int rest = cost < 0 ? 0 : cost;
    for (int place = 0; place < MINI_MAIL_COST_PLACES; ++place) {
        ControlInstance* c = currentWindowControl(MINI_MAIL_C_DIGIT + place);
        int shown = place == 0 || rest > 0;
        setControlActive(c, shown);
        if (shown)
            setControlGraphic(c, MINI_MAIL_DIGIT_FIRST + rest % 10);
        rest /= 10;
    }
}

int mailUpdate(int arg)
{
    (void)arg;
    setCurrentControlText(MINI_MAIL_C_NAME, MiniMailTarget.name);
    placeBox();
    showCost(CatalogInfo.mailCost);
    return 1;
}

int mailDraw(int arg)
{
    // The focused box is drawn with the controls; the text stays in view
    // while another box has the focus. It is queued before the controls, so
    // that its text run lies over the window's pictures as the controls'
    // texts do (the cost plate may reach under the field).
    if (FocusedTextBox != &MiniMailBox)
        drawTextField(&MiniMailBox);
    drawWindowDefault(arg);
    WindowInstance* w = CurrentWindow;
    if (w != nullptr)
        drawFrameBox(FRAME_SET, w->x, w->y, w->width, w->height, WINDOW_DRAW_LAYER, -1, FRAME_BLEND, 74, 54);
    return 1;
}

int textField(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_OVER))
        return 0;
    ControlInstance* c = currentWindowControl(controlIndex);
    if ((bits & CONTROL_LEFT_PRESS) && c != nullptr && c->data != nullptr && FocusedTextBox != &MiniMailBox) {
        placeBox();
        TextFieldControlData* data = (TextFieldControlData*)c->data;
        data->box = &MiniMailBox;
        FocusedTextField = data;
        setTextInputFocus(&MiniMailBox);
        playSe(SOUND_FOCUS, SOUND_X);
    }
    return 1;
}

void sendMiniMail(void)
{
    static char reply[CONTACT_MAIL_SIZE];
    static char sentText[TEXT_INPUT_SIZE];
    buildMiniMailReply(MiniMailTarget.key, MiniMailTarget.name, MiniMailBox.text, reply, (int)sizeof reply, sentText,
                       (int)sizeof sentText);
    replyServerWindowRow(SERVER_REPLY_NO, MiniMailReply, {}, {reply});
    int row = findMiniMailContact(MiniMailTarget.key);
    if (row >= 0) {
        char date[MAIL_DATE_SIZE];
        formatMailDate(date);
        pushMailHistory(row, MAIL_SENT, date, sentText);
    }
}

int sendButton(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_OVER)) {
        setCurrentControlGraphic(controlIndex, MINI_MAIL_BUTTON);
        return 0;
    }
    setCurrentControlGraphic(controlIndex, MINI_MAIL_BUTTON_HOVERED);
    showMiniMailCostHint();
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    if (MiniMailBox.text[0] == '\0') {
        playSe(SOUND_EMPTY, SOUND_X);
        return 1;
    }
    sendMiniMail();
    requestWindowClose(WINDOW_PLAYER_SHEET_WINDOW);
    requestWindowClose(WINDOW_MINI_MAIL_WINDOW);
    playSe(SOUND_SENT, SOUND_X);
    clearTextInputBox(&MiniMailBox);
    return 1;
}

} // namespace

const WindowDef MiniMailWindowRow = {
    0, WINDOW_LAYER_WINDOW, 383, 81, 232, 210, MINI_MAIL_CONTROL_COUNT, MailControls, mailUpdate, mailDraw,
    returnOne,
};

static_assert((int)MINI_MAIL_REPLY_ESCAPED_SIZE <= (int)CONTACT_TEXT_CAP, "the whole reply's cap binds before the mail's");

int buildMiniMailReply(int key, const char* name, const char* mail, char* reply, int replySize, char* sentText,
                       int textSize)
{
    if (mail == nullptr)
        mail = "";
    // The reply escaped once more must keep its last field: a mail that
    // would push it past 1023 bytes loses characters from its end (the
    // escaped name alone stays far below the limit).
    int length = buildContactMailText(key, name, mail, "|0", MINI_MAIL_REPLY_ESCAPED_SIZE, reply, replySize);
    int kept = cutTextLength(mail, length < textSize - 1 ? length : textSize - 1);
    memcpy(sentText, mail, (size_t)kept);
    sentText[kept] = '\0';
    return (int)strlen(reply);
}
