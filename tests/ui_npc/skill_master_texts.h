// The server's skill master texts (types 17, 18, 24/42, 25/43, 26/44),
// written field by field with the payload builder.
#pragma once

#include <string>
#include <vector>

enum { SKILL_TEST_NPC_GRAPHIC = 14010 };

struct SkillOfferText {
    std::string npc = "Teacher";
    std::string message = "Learn this?";
    std::string heading = "Fishing";
    std::string description = "Catch fish.";
    int slotsNeeded = 2;
    int fee = 300;
};
std::string skillOfferText(const SkillOfferText& t);

struct ForgetGroup {
    std::string name;
    int level = 1, slots = 1;
};
std::string skillForgetText(const std::vector<ForgetGroup>& groups, const std::string& message = "Forget?");

struct LearnGroup {
    std::string name;
    int value = 10, cost = 100;
    std::string description = "A pet skill";
};
// Types 24 and 42; a name field ends the text when closeWithName is set.
std::string petSkillOfferText(const std::vector<LearnGroup>& groups,
                              const std::vector<std::string>& messages = {"Pick one", "No gold", "No pet"});

struct PetGroup {
    std::string name;
    int value = 10, slotCount = 3;
    int race = -1, canLearn = 1;
};
std::string petChoiceText(int threshold, const std::vector<PetGroup>& pets);
std::string petChoiceRaceText(int threshold, int raceFilter, const std::vector<PetGroup>& pets,
                              const std::vector<std::string>& messages = {"Which pet", "Wrong race", "Cannot"});

struct SlotGroup {
    std::string name;   // empty: the slot is empty
    int value = 0;
    std::string description = "";
};
// Always ten groups; missing ones are empty.
std::string petSlotText(const std::vector<SlotGroup>& slots, const std::string& message = "Which slot");
