/*
 * Fills the globals that the lesson windows read when they open and draw, so a test can set up a
 * lesson without a server message. A test empties the lesson with resetPetLesson first and puts
 * its skills, pets and slots afterwards, because the reset zeroes all three tables. Each put
 * function clears its own record before filling it, so nothing from an earlier case remains. The
 * server window and the expected reply take their sequence and object from the same two constants,
 * which is what lets a test compare a sent line as a whole.
 */
#include "skill_master_fixtures.h"

#include "sent_lines.h"

#include "net/line_codec.h"
#include "ui_legacy/skill_master_windows.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/skill_master_state.h"

#include <cstdio>
#include <cstring>

void openLessonServerWindow(int type)
{
    ServerWindowState.type = type;
    ServerWindowState.buttons = 0;
    ServerWindowState.sequence = LESSON_SEQUENCE;
    ServerWindowState.object = LESSON_OBJECT;
}

void putServerTexts(const char* title, std::initializer_list<const char*> rows)
{
    clearServerTextStore();
    snprintf(serverTextTitle(), SERVER_TEXT_LINE_SIZE, "%s", title);
    int i = 0;
    // The index advances even when serverTextRow gives null, so surplus texts are dropped and the
    // earlier rows keep their places.
    for (const char* r : rows)
        if (char* row = serverTextRow(i++))
            snprintf(row, SERVER_TEXT_LINE_SIZE, "%s", r);
}

void putPetSkill(int index, const char* name, int value, int cost, const char* line0, const char* line1)
{
    SkillMasterLearnEntry& e = LegacyPetSkills[index];
    memset(&e, 0, sizeof e);
    e.used = 1;
    snprintf(e.name, sizeof e.name, "%s", name);
    e.value = value;
    e.cost = cost;
    snprintf(e.description[0], sizeof e.description[0], "%s", line0);
    snprintf(e.description[1], sizeof e.description[1], "%s", line1);
}

// Call this before the put functions, since it wipes what they wrote. It also returns the page and
// the chosen skill, pet and slot to 0.
void resetPetLesson(int pageCount)
{
    memset(LegacyPetSkills, 0, sizeof LegacyPetSkills);
    memset(SkillMasterPets, 0, sizeof SkillMasterPets);
    memset(SkillMasterSlots, 0, sizeof SkillMasterSlots);
    petSkillPage = 0;
    petSkillPageCount = pageCount;
    chosenPetSkill = 0;
    chosenLessonPet = 0;
    chosenLessonSlot = 0;
    petSkillMessage = 0;
    petLessonFigureGraphic = LESSON_FIGURE;
    ChoicePicture[CHOICE_KIND_SKILLS] = LESSON_FIGURE;
}

void putLessonPet(int p, const char* name, int level, int slotCount, int eligible)
{
    SkillMasterPetEntry& e = SkillMasterPets[p];
    memset(&e, 0, sizeof e);
    e.used = 1;
    snprintf(e.name, sizeof e.name, "%s", name);
    // The level goes into the general value field. The race stays at -1 and canLearn at 1 for
    // every pet put here, so tests vary eligibility through the eligible flag alone.
    e.value = level;
    e.slotCount = slotCount;
    e.eligible = (uint8_t)eligible;
    e.race = -1;
    e.canLearn = 1;
}

void putLessonSlot(int r, const char* name, int value, const char* line0, const char* line1)
{
    SkillMasterSlotEntry& e = SkillMasterSlots[r];
    memset(&e, 0, sizeof e);
    e.used = 1;
    snprintf(e.name, sizeof e.name, "%s", name);
    e.value = value;
    snprintf(e.description[0], sizeof e.description[0], "%s", line0);
    snprintf(e.description[1], sizeof e.description[1], "%s", line1);
}

// The numbers and the encoded text are built separately and joined, so an empty text still adds
// its argument to the line.
std::string lessonReply(int buttons, const char* text)
{
    return sentLine("WN", {20, 30, LESSON_SEQUENCE, LESSON_OBJECT, buttons}) + formatStringArg(text);
}
