// Sending a mail from the compose windows: the call to the server and, at
// once, the mail stored as sent in the correspondent's local history (the
// server's answer is not awaited). Each returns 1 when it sent, 0 when the
// target is no correspondent (nothing sent, nothing stored). The callers
// write the mail files.
#pragma once

enum {
    // Bytes of text each part of a mail takes once escaped, the terminator
    // apart, as every reply's caps count them.
    MAIL_TEXT_CAP = 1024,       // the text of a card or family mail (MSG, GML, PGML)
    PET_MAIL_TEXT_CAP = 600,    // the text of a pet mail to a card (PMSG)
    CONTACT_NAME_CAP = 256,     // a mail to a mini-mail contact: the name,
    CONTACT_TEXT_CAP = 1024,    // the text, each escaped as a field,
    CONTACT_MAIL_CAP = 1024,    // and the whole escaped once more (PRM)
    // Room for a contact mail's text before its last escape: the key, the
    // escaped name and text, a short tail and the terminator.
    CONTACT_MAIL_SIZE = 32 + CONTACT_NAME_CAP + CONTACT_TEXT_CAP,
};

// The text of a mail to a mini-mail contact before its last escape:
// "%d|%s|%s" of the key, the name escaped into at most CONTACT_NAME_CAP
// bytes and the mail escaped into at most CONTACT_TEXT_CAP, then tail (at
// most 15 bytes) as it is, into text (textSize bytes, CONTACT_MAIL_SIZE
// hold any). The mail keeps as many whole characters from its start as let
// the whole, escaped once more, take at most cap bytes (cap at most
// CONTACT_TEXT_CAP, so the mail's escape fits its own cap too): no
// character or escape goes in half, and with a cap the rest alone passes
// the mail keeps nothing. Returns the bytes of the mail kept.
int buildContactMailText(int key, const char* name, const char* mail, const char* tail, int cap, char* text,
                         int textSize);

// A mail to a card owner (MSG).
int sendCardMail(int card, const char* text);
// A mail to the family member of a roster row (GML with the member id).
int sendMemberMail(int rosterRow, const char* text);
// A mini mail to a contact row (PRM); kept in memory only.
int sendContactMail(int contactRow, const char* text);
// A group mail to the marked entries of the group picker's list: cards
// (MSG), members (GML) or family titles (one GML with the title index +
// 1024, stored for every member holding the title). 0 when the list is
// empty.
int sendGroupMail(const char* text);
// A recipient of a mail sent to many: a card (MSG), a family member by id
// (GML) or a family title (one GML to the title index + 1024, stored for
// every member holding the title); MAIL_TO_NONE is passed over.
enum { MAIL_TO_NONE, MAIL_TO_CARD, MAIL_TO_MEMBER, MAIL_TO_TITLE };
struct MailRecipient {
    int kind;
    int id;   // the card, the member id or the title index
};
// Sends text, escaped once as a field into at most cap bytes of text, the
// terminator apart (cap at most MAIL_TEXT_CAP), to the recipient that
// recipientAt names for each position 0..count-1 in turn, and stores it as
// sent for each, all under one date.
void sendMailToEach(const char* text, int cap, int count, MailRecipient (*recipientAt)(int position));
// A pet mail (PMSG for a card, PGML for a member) carried by own pet `pet`
// with item slot `item` or -1.
int sendPetMail(int kind, int index, int pet, int item, const char* text);
