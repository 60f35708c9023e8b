// The older guild book: the family roster four members a page with the new
// mail markers, its sort menu, a member's mail history, the mail kind menu,
// mail to marked members, pet mail with a carried item, the expel question,
// the title choice and the family details. Each handler takes its kind's
// open flag. Members are held by their roster row for the display; every
// line sent and every mail stored names them by their member id.
#pragma once

#include "base/action_handles.h"
#include "input/text_input.h"
#include "ui_legacy/legacy_frame.h"

#include <cstdint>

enum {
    GUILD_BOOK_KIND = 94,
    GUILD_SORT_KIND = 93,
    GUILD_HISTORY_KIND = 89,
    GUILD_MAIL_KIND_KIND = 91,
    GUILD_COMPOSE_KIND = 90,
    GUILD_PET_CHOICE_KIND = 88,
    GUILD_PET_MAIL_KIND = 87,
    GUILD_PET_ITEM_KIND = 86,
    GUILD_REMOVE_KIND = 92,
    GUILD_TITLE_KIND = 96,
    GUILD_DETAILS_KIND = 95,

    GUILD_BOOK_ROWS = 4,
    GUILD_BOOK_PAGES = 50,
    GUILD_TITLE_PAGES = 4,
    GUILD_TITLE_PAGE_ROWS = 8,
    GUILD_DETAILS_PAGES = 7,
    GUILD_DETAILS_PAGE_ROWS = 5,
    GUILD_REQUEST_SPACING_MS = 500,
    GUILD_MAIL_LINE_BYTES = 28,
    GUILD_MAIL_LINES = 10,
    GUILD_NAME_BOX_BYTES = 16,
    // Bytes of text, the terminator apart, that a mail takes once escaped
    // as a field (GML, PGML).
    GUILD_MAIL_ESCAPED_BYTES = 600,
    GUILD_UNREAD_ANIMATION = 103101,
    GUILD_OFFLINE_PICTURE = 23110,
    // Title rights bits.
    GUILD_RIGHT_JOIN = 1,
    GUILD_RIGHT_EXPEL = 2,
};

// Roster rows (0..199) in display order; guildSortMode 0 registration,
// 1 name, 2 online first.
extern int guildMemberOrder[200];
extern int guildSortMode;
extern int guildBookPage;
extern int guildComposePage;
extern uint8_t guildComposeMarks[200];   // by roster row
extern TextInputBox guildComposeBox;
extern TextInputBox petMailBox;
extern int petMailItem;                  // bag slot, -1 none
extern int petMailItemPage;              // description page 0 or 1
extern int petMailItemHovered;           // the bag slot hovered last frame, -1 none
extern int guildMailPet;
extern int guildMailMember;              // roster rows, -1 none
extern int guildHistoryMember;
extern int guildHistoryPage;             // entry 0..9
extern int guildRemoveMember;
extern int guildTitleMember;
extern int guildEditAllowed;
extern ActionHandle guildUnreadMarkers[GUILD_BOOK_ROWS];

struct GuildTitleChoiceState {
    int page;
    uint8_t marks[GUILD_TITLE_PAGE_ROWS];
    int chosen;                          // title index, -1 none
    int started;                         // the first open frame has run
    uint32_t lastRequest;                // tick count of the last request
    int requested;                       // a request was made (lastRequest holds)
};
extern GuildTitleChoiceState GuildTitleChoice;

struct GuildDetailsState {
    TextInputBox boxes[3];               // family name, hall name, title name
    char familyCopy[41];
    char hallCopy[41];
    int page;
    uint8_t marks[GUILD_DETAILS_PAGE_ROWS];
    int chosen;                          // title index, -1 none
    int started;
    uint32_t lastRequest;
    int requested;
};
extern GuildDetailsState GuildDetails;

extern LegacyFrame GuildBookFrame;
extern LegacyFrame GuildSortFrame;
extern LegacyFrame GuildHistoryFrame;
extern LegacyFrame GuildMailKindFrame;
extern LegacyFrame GuildComposeFrame;
extern LegacyFrame GuildPetChoiceFrame;
extern LegacyFrame GuildPetMailFrame;
extern LegacyFrame GuildPetItemFrame;
extern LegacyFrame GuildRemoveFrame;
extern LegacyFrame GuildTitleFrame;
extern LegacyFrame GuildDetailsFrame;

void guildBookProc(int open);          // 94
void guildSortMenuProc(int open);      // 93
void memberMailHistoryProc(int open);  // 89
void mailKindMenuProc(int open);       // 91
void guildComposeProc(int open);       // 90
void petMailPetProc(int open);         // 88
void petMailComposeProc(int open);     // 87
void petMailItemProc(int open);        // 86
void removeMemberProc(int open);       // 92
void guildTitleChoiceProc(int open);   // 96
void guildDetailsProc(int open);       // 95

// The onOpen callbacks.
void openGuildBook(void);
void findOldestUnreadPage(void);
void resetGuildCompose(void);
void resetPetMailText(void);
void resetPetMailItem(void);
void setTitleChoiceLeaderFlag(void);
void setGuildLeaderFlag(void);

// A strict weak order of roster rows: rows in use first; then by
// guildSortMode. -1 when the first goes before the second, 1 when after,
// 0 when neither.
int compareGuildMembers(int first, int second);
// guildMemberOrder := 0..199 sorted by compareGuildMembers.
void sortGuildMembers(void);
// The server picture of a server number (offline for one out of range).
int guildServerPicture(int server);
// The member id of a roster row in use, -1 otherwise.
int guildMemberIdOfRow(int row);
// The family title name of a roster row, "" none.
const char* guildMemberTitleName(int row);
// The own title's rights carry the bit (no own title: none).
int ownGuildRight(int bit);
// Opens the mail kind menu when a pet can carry mail out of battle, else
// the ordinary compose window.
void openGuildMailFor(int row);
// Each mail text goes escaped once as its field, into at most
// GUILD_MAIL_ESCAPED_BYTES bytes of text, the terminator apart (the family
// details' names and titles go through sendFamilyName and sendFamilyTitle
// under the details' own cap). The mail of the compose window (kind 90) to
// every marked member in the book's order (GML with the member's id),
// stored as sent and the family mail file written; and the pet mail (kind
// 87) to guildMailMember (PGML with the member's id, guildMailPet and
// petMailItem), stored as sent. 0 when the text is empty or goes to
// nobody: nothing sent or stored.
int sendGuildComposedMail(const char* text);
int sendGuildPetMail(const char* text);
