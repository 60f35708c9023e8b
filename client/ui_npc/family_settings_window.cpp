// The family settings window as a whole: its controls, the working copies
// taken at opening, the leader and member layouts, the editors on one
// shared box, the rights cells, the change buttons and scrolling.
#include "ui_npc/family_settings_window.h"

#include "base/dbcs_text.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/chat_line.h"
#include "ui/hint_line.h"
#include "ui/name_check.h"
#include "ui/scroll_bar.h"
#include "ui/text_field_place.h"
#include "ui/window_manager.h"

#include <cstdio>
#include <cstring>

// Refilled by takeWorkingCopies at each opening. For a member the bits of workTitles stay
// untouched, so code that serves both layouts reads titles through titleName and titleBits.
FamilySettingsStateData FamilySettingsState;

// All nine editors type into this one box. Which of them is active follows from FocusedTextField,
// and which title the text belongs to from S.editIndex.
TextInputBox FamilySettingsEditBox;

namespace {

// The buttons have three pictures in a row: the base number at rest, base + 1 while held and base
// + 2 under the mouse. The handlers compute them, so a base cannot be changed without its two
// followers.
enum {
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    SENT_SOUND = 79,
    SOUND_X = 320,
    RIGHT_OFF = 244221,
    RIGHT_ON = 244214,
    RIGHT_CELL = 15,
    LEADER_MARK = 244213,
    ROW_PICTURE = 244212,
    CHANGE = 243054,
    UP = 243090,
    DOWN = 243093,
    THUMB = 243096,
    CLOSE = 243000,
    BACKGROUND = 244210,
    PLATE = 244211,
    HALF_ALPHA = (int)0x80FFFFFFu,
    EDITOR_FONT = 12,
    EDITOR_COLOUR = 6,
    CHANGED_COLOUR = 6,
    // The caps of the windows that send GI and GT (FAMILY_TEXTS_*).
    SETTINGS_ESCAPED_BYTES = 256,
    GUILD_DETAILS_ESCAPED_BYTES = 128,
};

// The field starts without a box; editorField attaches the shared one at the press that begins an
// edit.
const TextFieldControlData Field = {nullptr};
const TextControlDef Text = {0, 12, "", 0};
const ImageControlData RightImage = {RIGHT_OFF, 0, 0, 0, 0, -1};
const ImageControlData LeaderMarkImage = {LEADER_MARK, 0, 0, 0, 0, -1};
const ImageControlData RowImage = {ROW_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData ChangeImage = {CHANGE, 0, 0, 0, 0, -1};
const ImageControlData UpImage = {UP, 0, 0, 0, 0, -1};
const ImageControlData DownImage = {DOWN, 0, 0, 0, 0, -1};
const ImageControlData ThumbImage = {THUMB, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData BackgroundImage = {BACKGROUND, 0, 0, 0, 0, -1};
const ImageControlData PlateImage = {PLATE, 0, 0, 0, 0, HALF_ALPHA};

int editorField(int controlIndex, unsigned bits);
int toggleTitleRight(int controlIndex, unsigned bits);
int changeButton(int controlIndex, unsigned bits);
int arrow(int controlIndex, unsigned bits);
int track(int controlIndex, unsigned bits);
int wheelArea(int controlIndex, unsigned bits);
int closeButton(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);

// Editor and text of a row share their x and nearly their y, since one replaces the other on
// screen. Rows are 19 pixels apart: row 6 has its editor at 163 + 114 = 277.
#define TITLE_EDITOR(r) {CONTROL_TEXT_FIELD, 38, 163 + 19 * (r), 144, 14, 1, &Field, editorField}
#define TITLE_TEXT(r) {CONTROL_TEXT, 38, 165 + 19 * (r), 0, 0, 1, &Text, nullptr}
#define RIGHT(r, c) {CONTROL_IMAGE, 201 + 19 * (c), 163 + 19 * (r), 0, 0, 1, &RightImage, nullptr}
#define RIGHT_ROW(r) RIGHT(r, 0), RIGHT(r, 1), RIGHT(r, 2), RIGHT(r, 3), RIGHT(r, 4)
#define ROW_PICTURE_AT(r) {CONTROL_IMAGE, 16, 161 + 19 * (r), 0, 0, 1, &RowImage, nullptr}

// The order is the numbering of the FAMILY_SETTINGS_C_ values, so an entry inserted here shifts
// every index behind it. The nine editors come first and their nine texts next in the same order,
// which editorField uses to get from one to the other. The right cells have no size and no handler
// here; setRightCells gives them both for the leader.
const ControlDef FamilySettingsControls[FAMILY_SETTINGS_CONTROL_COUNT] = {
    {CONTROL_TEXT_FIELD, 116, 31, 144, 14, 1, &Field, editorField},
    {CONTROL_TEXT_FIELD, 116, 49, 144, 14, 1, &Field, editorField},
    TITLE_EDITOR(0), TITLE_EDITOR(1), TITLE_EDITOR(2), TITLE_EDITOR(3), TITLE_EDITOR(4), TITLE_EDITOR(5),
    TITLE_EDITOR(6),
    {CONTROL_TEXT, 116, 31, 0, 0, 1, &Text, nullptr},
    {CONTROL_TEXT, 116, 49, 0, 0, 1, &Text, nullptr},
    TITLE_TEXT(0), TITLE_TEXT(1), TITLE_TEXT(2), TITLE_TEXT(3), TITLE_TEXT(4), TITLE_TEXT(5), TITLE_TEXT(6),
    RIGHT_ROW(0), RIGHT_ROW(1), RIGHT_ROW(2), RIGHT_ROW(3), RIGHT_ROW(4), RIGHT_ROW(5), RIGHT_ROW(6),
    {CONTROL_IMAGE, 18, 161, 0, 0, 0, &LeaderMarkImage, nullptr},
    {CONTROL_TEXT, 116, 70, 0, 0, 1, &Text, nullptr},
    {CONTROL_TEXT, 116, 90, 0, 0, 1, &Text, nullptr},
    {CONTROL_TEXT, 116, 110, 0, 0, 1, &Text, nullptr},
    ROW_PICTURE_AT(0), ROW_PICTURE_AT(1), ROW_PICTURE_AT(2), ROW_PICTURE_AT(3), ROW_PICTURE_AT(4),
    ROW_PICTURE_AT(5), ROW_PICTURE_AT(6),
    {CONTROL_IMAGE, 273, 28, 32, 17, 0, &ChangeImage, changeButton},
    {CONTROL_IMAGE, 273, 46, 32, 17, 0, &ChangeImage, changeButton},
    {CONTROL_IMAGE, 299, 163, 11, 11, 1, &UpImage, arrow},
    {CONTROL_IMAGE, 299, 280, 11, 11, 1, &DownImage, arrow},
    {CONTROL_IMAGE, 299, 173, 11, 20, 1, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 298, 173, 10, 94, 1, &Track, track},
    {CONTROL_AREA, 0, 0, 317, 325, 1, nullptr, wheelArea},
    {CONTROL_IMAGE, 299, 9, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_IMAGE, 265, 296, 57, 17, 0, &ChangeImage, changeButton},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &BackgroundImage, nullptr},
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &PlateImage, nullptr},
    {CONTROL_AREA, 317, 0, 20, 130, 1, nullptr, raiseOnClick},
};

#undef TITLE_EDITOR
#undef TITLE_TEXT
#undef RIGHT
#undef RIGHT_ROW
#undef ROW_PICTURE_AT

FamilySettingsStateData& S = FamilySettingsState;

const char* const RightHints[FAMILY_SETTINGS_RIGHTS] = {
    BIG5("更改此家族稱號所屬的加入權限。"),
    // The expel right's hint is a simplified-Chinese text.
    GBK("更改此家族称号所属的除名权限。"),
    BIG5("更改此家族稱號所屬的家族寵物的餵養權限。"),
    BIG5("更改此家族稱號所屬的家族倉庫的使用權限。"),
    BIG5("更改此家族稱號所屬的留言板的刪除權限。"),
};

WindowInstance* settingsWindow(void)
{
    // The window's own first update runs before anything looks it up.
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_FAMILY_SETTINGS_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_FAMILY_SETTINGS_WINDOW);
}

// Null when the window is not found, which is why callers that touch the control's fields test it
// first.
ControlInstance* control(int index)
{
    return windowControl(settingsWindow(), index);
}

void setActive(int index, int on)
{
    setControlActive(control(index), on);
}

void setText(int index, const char* text, int colour)
{
    ControlInstance* c = control(index);
    setControlText(c, text, 0);
    // The data is cast by the control's kind, so the kind is tested before the colour is written.
    if (c != nullptr && c->kind == CONTROL_TEXT && c->data != nullptr)
        ((TextControlData*)c->data)->colour = (uint8_t)colour;
}

void copyText(char* dst, const char* src)
{
    // The working copies hold 40 bytes and a terminator. The cut falls between characters, so a
    // two-byte character is not left as a half.
    copyCutOnCharacter(dst, FAMILY_SETTINGS_TEXT_BYTES + 1, src);
}

// The editor control 0-8 that holds the focus, -1 none.
int focusedEditor(void)
{
    // Two conditions are needed: the shared box has the input focus, and the focused field is the
    // data of one of this window's editors. The box alone could not tell the nine apart.
    if (!isInputFocused(&FamilySettingsEditBox) || FocusedTextField == nullptr)
        return -1;
    for (int i = FAMILY_SETTINGS_C_NAME_EDITOR; i < FAMILY_SETTINGS_C_NAME; ++i) {
        ControlInstance* c = control(i);
        if (c != nullptr && c->data == FocusedTextField)
            return i;
    }
    return -1;
}

// The leader sees the working copy, a member the title as the server gave it. titleBits chooses in
// the same way.
const char* titleName(int t, int leader)
{
    return leader ? S.workTitles[t].name : GuildTitle[t].name;
}

int titleBits(int t, int leader)
{
    return leader ? S.workTitles[t].bits : GuildTitle[t].permissions;
}

int nameChanged(void)
{
    return strcmp(S.workName, GuildInfo.familyName) != 0;
}

int hallChanged(void)
{
    return strcmp(S.workHall, GuildInfo.hallName) != 0;
}

// A plain comparison of name and bits that decides what sendTitles sends. Unlike
// isFamilyTitleChanged it makes no exception for the bits of the leader's title.
int titleDiffers(int t)
{
    return strcmp(S.workTitles[t].name, GuildTitle[t].name) != 0 || S.workTitles[t].bits != GuildTitle[t].permissions;
}

int anyTitleChanged(void)
{
    for (int t = 0; t < MAX_GUILD_TITLES; ++t)
        if (isFamilyTitleChanged(t))
            return 1;
    return 0;
}

// Fills the seven shown rows from title S.scroll on, then the family's name, hall and three texts.
// It sets contents and pictures; colours and the hiding of an edited text are left to setLayout,
// which runs it first.
void fillPage(int leader)
{
    // Hidden before the loop because the leader's title may be scrolled out of view; the loop
    // shows the mark again when it meets the row.
    setActive(FAMILY_SETTINGS_C_LEADER_MARK, 0);
    for (int r = 0; r < FAMILY_SETTINGS_ROWS; ++r) {
        int t = S.scroll + r;
        if (t < 0 || t >= MAX_GUILD_TITLES)
            continue;
        setControlText(control(FAMILY_SETTINGS_C_TITLE + r), titleName(t, leader), 0);
        int bits = titleBits(t, leader);
        // Column c stands for bit 1 << c. Bits of 9, which is 1 + 8, light columns 0 and 3 and
        // leave the other three off.
        for (int c = 0; c < FAMILY_SETTINGS_RIGHTS; ++c)
            setControlGraphic(control(FAMILY_SETTINGS_C_RIGHT + FAMILY_SETTINGS_RIGHTS * r + c),
                              (bits & (1 << c)) ? RIGHT_ON : RIGHT_OFF);
        if (bits & FAMILY_TITLE_LEADER) {
            ControlInstance* mark = control(FAMILY_SETTINGS_C_LEADER_MARK);
            setControlActive(mark, 1);
            if (mark != nullptr) {
                mark->x = 23;
                mark->y = 164 + 20 * r;
            }
        }
    }
    setControlText(control(FAMILY_SETTINGS_C_NAME), leader ? S.workName : GuildInfo.familyName, 0);
    setControlText(control(FAMILY_SETTINGS_C_HALL), leader ? S.workHall : GuildInfo.hallName, 0);
    for (int i = 0; i < 3; ++i)
        setControlText(control(FAMILY_SETTINGS_C_TEXT + i), GuildInfo.texts[i], 0);
}

// The same cells serve both layouts. For a member they shrink to no size and get the ignoring
// handler, so the pictures remain but cannot be toggled.
void setRightCells(int leader)
{
    for (int i = FAMILY_SETTINGS_C_RIGHT; i < FAMILY_SETTINGS_C_LEADER_MARK; ++i) {
        ControlInstance* c = control(i);
        if (c == nullptr)
            continue;
        c->width = c->height = leader ? RIGHT_CELL : 0;
        c->handler = leader ? toggleTitleRight : ignoreControlEvent;
    }
}

// Keeps the box on its control while an edit runs. The place is computed from the window's
// position at each layout, so the box follows a window that is moved. It uses the move mode; the
// init mode belongs to the press that loads the text.
void placeEditor(int index)
{
    WindowInstance* w = settingsWindow();
    ControlInstance* c = control(index);
    if (w == nullptr || c == nullptr)
        return;
    // The name and hall editors, indices 0 and 1, take 24 bytes, the title editors 16.
    int bytes = index < FAMILY_SETTINGS_C_TITLE_EDITOR ? FAMILY_SETTINGS_NAME_EDIT_BYTES
                                                        : FAMILY_SETTINGS_TITLE_EDIT_BYTES;
    TextFieldDef def = {&FamilySettingsEditBox, c->x, c->y, CONTROL_TEXT_RUN, EDITOR_FONT, EDITOR_COLOUR, "", 1,
                        bytes, 0, 0};
    placeTextField(&def, w->x, w->y, PLACE_FIELD_MOVE);
}

// The name text of a name or hall editor while it is not edited.
void showWorkText(int editor, int text, const char* work, int changed, int button)
{
    // The text gives way to the box while its editor has the focus, otherwise both would be drawn
    // over each other.
    if (focusedEditor() == editor) {
        setActive(text, 0);
        placeEditor(editor);
    } else {
        setActive(text, 1);
        setText(text, work, changed ? CHANGED_COLOUR : 0);
    }
    // The button exists on screen only while the working copy differs from the server's text.
    setActive(button, changed);
}

// Runs before each drawing, at opening and after a right is toggled. For the leader it also
// carries the typed text from the box into the working copies, so colours and change buttons
// follow the typing without any event of their own.
void setLayout(void)
{
    int leader = isFamilyLeader();
    // Shows all name, hall and title texts again; the one under an active editor is hidden further
    // down. Without this a text would stay hidden after its edit ended.
    for (int i = FAMILY_SETTINGS_C_NAME; i < FAMILY_SETTINGS_C_RIGHT; ++i)
        setActive(i, 1);
    setRightCells(leader);
    fillPage(leader);
    if (!leader) {
        setActive(FAMILY_SETTINGS_C_CHANGE_NAME, 0);
        setActive(FAMILY_SETTINGS_C_CHANGE_HALL, 0);
        setActive(FAMILY_SETTINGS_C_CHANGE_TITLES, 0);
        return;
    }
    int editor = focusedEditor();
    // The box is read before nameChanged and hallChanged are asked below, so the button reflects
    // what is in the box now.
    if (editor == FAMILY_SETTINGS_C_NAME_EDITOR)
        copyText(S.workName, FamilySettingsEditBox.text);
    if (editor == FAMILY_SETTINGS_C_HALL_EDITOR)
        copyText(S.workHall, FamilySettingsEditBox.text);
    showWorkText(FAMILY_SETTINGS_C_NAME_EDITOR, FAMILY_SETTINGS_C_NAME, S.workName, nameChanged(),
                 FAMILY_SETTINGS_C_CHANGE_NAME);
    showWorkText(FAMILY_SETTINGS_C_HALL_EDITOR, FAMILY_SETTINGS_C_HALL, S.workHall, hallChanged(),
                 FAMILY_SETTINGS_C_CHANGE_HALL);
    for (int r = 0; r < FAMILY_SETTINGS_ROWS; ++r) {
        int t = S.scroll + r;
        if (t < 0 || t >= MAX_GUILD_TITLES)
            continue;
        // The row says where the box stands, S.editIndex which title receives the text. With
        // scroll 4, a press on row 2 sets editIndex 6, and the text goes to title 6. The two agree
        // as long as scrolling ends the edit, which is why each way of scrolling calls
        // focusChatLine.
        if (editor == FAMILY_SETTINGS_C_TITLE_EDITOR + r && S.editIndex >= 0 && S.editIndex < MAX_GUILD_TITLES) {
            setActive(FAMILY_SETTINGS_C_TITLE + r, 0);
            copyText(S.workTitles[S.editIndex].name, FamilySettingsEditBox.text);
            setControlText(control(FAMILY_SETTINGS_C_TITLE + r), S.workTitles[S.editIndex].name, 0);
            placeEditor(editor);
        }
        // Done for the edited row as well: its text is hidden, but it has the right name and
        // colour when it returns.
        setText(FAMILY_SETTINGS_C_TITLE + r, S.workTitles[t].name, isFamilyTitleChanged(t) ? CHANGED_COLOUR : 0);
    }
    setActive(FAMILY_SETTINGS_C_CHANGE_TITLES, anyTitleChanged());
}

// Starts an opening at the first title with nothing being edited, and replaces the edits left from
// an earlier opening with the server's values.
void takeWorkingCopies(void)
{
    S.scroll = 0;
    S.editIndex = -1;
    // Only the leader's layout reads the working bits. They have to be there before setLayout,
    // which draws the right cells from them.
    if (isFamilyLeader())
        for (int t = 0; t < MAX_GUILD_TITLES; ++t)
            S.workTitles[t].bits = GuildTitle[t].permissions;
    setLayout();
    // The names are copied after the layout, so whatever setLayout took from a box that still had
    // the focus is overwritten by the server's text.
    copyText(S.workName, GuildInfo.familyName);
    copyText(S.workHall, GuildInfo.hallName);
    for (int t = 0; t < MAX_GUILD_TITLES; ++t)
        copyText(S.workTitles[t].name, GuildTitle[t].name);
    // setLayout above has put the old working name and hall into these two texts, so they are set
    // again. The title texts follow at the next layout.
    setControlText(control(FAMILY_SETTINGS_C_NAME), GuildInfo.familyName, 0);
    setControlText(control(FAMILY_SETTINGS_C_HALL), GuildInfo.hallName, 0);
}

int windowUpdate(int arg)
{
    // An argument of -1 marks the first update of an opening; later updates must not take the
    // copies again or they would discard the leader's edits.
    if (arg == -1)
        takeWorkingCopies();
    // An edit ends by losing the focus, wherever that happened, so the index is dropped here and
    // not by each cause.
    if (focusedEditor() < 0)
        S.editIndex = -1;
    return 1;
}

void setScroll(int value)
{
    // At the limit of 25 the seven rows show titles 25 to 31, the last of the 32.
    S.scroll = value < 0 ? 0 : value > FAMILY_SETTINGS_SCROLL_MAX ? FAMILY_SETTINGS_SCROLL_MAX : value;
}

int windowDraw(int arg)
{
    (void)arg;
    ControlInstance* t = control(FAMILY_SETTINGS_C_TRACK);
    // While the thumb is dragged it is the source of the scroll value; at other times S.scroll is,
    // and placeThumb moves the thumb to it.
    if (t != nullptr && t->data != nullptr && (((TrackerControlData*)t->data)->state & SCROLL_DRAGGING)) {
        int value = getScrollValue(t, FAMILY_SETTINGS_SCROLL_MAX);
        // The focus leaves the editor before the rows move, so that the typed text is not shown on
        // the row of another title.
        if (value != S.scroll)
            focusChatLine();
        setScroll(value);
    }
    setLayout();
    drawControls();
    return 1;
}

// Handles an editor in three states: focused, it keeps the box in place; idle, it shows the text;
// pressed, it loads the working copy into the box and takes the focus. Members get 0 at once,
// which makes the fields read-only for them.
int editorField(int controlIndex, unsigned bits)
{
    if (!isFamilyLeader())
        return 0;
    if (focusedEditor() == controlIndex) {
        placeEditor(controlIndex);
        return (bits & CONTROL_OVER) ? 1 : 0;
    }
    // Adds 9 to get from an editor to its text: editor 0 leads to text 9, and the editor of row 3,
    // control 5, to text 14.
    int textIndex = controlIndex + FAMILY_SETTINGS_C_NAME;
    setActive(textIndex, 1);
    if (!(bits & CONTROL_OVER))
        return 0;
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    WindowInstance* w = CurrentWindow;
    ControlInstance* c = control(controlIndex);
    if (w == nullptr || c == nullptr || c->data == nullptr)
        return 1;
    const char* initial;
    int bytes = FAMILY_SETTINGS_TITLE_EDIT_BYTES;
    if (controlIndex == FAMILY_SETTINGS_C_NAME_EDITOR) {
        S.editIndex = FAMILY_EDIT_NAME;
        initial = S.workName;
        bytes = FAMILY_SETTINGS_NAME_EDIT_BYTES;
    } else if (controlIndex == FAMILY_SETTINGS_C_HALL_EDITOR) {
        S.editIndex = FAMILY_EDIT_HALL;
        initial = S.workHall;
        bytes = FAMILY_SETTINGS_NAME_EDIT_BYTES;
    } else {
        // With scroll 25 the last editor, control 8, gives 25 + 8 - 2 = title 31.
        int t = S.scroll + controlIndex - FAMILY_SETTINGS_C_TITLE_EDITOR;
        if (t < 0 || t >= MAX_GUILD_TITLES)
            return 1;
        S.editIndex = t;
        initial = S.workTitles[t].name;
    }
    TextFieldDef def = {&FamilySettingsEditBox, c->x, c->y, CONTROL_TEXT_RUN, EDITOR_FONT, EDITOR_COLOUR, "", 1,
                        bytes, 0, 0};
    // The edit begins with the working copy, so an earlier change that was not sent yet can be
    // continued.
    copyCutOnCharacter(def.initialText, (int)sizeof def.initialText, initial);
    placeTextField(&def, w->x, w->y, PLACE_FIELD_INIT);
    ((TextFieldControlData*)c->data)->box = &FamilySettingsEditBox;
    // Both focus settings are needed, since focusedEditor asks for the box and for the field of
    // the control.
    setTextInputFocus(&FamilySettingsEditBox);
    FocusedTextField = (TextFieldControlData*)c->data;
    return 1;
}

int toggleTitleRight(int controlIndex, unsigned bits)
{
    // Cells count along the rows: control 35 is cell 17, so row 3, column 2, and with scroll 4 it
    // belongs to title 7.
    int cell = controlIndex - FAMILY_SETTINGS_C_RIGHT;
    if (cell < 0 || cell >= FAMILY_SETTINGS_ROWS * FAMILY_SETTINGS_RIGHTS || !(bits & CONTROL_OVER))
        return 0;
    int t = S.scroll + cell / FAMILY_SETTINGS_RIGHTS, column = cell % FAMILY_SETTINGS_RIGHTS;
    // Title 0 keeps its rights.
    if (t <= 0 || t >= MAX_GUILD_TITLES)
        return 1;
    // The hint of column 1 is stored in GBK and the others in Big5, so the code page has to go
    // along with the text.
    setHintText(RightHints[column], column == 1 ? CP_GBK : CP_BIG5);
    // A title without a name gets no rights.
    if ((bits & CONTROL_LEFT_PRESS) && S.workTitles[t].name[0] != '\0') {
        // Flips one of the bits 0 to 4 in the working copy, so the leader bit 128 passes through
        // unchanged. Nothing is sent until the titles button is pressed.
        S.workTitles[t].bits ^= 1 << column;
        setLayout();
    }
    return 1;
}

// The name and hall buttons: 1 when the text was sent.
int sendFamilyText(int kind, const char* text, int changed)
{
    // An unchanged name, an invalid one or one with a reserved character is dropped without a
    // message. The working copy stays as typed.
    if (!changed || !isValidName(text) || containsReservedChar(text))
        return 0;
    // The working copy is kept after sending, so the button and the colour remain until GuildInfo
    // holds the same text.
    sendFamilyName(FAMILY_TEXTS_SETTINGS, kind, text);
    playSe(SENT_SOUND, SOUND_X);
    // Takes the focus from the editor, which ends the edit.
    focusChatLine();
    return 1;
}

void sendTitles(void)
{
    // One invalid changed title keeps every title from being sent.
    for (int t = 0; t < MAX_GUILD_TITLES; ++t)
        if (isFamilyTitleChanged(t) &&
            (!isValidName(S.workTitles[t].name) || containsReservedChar(S.workTitles[t].name)))
            return;
    // Each title that differs goes out as a message of its own with its own sound; three changed
    // titles make three.
    for (int t = 0; t < MAX_GUILD_TITLES; ++t) {
        if (!titleDiffers(t))
            continue;
        sendFamilyTitle(FAMILY_TEXTS_SETTINGS, t, S.workTitles[t].bits, S.workTitles[t].name);
        playSe(SENT_SOUND, SOUND_X);
    }
    focusChatLine();
}

// Serves all three change buttons. What is sent is the working copy as the last setLayout left it,
// not the box itself.
int changeButton(int controlIndex, unsigned bits)
{
    setControlGraphic(control(controlIndex),
                      (bits & CONTROL_LEFT_HELD) ? CHANGE + 1 : (bits & CONTROL_OVER) ? CHANGE + 2 : CHANGE);
    if (!(bits & CONTROL_OVER))
        return 0;
    int press = (bits & CONTROL_LEFT_PRESS) != 0;
    switch (controlIndex) {
    case FAMILY_SETTINGS_C_CHANGE_NAME:
        setHintText(BIG5("更改家族名稱。"));
        if (press)
            sendFamilyText(2, S.workName, nameChanged());
        break;
    case FAMILY_SETTINGS_C_CHANGE_HALL:
        setHintText(BIG5("更改家族會館名稱。"));
        if (press)
            sendFamilyText(3, S.workHall, hallChanged());
        break;
    default:
        setHintText(BIG5("更改已經設定的家族稱號。"));
        if (press)
            sendTitles();
        break;
    }
    return press ? 1 : 0;
}

void placeThumb(void)
{
    // Needed after the arrows change S.scroll, because the thumb does not follow that value by
    // itself.
    setScrollValue(control(FAMILY_SETTINGS_C_TRACK), FAMILY_SETTINGS_SCROLL_MAX, S.scroll);
}

int arrow(int controlIndex, unsigned bits)
{
    int up = controlIndex == FAMILY_SETTINGS_C_UP;
    int normal = up ? UP : DOWN;
    setControlGraphic(control(controlIndex),
                      (bits & CONTROL_LEFT_HELD) ? normal + 1 : (bits & CONTROL_OVER) ? normal + 2 : normal);
    if (bits & CONTROL_LEFT_REPEAT) {
        // Kept unclamped for the choice of sound: at 25 the down arrow gives 26, plays the refusal
        // and setScroll holds 25.
        int next = S.scroll + (up ? -1 : 1);
        playSe(next < 0 || next > FAMILY_SETTINGS_SCROLL_MAX ? REFUSAL_SOUND : CLICK_SOUND, SOUND_X);
        setScroll(next);
        placeThumb();
        // Scrolling ends a running edit, because the title under the edited row has changed.
        focusChatLine();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

// Moves the thumb only; windowDraw reads the new position from it and sets S.scroll.
int track(int controlIndex, unsigned bits)
{
    return trackScrollThumb(controlIndex, bits);
}

// Covers the whole window, so the wheel scrolls the titles wherever the mouse is over it, also
// during a drag.
int wheelArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) || MouseState.wheel == 0)
        return 0;
    S.scroll = scrollByWheel(control(FAMILY_SETTINGS_C_TRACK), S.scroll, FAMILY_SETTINGS_SCROLL_MAX,
                             MouseState.wheel);
    focusChatLine();
    return 0;
}

int closeButton(int controlIndex, unsigned bits)
{
    setControlGraphic(control(controlIndex),
                      (bits & CONTROL_LEFT_HELD) ? CLOSE + 1 : (bits & CONTROL_OVER) ? CLOSE + 2 : CLOSE);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS)
        requestWindowClose(WINDOW_FAMILY_SETTINGS_WINDOW);
    return 1;
}

} // namespace

const WindowDef FamilySettingsWindowRow = {
    0, WINDOW_LAYER_WINDOW, 100, 60, 317, 325, FAMILY_SETTINGS_CONTROL_COUNT, FamilySettingsControls, windowUpdate,
    windowDraw, nullptr,
};

int isFamilyLeader(void)
{
    int title = GuildInfo.ownTitleIndex;
    // The index is checked before the array is read, so an own title of -1 or past the table means
    // no leader.
    return title >= 0 && title < MAX_GUILD_TITLES && (GuildTitle[title].permissions & FAMILY_TITLE_LEADER) != 0;
}

int isFamilyTitleChanged(int t)
{
    if (t < 0 || t >= MAX_GUILD_TITLES)
        return 0;
    if (strcmp(S.workTitles[t].name, GuildTitle[t].name) != 0)
        return 1;
    // The leader title's bits are left out: if they alone differ, the title is neither coloured
    // nor counted as changed.
    return !(GuildTitle[t].permissions & FAMILY_TITLE_LEADER) && S.workTitles[t].bits != GuildTitle[t].permissions;
}

void closeFamilySettingsWindow(void)
{
    // Without this test the closing sound would play for a window that is not open.
    if (findOpenWindow(WINDOW_FAMILY_SETTINGS_WINDOW) == nullptr)
        return;
    requestWindowClose(WINDOW_FAMILY_SETTINGS_WINDOW);
    playSe(CLOSE_SOUND, SOUND_X);
}

// The name escaped as its field under the cap of the window that sends it.
static void escapeFamilyText(int from, const char* name, char* field, int fieldSize)
{
    // The cap goes with the sending window and not with the buffer, which is REPLY_ROOM for both.
    int cap = from == FAMILY_TEXTS_GUILD_DETAILS ? GUILD_DETAILS_ESCAPED_BYTES : SETTINGS_ESCAPED_BYTES;
    buildWindowReplyText(name, REPLY_ESCAPED, cap, field, fieldSize);
}

// Callers pass the plain name. It is escaped here, so a name that was escaped already would be
// escaped twice.
void sendFamilyName(int from, int kind, const char* name)
{
    char field[REPLY_ROOM];
    escapeFamilyText(from, name, field, (int)sizeof field);
    sendGI(Connection.socket, kind, field);
}

void sendFamilyTitle(int from, int index, int bits, const char* name)
{
    char field[REPLY_ROOM];
    escapeFamilyText(from, name, field, (int)sizeof field);
    sendGT(Connection.socket, index, bits, field);
}
