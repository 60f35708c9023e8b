// The older address book (kinds 42 to 48), its pet-mail pair (49 and 50),
// the stamp and bury item choices (79 and 80) and the battle result and
// duel record (40 and 41). They work on the live mail stores: the cards,
// CardOrder, the card histories and "mail.dat".
#pragma once

#include "base/action.h"
#include "base/action_handles.h"
#include "input/text_input.h"
#include "ui_legacy/legacy_frame.h"

#include <cstdint>

enum {
    LEGACY_BATTLE_RESULT_KIND = 40,
    LEGACY_DUEL_RECORD_KIND = 41,
    LEGACY_ADDRESS_KIND = 42,
    LEGACY_SORT_ORDER_KIND = 43,
    LEGACY_DELETE_CARD_KIND = 44,
    LEGACY_MAIL_KIND_KIND = 45,
    LEGACY_CARD_MAIL_KIND = 46,
    LEGACY_CARD_HISTORY_KIND = 47,
    LEGACY_CARRIER_PET_KIND = 48,
    LEGACY_PET_MAIL_KIND = 49,
    LEGACY_MAIL_ITEM_KIND = 50,
    LEGACY_STAMP_KIND = 79,
    LEGACY_BURY_KIND = 80,
    LEGACY_GUILD_BOOK_KIND = 94,
    LEGACY_ADDRESS_PAGES = 15,
    LEGACY_ADDRESS_ROWS = 4,
    LEGACY_ADDRESS_CARDS = 60,
    LEGACY_RESULT_CLOSE_MS = 5000,
    LEGACY_NEW_MAIL_ANIMATION = 103101,
    LEGACY_OFFLINE_ICON = 23110,
    LEGACY_MAIL_ESCAPED_BYTES = 600,
};

struct LegacyAddressStateData {
    int page;            // 0..14 of kind 42
    int currentCard;     // card a mail goes to (kinds 46 and 49)
    int recipientPage;   // 0..14 of kind 46
    int deleteCard;      // card of kind 44
    uint8_t recipients[LEGACY_ADDRESS_CARDS];   // 1: kind 46 sends to that card
    int carrierPet;      // own pet carrying the pet mail (kind 48)
    // Kind 42's markers, one per row, held by handle so a marker freed by a
    // mode change is seen as gone.
    ActionHandle newMailMarkers[LEGACY_ADDRESS_ROWS];
};
extern LegacyAddressStateData LegacyAddressState;

// The card mail of kind 46 (MSG to every flagged card in CardOrder's order)
// and the pet mail of kind 49 (PMSG to the current card, carried by the
// chosen pet with the item chosen in kind 50): the text escaped into at
// most LEGACY_MAIL_ESCAPED_BYTES bytes of text, the terminator apart, and
// stored as sent in each card's history. 0 when the text is empty or goes
// to nobody: nothing sent or stored. The callers write the mail files.
int sendLegacyCardMail(const char* text);
int sendLegacyPetMail(const char* text);

// The item choices: chosen bag slot (8..27, -1 none), description page,
// the cell hovered on the previous frame.
struct LegacyItemChoiceData {
    int slot;
    int row, column;
    int page;
    int hovered;
};
extern LegacyItemChoiceData LegacyStampChoice;
extern LegacyItemChoiceData LegacyBuryChoice;
extern LegacyItemChoiceData LegacyMailItemChoice;
// The slot the bury window refuses and frames; nothing in the client sets
// it, so it stays -1 (none).
extern int legacyBuryExcludedSlot;

// Kind 49's own text box; its text survives closing.
extern TextInputBox LegacyPetMailBox;
// Ticks at which kinds 40 and 41 opened.
extern uint32_t legacyBattleResultOpened;
extern uint32_t legacyDuelRecordOpened;

extern LegacyFrame LegacyAddressFrame;
extern LegacyFrame LegacySortOrderFrame;
extern LegacyFrame LegacyDeleteCardFrame;
extern LegacyFrame LegacyMailKindFrame;
extern LegacyFrame LegacyCardMailFrame;
extern LegacyFrame LegacyCardHistoryFrame;
extern LegacyFrame LegacyCarrierPetFrame;
extern LegacyFrame LegacyDuelRecordFrame;
extern LegacyFrame LegacyBattleResultFrame;
extern LegacyFrame LegacyStampChoiceFrame;
extern LegacyFrame LegacyBuryChoiceFrame;
extern LegacyFrame LegacyMailItemFrame;
extern LegacyFrame LegacyPetMailFrame;

void runLegacyAddressBookWindow(int open);   // 42
void runLegacySortOrderWindow(int open);     // 43
void runLegacyDeleteCardWindow(int open);    // 44
void runLegacyMailKindWindow(int open);      // 45
void runLegacyCardMailWindow(int open);      // 46
void runLegacyCardHistoryWindow(int open);   // 47
void runLegacyCarrierPetWindow(int open);    // 48
void runLegacyDuelRecordWindow(int open);    // 41
void runLegacyBattleResultWindow(int open);  // 40
void runLegacyStampChoiceWindow(int open);   // 79
void runLegacyBuryChoiceWindow(int open);    // 80
void runLegacyMailItemChoiceWindow(int open);   // 50
void runLegacyPetMailWindow(int open);       // 49

void openLegacyAddressBook(void);
void openLegacyCardMail(void);
void openLegacyCardHistory(void);
void noteLegacyDuelRecordOpen(void);
void noteLegacyBattleResultOpen(void);
void resetLegacyStampChoice(void);
void resetLegacyBuryChoice(void);
void resetLegacyMailItemChoice(void);
void openLegacyPetMailText(void);

// An animated object of run priority 2 showing graphic (an animation
// number) at (x, y) with the draw priority; null when none could be had.
Action* createLegacyAnimObject(int graphic, int x, int y, int drawPriority);
int stepLegacyAnimObject(Action* act);

// The server icon of a card's server number: 23120..23135 for 1..16, the
// offline picture for 0 and for any number outside the table.
int legacyServerIcon(int server);
// The mail compose kind from a card: 46 in battle, 45 when an own pet can
// carry mail, else 46.
int legacyMailComposeKind(void);
// A text box set up again at (x, y) of the frame keeping its own text.
void restartLegacyMailBox(TextInputBox* box, int x, int y);
