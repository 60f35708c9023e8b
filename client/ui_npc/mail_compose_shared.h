// What the mail history and the two compose windows share: the
// correspondent behind a kind and record index (its history, name, look and
// member id), the pets that can carry a mail, the attachment of a pet mail,
// the mail text box placed in a window, and the compose windows' send
// button, text area, drawing and close handler.
#pragma once

struct MailEntry;
struct WindowInstance;

// The send button's picture in both compose windows (+1 held, +2 under the
// mouse).
enum { MAIL_SEND_PICTURE = 244251 };

// The ten entries of the correspondent (kind MAIL_KIND_*, record index), or
// null: an index out of range, a free card, contact or roster row, or a
// family member without a mail row.
MailEntry* mailEntriesOf(int kind, int index);
// The correspondent's name; "" when there is none.
const char* mailCorrespondentName(int kind, int index);
// The correspondent's character graphic; 0 when there is none.
int mailCorrespondentLook(int kind, int index);
// The member id of a roster row in use; -1 otherwise.
int mailMemberId(int rosterRow);

// Refills MailPetCandidates from the own pets in display order that are
// present and know a mail technique. With blocked set the list is left
// empty (battle, mail-blocking status, carrier flight).
void rebuildMailPetCandidates(int blocked);
// 1 while the compose window may offer a pet mail: not in battle, the own
// actions not locked and no carrier flight.
int mailPetsAllowed(void);
// The pet index of MailTarget.petChoice, -1 when it names no candidate.
int chosenMailPet(void);
// Gives back the attached item's busy count; attachedItem and petChoice -1.
void releaseMailAttachment(void);

// Sets the mail text box up at (22, 70) of the window with a starting text
// (null: empty), gives it the input focus and ties the window's text field
// control to it. The box is one where Enter breaks the line.
void startMailTextBox(WindowInstance* window, int fieldControl, const char* text);
// Keeps the box at its place while the window moves.
void followMailTextBox(WindowInstance* window);

// The send button of both compose windows (control controlIndex of window):
// its picture follows the mouse, it puts up its hint while the mouse is over
// it and calls send on a left press. 1 while the mouse is over it.
int mailSendButton(WindowInstance* window, int controlIndex, unsigned bits, int (*send)(void));
// The text area of both compose windows: a left press while the box does
// not have the keyboard gives it back to the box (tied to the window's text
// field control fieldControl) with a click. 1 while the mouse is over it.
int mailTextArea(WindowInstance* window, int fieldControl, unsigned bits);
// Draws a compose window's controls with the box at its place; the box stays
// in sight while the player types elsewhere.
void drawMailWindow(WindowInstance* window);

// Keeps the target and the box's text in LastMailTarget, releases the
// attachment and asks the group picker to close.
void keepUnsentMail(void);
// A compose window opening while the other one (otherId) is open: the other
// hands its text over (keepUnsentMail) and is asked to close. Its close
// handler then leaves the target, the box and the new window's pet alone.
void takeOverMailWindow(int otherId);
// The close handler both compose windows share (otherId: the other one):
// keepUnsentMail, unless the other window has taken over.
int closeMailWindow(int otherId);

// Entering the game: no pet candidates, no pet chosen, nothing attached.
void resetMailHistoryWindow(void);
