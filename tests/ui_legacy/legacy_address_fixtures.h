// What the address book's live stores hold for the older address book
// under the harness: cards, a temporary account folder for the mail files,
// pets that can carry mail, and the lines the mail windows send.
#pragma once

#include <string>
#include <vector>

// Card index with its name, server number and level (registration = card).
void putLegacyCard(int card, const char* name, int server, int level);
// Cards 0..count-1 named "Card00".., servers 1, level 10 + card.
void putLegacyCards(int count);
// An account folder "data/0" of the test's folder, with no mail files yet.
void useLegacyMailFolder(void);
// The bytes of a mail file of that folder, empty when absent.
std::string legacyMailFile(const char* name);
// A received mail in entry `entry` of the card's history (current slot).
void putLegacyUnreadMail(int card, int entry, const char* text);
// A present pet that knows the first mail technique.
void putLegacyMailPet(int pet, const char* name, int level);
// The lines the mail windows send.
std::string legacyMsgLine(int card, const std::string& escaped);
std::string legacyPetMailLine(int card, int pet, int slot, const std::string& escaped);
