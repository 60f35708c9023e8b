// The older pet-mail compose window (kind 49): a card's pet mail with the
// carrier pet chosen in kind 48 and the item chosen in kind 50, sent as
// PMSG and kept in the card's history.
#include "ui_legacy/legacy_address_book.h"

#include "gfx/display_queue.h"
#include "gfx/text_width.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/mail_store.h"

#include <cstdio>

TextInputBox LegacyPetMailBox;
LegacyFrame LegacyPetMailFrame = {0, 0, 272, 438, LEGACY_PET_MAIL_KIND, {23200}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    BUTTON_LAYER = 212,
    SENT_SOUND = 78,
};

// The hit box is 80 by 20 and its corner is given apart from the sprite's point. Send has its
// sprite at 80, 197 and its box from 40, 187, which puts the point in the middle of the box.
LegacyImageButton at(const LegacyFrame& f, int x, int y, int hitX, int hitY, int graphic, int pressed)
{
    return {f.x + x, f.y + y, f.x + hitX, f.y + hitY, 80, 20, graphic, pressed};
}

int cardUsed(int card)
{
    // The range is tested before the record is read, so any card number may be passed.
    return card >= 0 && card < MAX_ADDRESS_CARDS && AddressCard[card].used != 0;
}

// The item chosen in kind 50 while its slot still holds an item, else -1.
int attachedSlot(void)
{
    int slot = LegacyMailItemChoice.slot;
    if (slot < ITEM_EQUIP_SLOTS || slot >= MAX_ITEMS || !ItemRecord[slot].used)
        return -1;
    return slot;
}

void sendBoxMail(void)
{
    TextInputBox& box = LegacyPetMailBox;
    // A refused mail keeps its text, as the box is cleared further down. The files are written
    // after this call, once the mail is in the card's history.
    if (!sendLegacyPetMail(box.text)) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return;
    }
    writeMailFile();
    writeGuildMailFile();
    playLegacySe(SENT_SOUND);
    openWindowKind(LEGACY_ADDRESS_KIND);
    clearTextInputBox(&box);
}

} // namespace

// Returns 1 when the mail went out and 0 when it was refused; a refusal neither sends nor stores
// anything.
int sendLegacyPetMail(const char* text)
{
    int card = LegacyAddressState.currentCard;
    int pet = LegacyAddressState.carrierPet;
    // A card deleted or a pet gone since they were chosen mails nobody.
    if (text == nullptr || text[0] == '\0' || !cardUsed(card) || pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return 0;
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    // The escaped copy is for the packet alone, and the history below gets the plain text. The
    // extra byte leaves room for the terminator.
    char field[LEGACY_MAIL_ESCAPED_BYTES + 1];
    buildWindowReplyText(text, REPLY_ESCAPED, LEGACY_MAIL_ESCAPED_BYTES, field, (int)sizeof field);
    // The item slot is checked again at this moment, so an item that is gone since it was chosen
    // goes out as -1.
    sendPMSG(Connection.socket, card, pet, attachedSlot(), field, 0);
    addCardMail(card, MAIL_SENT, date, text);
    return 1;
}

// Handed to runLegacyFrame as the opening call. The box gets screen coordinates worked out from
// the frame, so it doesn't follow a later change of f.x or f.y by itself.
void openLegacyPetMailText(void)
{
    const LegacyFrame& f = LegacyPetMailFrame;
    restartLegacyMailBox(&LegacyPetMailBox, f.x + 10, f.y + 219);
}

void runLegacyPetMailWindow(int open)
{
    LegacyFrame& f = LegacyPetMailFrame;
    int result = runLegacyFrame(open, &f, openLegacyPetMailText, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        setTextInputFocus(&ChatLineBox);
        // The item choice serves this window, so it is closed along with it.
        closeWindowKind(LEGACY_MAIL_ITEM_KIND);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    LegacyImageButton send = at(f, 80, 197, 40, 187, 23196, 23197);
    LegacyImageButton back = at(f, 192, 197, 152, 187, 22710, 22711);
    int sendBits = getLegacyButtonFlags(&send);
    int backBits = getLegacyButtonFlags(&back);
    // No return follows a press: the rest of the call still draws, with the box already empty
    // after a sent mail.
    if (sendBits & BUTTON_LEFT_PRESS)
        sendBoxMail();
    else if (backBits & BUTTON_LEFT_PRESS)
        openWindowKind(LEGACY_ADDRESS_KIND);

    DrawParams d{};
    d.colour = -1;
    int card = LegacyAddressState.currentCard;
    // A card no longer in use shows no face or name; the same test makes sending refuse.
    if (cardUsed(card)) {
        putSprite(f.x + 52, f.y + 84, BUTTON_LAYER, AddressCard[card].look, 0, &d);
        putLegacyCentredText(f, 176, 62, 0, AddressCard[card].name, CP_BIG5);
    }
    int slot = attachedSlot();
    // The -1 for no item skips picture, count and name together. A count of 0 draws the item
    // without a number.
    if (slot > 0) {
        const ItemRecordData& item = ItemRecord[slot];
        putSprite(f.x + 216, f.y + 120, BUTTON_LAYER, item.graphic, 0, &d);
        if (item.count > 0) {
            char text[16];
            snprintf(text, sizeof text, "%3d", item.count);
            putLegacyText(f, 213, 127, 1, 0, text, CP_BIG5);
        }
        putLegacyCentredText(f, 136, 152, 0, item.name, CP_BIG5);
    }
    drawLegacyImageButton(&send, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&back, BUTTON_LAYER, 1, HoverPulseColour, 0);
    putInputBoxText(&LegacyPetMailBox);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (sendBits & BUTTON_OVER)
        setHintText(CP949("선택한 명함 교환 상대에게 메일을 보냅니다. "), CP_949);
    else if (backBits & BUTTON_OVER)
        setHintText(CP949("주소록 윈도우에 돌아옵니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
