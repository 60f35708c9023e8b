// The older status window (kind 2: status, abilities and titles pages),
// skill list (kind 18), skill ability window (kind 19) and map window
// (kind 1), with the state they keep between frames.
#pragma once

#include "input/text_input.h"
#include "ui_legacy/legacy_frame.h"

#include <cstdint>

enum {
    TITLES_PER_PAGE = 8,
    LEGACY_REQUEST_SPACING = 500,   // ms between two POS, or two of FT / ST / DT
    LEGACY_SKILL_ROWS = 15,
    LEGACY_TECHNIQUE_ROWS = 11,
    LEGACY_SKILL_SLOTS = 10,        // skill slots a character has
};

void statusWindowProc(int open);   // 2
void skillListProc(int open);      // 18
void skillAbilityProc(int open);   // 19
void mapWindowProc(int open);      // 1

// The pages of the status window; each returns 0.
int drawStatusPage(int x, int y);
int drawAbilityPage(int x, int y);
int drawTitlePage(int x, int y);

// Pages of the title page: eight titles a page, at least one page.
int countTitlePages(void);
// The highest a stat may be raised to: half of the five stats and the free
// points together.
int legacyStatLimit(void);
// Used entries of the skill display order.
int countListedSkills(void);
// The skill record index the display order lists at a position, -1 when the
// position is out of range, unused or names no record.
int listedSkillAt(int slot);
// A technique's FP cost with the skill's percentage (truncated), 0 for a
// skill or row out of range.
int requiredTechniqueFp(int skill, int row);
// The start-up initialiser of the map window's frame.
void initMapWindowFrame(void);

extern LegacyFrame StatusWindowFrame;
extern LegacyFrame SkillListFrame;
extern LegacyFrame SkillAbilityFrame;
extern LegacyFrame MapWindowFrame;

// The page shown in the previous frame, -1 after closing.
extern int statusLastPage;
// The times of the last POS and of the last FT / ST / DT.
extern uint32_t battleRowTime;
extern uint32_t titleActionTime;
// The title page's nickname box; the pointer is null until the page is set
// up and again once the window closes.
extern TextInputBox titleNameBox;
extern TextInputBox* titleNameBoxInUse;
extern uint8_t titlePage;
extern uint8_t titlePageCount;
extern uint8_t titleDeleteMode;
// The free-point marker of the ability page: shown, running, last flip.
extern uint8_t freePointMarkerOn;
extern uint8_t freePointMarkerRunning;
extern uint32_t freePointMarkerTime;

