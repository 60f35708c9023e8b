// The older guild book's mail windows: a member's ten stored mails
// (kind 89), the mail kind menu (91), mail to marked members (90), the
// carrying pet (88), the pet mail text (87) and the carried item (86).
// Mails go out and into the family store under the member's id.
#include "ui_legacy/guild_book_windows.h"

#include "base/options.h"
#include "gfx/display_queue.h"
#include "gfx/text_width.h"
#include "gfx/text_wrap.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/pet_list_window.h"
#include "ui/pet_values.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/mail_send.h"
#include "ui_npc/mail_store.h"

#include <cstdio>
#include <cstring>

// Carries a mail from choosing its kind to storing what was sent, and shows the mails already
// stored. The windows pass control by opening one another and share their subject through globals:
// the roster row in guildMailMember, the pet in guildMailPet and the bag slot in petMailItem.
// While its window is open, a procedure reads the mouse first and draws afterwards; a press that
// leads to another window returns before anything is drawn. The two send functions do the sending
// and storing, and the procedures only react to their 0 or 1.
int guildComposePage;
// Indexed by roster row and not by place in the book, so marks stay with their members when the
// page turns or the order changes.
uint8_t guildComposeMarks[MAX_GUILD_MEMBERS];
TextInputBox guildComposeBox;
TextInputBox petMailBox;
int petMailItem = -1;
int petMailItemPage;
int petMailItemHovered = -1;
int guildMailPet = -1;
// The compose window marks this row when it opens, and the pet mail takes it as its one recipient,
// so it has to be set before either window is used.
int guildMailMember = -1;
int guildHistoryMember = -1;
int guildHistoryPage;

LegacyFrame GuildHistoryFrame = {0, 0, 272, 428, GUILD_HISTORY_KIND, {23190}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GuildMailKindFrame = {0, 0, 192, 174, GUILD_MAIL_KIND_KIND, {23184}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GuildComposeFrame = {0, 0, 272, 438, GUILD_COMPOSE_KIND, {23195}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GuildPetChoiceFrame = {0, 0, 272, 238, GUILD_PET_CHOICE_KIND, {23189}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GuildPetMailFrame = {0, 0, 272, 438, GUILD_PET_MAIL_KIND, {23200}, {}, 0, LEGACY_NO_TAB, {}};
// Starts at x 368, clear of the 272 wide pet mail window at 0, and ends at 368 + 272 = 640.
LegacyFrame GuildPetItemFrame = {368, 0, 272, 252, GUILD_PET_ITEM_KIND, {23205}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    BUTTON_LAYER = 212,
    ICON_LAYER = 213,
    TEXT_RUN = 2,
    PAGE_SOUND = 51,
    CLEAR_SOUND = 54,
    SENT_SOUND = 78,
    CHOSEN_SOUND = 79,
    CHOSEN_COLOUR = 251,
    // The bag grid covers 4 rows of 5 slots from slot 8 on, so slots 8 to 27.
    BAG_FIRST = 8,
    BAG_ROWS = 4,
    BAG_COLUMNS = 5,
};

// The pressed picture is taken to be the one after the normal picture, so only pictures numbered
// in such pairs can be used here.
LegacyImageButton button(const LegacyFrame& f, int x, int y, int hitX, int hitY, int w, int h, int normal)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, w, h, normal, normal + 1};
}

int flagsOf(const LegacyImageButton& b)
{
    return getLegacyButtonFlags(&b);
}

void draw(const LegacyImageButton& b)
{
    drawLegacyImageButton(&b, BUTTON_LAYER, 1, HoverPulseColour, 0);
}

void hintBack(void)
{
    setHintText(CP949("길드 북 윈도우에 돌아옵니다. "), CP_949);
}

void closeHint(const LegacyFrame& f)
{
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
}

// The range test comes first, so callers may pass -1 for nobody without reading outside the
// roster.
int memberRowInUse(int row)
{
    return row >= 0 && row < MAX_GUILD_MEMBERS && GuildMember[row].used == 1;
}

// The member's name, terminated within its field.
void memberName(int row, char* out, size_t size)
{
    // An unused row gives an empty name, and a name too long for the caller's buffer is cut to
    // fit.
    snprintf(out, size, "%s", memberRowInUse(row) ? GuildMember[row].name : "");
}

void putCentred(const LegacyFrame& f, int cx, int y, int font, int colour, const char* text, int codePage)
{
    putLegacyText(f, cx - getTextWidth(text, font) / 2, y, font, colour, text, codePage);
}

// Takes screen coordinates, so callers add the frame's corner themselves, unlike putCentred, which
// counts from the frame.
void drawLook(int x, int y, int row)
{
    if (!memberRowInUse(row))
        return;
    DrawParams d{};
    d.colour = -1;
    d.flags = 4;
    putSprite(x, y, BUTTON_LAYER, mapLookForEdition(GuildMember[row].look), 0, &d);
}

// Finds the member's stored mails by member id, as the store does not follow roster rows. The
// result points into the store itself, so changes made through it stay. It is null for an unused
// row or a member without a mail row, and callers must test for that. Character slot 1 has its own
// history; any other slot value uses the first.
GuildMailRow* memberMailRow(int row)
{
    int memberId = guildMemberIdOfRow(row);
    if (memberId == -1)
        return nullptr;
    int mail = findGuildMailRow(memberId);
    if (mail < 0 || mail >= MAIL_GUILD_ROWS)
        return nullptr;
    return &GuildMailHistory[CurrentCharacterSlot == 1 ? 1 : 0][mail];
}

// Keeps a draft from one opening to the next: the old text is handed back in when the box is set
// up. It goes through a copy because the text lies in the very box being set up. The box takes 10
// lines of 28 bytes.
void setUpMailBox(TextInputBox* box, const LegacyFrame& f)
{
    char previous[TEXT_INPUT_SIZE];
    snprintf(previous, sizeof previous, "%s", box->text);
    initTextInputBox(box, f.x + 10, f.y + 219, TEXT_RUN, 0, 0, previous, GUILD_MAIL_LINES, GUILD_MAIL_LINE_BYTES, 20,
                     0);
    setTextInputFocus(box);
}

// Typing goes back to the chat line only if this box had it, so a focus already moved elsewhere is
// not taken away.
void returnFocus(const TextInputBox* box)
{
    if (FocusedTextBox == box)
        setTextInputFocus(&ChatLineBox);
}

// The compose window's recipient at a position of the book's order: a
// marked member in use.
MailRecipient markedMember(int position)
{
    // Called by sendMailToEach with a position in the book's order, which is first turned into a
    // roster row. The row is checked before its mark is read; MAIL_TO_NONE stands for a position
    // to pass over.
    int row = guildMemberOrder[position];
    if (!memberRowInUse(row) || !guildComposeMarks[row])
        return {MAIL_TO_NONE, -1};
    return {MAIL_TO_MEMBER, GuildMember[row].memberId};
}

} // namespace

int sendGuildComposedMail(const char* text)
{
    // Counts the recipients first, so that a mail to nobody is refused before anything is sent. A
    // mark on a row no longer in use does not count.
    int count = 0;
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r)
        count += guildComposeMarks[r] && memberRowInUse(r);
    if (text == nullptr || text[0] == '\0' || count == 0)
        return 0;
    sendMailToEach(text, GUILD_MAIL_ESCAPED_BYTES, MAX_GUILD_MEMBERS, markedMember);
    // Written once after the whole round, not once for every recipient.
    writeGuildMailFile();
    return 1;
}

int sendGuildPetMail(const char* text)
{
    // The id is looked up at sending time, so a member whose row has emptied since the window
    // opened gives -1 and the mail is refused.
    int memberId = guildMemberIdOfRow(guildMailMember);
    if (text == nullptr || text[0] == '\0' || memberId == -1)
        return 0;
    // 600 bytes of escaped text and one for the terminator.
    char field[GUILD_MAIL_ESCAPED_BYTES + 1];
    buildWindowReplyText(text, REPLY_ESCAPED, GUILD_MAIL_ESCAPED_BYTES, field, (int)sizeof field);
    // A family member's pet mail is PGML with the member's id.
    sendPGML(Connection.socket, memberId, guildMailPet, petMailItem, field, 0);
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    // The store gets the text as typed, not the escaped field, because the history window shows it
    // as it stands. Only memory changes here; the caller writes the mail file.
    addGuildMail(memberId, MAIL_SENT, date, text);
    return 1;
}

// ------------------------------------------------------------ mail history (89)

void findOldestUnreadPage(void)
{
    // Searches from the highest entry down and stops at the first unread one: with entries 0 and 3
    // unread the window opens on entry 3, shown as page 4. With no unread mail, or no mails at
    // all, it stays on entry 0.
    guildHistoryPage = 0;
    GuildMailRow* mail = memberMailRow(guildHistoryMember);
    if (mail == nullptr)
        return;
    for (int e = MAIL_HISTORY_DEPTH - 1; e >= 0; --e)
        if (mail->entries[e].unread) {
            guildHistoryPage = e;
            return;
        }
}

void memberMailHistoryProc(int open)
{
    LegacyFrame& f = GuildHistoryFrame;
    int result = runLegacyFrame(open, &f, findOldestUnreadPage, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Looking at mails clears their unread marks in memory only, so the file is written here,
        // when the window closes.
        writeGuildMailFile();
        selectFirstUnreadContact();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    closeHint(f);
    LegacyImageButton previous = button(f, 26, 410, 12, 400, 28, 20, 22832);
    LegacyImageButton next = button(f, 126, 410, 112, 400, 28, 20, 22834);
    LegacyImageButton back = button(f, 204, 410, 164, 400, 80, 20, 22714);
    LegacyImageButton write = button(f, 65, 136, 37, 126, 56, 20, 23101);
    int previousBits = flagsOf(previous), nextBits = flagsOf(next), backBits = flagsOf(back),
        writeBits = flagsOf(write);
    if ((previousBits | nextBits) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    else if (writeBits & BUTTON_OVER)
        setHintText(BIG5("對此家族成員寄送郵件。"));
    else if (backBits & BUTTON_OVER)
        hintBack();
    // Turning pages answers to a held button as well as to the keys, while back and write need a
    // fresh press. The page wraps both ways: back from the first entry gives the last.
    if ((previousBits & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('Z')) {
        guildHistoryPage = guildHistoryPage <= 0 ? MAIL_HISTORY_DEPTH - 1 : guildHistoryPage - 1;
        playLegacySe(PAGE_SOUND);
    } else if ((nextBits & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('X')) {
        guildHistoryPage = guildHistoryPage + 1 >= MAIL_HISTORY_DEPTH ? 0 : guildHistoryPage + 1;
        playLegacySe(PAGE_SOUND);
    } else if (backBits & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_BOOK_KIND);
        return;
    } else if (writeBits & BUTTON_LEFT_PRESS) {
        openGuildMailFor(guildHistoryMember);
        return;
    }
    // The page is a global that other code can set, so it is checked again right before it is used
    // as an index.
    if (guildHistoryPage < 0 || guildHistoryPage >= MAIL_HISTORY_DEPTH)
        guildHistoryPage = 0;
    // Fetched after the page turn, so the entry marked as read is the one drawn in this frame and
    // not the one just left.
    GuildMailRow* mail = memberMailRow(guildHistoryMember);
    MailEntry* entry = mail != nullptr ? &mail->entries[guildHistoryPage] : nullptr;
    if (entry != nullptr)
        entry->unread = 0;
    int row = guildHistoryMember;
    drawLook(f.x + 43, f.y + 73, row);
    char text[64];
    if (memberRowInUse(row)) {
        snprintf(text, sizeof text, "%3d", GuildMember[row].level);
        putLegacyText(f, 134, 49, 1, 0, text, CP_BIG5);
        memberName(row, text, sizeof text);
        putCentred(f, 162, 70, 0, 0, text, CP_BIG5);
        putCentred(f, 162, 93, 0, 0, guildMemberTitleName(row), CP_BIG5);
    }
    if (entry != nullptr) {
        // Both fields are terminated in the store itself before they are read as strings.
        entry->date[MAIL_DATE_SIZE - 1] = '\0';
        entry->text[MAIL_TEXT_SIZE - 1] = '\0';
        putLegacyText(f, 128, 128, 1, 0, entry->date, CP_BIG5);
        for (int line = 0; line < GUILD_MAIL_LINES; ++line) {
            char wrapped[GUILD_MAIL_LINE_BYTES + 8];
            if (getWrappedLine(wrapped, sizeof wrapped, entry->text, line, GUILD_MAIL_LINE_BYTES))
                putLegacyText(f, 10, 169 + 20 * line, 0, entry->direction == MAIL_RECEIVED ? 4 : 0, wrapped, CP_BIG5);
        }
    }
    snprintf(text, sizeof text, "%2d/%2d", guildHistoryPage + 1, MAIL_HISTORY_DEPTH);
    putLegacyText(f, 56, 403, 1, 0, text, CP_BIG5);
    draw(previous);
    draw(next);
    draw(back);
    draw(write);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ------------------------------------------------------------ mail kind menu (91)

void mailKindMenuProc(int open)
{
    LegacyFrame& f = GuildMailKindFrame;
    if (runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    closeHint(f);
    LegacyImageButton ordinary = button(f, 95, 55, 25, 43, 140, 24, 23185);
    LegacyImageButton pet = button(f, 95, 95, 25, 83, 140, 24, 23187);
    LegacyImageButton back = button(f, 96, 137, 56, 127, 80, 20, 22710);
    int o = flagsOf(ordinary), p = flagsOf(pet), b = flagsOf(back);
    if (o & BUTTON_OVER)
        setHintText(CP949("통상 메일로 송신합니다. "), CP_949);
    else if (p & BUTTON_OVER)
        setHintText(CP949("monster 메일로 송신합니다. "), CP_949);
    else if (b & BUTTON_OVER)
        hintBack();
    // A choice opens the next window and returns, so this menu puts nothing in that frame. No
    // state is kept here; the member stays in guildMailMember for the window that follows.
    if (o & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_COMPOSE_KIND);
        return;
    }
    if (p & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_PET_CHOICE_KIND);
        return;
    }
    if (b & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_BOOK_KIND);
        return;
    }
    draw(ordinary);
    draw(pet);
    draw(back);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ------------------------------------------------------------ compose (90)

void resetGuildCompose(void)
{
    // Runs on opening. The draft and the page carry over, the marks do not: only the member the
    // mail was opened for is marked, if that row is in use.
    setUpMailBox(&guildComposeBox, GuildComposeFrame);
    memset(guildComposeMarks, 0, sizeof guildComposeMarks);
    if (memberRowInUse(guildMailMember))
        guildComposeMarks[guildMailMember] = 1;
    if (guildComposePage < 0 || guildComposePage >= GUILD_BOOK_PAGES)
        guildComposePage = 0;
}

namespace {

int composeRow(int k)
{
    int position = GUILD_BOOK_ROWS * guildComposePage + k;
    if (guildComposePage < 0 || guildComposePage >= GUILD_BOOK_PAGES || position >= MAX_GUILD_MEMBERS)
        return -1;
    int row = guildMemberOrder[position];
    return row >= 0 && row < MAX_GUILD_MEMBERS ? row : -1;
}

} // namespace

void guildComposeProc(int open)
{
    LegacyFrame& f = GuildComposeFrame;
    int result = runLegacyFrame(open, &f, resetGuildCompose, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        returnFocus(&guildComposeBox);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    closeHint(f);
    // Serves only the send button's hint, and is taken before this frame's clicks;
    // sendGuildComposedMail counts again for itself.
    int count = 0;
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r)
        count += guildComposeMarks[r] && memberRowInUse(r);
    int hovered = -1, rowPressed = 0;
    for (int k = 0; k < GUILD_BOOK_ROWS; ++k) {
        int bits = getButtonFlagsInRect(f.x + 64, f.y + 38 + 27 * k, 149, 20);
        if (!(bits & BUTTON_OVER))
            continue;
        hovered = k;
        int row = composeRow(k);
        // The row may be -1 here, so memberRowInUse has to come before the mark is read.
        if (memberRowInUse(row) && guildComposeMarks[row])
            setHintText(CP949("이 길드 멤버에게 메일을 보내는 것을 그만둡니다. "), CP_949);
        else
            setHintText(BIG5("對此家族成員寄送郵件。"));
        if ((bits & BUTTON_LEFT_PRESS) && memberRowInUse(row)) {
            // Flips the mark: a second press on the same name takes the member off the list again.
            guildComposeMarks[row] ^= 1;
            playLegacySe(CHOSEN_SOUND);
            rowPressed = 1;
        }
    }
    LegacyImageButton send = button(f, 80, 197, 40, 187, 80, 20, 23196);
    LegacyImageButton back = button(f, 192, 197, 152, 187, 80, 20, 22710);
    LegacyImageButton previous = button(f, 89, 159, 75, 149, 28, 20, 22832);
    LegacyImageButton next = button(f, 189, 159, 175, 149, 28, 20, 22834);
    int sendBits = flagsOf(send), backBits = flagsOf(back), previousBits = flagsOf(previous),
        nextBits = flagsOf(next);
    if (sendBits & BUTTON_OVER) {
        if (count > 0)
            setHintText(CP949("선택하고 있는 길드 멤버에게 메일을 보냅니다. "), CP_949);
        else
            setHintText(CP949("송신 상대를 선택해 주세요. "), CP_949);
    } else if (backBits & BUTTON_OVER) {
        hintBack();
    } else if ((previousBits | nextBits) & BUTTON_OVER) {
        setHintText(BIG5("切換頁數。 "));
    }
    // A frame that marked a member does nothing else, so a page key held at the same moment waits
    // for the next frame.
    if (!rowPressed) {
        if (sendBits & BUTTON_LEFT_PRESS) {
            if (sendGuildComposedMail(guildComposeBox.text)) {
                playLegacySe(SENT_SOUND);
                openWindowKind(GUILD_BOOK_KIND);
                // Cleared only after a successful send. Otherwise setUpMailBox would bring the
                // sent text back as a draft at the next opening. After a refusal the window stays
                // open with its text.
                clearTextInputBox(&guildComposeBox);
                return;
            }
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else if (backBits & BUTTON_LEFT_PRESS) {
            openWindowKind(GUILD_BOOK_KIND);
            return;
        } else if ((previousBits & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('Z')) {
            guildComposePage = guildComposePage <= 0 ? GUILD_BOOK_PAGES - 1 : guildComposePage - 1;
            playLegacySe(PAGE_SOUND);
        } else if ((nextBits & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('X')) {
            guildComposePage = guildComposePage + 1 >= GUILD_BOOK_PAGES ? 0 : guildComposePage + 1;
            playLegacySe(PAGE_SOUND);
        }
    }
    if (hovered >= 0)
        putBox(f.x + 64, f.y + 38 + 27 * hovered, f.x + 209, f.y + 58 + 27 * hovered, BUTTON_LAYER, HoverPulseColour,
               0);
    for (int k = 0; k < GUILD_BOOK_ROWS; ++k) {
        // Worked out again here because the page may have turned above; the names drawn belong to
        // the new page.
        int row = composeRow(k);
        if (!memberRowInUse(row))
            continue;
        char name[32];
        memberName(row, name, sizeof name);
        // A mark wins over everything else: marked gives 1, an unmarked member with server 0 gives
        // 7, any other 0.
        int colour = guildComposeMarks[row] ? 1 : GuildMember[row].server == 0 ? 7 : 0;
        putCentred(f, 136, 40 + 27 * k, 0, colour, name, CP_BIG5);
    }
    char text[16];
    snprintf(text, sizeof text, "%2d/%2d", guildComposePage + 1, GUILD_BOOK_PAGES);
    putLegacyText(f, 119, 152, 1, 0, text, CP_BIG5);
    draw(send);
    draw(back);
    draw(previous);
    draw(next);
    putInputBoxText(&guildComposeBox);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ------------------------------------------------------------ pet choice (88)

void petMailPetProc(int open)
{
    LegacyFrame& f = GuildPetChoiceFrame;
    if (runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    closeHint(f);
    LegacyImageButton back = button(f, 136, 206, 96, 196, 80, 20, 22710);
    int backBits = flagsOf(back);
    if (backBits & BUTTON_OVER)
        hintBack();
    int hovered = -1;
    for (int k = 0; k < MAX_PETS; ++k) {
        // k is a place in the displayed order, not a pet index. petAtOrder gives the pet there,
        // and a negative result means an empty place.
        int pet = petAtOrder(k);
        int bits = getButtonFlagsInRect(f.x + 12, f.y + 41 + 28 * k, 249, 20);
        // A pet that cannot carry mail gets no hover box and no hint and cannot be chosen, though
        // it is still listed below in colour 7.
        if (pet < 0 || !canPetCarryMail(pet) || !(bits & BUTTON_OVER))
            continue;
        hovered = k;
        setHintText(CP949("이 사용마에 메일을 옮기게 합니다. "), CP_949);
        if (bits & BUTTON_LEFT_PRESS) {
            // Stored before the windows open, since sendGuildPetMail reads it. The text window and
            // the item window are opened as a pair.
            guildMailPet = pet;
            openWindowKind(GUILD_PET_MAIL_KIND);
            openWindowKind(GUILD_PET_ITEM_KIND);
            return;
        }
    }
    if (backBits & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_BOOK_KIND);
        return;
    }
    if (hovered >= 0)
        putBox(f.x + 12, f.y + 41 + 28 * hovered, f.x + 261, f.y + 61 + 28 * hovered, BUTTON_LAYER, HoverPulseColour,
               0);
    for (int k = 0; k < MAX_PETS; ++k) {
        int pet = petAtOrder(k);
        if (pet < 0)
            continue;
        int colour = canPetCarryMail(pet) ? 0 : 7;
        char name[64];
        snprintf(name, sizeof name, "%s", petCurrentName(PetRecord[pet]));
        putCentred(f, 90, 43 + 28 * k, 0, colour, name, CP_BIG5);
        char level[16];
        snprintf(level, sizeof level, "%3d", PetRecord[pet].level);
        putLegacyText(f, 226, 45 + 28 * k, 1, colour, level, CP_BIG5);
    }
    draw(back);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ------------------------------------------------------------ pet mail text (87)

void resetPetMailText(void)
{
    setUpMailBox(&petMailBox, GuildPetMailFrame);
}

namespace {

// Refuses slots below the bag's first, which also covers the -1 of no item or no hover, before the
// record is read.
int bagSlotInUse(int slot)
{
    return slot >= BAG_FIRST && slot < MAX_ITEMS && ItemRecord[slot].used;
}

} // namespace

void petMailComposeProc(int open)
{
    LegacyFrame& f = GuildPetMailFrame;
    int result = runLegacyFrame(open, &f, resetPetMailText, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        returnFocus(&petMailBox);
        // The text and item windows close each other, so neither stays behind alone.
        closeWindowKind(GUILD_PET_ITEM_KIND);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    closeHint(f);
    LegacyImageButton send = button(f, 80, 197, 40, 187, 80, 20, 23196);
    LegacyImageButton back = button(f, 192, 197, 152, 187, 80, 20, 22710);
    int sendBits = flagsOf(send), backBits = flagsOf(back);
    if (sendBits & BUTTON_OVER)
        setHintText(CP949("선택하고 있는 길드 멤버에게 메일을 보냅니다. "), CP_949);
    else if (backBits & BUTTON_OVER)
        hintBack();
    int row = guildMailMember;
    if (sendBits & BUTTON_LEFT_PRESS) {
        // The mail is sent and stored inside the call, and the file is written here after it
        // succeeds. An empty text or a member no longer in the roster plays the refusal sound and
        // keeps the window open.
        if (sendGuildPetMail(petMailBox.text)) {
            writeGuildMailFile();
            playLegacySe(SENT_SOUND);
            openWindowKind(GUILD_BOOK_KIND);
            clearTextInputBox(&petMailBox);
            return;
        }
        playLegacySe(LEGACY_REFUSE_SOUND);
    } else if (backBits & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_BOOK_KIND);
        return;
    }
    drawLook(f.x + 52, f.y + 84, row);
    char name[32];
    memberName(row, name, sizeof name);
    putCentred(f, 176, 62, 0, 0, name, CP_BIG5);
    // Read from the shared slot on every frame, so a choice made in the item window shows here
    // without further notice. A slot that has emptied since then draws nothing.
    if (bagSlotInUse(petMailItem)) {
        const ItemRecordData& item = ItemRecord[petMailItem];
        DrawParams d{};
        d.colour = -1;
        d.flags = 4;
        putSprite(f.x + 216, f.y + 120, ICON_LAYER, item.graphic, 0, &d);
        // A count of 0 or less is not printed.
        if (item.count > 0) {
            char count[16];
            snprintf(count, sizeof count, "%3d", item.count);
            putLegacyText(f, 213, 127, 1, 0, count, CP_BIG5);
        }
        char itemName[sizeof item.name];
        snprintf(itemName, sizeof itemName, "%s", item.name);
        putCentred(f, 136, 152, 0, 0, itemName, CP_BIG5);
    }
    draw(send);
    draw(back);
    putInputBoxText(&petMailBox);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ------------------------------------------------------------ carried item (86)

void resetPetMailItem(void)
{
    // Each opening starts without an item, so one chosen for an earlier mail is not carried over.
    petMailItem = -1;
    petMailItemPage = 0;
}

void petMailItemProc(int open)
{
    LegacyFrame& f = GuildPetItemFrame;
    int result = runLegacyFrame(open, &f, resetPetMailItem, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        petMailItemHovered = -1;
        // The text window beside it closes with it.
        closeWindowKind(GUILD_PET_MAIL_KIND);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    int hovered = -1, hoveredBits = 0;
    // The inner break and the outer test on hovered together end the search at the first slot hit.
    // Row 2, column 3 is slot 8 + 10 + 3 = 21.
    for (int r = 0; r < BAG_ROWS && hovered < 0; ++r)
        for (int c = 0; c < BAG_COLUMNS; ++c) {
            int bits = getButtonFlagsInRect(f.x + 8 + 52 * c, f.y + 36 + 53 * r, 48, 48);
            if (bits & BUTTON_OVER) {
                hovered = BAG_FIRST + BAG_COLUMNS * r + c;
                hoveredBits = bits;
                break;
            }
        }
    // The description goes back to its first page as soon as the mouse moves to another slot or
    // off the grid.
    if (hovered != petMailItemHovered)
        petMailItemPage = 0;
    petMailItemHovered = hovered;
    // The slot is tested first because hovered may be -1. An item without flag bit 0x01 can be
    // looked at but not chosen.
    int eligible = bagSlotInUse(hovered) && (ItemRecord[hovered].flags & 0x01);
    // A double click chooses the item, and another one on the same item puts it back. Choosing a
    // second item replaces the first, so at most one is carried.
    if (eligible && (hoveredBits & BUTTON_LEFT_DOUBLE)) {
        if (petMailItem != hovered) {
            petMailItem = hovered;
            playLegacySe(CHOSEN_SOUND);
        } else {
            petMailItem = -1;
            playLegacySe(CLEAR_SOUND);
        }
    } else if (hovered >= 0 && (hoveredBits & BUTTON_RIGHT_PRESS)) {
        // Flips between description pages 0 and 1; the reset above keeps this to the slot under
        // the mouse.
        petMailItemPage ^= 1;
    }
    if (bagSlotInUse(hovered)) {
        const ItemRecordData& item = ItemRecord[hovered];
        char hint[64];
        if (item.flags & 0x100) {
            // The precision cuts the name, so at most 28 bytes, the 5 of the tag and the
            // terminator go into the 64. Flag 0x100 is tested first and wins when both are set.
            snprintf(hint, sizeof hint, "%.28s[kok]", item.name);
            setHintText(hint);
        } else if (item.flags & 0x200) {
            snprintf(hint, sizeof hint, "%.16s[han]", item.secondName);
            setHintText(hint);
        }
    } else if (isLegacyCloseHovered(&f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else if (hovered >= 0 && hovered == petMailItem) {
        setHintText(CP949("이 아이템을 길드 멤버에게 보냅니다. "), CP_949);
    }
    for (int r = 0; r < BAG_ROWS; ++r)
        for (int c = 0; c < BAG_COLUMNS; ++c) {
            int slot = BAG_FIRST + BAG_COLUMNS * r + c;
            if (!bagSlotInUse(slot))
                continue;
            DrawParams d{};
            d.colour = -1;
            d.flags = 4;
            putSprite(f.x + 32 + 52 * c, f.y + 60 + 53 * r, ICON_LAYER, ItemRecord[slot].graphic, 0, &d);
            if (ItemRecord[slot].count > 0) {
                char count[16];
                snprintf(count, sizeof count, "%3d", ItemRecord[slot].count);
                putLegacyText(f, 29 + 52 * c, 67 + 53 * r, 1, 0, count, CP_BIG5);
            }
            // Drawn from 10 to 53 within the slot's column, inside the hover box from 8 to 55, so
            // both outlines can be seen on a chosen slot under the mouse.
            if (slot == petMailItem)
                putBox(f.x + 10 + 52 * c, f.y + 38 + 53 * r, f.x + 53 + 52 * c, f.y + 81 + 53 * r, BUTTON_LAYER,
                       CHOSEN_COLOUR, 0);
        }
    if (hovered >= 0) {
        // Turns the slot back into its place in the grid: slot 21 is 13 past the first, so row 2,
        // column 3.
        int r = (hovered - BAG_FIRST) / BAG_COLUMNS, c = (hovered - BAG_FIRST) % BAG_COLUMNS;
        putBox(f.x + 8 + 52 * c, f.y + 36 + 53 * r, f.x + 55 + 52 * c, f.y + 83 + 53 * r, BUTTON_LAYER,
               HoverPulseColour, 0);
        // The description is placed directly under the frame, at its y plus its height. It gets
        // the hovered slot even when that slot holds no item.
        drawLegacyItemInfo(f.x, f.y + f.h, hovered, petMailItemPage);
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
