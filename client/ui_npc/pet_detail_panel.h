// The detail panel of a pet that the bank and trade windows draw beside
// themselves while the mouse rests on a pet: the species name, five values,
// the animated picture, four element bars and ten technique rows. One core
// drawer takes a plain view of the pet; each kind of pet record has a thin
// wrapper that fills the view.
#pragma once

#include "base/action_handles.h"

struct Action;

enum {
    PET_PANEL_VALUES = 5,
    PET_PANEL_ELEMENTS = 4,
    PET_PANEL_TECHNIQUES = 10,
    PET_PANEL_LAYER = 230,
    PET_PANEL_TEXT_RUN = 5,
    PET_PANEL_FONT = 12,
    PET_PANEL_FRAME = 244373,
    PET_PANEL_ROW_PICTURE = 243100,
};

struct PetPanelView {
    const char* name;   // the heading line
    int values[PET_PANEL_VALUES];
    int graphic;
    int elements[PET_PANEL_ELEMENTS];
    const char* techniques[PET_PANEL_TECHNIQUES];   // null or "" shows only the row picture
};

// The one Action that shows the panel's pet picture: made on first use and
// kept for the rest of the run (a mode change that frees every Action makes
// a new one on the next use).
Action* petPanelAction(void);
// The handle of that Action.
extern ActionHandle PetPanelAction;

// The panel at (x, y) from a view.
void drawPetDetailPanel(int x, int y, const PetPanelView& view);
// One technique row at (x, y); name may be null.
void drawPetSkillRowText(int x, int y, const char* name);
// The four bars of the element values on the rows below y, from x.
void drawElementBar(int x, int y, int element, int value);

// Own pet 0-4 and stored pet 0-4; nothing for an absent pet or an index
// outside the five.
void drawOwnPetDetail(int x, int y, int pet);
void drawStoredPetDetail(int x, int y, int row);
void drawOwnPetSkillRow(int x, int y, int pet, int row);
void drawStoredPetSkillRow(int x, int y, int storedRow, int row);
// A trade row of side 0 (partner) or 1 (own): a row with used 0 draws
// nothing, not even the frame.
void drawTradePetDetail(int x, int y, int side, int pet);
void drawTradePetSkillRow(int x, int y, int side, int pet, int row);
