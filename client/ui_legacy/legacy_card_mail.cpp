// The older address book's mail windows: mail to flagged cards (kind 46),
// a card's history (kind 47) and the choice of the pet that carries a pet
// mail (kind 48).
#include "ui_legacy/legacy_address_book.h"

#include "base/options.h"
#include "gfx/display_queue.h"
#include "gfx/text_width.h"
#include "gfx/text_wrap.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/pet_list_window.h"
#include "ui/pet_values.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>
#include <cstring>

// Runs three windows that lead to and from the address book and share LegacyAddressState and
// MailHistoryView. In the mail window, flags per card choose the recipients, and
// sendLegacyCardMail sends the text to each flagged card and records it in the history. The
// history window shows one entry at a time, marks it read, and has the mail file written when it
// closes. The pet window stores the chosen carrier and opens the pet mail windows. Each run
// function calls runLegacyFrame first and goes on only while the frame is open.
LegacyFrame LegacyCardMailFrame = {0, 0, 272, 438, LEGACY_CARD_MAIL_KIND, {23195}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyCardHistoryFrame = {0, 0, 272, 428, LEGACY_CARD_HISTORY_KIND, {23190}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyCarrierPetFrame = {0, 0, 272, 238, LEGACY_CARRIER_PET_KIND, {23189}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

// BOX_X and BOX_Y are the text box's offset from the corner of the mail frame.
enum {
    BUTTON_LAYER = 212,
    SENT_SOUND = 78,
    CHOOSE_SOUND = 79,
    TEXT_RUN = 2,
    BOX_X = 10,
    BOX_Y = 219,
    HISTORY_LINES = 10,
};

LegacyImageButton at(const LegacyFrame& f, int x, int y, int hitX, int hitY, int w, int h, int graphic,
                     int pressed)
{
    // Sprite and hit area are both given relative to the frame and turned into screen positions
    // here.
    return {f.x + x, f.y + y, f.x + hitX, f.y + hitY, w, h, graphic, pressed};
}

int cardUsed(int card)
{
    // Out-of-range numbers count as unused, so the -1 from cardAt can be passed straight in.
    return card >= 0 && card < MAX_ADDRESS_CARDS && AddressCard[card].used != 0;
}

int cardAt(int page, int row)
{
    // Turns a place on a page into a card number through CardOrder, so the list can be sorted
    // without moving cards. With 4 rows a page, for example, page 2, row 1 would be position 9.
    int position = LEGACY_ADDRESS_ROWS * page + row;
    if (position < 0 || position >= LEGACY_ADDRESS_CARDS)
        return -1;
    int card = CardOrder[position];
    return card >= 0 && card < MAX_ADDRESS_CARDS ? card : -1;
}

int wrapStep(int value, int step, int count)
{
    // Meant for steps of one: past either end it lands on the opposite end, and a larger overshoot
    // is not carried over. With a count of 5, stepping -1 from 0 gives 4 and +1 from 4 gives 0.
    value += step;
    if (value < 0)
        return count - 1;
    if (value >= count)
        return 0;
    return value;
}

int anyRecipient(void)
{
    // Flags are indexed by card number, not by place in the list. The card must also still be in
    // use, since a flag can outlive its card.
    for (int card = 0; card < LEGACY_ADDRESS_CARDS; ++card)
        if (LegacyAddressState.recipients[card] && cardUsed(card))
            return 1;
    return 0;
}

void putCentred(const LegacyFrame& f, int cx, int y, int font, int colour, const char* text)
{
    putLegacyText(f, cx - getTextWidth(text, font) / 2, y, font, colour, text, CP_BIG5);
}

void sendBoxMail(void)
{
    TextInputBox& box = MailTextBox;
    // On refusal the text stays in the box, so the player can pick a recipient and try again.
    if (!sendLegacyCardMail(box.text)) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return;
    }
    // One write after the loop in sendLegacyCardMail covers the history entries of all recipients.
    writeMailFile();
    playLegacySe(SENT_SOUND);
    openWindowKind(LEGACY_ADDRESS_KIND);
    clearTextInputBox(&box);
}

MailEntry* historyOf(int card)
{
    if (card < 0 || card >= MAIL_CARDS)
        return nullptr;
    // Each character slot has its own history; any slot other than 1 uses the first set.
    return MailHistory[CurrentCharacterSlot == 1 ? 1 : 0][card];
}

int historyEntry(void)
{
    int shown = MailHistoryView.shown;
    // An index outside the history falls back to entry 0, so callers can use the result without
    // checking it.
    return shown >= 0 && shown < MAIL_HISTORY_DEPTH ? shown : 0;
}

} // namespace

int sendLegacyCardMail(const char* text)
{
    // Returns 0 before anything is sent or recorded when the text is empty or no flagged card is
    // in use.
    if (text == nullptr || text[0] == '\0' || !anyRecipient())
        return 0;
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    char field[LEGACY_MAIL_ESCAPED_BYTES + 1];
    // The text is escaped once and the same field goes to every recipient; the history below gets
    // the unescaped text, which is what the player reads later.
    buildWindowReplyText(text, REPLY_ESCAPED, LEGACY_MAIL_ESCAPED_BYTES, field, (int)sizeof field);
    for (int position = 0; position < LEGACY_ADDRESS_CARDS; ++position) {
        int card = CardOrder[position];
        // A flag left on a card deleted since mails no one.
        if (!cardUsed(card) || !LegacyAddressState.recipients[card])
            continue;
        sendMSG(Connection.socket, card, field, 0);
        addCardMail(card, MAIL_SENT, date, text);
    }
    return 1;
}

void restartLegacyMailBox(TextInputBox* box, int x, int y)
{
    // The box is emptied before the initial text is typed into it, so its
    // own text goes through a copy.
    char kept[TEXT_INPUT_SIZE];
    snprintf(kept, sizeof kept, "%s", box->text);
    initTextInputBox(box, x, y, TEXT_RUN, 0, 0, kept, MAIL_BOX_LINES, MAIL_BOX_LINE_BYTES, 20, 0);
    setTextInputFocus(box);
    // Enter breaks the line in the mail boxes.
    int listed = 0;
    // The box is restarted whenever its window opens, so an existing entry must be found first or
    // the list would fill with duplicates.
    for (TextInputBox* b : LineBreakBoxes)
        listed |= b == box;
    // Takes the first empty slot; setting listed ends the loop. If no slot is empty, the box stays
    // unlisted.
    for (int i = 0; i < LINE_BREAK_BOXES && !listed; ++i)
        if (LineBreakBoxes[i] == nullptr) {
            LineBreakBoxes[i] = box;
            listed = 1;
        }
}

// ---------------------------------------------------------------- kind 46

void openLegacyCardMail(void)
{
    const LegacyFrame& f = LegacyCardMailFrame;
    // Text left from an earlier visit survives the opening, while the recipients start afresh with
    // just the current card flagged.
    restartLegacyMailBox(&MailTextBox, f.x + BOX_X, f.y + BOX_Y);
    memset(LegacyAddressState.recipients, 0, sizeof LegacyAddressState.recipients);
    int card = LegacyAddressState.currentCard;
    if (card >= 0 && card < LEGACY_ADDRESS_CARDS)
        LegacyAddressState.recipients[card] = 1;
}

void runLegacyCardMailWindow(int open)
{
    LegacyFrame& f = LegacyCardMailFrame;
    int result = runLegacyFrame(open, &f, openLegacyCardMail, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Typing goes back to the chat line, because opening moved the focus to the mail box.
        setTextInputFocus(&ChatLineBox);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // The page is kept in the shared state between openings, so it is brought into range before it
    // is used to look up cards.
    int& page = LegacyAddressState.recipientPage;
    if (page < 0 || page >= LEGACY_ADDRESS_PAGES)
        page = 0;
    int hovered = -1;
    // Rows are 27 pixels apart and about 20 high, so the gaps between them hit nothing: row 2
    // covers 92 to 112 below the frame's top.
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row)
        if (isMouseInRect(f.x + 64, f.y + 38 + 27 * row, f.x + 213, f.y + 58 + 27 * row, -1))
            hovered = row;
    int hoveredCard = hovered >= 0 ? cardAt(page, hovered) : -1;
    // The order matters, as bits uses the same indices: send, back, previous page, next page.
    LegacyImageButton buttons[4] = {
        at(f, 80, 197, 40, 187, 80, 20, 23196, 23197),
        at(f, 192, 197, 152, 187, 80, 20, 22710, 22711),
        at(f, 89, 159, 75, 149, 28, 20, 22832, 22833),
        at(f, 189, 159, 175, 149, 28, 20, 22834, 22835),
    };
    int bits[4];
    for (int i = 0; i < 4; ++i)
        bits[i] = getLegacyButtonFlags(&buttons[i]);
    // One chain, so at most one action is taken in a frame. A click on a row with no card in use
    // falls through to the buttons.
    if (hovered >= 0 && cardUsed(hoveredCard) && (MouseState.events & MOUSE_LEFT_DOWN)) {
        // A second click on the same card takes the flag off again.
        LegacyAddressState.recipients[hoveredCard] ^= 1;
        playLegacySe(CHOOSE_SOUND);
    } else if (bits[0] & BUTTON_LEFT_PRESS) {
        sendBoxMail();
    } else if (bits[1] & BUTTON_LEFT_PRESS) {
        openWindowKind(LEGACY_ADDRESS_KIND);
    } else if ((bits[2] & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('Z')) {
        page = wrapStep(page, -1, LEGACY_ADDRESS_PAGES);
        playLegacySe(LEGACY_STEP_SOUND);
    } else if ((bits[3] & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('X')) {
        page = wrapStep(page, 1, LEGACY_ADDRESS_PAGES);
        playLegacySe(LEGACY_STEP_SOUND);
    }

    if (hovered >= 0)
        putBox(f.x + 64, f.y + 38 + 27 * hovered, f.x + 209, f.y + 58 + 27 * hovered, BUTTON_LAYER,
               HoverPulseColour, 0);
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row) {
        int card = cardAt(page, row);
        if (!cardUsed(card))
            continue;
        // A flagged card shows in colour 1 even when its server is 0; colour 7 is for unflagged
        // cards with server 0.
        int colour = LegacyAddressState.recipients[card] ? 1 : AddressCard[card].server == 0 ? 7 : 0;
        putCentred(f, 136, 40 + 27 * row, 0, colour, AddressCard[card].name);
    }
    char text[16];
    snprintf(text, sizeof text, "%2d/%2d", page + 1, LEGACY_ADDRESS_PAGES);
    putLegacyText(f, 119, 152, 1, 0, text, CP_BIG5);
    for (const LegacyImageButton& b : buttons)
        drawLegacyImageButton(&b, BUTTON_LAYER, 1, HoverPulseColour, 0);
    putInputBoxText(&MailTextBox);

    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if ((bits[2] | bits[3]) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    else if (bits[0] & BUTTON_OVER)
        setHintText(anyRecipient() ? CP949("선택한 명함 교환 상대에게 메일을 보냅니다. ")
                                   : CP949("송신 상대를 선택해 주세요. "),
                    CP_949);
    else if (bits[1] & BUTTON_OVER)
        setHintText(CP949("주소록 윈도우에 돌아옵니다. "), CP_949);
    else if (hovered >= 0 && cardUsed(hoveredCard) && LegacyAddressState.recipients[hoveredCard])
        setHintText(CP949("이 명함 교환 상대에게 메일을 보내는 것을 그만둡니다. "), CP_949);
    else if (hovered >= 0)
        setHintText(BIG5("寄送郵件給此名片的主人。"));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ---------------------------------------------------------------- kind 47

void openLegacyCardHistory(void)
{
    // Entry 0 is the default, kept when the contact has no history or nothing is unread.
    MailHistoryView.shown = 0;
    const MailEntry* history = historyOf(MailHistoryView.contact);
    if (history == nullptr)
        return;
    // The search runs from the last entry down, so with entries 1 and 4 unread, 4 is shown first.
    for (int e = MAIL_HISTORY_DEPTH - 1; e >= 0; --e)
        if (history[e].unread) {
            MailHistoryView.shown = e;
            return;
        }
}

void runLegacyCardHistoryWindow(int open)
{
    LegacyFrame& f = LegacyCardHistoryFrame;
    int result = runLegacyFrame(open, &f, openLegacyCardHistory, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Reading clears unread flags in memory only; this write on closing saves them. The next
        // contact is chosen after that, with the flags already cleared.
        writeMailFile();
        selectFirstUnreadContact();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    LegacyImageButton buttons[4] = {
        at(f, 26, 410, 12, 400, 28, 20, 22832, 22833),
        at(f, 126, 410, 112, 400, 28, 20, 22834, 22835),
        at(f, 204, 410, 164, 400, 80, 20, 22714, 22715),
        at(f, 65, 136, 37, 126, 56, 20, 23101, 23102),
    };
    int bits[4];
    for (int i = 0; i < 4; ++i)
        bits[i] = getLegacyButtonFlags(&buttons[i]);
    // Works on a copy of the index in range, which is stored back after the buttons and keys have
    // had their say.
    int shown = historyEntry();
    if ((bits[0] & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('Z')) {
        shown = wrapStep(shown, -1, MAIL_HISTORY_DEPTH);
        playLegacySe(LEGACY_STEP_SOUND);
    } else if ((bits[1] & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('X')) {
        shown = wrapStep(shown, 1, MAIL_HISTORY_DEPTH);
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (bits[2] & BUTTON_LEFT_PRESS) {
        openWindowKind(LEGACY_ADDRESS_KIND);
    } else if (bits[3] & BUTTON_LEFT_PRESS) {
        openWindowKind(legacyMailComposeKind());
    }
    MailHistoryView.shown = shown;
    int card = MailHistoryView.contact;
    MailEntry* history = historyOf(card);
    // Done after the step, so the entry shown in this frame is the one marked read; stepping
    // through the history marks each entry passed.
    if (history != nullptr)
        history[shown].unread = 0;

    DrawParams d{};
    d.colour = -1;
    char text[64];
    // The card may be gone while its history remains, so the card's details and the mail are drawn
    // independently of each other.
    if (cardUsed(card)) {
        const AddressCardData& c = AddressCard[card];
        putSprite(f.x + 43, f.y + 73, BUTTON_LAYER, c.look, 0, &d);
        snprintf(text, sizeof text, "%3d", c.level);
        putLegacyText(f, 134, 49, 1, 0, text, CP_BIG5);
        putCentred(f, 162, 70, 0, 0, c.name);
        putCentred(f, 162, 93, 0, 0, c.title);
    }
    if (history != nullptr) {
        const MailEntry& e = history[shown];
        putLegacyText(f, 128, 128, 1, 0, e.date, CP_BIG5);
        // Received mail is drawn in colour 4, sent mail in 0.
        int colour = e.direction == MAIL_RECEIVED ? 4 : 0;
        for (int line = 0; line < HISTORY_LINES; ++line) {
            // The text is wrapped at the same line length as the mail box uses, and the loop stops
            // at the first line that can't be fetched, or after ten.
            if (!getWrappedLine(text, sizeof text, e.text, line, MAIL_BOX_LINE_BYTES))
                break;
            putLegacyText(f, 10, 169 + 20 * line, 0, colour, text, CP_BIG5);
        }
    }
    snprintf(text, sizeof text, "%2d/%2d", shown + 1, MAIL_HISTORY_DEPTH);
    putLegacyText(f, 56, 403, 1, 0, text, CP_BIG5);
    for (const LegacyImageButton& b : buttons)
        drawLegacyImageButton(&b, BUTTON_LAYER, 1, HoverPulseColour, 0);

    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if ((bits[0] | bits[1]) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    else if (bits[3] & BUTTON_OVER)
        setHintText(BIG5("寄送郵件給此名片的主人。"));
    else if (bits[2] & BUTTON_OVER)
        setHintText(CP949("주소록 윈도우에 돌아옵니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ---------------------------------------------------------------- kind 48

void runLegacyCarrierPetWindow(int open)
{
    LegacyFrame& f = LegacyCarrierPetFrame;
    if (runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    int hovered = -1;
    for (int i = 0; i < MAX_PETS; ++i) {
        // petAtOrder gives the pet at a place in the list, negative for none; that test comes
        // first so canPetCarryMail is not asked about an empty place.
        int pet = petAtOrder(i);
        if (pet >= 0 && canPetCarryMail(pet) &&
            isMouseInRect(f.x + 12, f.y + 41 + 28 * i, f.x + 261, f.y + 61 + 28 * i, -1))
            hovered = i;
    }
    LegacyImageButton back = at(f, 136, 206, 96, 196, 80, 20, 22710, 22711);
    int backBits = getLegacyButtonFlags(&back);
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        // hovered is a place in the list, so it is turned into a pet number again. The choice is
        // stored before the two windows open.
        LegacyAddressState.carrierPet = petAtOrder(hovered);
        openWindowKind(LEGACY_PET_MAIL_KIND);
        openWindowKind(LEGACY_MAIL_ITEM_KIND);
    } else if (backBits & BUTTON_LEFT_PRESS) {
        openWindowKind(LEGACY_ADDRESS_KIND);
    }
    if (hovered >= 0)
        putBox(f.x + 12, f.y + 41 + 28 * hovered, f.x + 261, f.y + 61 + 28 * hovered, BUTTON_LAYER,
               HoverPulseColour, 0);
    char text[16];
    for (int i = 0; i < MAX_PETS; ++i) {
        int pet = petAtOrder(i);
        if (pet < 0)
            continue;
        // Pets that can't carry mail are still listed, in colour 7, but the loop above never lets
        // them be hovered or chosen.
        int colour = canPetCarryMail(pet) ? 0 : 7;
        putCentred(f, 90, 43 + 28 * i, 0, colour, petCurrentName(PetRecord[pet]));
        snprintf(text, sizeof text, "%3d", PetRecord[pet].level);
        putLegacyText(f, 226, 45 + 28 * i, 1, colour, text, CP_BIG5);
    }
    drawLegacyImageButton(&back, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (backBits & BUTTON_OVER)
        setHintText(CP949("주소록 윈도우에 돌아옵니다. "), CP_949);
    else if (hovered >= 0)
        setHintText(CP949("이 펫에게 메일을 옮기게 합니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
