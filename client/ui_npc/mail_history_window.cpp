// The mail history window as a whole: its controls, the opening at the
// oldest unread mail, the drawing of the shown mail (which marks it read),
// paging, reply and the writer's figure.
#include "ui_npc/mail_history_window.h"

#include "base/action.h"
#include "gfx/text_wrap.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    CLICK_SOUND = 51,
    CLOSE_SOUND = 57,
    SOUND_X = 320,
    CLOSE = 243000,
    PREVIOUS = 243030,
    NEXT = 243033,
    REPLY = 244251,
    PREVIEW_FRAME = 245042,
    LINE_TOP = 52,
    LINE_STEP = 12,
    RECEIVED_COLOUR = 4,
    SENT_COLOUR = 0,
    FIGURE_MOTION = 5,
};

const TextControlDef PlainText = {0, 0, "", 0};
const TextControlDef LineText = {0, 12, "", 0};
const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData PreviousImage = {PREVIOUS, 0, 0, 0, 0, -1};
const ImageControlData NextImage = {NEXT, 0, 0, 0, 0, -1};
const ImageControlData ReplyImage = {REPLY, 0, 0, 0, 0, -1};
const ImageControlData FrameImage = {PREVIEW_FRAME, 0, 0, 0, 0, -1};
const ImageControlData BackgroundImage = {MAIL_HISTORY_BACKGROUND, 0, 0, 0, 0, -1};
const SpriteControlDef Figure = {0};

int closeButton(int controlIndex, unsigned bits);
int previousButton(int controlIndex, unsigned bits);
int nextButton(int controlIndex, unsigned bits);
int replyButton(int controlIndex, unsigned bits);
int background(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

#define LINE_ROW(k) {CONTROL_TEXT, 25, LINE_TOP + LINE_STEP * (k), 0, 0, 1, &LineText, nullptr}

// The positions must match the MAIL_HISTORY_C_ numbers, and the ten text lines must stay together
// because showMail counts up from MAIL_HISTORY_C_LINE. The frame and figure start inactive and are
// switched by setFigure.
const ControlDef MailHistoryControls[MAIL_HISTORY_CONTROL_COUNT] = {
    {CONTROL_IMAGE, 247, 8, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_IMAGE, 15, 180, 18, 18, 1, &PreviousImage, previousButton},
    {CONTROL_IMAGE, 77, 180, 18, 18, 1, &NextImage, nextButton},
    {CONTROL_IMAGE, 154, 27, 66, 17, 1, &ReplyImage, replyButton},
    {CONTROL_TEXT, 18, 30, 0, 0, 1, &PlainText, nullptr},
    LINE_ROW(0), LINE_ROW(1), LINE_ROW(2), LINE_ROW(3), LINE_ROW(4),
    LINE_ROW(5), LINE_ROW(6), LINE_ROW(7), LINE_ROW(8), LINE_ROW(9),
    {CONTROL_TEXT, 115, 180, 0, 0, 1, &PlainText, nullptr},
    {CONTROL_TEXT, 35, 183, 0, 0, 1, &PlainText, nullptr},
    {CONTROL_IMAGE, 202, 216, 0, 0, 0, &FrameImage, nullptr},
    {CONTROL_SPRITE, 202, 216, 0, 0, 0, &Figure, nullptr},
    {CONTROL_IMAGE, 0, 0, 267, 223, 1, &BackgroundImage, background},
};

#undef LINE_ROW

MailHistoryViewData& V = MailHistoryView;

WindowInstance* historyWindow(void)
{
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_MAIL_HISTORY_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_MAIL_HISTORY_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(historyWindow(), index);
}

void showButton(int index, unsigned bits, int normal)
{
    setControlGraphic(control(index), (bits & CONTROL_LEFT_HELD) ? normal + 1 : (bits & CONTROL_OVER) ? normal + 2 : normal);
}

// The entry shown, held to 0..9 (the receive handlers raise it).
int shownEntry(void)
{
    // Only the value read is limited; V.shown itself stays as it is. A shown of 12 reads as entry
    // 9, a negative one as entry 0.
    return V.shown < 0 ? 0 : V.shown >= MAIL_HISTORY_DEPTH ? MAIL_HISTORY_DEPTH - 1 : V.shown;
}

// Null when the correspondent no longer resolves, for example after the card was freed while the
// window is open.
const MailEntry* shownMail(void)
{
    MailEntry* entries = mailEntriesOf(V.kind, V.contact);
    return entries != nullptr ? &entries[shownEntry()] : nullptr;
}

void setText(int index, const char* text)
{
    setControlText(control(index), text, 0);
}

// With on 0 the graphic is ignored and the sprite keeps its last one. The action is changed only
// when the control really is a sprite and has one.
void setFigure(int on, int graphic)
{
    setControlActive(control(MAIL_HISTORY_C_PREVIEW_FRAME), on);
    ControlInstance* c = control(MAIL_HISTORY_C_PREVIEW_FIGURE);
    setControlActive(c, on);
    if (on && c != nullptr && c->kind == CONTROL_SPRITE && c->data != nullptr)
        if (Action* act = ((SpriteControlData*)c->data)->act) {
            act->animId = graphic;
            act->act = FIGURE_MOTION;
        }
}

// Fills the texts from the shown mail and marks it read.
void showMail(void)
{
    // Looked up afresh on every draw, so the window follows changes in the store. The unread mark
    // is cleared here and not on paging, so a mail counts as read once it is drawn.
    MailEntry* entries = mailEntriesOf(V.kind, V.contact);
    MailEntry* mail = entries != nullptr ? &entries[shownEntry()] : nullptr;
    if (mail != nullptr)
        mail->unread = 0;
    setText(MAIL_HISTORY_C_NAME, mailCorrespondentName(V.kind, V.contact));
    setText(MAIL_HISTORY_C_DATE, mail != nullptr ? shownMailDate(mail->date) : "");
    // An entry without a correspondent takes the received colour, though its lines are empty.
    int colour = mail != nullptr && mail->direction == MAIL_SENT ? SENT_COLOUR : RECEIVED_COLOUR;
    for (int n = 0; n < MAIL_BOX_LINES; ++n) {
        char line[MAIL_BOX_LINE_BYTES + 4];
        // A line past the end of the text is set to empty, or the words of a longer mail shown
        // before would stay in the control.
        if (mail == nullptr || !getWrappedLine(line, (int)sizeof line, mail->text, n, MAIL_BOX_LINE_BYTES))
            line[0] = '\0';
        ControlInstance* c = control(MAIL_HISTORY_C_LINE + n);
        setControlText(c, line, 0);
        if (c != nullptr && c->kind == CONTROL_TEXT && c->data != nullptr)
            ((TextControlData*)c->data)->colour = (uint8_t)colour;
    }
    char page[16];
    // Pages count from 1 for the player: entry 0 shows as " 1/10" and entry 9 as "10/10".
    snprintf(page, sizeof page, "%2d/%2d", shownEntry() + 1, MAIL_HISTORY_DEPTH);
    setText(MAIL_HISTORY_C_PAGE, page);
}

void firstFrame(void)
{
    // The entry is chosen before showMail runs, since drawing clears the unread mark of the entry
    // V.shown points at and the search could then land elsewhere.
    V.shown = firstMailToShow(V.kind, V.contact);
    writeMailFile();
    writeGuildMailFile();
    selectFirstUnreadContact();
}

int windowUpdate(int arg)
{
    if (arg == -1)
        firstFrame();
    return 1;
}

int windowDraw(int arg)
{
    (void)arg;
    showMail();
    // The controls are drawn before the figure is switched off, so a figure that background turned
    // on appears in this draw. It must be turned on again for the next one, which makes it vanish
    // when the mouse leaves.
    drawControls();
    // The figure shows only while the background reports the mouse.
    setFigure(0, 0);
    return 1;
}

int windowClose(void)
{
    return 1;
}

int closeButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, CLOSE);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        requestWindowClose(WINDOW_MAIL_HISTORY_WINDOW);
        playSe(CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

// Shared by both page buttons; by is -1 or 1, and the step is taken on the press only, so holding
// the button does not run through the mails.
int step(int controlIndex, unsigned bits, int normal, int by, const char* hint)
{
    showButton(controlIndex, bits, normal);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(hint);
    if (bits & CONTROL_LEFT_PRESS) {
        // Adding the depth keeps the sum from going negative, as % would then give a negative
        // entry. From entry 0 back: (0 - 1 + 10) % 10 = 9; from entry 9 on: (9 + 1 + 10) % 10 = 0.
        // Starting from shownEntry also brings an out-of-range V.shown back into 0 to 9.
        V.shown = (shownEntry() + by + MAIL_HISTORY_DEPTH) % MAIL_HISTORY_DEPTH;
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int previousButton(int controlIndex, unsigned bits)
{
    return step(controlIndex, bits, PREVIOUS, -1, BIG5("上一封郵件"));
}

int nextButton(int controlIndex, unsigned bits)
{
    return step(controlIndex, bits, NEXT, 1, BIG5("下一封郵件"));
}

int replyButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, REPLY);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("對已選擇的對象寄送郵件。"));
    if (bits & CONTROL_LEFT_PRESS) {
        // An item attached for an earlier target is given back first, so its busy count does not
        // stay raised under the new one.
        releaseMailAttachment();
        // The target is filled before the window opens, because the compose window's first update
        // reads it to choose the name and to decide whether the unsent text belongs to it. Group
        // is cleared, or the reply would go to the marked group entries.
        MailTarget.kind = V.kind;
        MailTarget.index = V.contact;
        MailTarget.group = 0;
        openWindowAnimated(WINDOW_MAIL_COMPOSE_WINDOW, 1, ZOOM_VERTICAL, nullptr);
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

// Returns 0 even with the mouse over it, unlike the buttons; its only effect is to switch on the
// figure for the next draw.
int background(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & CONTROL_OVER))
        return 0;
    const MailEntry* mail = shownMail();
    // An entry with neither date nor text is an unused place in the history and gets no figure.
    if (mail == nullptr || (mail->date[0] == '\0' && mail->text[0] == '\0'))
        return 0;
    // The figure is the writer's: the player's own graphic for a sent mail, the correspondent's
    // look, mapped for the edition, for a received one.
    int graphic = mail->direction == MAIL_SENT ? PlayerRecord.graphic
                                               : mapLookForEdition(mailCorrespondentLook(V.kind, V.contact));
    setFigure(1, graphic);
    return 0;
}

} // namespace

const WindowDef MailHistoryWindowRow = {
    0, WINDOW_LAYER_WINDOW, 383, 71, 267, 223, MAIL_HISTORY_CONTROL_COUNT, MailHistoryControls, windowUpdate,
    windowDraw, windowClose,
};

int firstMailToShow(int kind, int index)
{
    const MailEntry* entries = mailEntriesOf(kind, index);
    if (entries == nullptr)
        return 0;
    // Searches from the highest index down, so with entries 0 and 3 unread it returns 3. Entry 0
    // is the answer both when it alone is unread and when nothing is.
    for (int e = MAIL_HISTORY_DEPTH - 1; e >= 0; --e)
        if (entries[e].unread)
            return e;
    return 0;
}

const char* shownMailDate(const char* date)
{
    // Cuts at the first slash only, so a date of the form year/month/day comes out as month/day.
    // The result points into the given string and lasts only as long as that does; a null date
    // gives "".
    const char* slash = date != nullptr ? strchr(date, '/') : nullptr;
    return slash != nullptr ? slash + 1 : "";
}
