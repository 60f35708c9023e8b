// What the older skill master's windows read that only their openers would
// fill: the server window, the shared texts, the pet-skill list with its
// page count and the figures; and the lesson's pets and slots as the live
// openers leave them.
#pragma once

#include <initializer_list>
#include <string>

enum {
    LESSON_SEQUENCE = 7,
    LESSON_OBJECT = 900,
    LESSON_FIGURE = 100500,
};

// A server window of the type with the lesson's sequence and object.
void openLessonServerWindow(int type);
// The title and message rows 0.. of the shared store (others emptied).
void putServerTexts(const char* title, std::initializer_list<const char*> rows);
// Pet-skill record i of the list.
void putPetSkill(int index, const char* name, int value, int cost, const char* line0 = "", const char* line1 = "");
// The list emptied, its page count, the figures of all seven windows.
void resetPetLesson(int pageCount);
// Pet p of the lesson, and slot r.
void putLessonPet(int p, const char* name, int level, int slotCount, int eligible);
void putLessonSlot(int r, const char* name, int value, const char* line0 = "", const char* line1 = "");
// The WN reply the client sends for the lesson's window, decoded.
std::string lessonReply(int buttons, const char* text);
