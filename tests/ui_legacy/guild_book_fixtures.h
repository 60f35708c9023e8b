// What the family messages and the mail files would fill for the older
// guild book: an account folder for "guildmail.dat", the family's details
// and titles, roster rows, stored family mails and a pet that carries mail.
#pragma once

#include <string>

enum { GUILD_FIXTURE_FAMILY = 77 };

// An empty roster, titles and mail images; the family GUILD_FIXTURE_FAMILY
// with the own title index given; a fresh account folder "data/0" with no
// mail files.
void resetGuildFixture(int ownTitleIndex);
void putGuildTitle(int index, const char* name, int rights);
void putGuildMember(int row, int memberId, const char* name, int registration, int server, int titleIndex = -1);
// A mail in the member's row of the current slot (direction, text), unread
// or read.
void putGuildMemberMail(int memberId, int direction, const char* text, int unread);
// Pet 'index' present, able to carry mail (a mail technique), in the order.
void putMailPet(int index, const char* name, int level);
// The stored mail of a member after the images were read back from the
// file: entry e's text, "" none.
std::string storedGuildMailText(int memberId, int entry);
