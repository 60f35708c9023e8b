// The older address book (kind 42): four cards a page in CardOrder, the
// new-mail markers, the server icons, and the buttons into the sort order
// (43), card deletion (44), mail kind (45), mail to cards (46) and a card's
// history (47); with the sort order, delete and mail-kind windows.
#include "ui_legacy/legacy_address_book.h"

#include "base/game_state.h"
#include "base/options.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/pet_list_window.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/address_sort.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>

// Runs four connected windows: the card list, its sort order, the delete question and the choice
// of mail kind. Their run functions share one course: runLegacyFrame decides whether the body
// runs, presses are handled next, and drawing comes last. LegacyAddressState carries the choice
// between windows: a row button stores the card first and then opens the window that works on it.
// Rows reach a card through page, position in CardOrder and card number, so sortCards must have
// run before a page means anything. The new-mail markers are separate animated objects that are
// made on opening and must be killed on closing.
LegacyAddressStateData LegacyAddressState;
// Positions in the run functions are offsets added to the frame's x and y, for pictures and hit
// areas alike, so a frame and its controls stay together.
LegacyFrame LegacyAddressFrame = {0, 0, 272, 451, LEGACY_ADDRESS_KIND, {238521}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacySortOrderFrame = {0, 0, 192, 254, LEGACY_SORT_ORDER_KIND, {23170}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyDeleteCardFrame = {0, 0, 320, 240, LEGACY_DELETE_CARD_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyMailKindFrame = {0, 0, 192, 174, LEGACY_MAIL_KIND_KIND, {23184}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

// ROW_STEP is the distance between two card rows. The buttons, the card text and the new-mail
// markers all use it, so they stay lined up when it changes.
enum {
    BUTTON_LAYER = 212,
    MARKER_LAYER = 228,
    ANIM_RUN_PRIORITY = 2,
    ANIM_FLAGS = 20,
    ROW_STEP = 90,
    SENT_SOUND = 78,
    CHOOSE_SOUND = 79,
    CURRENT_MODE_COLOUR = 254,
    TEXT_RUN = 2,
    BOX_LAYER = 218,
};

// Indexed by the card's server number. The 17 entries fit the 0 to 16 check in legacyServerIcon,
// so the table and that check have to change together.
const int ServerIcons[17] = {23110, 23120, 23121, 23122, 23123, 23124, 23125, 23126, 23127,
                             23128, 23129, 23130, 23131, 23132, 23133, 23134, 23135};

// Builds a button from offsets in the frame. In this file's calls the picture point is the middle
// of the hit rectangle: hit x 210 with width 56 gives 238, and hit y 38 with height 20 gives 48.
// Move both pairs together.
LegacyImageButton at(const LegacyFrame& f, int x, int y, int hitX, int hitY, int w, int h, int graphic,
                     int pressed)
{
    return {f.x + x, f.y + y, f.x + hitX, f.y + hitY, w, h, graphic, pressed};
}

// Turns a page and row into a card number through CardOrder: page 2, row 3 is position 4 * 2 + 3 =
// 11. The result is -1 when the position lies outside the 60 places or when the entry there is no
// valid card number.
int cardAt(int page, int row)
{
    int position = LEGACY_ADDRESS_ROWS * page + row;
    if (position < 0 || position >= LEGACY_ADDRESS_CARDS)
        return -1;
    int card = CardOrder[position];
    return card >= 0 && card < MAX_ADDRESS_CARDS ? card : -1;
}

// Accepts -1 and other numbers out of range, so the result of cardAt can be passed in directly,
// and a card must pass here before AddressCard is indexed with it.
int cardUsed(int card)
{
    return card >= 0 && card < MAX_ADDRESS_CARDS && AddressCard[card].used != 0;
}

// Keeps two copies of the page in step: the state's page drives the open window, and
// LegacyAddressPage is what openLegacyAddressBook reads back. Change the page through here, or the
// book reopens on an old one.
void setPage(int page)
{
    LegacyAddressState.page = page;
    LegacyAddressPage = page;
}

// Resolves the stored handle anew at each use. When the object is gone or dead the handle is
// cleared too, which lets the next opening create a marker for that row again.
Action* markerOf(int row)
{
    Action* act = actionFromHandle(LegacyAddressState.newMailMarkers[row]);
    if (act == nullptr || act->dead) {
        LegacyAddressState.newMailMarkers[row] = ACTION_HANDLE_NONE;
        return nullptr;
    }
    return act;
}

// Clears the handles as well as killing the objects, so no row still points at a marker that has
// been given up.
void killMarkers(void)
{
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row) {
        Action* act = markerOf(row);
        if (act != nullptr)
            KillAction(act);
        LegacyAddressState.newMailMarkers[row] = ACTION_HANDLE_NONE;
    }
}

// The three buttons of a row: mail, history, delete.
void rowButtons(const LegacyFrame& f, int row, LegacyImageButton out[3])
{
    // Every y below is shifted by this amount: for row 2 it is 180, so the mail button's hit area
    // starts at 38 + 180 = 218.
    int r = ROW_STEP * row;
    out[0] = at(f, 238, 48 + r, 210, 38 + r, 56, 20, 23101, 23102);
    out[1] = at(f, 238, 75 + r, 210, 65 + r, 56, 20, 23103, 23104);
    out[2] = at(f, 238, 102 + r, 210, 92 + r, 56, 20, 23105, 23106);
}

// Wraps at both ends: one step back from page 0 gives 14, and one step on from 14 gives 0. It fits
// steps of one, since a larger overshoot would also land on the first or last page.
int stepPage(int page, int step)
{
    page += step;
    if (page < 0)
        return LEGACY_ADDRESS_PAGES - 1;
    if (page >= LEGACY_ADDRESS_PAGES)
        return 0;
    return page;
}

// Card fields are drawn as Big5, unlike the CP949 labels of the sort and delete windows.
void putCardText(const LegacyFrame& f, int x, int y, int font, int colour, const char* text)
{
    putLegacyText(f, x, y, font, colour, text, CP_BIG5);
}

// The row controls, the first that applies; 1 when one took the press.
int runRows(const LegacyFrame& f)
{
    // Rows without a used card are skipped here just as in drawAddressBook, so a button that is
    // not drawn cannot be pressed.
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row) {
        int card = cardAt(LegacyAddressState.page, row);
        if (!cardUsed(card))
            continue;
        LegacyImageButton b[3];
        rowButtons(f, row, b);
        if (getLegacyButtonFlags(&b[0]) & BUTTON_LEFT_PRESS) {
            // The card and page are stored before the window is opened, so they are in place when
            // it first runs. The mail-kind window leaves them alone, which carries the card
            // through that extra step.
            LegacyAddressState.currentCard = card;
            LegacyAddressState.recipientPage = LegacyAddressState.page;
            openWindowKind(legacyMailComposeKind());
            return 1;
        }
        if (getLegacyButtonFlags(&b[1]) & BUTTON_LEFT_PRESS) {
            MailHistoryView.contact = card;
            MailHistoryView.kind = MAIL_KIND_CARD;
            LegacyAddressState.currentCard = card;
            LegacyAddressState.recipientPage = LegacyAddressState.page;
            openWindowKind(LEGACY_CARD_HISTORY_KIND);
            return 1;
        }
        if (getLegacyButtonFlags(&b[2]) & BUTTON_LEFT_PRESS) {
            // Nothing is deleted yet: runLegacyDeleteCardWindow reads this number and acts only on
            // its Yes button.
            LegacyAddressState.deleteCard = card;
            openWindowKind(LEGACY_DELETE_CARD_KIND);
            return 1;
        }
    }
    return 0;
}

// Draws the cards of the current page, then the page number and the bottom buttons. It changes no
// state, so it can follow the input handling and show its result in the same frame.
void drawAddressBook(const LegacyFrame& f, const LegacyImageButton* buttons, int buttonCount)
{
    DrawParams d{};
    d.colour = -1;
    char text[32];
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row) {
        int card = cardAt(LegacyAddressState.page, row);
        if (!cardUsed(card))
            continue;
        const AddressCardData& c = AddressCard[card];
        int r = ROW_STEP * row;
        // Cards with a server number below 1 get text colour 7 to go with the offline picture.
        // Server 3, for example, gets colour 0 and icon 23122.
        int colour = c.server < 1 ? 7 : 0;
        putSprite(f.x + 36, f.y + 68 + r, BUTTON_LAYER, c.look, 0, &d);
        putSprite(f.x + 105, f.y + 52 + r, BUTTON_LAYER, legacyServerIcon(c.server), 0, &d);
        snprintf(text, sizeof text, "%3d", c.level);
        putCardText(f, 180, 45 + r, 1, colour, text);
        putCardText(f, 77, 68 + r, 1, colour, c.name);
        if (c.title[0] != '\0')
            putCardText(f, 77, 91 + r, 1, colour, c.title);
        LegacyImageButton b[3];
        rowButtons(f, row, b);
        for (const LegacyImageButton& button : b)
            drawLegacyImageButton(&button, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
    // The page counts from 0 inside and from 1 on screen, so page 0 reads " 1/15".
    snprintf(text, sizeof text, "%2d/%2d", LegacyAddressState.page + 1, LEGACY_ADDRESS_PAGES);
    putLegacyText(f, 176, 399, 1, 0, text, CP_BIG5);
    for (int i = 0; i < buttonCount; ++i)
        drawLegacyImageButton(&buttons[i], BUTTON_LAYER, 1, HoverPulseColour, 0);
}

// Sets one hint at most, because each match returns at once; the order of the tests is therefore
// the priority. The code page given must fit the literal: CP949 texts pass CP_949, while the Big5
// ones use the call without it.
void addressHint(const LegacyFrame& f, const LegacyImageButton* buttons, int familyOver)
{
    if (isLegacyCloseHovered(&f)) {
        setHintText(BIG5("關閉這個窗口。 "));
        return;
    }
    // The flags of both page buttons are joined because they share one hint.
    if ((getLegacyButtonFlags(&buttons[0]) | getLegacyButtonFlags(&buttons[1])) & BUTTON_OVER) {
        setHintText(BIG5("切換頁數。 "));
        return;
    }
    if (getLegacyButtonFlags(&buttons[2]) & BUTTON_OVER) {
        setHintText(CP949("명함의 표시 차례를 정렬 합니다. "), CP_949);
        return;
    }
    if (familyOver) {
        setHintText(CP949("길드 북을 표시합니다. "), CP_949);
        return;
    }
    static const char* const RowTips[3] = {BIG5("寄送郵件給此名片的主人。"), BIG5("察看此名片之主人的郵件紀錄"),
                                           BIG5("刪除此名片。")};
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row) {
        if (!cardUsed(cardAt(LegacyAddressState.page, row)))
            continue;
        LegacyImageButton b[3];
        rowButtons(f, row, b);
        for (int i = 0; i < 3; ++i)
            if (getLegacyButtonFlags(&b[i]) & BUTTON_OVER) {
                setHintText(RowTips[i]);
                return;
            }
    }
}

} // namespace

// ---------------------------------------------------------------- shared

int legacyServerIcon(int server)
{
    // Numbers outside the table show offline rather than reading past it.
    if (server < 0 || server > 16)
        return LEGACY_OFFLINE_ICON;
    return ServerIcons[server];
}

// Battle is tested first, so there the choice window is skipped without looking at the pets.
int legacyMailComposeKind(void)
{
    if (GameMode == GAME_MODE_BATTLE)
        return LEGACY_CARD_MAIL_KIND;
    // One present pet that can carry mail is enough to offer the choice. Which pet goes is not
    // settled here, so the search stops at the first.
    for (int pet = 0; pet < MAX_PETS; ++pet)
        if (PetRecord[pet].present && canPetCarryMail(pet))
            return LEGACY_MAIL_KIND_KIND;
    return LEGACY_CARD_MAIL_KIND;
}

// The new object gets its position both as integers and as floats, and stepLegacyAnimObject as its
// callback. The caller has to keep a handle and kill the object later, as killMarkers does for the
// address book.
Action* createLegacyAnimObject(int graphic, int x, int y, int drawPriority)
{
    Action* act = GetAction(ANIM_RUN_PRIORITY, 0);
    if (act == nullptr)
        return nullptr;
    act->animId = graphic;
    // The priority is narrowed to eight bits, so it must lie within 0 to 255; the markers' 228
    // does.
    act->drawPriority = (uint8_t)drawPriority;
    act->callback = stepLegacyAnimObject;
    act->act = 0;
    act->flags = ANIM_FLAGS;
    act->x = x;
    act->y = y;
    act->posX = (float)x;
    act->posY = (float)y;
    return act;
}

// Actions 0, 1, 5 and 12 to 16 count as looping and pass 0 to stepAnimation, the others pass 1.
// createLegacyAnimObject sets action 0, so the new-mail markers take the looping case.
int stepLegacyAnimObject(Action* act)
{
    int a = act->act;
    int loops = a == 0 || a == 1 || a == 5 || (a >= 12 && a <= 16);
    stepAnimation(act, 100, loops ? 0 : 1, 0);
    return 0;
}

// ---------------------------------------------------------------- kind 42

void openLegacyAddressBook(void)
{
    // Both calls come before the page is chosen, since the choice below reads the unread contact
    // and the page is only a position in the sorted order.
    sortCards();
    selectFirstUnreadContact();
    // An unread contact of kind 1 decides the page; otherwise the book returns to the page kept by
    // setPage.
    int page = UnreadContactKind == 1 ? UnreadContactPage : LegacyAddressPage;
    // A page outside 0 to 14 falls back to 0, so the rows never start from a page that does not
    // exist.
    setPage(page >= 0 && page < LEGACY_ADDRESS_PAGES ? page : 0);
    const LegacyFrame& f = LegacyAddressFrame;
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row) {
        // A marker still alive is kept, so opening the book again does not put a second one on the
        // same row.
        if (markerOf(row) != nullptr)
            continue;
        Action* act = createLegacyAnimObject(LEGACY_NEW_MAIL_ANIMATION, f.x + 72, f.y + 38 + ROW_STEP * row,
                                             MARKER_LAYER);
        // The window works without a marker: the row's handle stays empty and the next opening
        // tries again.
        if (act == nullptr)
            continue;
        // Markers start hidden, because only the run function knows which row has unread mail.
        act->flags |= ACT_FLAG_HIDDEN;
        LegacyAddressState.newMailMarkers[row] = actionHandleOf(act);
    }
}

void runLegacyAddressBookWindow(int open)
{
    LegacyFrame& f = LegacyAddressFrame;
    int result = runLegacyFrame(open, &f, openLegacyAddressBook, LEGACY_CLOSE_ENABLED);
    // The markers are objects of their own and would outlive the window, so the frame in which it
    // closes is where they are killed.
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        killMarkers();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // Visibility is worked out anew on each open frame, because a marker belongs to a row and not
    // to a card: turning the page or new mail changes what it stands for.
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row) {
        Action* act = markerOf(row);
        if (act == nullptr)
            continue;
        if (cardHasUnreadMail(cardAt(LegacyAddressState.page, row)))
            act->flags &= ~ACT_FLAG_HIDDEN;
        else
            act->flags |= ACT_FLAG_HIDDEN;
    }
    LegacyImageButton buttons[3] = {
        at(f, 146, 406, 132, 396, 28, 20, 22832, 22833),
        at(f, 246, 406, 232, 396, 28, 20, 22834, 22835),
        at(f, 60, 406, 20, 396, 80, 20, 23107, 23108),
    };
    // The guild book area has no button picture of its own, so it is a plain rectangle whose
    // result serves both the click and the hint.
    int familyOver = isMouseInRect(f.x, f.y + 422, f.x + 90, f.y + 450, -1);
    // A press taken by a row keeps the page, sort and guild controls from acting, so one frame
    // does not open two windows.
    if (!runRows(f)) {
        // The page buttons use the repeat flag, so holding one keeps turning pages, while buttons
        // that open windows ask for a single press. Ctrl with Z or X does the same as the buttons,
        // and previous wins when both apply.
        int previous = (getLegacyButtonFlags(&buttons[0]) & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('Z');
        int next = (getLegacyButtonFlags(&buttons[1]) & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('X');
        if (previous) {
            setPage(stepPage(LegacyAddressState.page, -1));
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (next) {
            setPage(stepPage(LegacyAddressState.page, 1));
            playLegacySe(LEGACY_STEP_SOUND);
        } else if (getLegacyButtonFlags(&buttons[2]) & BUTTON_LEFT_PRESS) {
            openWindowKind(LEGACY_SORT_ORDER_KIND);
        } else if (familyOver && (MouseState.events & MOUSE_LEFT_DOWN)) {
            openWindowKind(LEGACY_GUILD_BOOK_KIND);
        }
    }
    // Drawn after the input, so a page turned above already shows its new cards in this frame.
    drawAddressBook(f, buttons, 3);
    addressHint(f, buttons, familyOver);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ---------------------------------------------------------------- kind 43

void runLegacySortOrderWindow(int open)
{
    LegacyFrame& f = LegacySortOrderFrame;
    if (runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    // The index into these labels is the value saved as the sort mode, so changing their order
    // would change what a saved number means.
    static const char* const Labels[3] = {CP949("등록순서"), CP949("50 음순"), CP949("온라인순서")};
    static const int LabelX[3] = {71, 62, 45};
    // The three rows are 26 high and 30 apart, row 1 reaching from y 68 to 94. The gaps between
    // them give -1, and at most one row matches.
    int hovered = -1;
    for (int i = 0; i < 3; ++i)
        if (isMouseInRect(f.x + 19, f.y + 38 + 30 * i, f.x + 173, f.y + 64 + 30 * i, -1))
            hovered = i;
    LegacyImageButton ok = at(f, 96, 220, 56, 210, 80, 20, 22712, 22713);
    // A click changes savedSortMode in memory only; the OK button below is what writes it to the
    // save file.
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        savedSortMode = hovered;
        playLegacySe(CHOOSE_SOUND);
    } else if (getLegacyButtonFlags(&ok) & BUTTON_LEFT_PRESS) {
        // The mode must be stored before writeSaveDat, or the file would be written without it.
        // The address book opened afterwards sorts its cards anew in openLegacyAddressBook.
        storeAddressSortMode();
        writeSaveDat();
        openWindowKind(LEGACY_ADDRESS_KIND);
        playLegacySe(SENT_SOUND);
    }
    if (hovered >= 0)
        putBox(f.x + 19, f.y + 38 + 30 * hovered, f.x + 173, f.y + 64 + 30 * hovered, BUTTON_LAYER,
               HoverPulseColour, 0);
    // A mode outside the three rows gets no box, which leaves the list without a marked line.
    if (savedSortMode >= 0 && savedSortMode < 3)
        putBox(f.x + 19, f.y + 38 + 30 * savedSortMode, f.x + 173, f.y + 64 + 30 * savedSortMode, BUTTON_LAYER,
               CURRENT_MODE_COLOUR, 0);
    for (int i = 0; i < 3; ++i)
        putLegacyText(f, LabelX[i], 43 + 30 * i, 0, 0, Labels[i], CP_949);
    drawLegacyImageButton(&ok, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ---------------------------------------------------------------- kind 44

void runLegacyDeleteCardWindow(int open)
{
    LegacyFrame& f = LegacyDeleteCardFrame;
    // The flags are 0 here and in drawLegacyFrame below, so this window offers no close button and
    // is left through Yes or No. Keep the two calls alike.
    if (runLegacyFrame(open, &f, nullptr, 0) != LEGACY_FRAME_OPEN)
        return;
    LegacyTextButton buttons[2] = {
        {f.x + 89, f.y + 182, f.x + 79, f.y + 180, 55, 20, BIG5("是"), nullptr, 4, nullptr, CP_BIG5},
        {f.x + 187, f.y + 182, f.x + 185, f.y + 180, 55, 20, CP949("아니오"), nullptr, 4, nullptr, CP_949},
    };
    int card = LegacyAddressState.deleteCard;
    // The flags are read once and serve both the presses and the hints further down.
    int yes = getLegacyButtonFlags(&buttons[0]);
    int no = getLegacyButtonFlags(&buttons[1]);
    if (yes & BUTTON_LEFT_PRESS) {
        // The card is forgotten here at once; the server's answer is not
        // waited for.
        if (card >= 0 && card < MAX_ADDRESS_CARDS) {
            // The mail file is written last, so it holds the state after clearCardMail. With a
            // card number out of range all three calls are skipped, yet the window still closes.
            sendDAB(Connection.socket, card);
            clearCardMail(card);
            writeMailFile();
        }
        closeWindowKind(LEGACY_DELETE_CARD_KIND);
        playLegacySe(SENT_SOUND);
    } else if (no & BUTTON_LEFT_PRESS) {
        openWindowKind(LEGACY_ADDRESS_KIND);
    }
    drawLegacyTextButtons(buttons, 2);
    putLegacyText(f, 84, 38, 0, 0, CP949("주소록으로부터"), CP_949);
    // The check is made again at this point because a Yes handled above may have changed the card
    // in this very frame, and because the number may be out of range.
    if (cardUsed(card))
        putLegacyCentredText(f, 160, 86, 0, AddressCard[card].name, CP_BIG5);
    putLegacyText(f, 109, 134, 0, 0, CP949("(을)를 삭제합니다"), CP_949);
    if (yes & BUTTON_OVER)
        setHintText(CP949("삭제합니다. "), CP_949);
    else if (no & BUTTON_OVER)
        setHintText(CP949("삭제를 취소합니다. "), CP_949);
    drawLegacyFrame(&f, 0);
}

// ---------------------------------------------------------------- kind 45

void runLegacyMailKindWindow(int open)
{
    LegacyFrame& f = LegacyMailKindFrame;
    if (runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    LegacyImageButton buttons[3] = {
        at(f, 95, 55, 25, 43, 140, 24, 23185, 23186),
        at(f, 95, 95, 25, 83, 140, 24, 23187, 23188),
        at(f, 96, 137, 56, 127, 80, 20, 22710, 22711),
    };
    // Buttons, kinds and tips share one index: card mail, carrier pet, back to the address book. A
    // new entry has to go into all three at the same place.
    static const int Opens[3] = {LEGACY_CARD_MAIL_KIND, LEGACY_CARRIER_PET_KIND, LEGACY_ADDRESS_KIND};
    static const char* const Tips[3] = {CP949("통상 메일로 송신합니다. "), CP949("펫 메일로 송신합니다. "),
                                        CP949("주소록 윈도우에 돌아옵니다. ")};
    // Stops at the first press, so only one window is opened.
    for (int i = 0; i < 3; ++i)
        if (getLegacyButtonFlags(&buttons[i]) & BUTTON_LEFT_PRESS) {
            openWindowKind(Opens[i]);
            break;
        }
    for (const LegacyImageButton& b : buttons)
        drawLegacyImageButton(&b, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (isLegacyCloseHovered(&f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else {
        for (int i = 0; i < 3; ++i)
            if (getLegacyButtonFlags(&buttons[i]) & BUTTON_OVER)
                setHintText(Tips[i], CP_949);
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
