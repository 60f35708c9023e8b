// The older skill master's pet lesson: the pet-skill list (kind 58), the
// pet that learns (59), its skill slot (60) and the confirmation (61).
#include "ui_legacy/skill_master_windows.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/skill_master_window_parts.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

// Leads the player through teaching a pet a skill: pick the skill, the pet and the slot, then
// confirm. The picks are kept in chosenPetSkill, chosenLessonPet and chosenLessonSlot, and the
// later windows read them back to show what was chosen. Skill and pet are sent to the server as
// soon as they are clicked, the slot only after the confirmation. Each window's function runs the
// frame, cleans up on closing, stops if the player has walked away, and then handles input before
// drawing. Closing resets the server window type, except when the slot window and the confirmation
// hand over to each other.
LegacyFrame PetSkillListFrame = {0, 0, 576, 432, 58, {23090}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame PetChoiceFrame = {0, 0, 576, 432, 59, {23091}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame PetSlotChoiceFrame = {0, 0, 576, 432, 60, {23092}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame PetLessonConfirmFrame = {160, 108, 320, 240, 61, {0}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    KIND_PET_SKILLS = 58,
    KIND_PETS = 59,
    KIND_SLOTS = 60,
    KIND_CONFIRM = 61,
    MESSAGE_LINES = 4,
    PET_SKILL_ROW_HEIGHT = 32,
    PET_ROW_HEIGHT = 40,
    SLOT_ROW_HEIGHT = 24,
    SLOT_MARK = 23093,
    NOT_AFFORDABLE_COLOUR = 6,
    NOT_ELIGIBLE_COLOUR = 7,
    CONFIRM_LABEL_COLOUR = 4,
};

// Stands at the same place in the three large windows. Its 80 by 32 hit area lies around the
// drawing point: 425 + 40 = 465 and 357 + 16 = 373.
LegacyImageButton cancelButton(const LegacyFrame& f)
{
    return skillMasterButton(f, 465, 373, 425, 357, 80, 32, 23076, 23077);
}

// The picks (a pet, a skill) answer with a number escaped once, the
// confirmation with the slot as it is, each within 15 bytes.
const WindowReplyRow PickReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_NUMBER};
const WindowReplyRow SlotReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_AS_FORMATTED, REPLY_CAP_NUMBER};

void replyNumber(int number)
{
    replyServerWindowRow(0, PickReply, {number}, {});
}

void replyCancel(void)
{
    replyServerWindowRow(SERVER_REPLY_CANCEL, ButtonOnlyReply, {}, {});
}

// Each window has its own entry in skillMasterFigures, so dropping the figure of a closing window
// does not touch that of the next one. A figure that is still held is kept.
void openFigure(int slot, const LegacyFrame& f)
{
    if (heldFigure(&skillMasterFigures[slot]) != nullptr)
        return;
    int graphic = mapLookForEdition(petLessonFigureGraphic);
    skillMasterFigures[slot] = actionHandleOf(createSkillMasterFigure(graphic, f.x + 468, f.y + 245));
}

void onPetSkillListOpen(void)
{
    openFigure(FIGURE_PET_SKILLS, PetSkillListFrame);
}

void onPetChoiceOpen(void)
{
    openFigure(FIGURE_PETS, PetChoiceFrame);
}

void onPetSlotChoiceOpen(void)
{
    openFigure(FIGURE_SLOTS, PetSlotChoiceFrame);
}

// The format must take exactly one int. The text is cut at 15 characters, which is enough for the
// widths used here.
void drawNumber(const LegacyFrame& f, int x, int y, int font, int colour, const char* format, int value)
{
    char text[16];
    snprintf(text, sizeof text, format, value);
    putSkillMasterText(f, x, y, font, colour, text, CP_BIG5);
}

// The size is that of the whole field. Reading stops one byte before its end, so a field without a
// closing zero is not overrun. It must be at least 1, as printf takes a negative precision for
// none at all.
void drawLine(const LegacyFrame& f, int x, int y, const char* line, int size)
{
    char text[SKILL_MASTER_LINE_SIZE];
    snprintf(text, sizeof text, "%.*s", size - 1, line);
    putSkillMasterText(f, x, y, 0, 0, text, CP_BIG5);
}

void hintOver(const LegacyImageButton& b, const char* hint, int codePage)
{
    if (getLegacyButtonFlags(&b) & BUTTON_OVER)
        setHintText(hint, codePage);
}

// The record of row r on the shown page, or null when it is not in use.
const SkillMasterLearnEntry* pageRecord(int r)
{
    // The row counts within the page, the index through the whole list. A row of -1, meaning
    // nothing is hovered, is refused by the tests below, so callers may pass their hovered row
    // straight in.
    int index = petSkillPage * PET_SKILL_PAGE_ROWS + r;
    if (petSkillPage < 0 || r < 0 || r >= PET_SKILL_PAGE_ROWS || index >= PET_SKILL_RECORDS)
        return nullptr;
    return LegacyPetSkills[index].used ? &LegacyPetSkills[index] : nullptr;
}

// Rows without a used record are passed over, so a returned row has a record as long as the page
// stays the same. The rows are 32 pixels apart but only about 21 high, so the gaps between them
// hit nothing: row 2 spans y 148 to 169.
int hoveredPetSkillRow(const LegacyFrame& f)
{
    for (int r = 0; r < PET_SKILL_PAGE_ROWS; ++r)
        if (pageRecord(r) != nullptr &&
            isMouseInFrameRect(f, 18, 84 + PET_SKILL_ROW_HEIGHT * r, 345, 105 + PET_SKILL_ROW_HEIGHT * r))
            return r;
    return -1;
}

// The picked skill's name, value and cost at the top of kinds 59 and 60.
void drawChosenPetSkill(const LegacyFrame& f)
{
    const SkillMasterLearnEntry* e = chosenPetSkillRecord();
    if (e == nullptr)
        return;
    putSkillMasterName(f, 96, 44, 0, e->name, sizeof e->name);
    drawNumber(f, 202, 46, 1, 0, "%4d", e->value);
    drawNumber(f, 260, 46, 0, 0, "%7d", e->cost);
}

} // namespace

void runLegacyPetSkillList(int open)
{
    LegacyFrame& f = PetSkillListFrame;
    int result = runLegacyFrame(open, &f, onPetSkillListOpen, LEGACY_CLOSE_ENABLED);
    // There is no return in this branch; the test after it leaves the function for every result
    // but an open frame.
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        dropSkillMasterFigure(FIGURE_PET_SKILLS);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    showSkillMasterFigure(FIGURE_PET_SKILLS);
    // Comes before any input, so a click in the same frame can no longer pick a skill.
    if (skillMasterWalkedAway(KIND_PET_SKILLS, LEGACY_CLOSE_SOUND))
        return;
    // The page number is brought into range before hovering, clicking or drawing uses it.
    int pages = petSkillPagesShown();
    // A page left from an earlier, longer list starts the list again.
    if (petSkillPage < 0 || petSkillPage >= pages)
        petSkillPage = 0;
    const LegacyImageButton cancel = cancelButton(f);
    const LegacyImageButton previous = skillMasterButton(f, 140, 52, 126, 40, 28, 24, 23022, 23026);
    const LegacyImageButton next = skillMasterButton(f, 230, 52, 216, 40, 28, 24, 23023, 23027);
    int hovered = hoveredPetSkillRow(f);
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        const SkillMasterLearnEntry* e = pageRecord(hovered);
        // Gold is checked before pets, so a player who lacks both is told about the gold. A
        // refused click only changes the message, and the window stays open with nothing sent.
        if (PlayerRecord.gold < e->cost) {
            petSkillMessage = PET_SKILL_MESSAGE_NO_GOLD;
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else if (countPets() == 0) {
            petSkillMessage = PET_SKILL_MESSAGE_NO_PET;
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else {
            // What is kept is the row on the page, while the server gets the index in the whole
            // list. With row 3 on page 2 that is 2 * PET_SKILL_PAGE_ROWS + 3.
            chosenPetSkill = hovered;
            replyNumber(petSkillPage * PET_SKILL_PAGE_ROWS + hovered);
            closeWindowKind(KIND_PET_SKILLS);
            playLegacySe(LEGACY_CLOSE_SOUND);
        }
    } else if (getLegacyButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        closeWindowKind(KIND_PET_SKILLS);
    } else if (getLegacyButtonFlags(&previous) & BUTTON_LEFT_REPEAT) {
        // The pages wrap: before the first comes the last, and after the last comes the first.
        // With a single page both buttons stay on page 0.
        petSkillPage = petSkillPage > 0 ? petSkillPage - 1 : pages - 1;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (getLegacyButtonFlags(&next) & BUTTON_LEFT_REPEAT) {
        petSkillPage = petSkillPage + 1 < pages ? petSkillPage + 1 : 0;
        playLegacySe(LEGACY_STEP_SOUND);
    }
    // The page may have been turned above, and the row under the mouse may hold another record now
    // or none, so it is asked again before drawing.
    hovered = hoveredPetSkillRow(f);
    drawSkillMasterTitle(f, 288);
    // A message number outside the known ones is shown as the offer.
    int message = petSkillMessage >= PET_SKILL_MESSAGE_OFFER && petSkillMessage <= PET_SKILL_MESSAGE_NO_PET
                      ? petSkillMessage
                      : PET_SKILL_MESSAGE_OFFER;
    // The messages lie one after another in the text rows, SKILL_MASTER_MESSAGE_ROWS for each, so
    // the number times that size is the first row to draw.
    drawSkillMasterRows(f, 377, 59, 20, SKILL_MASTER_MESSAGE_ROWS * message, MESSAGE_LINES);
    drawSkillMasterGold(f, 465, 286);
    char text[32];
    snprintf(text, sizeof text, "%d/%d", petSkillPage + 1, pages);
    putSkillMasterText(f, 172, 44, 0, 0, text, CP_BIG5);
    for (int r = 0; r < PET_SKILL_PAGE_ROWS; ++r) {
        const SkillMasterLearnEntry* e = pageRecord(r);
        if (e == nullptr)
            continue;
        int y = PET_SKILL_ROW_HEIGHT * r;
        putSkillMasterName(f, 97, 86 + y, 0, e->name, sizeof e->name);
        drawNumber(f, 203, 88 + y, 1, 0, "%4d", e->value);
        // The same comparison as for the click, so a cost in this colour is exactly one that will
        // be refused. A cost equal to the player's gold is still affordable.
        drawNumber(f, 261, 88 + y, 1, PlayerRecord.gold < e->cost ? NOT_AFFORDABLE_COLOUR : 0, "%7d", e->cost);
    }
    // With nothing hovered the row is -1, for which pageRecord gives null, and neither box nor
    // description is drawn.
    if (const SkillMasterLearnEntry* e = pageRecord(hovered)) {
        int y = PET_SKILL_ROW_HEIGHT * hovered;
        putSkillMasterRowBox(f, 18, 84 + y, 345, 105 + y);
        drawLine(f, 70, 359, e->description[0], sizeof e->description[0]);
        drawLine(f, 70, 391, e->description[1], sizeof e->description[1]);
    }
    for (const LegacyImageButton* b : {&cancel, &previous, &next})
        drawLegacyImageButton(b, SKILL_MASTER_BUTTON_LAYER, 1, HoverPulseColour, 0);
    hintSkillMasterClose(f);
    hintOver(cancel, CP949("펫에게 스킬을 가르치지 않습니다. "), CP_949);
    hintOver(previous, BIG5("切換頁數。 "), CP_BIG5);
    hintOver(next, BIG5("切換頁數。 "), CP_BIG5);
    if (hovered >= 0)
        setHintText(CP949("이 스킬을 펫에게 가르칩니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

namespace {

// Whether a pet can be picked. The range is tested first, so an index outside the table is never
// used to read it.
int petRowOpen(int p)
{
    return p >= 0 && p < SKILL_MASTER_PET_ENTRIES && SkillMasterPets[p].used && SkillMasterPets[p].eligible;
}

// Pets that are not eligible are drawn but never found here, so they get no box, no hint and no
// reply. Row 1 spans y 171 to 192.
int hoveredPetRow(const LegacyFrame& f)
{
    for (int p = 0; p < SKILL_MASTER_PET_ENTRIES; ++p)
        if (petRowOpen(p) && isMouseInFrameRect(f, 70, 131 + PET_ROW_HEIGHT * p, 301, 152 + PET_ROW_HEIGHT * p))
            return p;
    return -1;
}

} // namespace

void runLegacyPetChoice(int open)
{
    LegacyFrame& f = PetChoiceFrame;
    int result = runLegacyFrame(open, &f, onPetChoiceOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        dropSkillMasterFigure(FIGURE_PETS);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    showSkillMasterFigure(FIGURE_PETS);
    if (skillMasterWalkedAway(KIND_PETS, LEGACY_CLOSE_SOUND))
        return;
    const LegacyImageButton cancel = cancelButton(f);
    int hovered = hoveredPetRow(f);
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        // The reply is the pet's row, which is also its index in SkillMasterPets. It goes out
        // before the window closes, because closing resets the server window type.
        replyNumber(hovered);
        chosenLessonPet = hovered;
        closeWindowKind(KIND_PETS);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (getLegacyButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        // Here too the answer comes first and the closing after it.
        replyCancel();
        closeWindowKind(KIND_PETS);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    drawSkillMasterTitle(f, 288);
    drawChosenPetSkill(f);
    // Unused entries leave their row blank instead of moving the others up, so each row keeps the
    // number that is sent for it.
    for (int p = 0; p < SKILL_MASTER_PET_ENTRIES; ++p) {
        const SkillMasterPetEntry& e = SkillMasterPets[p];
        if (!e.used)
            continue;
        int colour = e.eligible ? 0 : NOT_ELIGIBLE_COLOUR;
        putSkillMasterName(f, 147, 133 + PET_ROW_HEIGHT * p, colour, e.name, sizeof e.name);
        drawNumber(f, 272, 135 + PET_ROW_HEIGHT * p, 1, colour, "%3d", e.value);
    }
    drawSkillMasterRows(f, 377, 59, 20, 0, MESSAGE_LINES);
    drawSkillMasterGold(f, 465, 286);
    if (hovered >= 0)
        putSkillMasterRowBox(f, 70, 131 + PET_ROW_HEIGHT * hovered, 301, 152 + PET_ROW_HEIGHT * hovered);
    drawLegacyImageButton(&cancel, SKILL_MASTER_BUTTON_LAYER, 1, HoverPulseColour, 0);
    hintSkillMasterClose(f);
    hintOver(cancel, CP949("이 스킬을 펫에게 가르치지 않습니다. "), CP_949);
    if (hovered >= 0)
        setHintText(CP949("이 펫에게 스킬을 가르칩니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

namespace {

// Goes by the slot count alone and does not ask whether a slot is used, so an empty slot can be
// picked as well. Row 3 spans y 188 to 208. The result indexes SkillMasterSlots, so
// lessonSlotCount must not exceed the size of that table.
int hoveredSlotRow(const LegacyFrame& f)
{
    int count = lessonSlotCount();
    for (int r = 0; r < count; ++r)
        if (isMouseInFrameRect(f, 60, 116 + SLOT_ROW_HEIGHT * r, 302, 136 + SLOT_ROW_HEIGHT * r))
            return r;
    return -1;
}

} // namespace

void runLegacyPetSlotChoice(int open)
{
    LegacyFrame& f = PetSlotChoiceFrame;
    int result = runLegacyFrame(open, &f, onPetSlotChoiceOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Handing the turn to the confirmation keeps the server window.
        if (!isWindowKindOpen(KIND_CONFIRM))
            resetServerWindowType();
        // Dropped on every closing, even when the confirmation takes over; onPetSlotChoiceOpen
        // makes a new one when the player comes back.
        dropSkillMasterFigure(FIGURE_SLOTS);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    showSkillMasterFigure(FIGURE_SLOTS);
    if (skillMasterWalkedAway(KIND_SLOTS, LEGACY_CLOSE_SOUND))
        return;
    const LegacyImageButton cancel = cancelButton(f);
    int hovered = hoveredSlotRow(f);
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        // Only remembered here. Nothing goes to the server until the confirmation is answered with
        // yes.
        chosenLessonSlot = hovered;
        openWindowKind(KIND_CONFIRM);
        playLegacySe(SKILL_MASTER_ANSWER_SOUND);
    } else if (getLegacyButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        replyCancel();
        closeWindowKind(KIND_SLOTS);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    DrawParams p{};
    p.colour = -1;
    drawSkillMasterTitle(f, 288);
    drawChosenPetSkill(f);
    if (const SkillMasterPetEntry* pet = chosenLessonPetRecord()) {
        putSkillMasterName(f, 142, 81, 0, pet->name, sizeof pet->name);
        drawNumber(f, 267, 83, 1, 0, "%3d", pet->value);
    }
    int count = lessonSlotCount();
    // Runs over the whole table: names and values appear for used entries, but the slot mark only
    // for the first rows that lessonSlotCount allows.
    for (int r = 0; r < SKILL_MASTER_SLOT_ENTRIES; ++r) {
        const SkillMasterSlotEntry& e = SkillMasterSlots[r];
        int y = SLOT_ROW_HEIGHT * r;
        if (e.used) {
            putSkillMasterName(f, 156, 118 + y, 0, e.name, sizeof e.name);
            drawNumber(f, 260, 120 + y, 1, 0, "%4d", e.value);
        }
        if (r < count)
            putSprite(f.x + 181, f.y + 126 + y, SKILL_MASTER_BUTTON_LAYER, SLOT_MARK, 0, &p);
    }
    drawSkillMasterRows(f, 377, 59, 20, 0, MESSAGE_LINES);
    if (hovered >= 0) {
        const SkillMasterSlotEntry& e = SkillMasterSlots[hovered];
        putSkillMasterRowBox(f, 60, 116 + SLOT_ROW_HEIGHT * hovered, 302, 136 + SLOT_ROW_HEIGHT * hovered);
        // An empty slot under the mouse gets the box but has no description to show.
        if (e.used) {
            drawLine(f, 69, 369, e.description[0], sizeof e.description[0]);
            drawLine(f, 69, 389, e.description[1], sizeof e.description[1]);
        }
    }
    drawSkillMasterGold(f, 465, 286);
    drawLegacyImageButton(&cancel, SKILL_MASTER_BUTTON_LAYER, 1, HoverPulseColour, 0);
    hintSkillMasterClose(f);
    hintOver(cancel, CP949("이 펫에게 스킬을 가르치지 않습니다. "), CP_949);
    if (hovered >= 0)
        setHintText(CP949("이 슬롯에 스킬을 가르쳐줍니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

namespace {

// Compared with the slot count at the moment of asking, both when the lines are drawn and when yes
// is pressed, so a slot that was valid when picked is not simply taken as still valid.
int chosenSlotValid(void)
{
    return chosenLessonSlot >= 0 && chosenLessonSlot < lessonSlotCount();
}

// A Big5 name of a field of fieldSize bytes, put into a GBK line: converted
// to GBK first, or it would show as other characters.
void gbkName(char* out, int outSize, const char* name, int fieldSize)
{
    // The length stops one byte short of the field, so a name without a closing zero is not
    // overrun. A null name becomes an empty text.
    int len = name != nullptr ? (int)strnlen(name, (size_t)fieldSize - 1) : 0;
    platConvertTextMarked(CP_BIG5, CP_GBK, name != nullptr ? name : "", len, out, outSize);
}

// Draws complete lines even when a pick is gone: the names are then empty and the cost is 0. The
// lines are in different code pages, so each text has to be put with the one it was made in.
void drawConfirmLines(const LegacyFrame& f)
{
    char text[128];
    char name[SKILL_MASTER_LINE_SIZE];
    const SkillMasterLearnEntry* skill = chosenPetSkillRecord();
    const SkillMasterPetEntry* pet = chosenLessonPetRecord();
    // Without a record there is no field to measure, and the 1 is only a placeholder that gbkName
    // does not read for a null name.
    gbkName(name, (int)sizeof name, skill ? skill->name : nullptr, skill ? (int)sizeof skill->name : 1);
    snprintf(text, sizeof text, GBK("学习「%s」"), name);
    putSkillMasterCentred(f, 160, 20, 0, 0, text, CP_GBK);
    gbkName(name, (int)sizeof name, pet ? pet->name : nullptr, pet ? (int)sizeof pet->name : 1);
    snprintf(text, sizeof text, GBK("让「%s」"), name);
    // Placed as a line of the longest name would be centred.
    putSkillMasterText(f, 160 - getTextWidth(CP949("「1234567890123456」의"), 0) / 2, 44, 0, 0, text, CP_GBK);
    // An invalid slot gives null and is shown like an unused one, with the text for an empty
    // place.
    const SkillMasterSlotEntry* slot = chosenSlotValid() ? &SkillMasterSlots[chosenLessonSlot] : nullptr;
    if (slot != nullptr && slot->used) {
        // Copied with a limit, as the name field need not end in a zero. It needs no conversion,
        // since this line is Big5 like the name itself.
        snprintf(name, sizeof name, "%.*s", (int)sizeof slot->name - 1, slot->name);
        snprintf(text, sizeof text, BIG5("使用「%s」位置"), name);
    } else {
        snprintf(text, sizeof text, "%s", BIG5("使用「空白」位置"));
    }
    putSkillMasterCentred(f, 160, 68, 0, 0, text, CP_BIG5);
    putSkillMasterCentred(f, 160, 88, 0, 0, BIG5("來學習。"), CP_BIG5);
    snprintf(text, sizeof text, BIG5("所持金幣 %7dG"), PlayerRecord.gold);
    putSkillMasterText(f, 85, 120, 0, 0, text, CP_BIG5);
    snprintf(text, sizeof text, BIG5("需要 金幣 %7dG"), skill ? skill->cost : 0);
    putSkillMasterText(f, 85, 140, 0, 0, text, CP_BIG5);
    putSkillMasterText(f, 92, 172, 0, 0, BIG5("可以嗎？ "), CP_BIG5);
}

} // namespace

void runLegacyPetLessonConfirm(int open)
{
    LegacyFrame& f = PetLessonConfirmFrame;
    // Without the close flag and without an opening callback: this window shows no close button
    // and has no figure to make.
    int result = runLegacyFrame(open, &f, nullptr, 0);
    // The counterpart of the test in runLegacyPetSlotChoice: if the slot window has taken over
    // again, the server window is still needed and must not be reset.
    if (result == LEGACY_FRAME_JUST_CLOSED && !isWindowKindOpen(KIND_SLOTS))
        resetServerWindowType();
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (skillMasterWalkedAway(KIND_CONFIRM, LEGACY_CLOSE_SOUND))
        return;
    const LegacyLabelButton yes = skillMasterLabel(f, 82, 200, 80, 200, 54, 18, BIG5("是"));
    const LegacyLabelButton no = skillMasterLabel(f, 188, 200, 186, 200, 54, 18, CP949("아니오"));
    if (skillMasterLabelFlags(yes) & BUTTON_LEFT_PRESS) {
        // The slot number goes out as it is; a slot the chosen pet does not
        // have is never sent.
        if (chosenSlotValid()) {
            // The reply goes out before the window is closed, since closing may reset the server
            // window type.
            replyServerWindowRow(0, SlotReply, {chosenLessonSlot}, {});
            closeWindowKind(KIND_CONFIRM);
            playLegacySe(SKILL_MASTER_ANSWER_SOUND);
        } else {
            playLegacySe(LEGACY_REFUSE_SOUND);
        }
    } else if (skillMasterLabelFlags(no) & BUTTON_LEFT_PRESS) {
        // Going back sends nothing to the server, and the picked skill and pet stay as they are.
        openWindowKind(KIND_SLOTS);
        playLegacySe(SKILL_MASTER_ANSWER_SOUND);
    }
    drawConfirmLines(f);
    drawSkillMasterLabel(yes, CONFIRM_LABEL_COLOUR, CP_BIG5);
    drawSkillMasterLabel(no, CONFIRM_LABEL_COLOUR, CP_949);
    if (skillMasterLabelFlags(yes) & BUTTON_OVER)
        setHintText(CP949("이 펫에게 스킬을 가르칩니다. "), CP_949);
    if (skillMasterLabelFlags(no) & BUTTON_OVER)
        setHintText(CP949("이 슬롯에 스킬을 가르치지 않습니다. "), CP_949);
    drawLegacyFrame(&f, 0);
}
