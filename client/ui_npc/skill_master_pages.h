// The seven openers of the skill master's pages, one per server window type:
// a skill offered (17), the own skills to forget (18), pet skills on offer
// (24, and 42 with races), the pets that may learn one (25, and 43 with a
// race condition) and the chosen pet's skill slots (26 and 44). Types 17,
// 18, 24 and 42 open the skill master window; the others only change the
// page of an open one. Each returns 1 when a window opened, 0 otherwise.
#pragma once

int openSkillOfferPage(const char* text);
int openSkillForgetPage(const char* text);
int openPetSkillOfferPage(const char* text);
int openPetSkillOfferRacePage(const char* text);
int openPetChoicePage(const char* text);
int openPetChoiceRacePage(const char* text);
int openPetSlotPage(const char* text);
