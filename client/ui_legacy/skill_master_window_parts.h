// What the older skill master's windows share: their texts, labels, gold
// line, figure and walk-away test.
#pragma once

#include "ui_legacy/legacy_frame.h"

enum {
    SKILL_MASTER_LABEL_LAYER = 218,
    SKILL_MASTER_ROW_BOX_LAYER = 214,
    SKILL_MASTER_BUTTON_LAYER = 213,
    SKILL_MASTER_ANSWER_SOUND = 79,
    SKILL_MASTER_TEXT_RUN = 2,
};

// The figure slots of skillMasterFigures.
enum { FIGURE_MENU, FIGURE_LEARN, FIGURE_FORGET, FIGURE_PET_SKILLS, FIGURE_PETS, FIGURE_SLOTS };

// A label of the window at (x, y) with its hit box at (hitX, hitY), both
// relative to the frame.
LegacyLabelButton skillMasterLabel(const LegacyFrame& f, int x, int y, int hitX, int hitY, int hitW, int hitH,
                                   const char* text);
// The label's button bits (BUTTON_*).
int skillMasterLabelFlags(const LegacyLabelButton& b);
// The hover box while the mouse is over it, then the text in its code page.
void drawSkillMasterLabel(const LegacyLabelButton& b, int colour, int codePage);
// An image button of the window, the pressed graphic second.
LegacyImageButton skillMasterButton(const LegacyFrame& f, int x, int y, int hitX, int hitY, int hitW, int hitH,
                                    int normal, int pressed);

// A text at (x, y) of the frame, or centred on x.
void putSkillMasterText(const LegacyFrame& f, int x, int y, int font, int colour, const char* text,
                        int codePage);
void putSkillMasterCentred(const LegacyFrame& f, int cx, int y, int font, int colour, const char* text,
                           int codePage);
// A name of a fixed field of `size` bytes, never read past the field.
void putSkillMasterName(const LegacyFrame& f, int cx, int y, int colour, const char* name, int size);
// The server texts' title centred on cx at y 8, and `count` message rows from
// `firstRow`, row n at (x, y + step * n).
void drawSkillMasterTitle(const LegacyFrame& f, int cx);
void drawSkillMasterRows(const LegacyFrame& f, int x, int y, int step, int firstRow, int count);
// The carried gold "%7d".
void drawSkillMasterGold(const LegacyFrame& f, int x, int y);
// The close box's hint.
void hintSkillMasterClose(const LegacyFrame& f);

// Shows the held figure for this frame (1 when there is one).
int showSkillMasterFigure(int slot);
void dropSkillMasterFigure(int slot);
// Closes the kind when the player walked away from the window's place,
// with the sound when it is not 0; 1 when it closed.
int skillMasterWalkedAway(int kind, int sound);
// The mouse inside [x1, x2) by [y1, y2) of the frame.
int isMouseInFrameRect(const LegacyFrame& f, int x1, int y1, int x2, int y2);
// The row box of the frame on the row-box layer.
void putSkillMasterRowBox(const LegacyFrame& f, int x1, int y1, int x2, int y2);
