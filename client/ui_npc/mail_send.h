// Sending a mail from the compose windows: the call to the server and, at
// once, the mail stored as sent in the correspondent's local history (the
// server's answer is not awaited). Each returns 1 when it sent, 0 when the
// target is no correspondent (nothing sent, nothing stored). The callers
// write the mail files.
#pragma once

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
// A pet mail (PMSG for a card, PGML for a member) carried by own pet `pet`
// with item slot `item` or -1.
int sendPetMail(int kind, int index, int pet, int item, const char* text);
