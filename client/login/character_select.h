// Game state 3: character select, with the slots' panels, the face and body
// family switches, the walking previews and the two-stage delete.
#pragma once

#include "base/action.h"
#include "ui/frame_box.h"

// CurrentCharacterSlot: the slot being entered, created or deleted.
#include "base/options.h"

// chosenFaceGraphic, the face of the character entered.
#include "model/game_model.h"

// The slots' walking previews (null: none), dropped on every mode change.
extern Action* SlotPreview[2];
// The "hold Ctrl" hint beside the last delete question.
extern FrameBoxRef DeleteHintBox;

void updateCharacterSelectMode(void);
// Draws one slot; -1 nothing, 0 create, 1 enter, 2 delete, 3 previous face
// family, 4 next face family, 5 or 6 switch the body family. Inactive: the
// buttons show their normal graphic and clicks are ignored.
int runCharacterSlotPanel(int slot, int inactive);
// (Re)creates the slot's walking preview.
void buildSlotPreview(int slot);
// 0 undecided, 1 confirm, 2 cancel.
int runDeleteConfirmBox(int centreX, int centreY);
// 0, or 1 once its button is clicked.
int runLeaderNotDeletableBox(int centreX, int centreY);
// Turns the slot's face graphic to the next (next non-zero) or previous face
// family and returns it; -1 for a slot other than 0 or 1.
int switchFaceFamily(int slot, int next);
// The preview's animation number for a face graphic and body family, or -1
// when the face has no row in the preview table.
int slotPreviewAnimation(int face, int bodyFamily);
