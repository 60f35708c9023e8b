// The pieces the older skill master's windows share, the lesson's state and
// the skill master's figure.
#include "ui_legacy/skill_master_window_parts.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/skill_master_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_text_store.h"

#include <cstdio>

// Keeps the state of the pet lesson and the figure handles, and gives the skill master's windows
// their common text, label, box and figure helpers. The page, skill and pet choices are plain
// globals that may hold any value, so they are read through functions that check the range and
// answer null, 0 or a clamped count. The drawing helpers take places relative to the frame and add
// its x and y. Text held by the server text store is copied with a length limit before it is
// queued.
SkillMasterLearnEntry LegacyPetSkills[PET_SKILL_RECORDS];
int petSkillPage;
int petSkillPageCount;
int chosenPetSkill;
int chosenLessonPet;
int chosenLessonSlot;
int petSkillMessage;
int petLessonFigureGraphic;
// One handle per figure slot. The helpers below index it unchecked, so a slot must lie in 0 to 5.
ActionHandle skillMasterFigures[6];

Action* createSkillMasterFigure(int graphic, int x, int y)
{
    return createLegacyFigure(graphic, x, y, SKILL_MASTER_FIGURE_LAYER);
}

int petSkillPagesShown(void)
{
    // The list holds two pages; a count from outside beyond them, or below
    // one, would page into records that do not exist.
    if (petSkillPageCount < 1)
        return 1;
    return petSkillPageCount > PET_SKILL_PAGES ? PET_SKILL_PAGES : petSkillPageCount;
}

// Gives the chosen record, or null when the page or row is out of range or the record is unused,
// so callers need just the one test.
const SkillMasterLearnEntry* chosenPetSkillRecord(void)
{
    if (petSkillPage < 0 || petSkillPage >= PET_SKILL_PAGES || chosenPetSkill < 0 ||
        chosenPetSkill >= PET_SKILL_PAGE_ROWS)
        return nullptr;
    // The pages lie one after another in a flat array: page 1, row 3 is entry PET_SKILL_PAGE_ROWS
    // + 3.
    const SkillMasterLearnEntry& e = LegacyPetSkills[petSkillPage * PET_SKILL_PAGE_ROWS + chosenPetSkill];
    return e.used ? &e : nullptr;
}

// The result points into SkillMasterPets itself and shows later changes to that entry.
const SkillMasterPetEntry* chosenLessonPetRecord(void)
{
    if (chosenLessonPet < 0 || chosenLessonPet >= SKILL_MASTER_PET_ENTRIES)
        return nullptr;
    const SkillMasterPetEntry& p = SkillMasterPets[chosenLessonPet];
    return p.used ? &p : nullptr;
}

// No valid pet or a negative count gives 0, and larger counts are cut to the rows the window has,
// so the result can bound a row loop.
int lessonSlotCount(void)
{
    const SkillMasterPetEntry* p = chosenLessonPetRecord();
    if (p == nullptr || p->slotCount < 0)
        return 0;
    return p->slotCount > LEGACY_PET_SLOT_ROWS ? LEGACY_PET_SLOT_ROWS : p->slotCount;
}

// Fixes screen positions at the moment of the call, so a label has to be built again after the
// frame moves.
LegacyLabelButton skillMasterLabel(const LegacyFrame& f, int x, int y, int hitX, int hitY, int hitW, int hitH,
                                   const char* text)
{
    return LegacyLabelButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, hitW, hitH, text};
}

// Copies the label into a TextButton to reuse the common rectangle test. Pressing, drawing and
// hinting each ask again, since the label stores no state.
int skillMasterLabelFlags(const LegacyLabelButton& b)
{
    TextButton t{b.x, b.y, b.hitX, b.hitY, b.hitW, b.hitH, b.text};
    return getRectButtonFlags(&t);
}

// The hover box is a little larger than the hit box: for one at 112, 164 of 136 by 18 it runs from
// 110, 161 to 250, 183.
void drawSkillMasterLabel(const LegacyLabelButton& b, int colour, int codePage)
{
    // As the text buttons draw, with the label's own code page.
    if (skillMasterLabelFlags(b) & BUTTON_OVER)
        putBox(b.hitX - 2, b.hitY - 3, b.hitX + b.hitW + 2, b.hitY + b.hitH + 1, SKILL_MASTER_LABEL_LAYER,
               HoverPulseColour, 0);
    putTextFont(b.x, b.y, SKILL_MASTER_TEXT_RUN, 0, colour, b.text, 0, codePage);
}

LegacyImageButton skillMasterButton(const LegacyFrame& f, int x, int y, int hitX, int hitY, int hitW, int hitH,
                                    int normal, int pressed)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, hitW, hitH, normal, pressed};
}

void putSkillMasterText(const LegacyFrame& f, int x, int y, int font, int colour, const char* text, int codePage)
{
    putTextFont(f.x + x, f.y + y, SKILL_MASTER_TEXT_RUN, font, colour, text, 0, codePage);
}

void putSkillMasterCentred(const LegacyFrame& f, int cx, int y, int font, int colour, const char* text,
                           int codePage)
{
    // Half the width goes left of cx: a text 60 wide centred on 288 starts at 258.
    putSkillMasterText(f, cx - getTextWidth(text, font) / 2, y, font, colour, text, codePage);
}

// size is the whole size of the name's array; at most size - 1 bytes are read, so a name that
// fills its array without a terminator is still cut in time.
void putSkillMasterName(const LegacyFrame& f, int cx, int y, int colour, const char* name, int size)
{
    char text[SKILL_MASTER_LINE_SIZE];
    snprintf(text, sizeof text, "%.*s", size - 1, name);
    putSkillMasterCentred(f, cx, y, 0, colour, text, CP_BIG5);
}

void drawSkillMasterTitle(const LegacyFrame& f, int cx)
{
    char title[SERVER_TEXT_LINE_SIZE];
    snprintf(title, sizeof title, "%.*s", SERVER_TEXT_LINE_SIZE - 1, serverTextTitle());
    putSkillMasterCentred(f, cx, 8, 0, 0, title, CP_BIG5);
}

// A missing row is skipped but keeps its height: with y 48 and step 16, the third row stands at 80
// whether or not the second exists.
void drawSkillMasterRows(const LegacyFrame& f, int x, int y, int step, int firstRow, int count)
{
    char line[SERVER_TEXT_LINE_SIZE];
    for (int n = 0; n < count; ++n) {
        const char* row = serverTextRow(firstRow + n);
        if (row == nullptr)
            continue;
        snprintf(line, sizeof line, "%.*s", SERVER_TEXT_LINE_SIZE - 1, row);
        putSkillMasterText(f, x, y + step * n, 0, 0, line, CP_BIG5);
    }
}

void drawSkillMasterGold(const LegacyFrame& f, int x, int y)
{
    char text[16];
    // An int takes at most 11 characters, so 16 bytes are enough.
    snprintf(text, sizeof text, "%7d", PlayerRecord.gold);
    putSkillMasterText(f, x, y, 0, 0, text, CP_BIG5);
}

void hintSkillMasterClose(const LegacyFrame& f)
{
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
}

// Makes a live figure visible and answers 1. If the handle no longer yields one, the answer is 0
// and no new figure is made.
int showSkillMasterFigure(int slot)
{
    Action* figure = heldFigure(&skillMasterFigures[slot]);
    if (figure == nullptr)
        return 0;
    figure->flags &= ~ACT_FLAG_HIDDEN;
    return 1;
}

void dropSkillMasterFigure(int slot)
{
    dropFigure(&skillMasterFigures[slot]);
}

// Answers 1 after closing the window, which tells the caller to stop for this call. A sound of 0
// means silence.
int skillMasterWalkedAway(int kind, int sound)
{
    if (!hasWalkedAway(2, 2))
        return 0;
    closeWindowKind(kind);
    if (sound != 0)
        playLegacySe(sound);
    return 1;
}

// The left and top edges count as inside, the right and bottom ones do not, so a point on the
// border of two touching rows belongs to just one.
int isMouseInFrameRect(const LegacyFrame& f, int x1, int y1, int x2, int y2)
{
    return MouseState.x >= f.x + x1 && MouseState.x < f.x + x2 && MouseState.y >= f.y + y1 &&
           MouseState.y < f.y + y2;
}

// Takes the same kind of corners as isMouseInFrameRect, so passing both the same numbers makes the
// box cover the area tested.
void putSkillMasterRowBox(const LegacyFrame& f, int x1, int y1, int x2, int y2)
{
    putBox(f.x + x1, f.y + y1, f.x + x2, f.y + y2, SKILL_MASTER_ROW_BOX_LAYER, HoverPulseColour, 0);
}
