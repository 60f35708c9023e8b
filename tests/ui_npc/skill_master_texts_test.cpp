// The skill master's texts read into their records: field limits, the
// lists' ends, the slot groups' fixed places, thresholds and races, and the
// messages in the shared text store.
#include "skill_master_texts.h"

#include "login_fixture.h"

#include "plat_text.h"
#include "ui/pet_values.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/skill_master_pages.h"
#include "ui_npc/skill_master_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds whole server texts to the reader and checks the global records it fills: the page state,
// the forget, learn, pet and slot tables, and the shared text rows. A helper records the window
// type first and then insists that the reader returns 1. The tables outlive a single read, so
// several tests read a second, shorter text over a longer one to show that old groups do not
// survive. The last test calls the page openers instead, with no window open, and expects the
// records to stay as the reset left them.
class SkillMasterTextsTest : public LoginTest {
protected:
    // The ASSERT leaves only this helper, so after a failed read the calling test still runs its
    // own checks.
    void read(int type, const std::string& text)
    {
        ServerWindowState.type = type;
        ASSERT_EQ(readSkillMasterText(type, text.c_str()), 1);
    }
};

TEST_F(SkillMasterTextsTest, OfferPageFieldsAndTheFifthMessageLineInRowFour)
{
    // The rows of the text store hold 21 bytes, and message B begins at row 4. Message A therefore
    // spills into B's place: bytes 84 to 104, the 'e' line, land in row 4.
    SkillOfferText t;
    t.npc = std::string(25, 'N');
    // Five lines of 21 bytes and a sixth that is never kept.
    t.message = std::string(21, 'a') + std::string(21, 'b') + std::string(21, 'c') + std::string(21, 'd') +
                std::string(21, 'e') + std::string(21, 'f');
    // Nine lines of 32 bytes; the check below looks at the eighth.
    t.description = std::string(32 * 9, 'x');
    read(17, skillOfferText(t));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_OFFER);
    EXPECT_EQ(SkillMasterState.openedType, 17);
    EXPECT_EQ(SkillMasterState.npcGraphic, SKILL_TEST_NPC_GRAPHIC);
    EXPECT_EQ(std::string(serverTextTitle()), std::string(21, 'N')) << "the name is cut at 21 bytes";
    EXPECT_EQ(std::string(serverTextRow(0)), std::string(21, 'a'));
    EXPECT_EQ(std::string(serverTextRow(4)), std::string(21, 'e')) << "the fifth line is the first of message B";
    EXPECT_STREQ(serverTextRow(5), "");
    EXPECT_STREQ(SkillMasterState.heading, "Fishing");
    EXPECT_EQ(std::string(SkillMasterState.detailLines[7]), std::string(32, 'x'));
    EXPECT_EQ(SkillMasterState.slotsNeeded, 2);
    EXPECT_EQ(SkillMasterState.fee, 300);
    read(17, "1|T|m|h|d||");
    EXPECT_EQ(SkillMasterState.slotsNeeded, -1) << "an empty number reads -1";
    EXPECT_EQ(SkillMasterState.fee, -1);
}

TEST_F(SkillMasterTextsTest, ForgetGroupsMarkEmptyNamesAbsent)
{
    // The empty middle group carries 0 and 0 but must read -1 and -1, so the missing name decides,
    // not the numbers. Entry 14, which the text never reaches, reads -1 as well.
    read(18, skillForgetText({{"Mining", 3, 2}, {"", 0, 0}, {std::string(30, 'L'), 5, 1}}));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_FORGET);
    EXPECT_STREQ(SkillMasterForget[0].name, "Mining");
    EXPECT_EQ(SkillMasterForget[0].level, 3);
    EXPECT_EQ(SkillMasterForget[0].slots, 2);
    EXPECT_EQ(SkillMasterForget[1].level, -1);
    EXPECT_EQ(SkillMasterForget[1].slots, -1);
    EXPECT_EQ(std::string(SkillMasterForget[2].name), std::string(21, 'L')) << "cut at 21 bytes";
    EXPECT_EQ(SkillMasterForget[2].level, 5);
    EXPECT_EQ(SkillMasterForget[14].level, -1);
}

TEST_F(SkillMasterTextsTest, LearnListsEndAtSixteenOrAtALastNameField)
{
    std::vector<LearnGroup> groups;
    // Costs are ten times the index, so group 15, the last one kept, must show 150.
    for (int i = 0; i < 17; ++i)
        groups.push_back({"Skill" + std::to_string(i), i, 10 * i, "Text " + std::to_string(i)});
    groups[3].name = std::string(25, 'Q');
    groups[4].name = std::string(24, 'R');
    // The description wraps at 28 bytes, which puts "tail" alone on the second line.
    groups[5].description = std::string(28, 'd') + "tail";
    read(24, petSkillOfferText(groups));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_OFFER);
    EXPECT_EQ(SkillMasterState.cardCount, 16) << "the 17th group is not read";
    EXPECT_STREQ(SkillMasterLearn[15].name, "Skill15");
    EXPECT_EQ(SkillMasterLearn[15].cost, 150);
    EXPECT_STREQ(SkillMasterLearn[3].name, "???") << "a 25-byte name does not fit";
    EXPECT_EQ(std::string(SkillMasterLearn[4].name), std::string(24, 'R'));
    EXPECT_EQ(std::string(SkillMasterLearn[5].description[0]), std::string(28, 'd'));
    EXPECT_STREQ(SkillMasterLearn[5].description[1], "tail");
    // The three messages start at rows 0, 4 and 8 of the store.
    EXPECT_STREQ(serverTextRow(4), "No gold");
    EXPECT_STREQ(serverTextRow(8), "No pet");

    read(42, petSkillOfferText({{"Bite"}, {"Claw"}}));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_OFFER_RACE);
    EXPECT_EQ(SkillMasterState.cardCount, 2);
    EXPECT_EQ(SkillMasterLearn[2].used, 0) << "the records are cleared first";
    // A name field that is the last field ends the list.
    read(24, "1|T|a|b|c|Bite|5|50|d|Claw");
    // Bite's group is complete with value, cost and description, while Claw ends the text, so one
    // card counts.
    EXPECT_EQ(SkillMasterState.cardCount, 1);
}

TEST_F(SkillMasterTextsTest, PetChoiceThresholdRaceAndCanLearn)
{
    // With threshold 20, level 19 is refused and level 20 is accepted.
    read(25, petChoiceText(20, {{"Low", 19, 3}, {"Even", 20, 4}, {"High", 99, 10}, {std::string(17, 'P'), 50, 2},
                                {"Five", 30, 1}, {"Six", 30, 1}}));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_CHOICE);
    EXPECT_EQ(SkillMasterPets[0].eligible, 0) << "below the threshold";
    EXPECT_EQ(SkillMasterPets[1].eligible, 1) << "at the threshold";
    EXPECT_EQ(SkillMasterPets[2].slotCount, 10);
    EXPECT_STREQ(SkillMasterPets[3].name, "???");
    EXPECT_EQ(SkillMasterPets[4].used, 1);
    EXPECT_EQ(SkillMasterPets[0].race, -1);
    EXPECT_EQ(SkillMasterPets[0].canLearn, 1);
    EXPECT_EQ(SkillMasterState.raceFilter, -1);

    read(43, petChoiceRaceText(5, 3, {{"Bird", 9, 3, 3, 1}, {"Wolf", 9, 3, 6, 0}}));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_CHOICE_RACE);
    EXPECT_EQ(SkillMasterState.raceFilter, 3);
    EXPECT_EQ(SkillMasterPets[1].race, 6);
    EXPECT_EQ(SkillMasterPets[1].canLearn, 0);
    // The six-pet text read before had filled this row, so it must have been cleared.
    EXPECT_EQ(SkillMasterPets[2].used, 0);
    EXPECT_STREQ(serverTextRow(4), "Wrong race");
}

TEST_F(SkillMasterTextsTest, SlotGroupsKeepTheirPlaces)
{
    // The third group has an empty name. It still takes up index 2, which keeps Roar at index 3,
    // the number a slot reply would name.
    read(26, petSlotText({{"Bite", 3, "Hurts"}, {"Claw", 4}, {""}, {"Roar", 7, "Loud"}}));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_SLOT);
    EXPECT_EQ(SkillMasterSlots[2].used, 0);
    EXPECT_EQ(SkillMasterSlots[3].used, 1);
    EXPECT_STREQ(SkillMasterSlots[3].name, "Roar") << "slot 3 is the fourth group";
    EXPECT_EQ(SkillMasterSlots[3].value, 7);
    EXPECT_STREQ(SkillMasterSlots[3].description[0], "Loud");
    EXPECT_EQ(SkillMasterSlots[9].used, 0);
    read(44, petSlotText({{std::string(17, 'S'), 1}}));
    EXPECT_STREQ(SkillMasterSlots[0].name, "???");
    // Roar stood here after the previous text; the one-group text must empty the place.
    EXPECT_EQ(SkillMasterSlots[3].used, 0);
}

TEST_F(SkillMasterTextsTest, RaceNamesAndOtherTypes)
{
    // Races 0 to 9 have names; a number on either side gives an empty string, not a null pointer.
    EXPECT_STREQ(petRaceName(0), BIG5("人形系"));
    EXPECT_STREQ(petRaceName(9), BIG5("邪魔系"));
    EXPECT_STREQ(petRaceName(10), "");
    EXPECT_STREQ(petRaceName(-1), "");
    EXPECT_EQ(readSkillMasterText(6, "x"), 0);
    // A null text of a known type still returns 1; the 0 above is for a type that is not a skill
    // master's.
    EXPECT_EQ(readSkillMasterText(17, nullptr), 1);
}

TEST_F(SkillMasterTextsTest, LaterPagesWithoutAnOpenWindowChangeNothing)
{
    resetSkillMasterState();
    for (int type : {25, 43, 26, 44}) {
        ServerWindowState.type = type;
        // Types 26 and 44 share one opener, while 25 and 43 each have their own.
        int (*opener)(const char*) = type == 25   ? openPetChoicePage
                                     : type == 43 ? openPetChoiceRacePage
                                                  : openPetSlotPage;
        // The pet list is a readable text for types 25 and 43, so a 0 here comes from the closed
        // window and not from a bad text.
        EXPECT_EQ(opener(petChoiceText(1, {{"Pet", 5, 3}}).c_str()), 0);
        EXPECT_EQ(SkillMasterPets[0].used, 0);
        EXPECT_EQ(SkillMasterState.openedType, -1);
        EXPECT_EQ(ServerWindowState.type, type) << "the type stays recorded";
    }
}

} // namespace
