// The work windows the skill window opens: the production window (crafting,
// decorating, item work) and the gathering window, and which skill and row
// each is open for.
#pragma once

// The skill, technique row and recipe index a work window is open for; all
// -1 while it is closed (recipe -1 also where the window has none).
struct WorkWindowFor {
    int skill;
    int row;
    int recipe;
};

// Each opener closes an instance open for something else and returns the
// opening handle it keeps in its opening guard (see ui/work_state.h).
void openCraftWindow(int skill, int recipe, int row);
void openItemWorkWindow(int skill, int row);
void openDecorateWindow(int skill, int row);
void openGatheringWindow(int skill, int row);

WorkWindowFor productionWindowFor(void);
WorkWindowFor gatheringWindowFor(void);
