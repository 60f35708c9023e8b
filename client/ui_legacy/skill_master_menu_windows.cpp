// The older skill master's menu (kind 55), the offered skill (56) and the
// list of skills to forget (57).
#include "ui_legacy/skill_master_windows.h"

#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/skill_master_window_parts.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdint>
#include <cstdio>

// Runs the three windows of a talk with the skill master: the menu, the offered skill and the list
// to forget from. Each run function lets runLegacyFrame settle the open state, cleans up on the
// call that reports the closing, and otherwise shows the figure, leaves if the player has walked
// away, reads the presses and draws. Choices travel to the server as plain numbers through
// replyNumber, sent before the window is closed. A figure is made when its window opens and is
// kept as a handle in skillMasterFigures until the closing drops it.
LegacyFrame SkillMasterMenuFrame = {0, 0, 292, 260, 55, {23050}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame SkillLearnFrame = {0, 0, 576, 432, 56, {23301}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame SkillForgetFrame = {0, 0, 576, 432, 57, {23300}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

// FORGET_KEEP_ANSWER goes out through the same reply as the row answers, which are row + 1, so the
// list must stay shorter than 99 entries for the two not to collide.
enum {
    KIND_MENU = 55,
    KIND_LEARN = 56,
    KIND_FORGET = 57,
    MESSAGE_LINES = 5,
    FORGET_ROW_HEIGHT = 24,
    FORGET_KEEP_ANSWER = 99,
    FORGET_SLOT_MARK = 22703,
    FORGET_MARK_LAYER = 212,
};

// Every answer is a number escaped once into at most 15 bytes.
const WindowReplyRow MenuReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_NUMBER};

// The windows share this one reply format, so a number's meaning depends on the window: 1 is
// "learn" in the menu, "accept" for the offered skill and the first row in the forget list.
void replyNumber(int number)
{
    replyServerWindowRow(0, MenuReply, {number}, {});
}

// Does nothing if the slot still holds a live figure, so a repeated open does not make a second
// one. The place is worked out from the frame once, at creation.
void openFigure(int slot, const LegacyFrame& f, int x, int y)
{
    if (heldFigure(&skillMasterFigures[slot]) != nullptr)
        return;
    int graphic = mapLookForEdition(ChoicePicture[CHOICE_KIND_SKILLS]);
    // Keeps a handle and not the pointer; later uses look the figure up again and must expect
    // null.
    skillMasterFigures[slot] = actionHandleOf(createSkillMasterFigure(graphic, f.x + x, f.y + y));
}

// Passed to runLegacyFrame as the window's open callback, as are the two functions after it; each
// fills its own figure slot.
void onMenuOpen(void)
{
    openFigure(FIGURE_MENU, SkillMasterMenuFrame, 45, 133);
}

void onLearnOpen(void)
{
    openFigure(FIGURE_LEARN, SkillLearnFrame, 469, 246);
}

void onForgetOpen(void)
{
    openFigure(FIGURE_FORGET, SkillForgetFrame, 469, 246);
}

// The reset of a closed window: no server window is current any more.
void resetClosed(int slot)
{
    // Reached from the just-closed branch of the three windows, so answering, walking away and the
    // close button end in the same clean-up.
    resetServerWindowType();
    dropSkillMasterFigure(slot);
}

// The reply goes first, while the server window is still the current one; closing leads to
// resetClosed, which clears that.
void answerAndClose(int kind, int answer)
{
    replyNumber(answer);
    closeWindowKind(kind);
    playLegacySe(SKILL_MASTER_ANSWER_SOUND);
}

void hintOver(const LegacyLabelButton& b, const char* hint)
{
    if (skillMasterLabelFlags(b) & BUTTON_OVER)
        setHintText(hint, CP_949);
}

} // namespace

// Offers learn, forget and never mind. Even after a press the rest of the call still draws the
// window, so it does not vanish halfway through a frame.
void runLegacySkillMasterMenu(int open)
{
    LegacyFrame& f = SkillMasterMenuFrame;
    int result = runLegacyFrame(open, &f, onMenuOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED)
        resetClosed(FIGURE_MENU);
    if (result != LEGACY_FRAME_OPEN)
        return;
    showSkillMasterFigure(FIGURE_MENU);
    // Walking away closes the window silently, sound 0, and without a reply to the server; the
    // rest of the call is skipped.
    if (skillMasterWalkedAway(KIND_MENU, 0))
        return;
    // Built from the frame's place on each call so that they follow the window. The hit boxes
    // share x 112 and width 136, while the shorter third text is indented to 137.
    const LegacyLabelButton labels[3] = {
        skillMasterLabel(f, 112, 164, 112, 164, 136, 18, BIG5("想學習技能   ")),
        skillMasterLabel(f, 112, 190, 112, 190, 136, 18, BIG5("想遺忘技能   ")),
        skillMasterLabel(f, 137, 216, 112, 216, 136, 18, BIG5("不用了 ")),
    };
    const char* const hints[3] = {
        CP949("이 스킬 마스터로부터 스킬을 배웁니다. "),
        CP949("자신이 기억하고 있는 스킬을 잊습니다. "),
        CP949("스킬을 배우는 것을 그만둡니다. "),
    };
    // Labels and hints run in parallel by index. The first pressed label settles the choice and
    // ends the loop, so one call sends at most one reply.
    for (int i = 0; i < 3; ++i) {
        if (!(skillMasterLabelFlags(labels[i]) & BUTTON_LEFT_PRESS))
            continue;
        // Learn and forget answer 1 and 2; never mind closes without a word.
        if (i < 2)
            replyNumber(i + 1);
        closeWindowKind(KIND_MENU);
        playLegacySe(SKILL_MASTER_ANSWER_SOUND);
        break;
    }
    drawSkillMasterTitle(f, 142);
    drawSkillMasterRows(f, 90, 48, 16, 0, MESSAGE_LINES);
    for (const LegacyLabelButton& b : labels)
        drawSkillMasterLabel(b, 0, CP_BIG5);
    hintSkillMasterClose(f);
    for (int i = 0; i < 3; ++i)
        hintOver(labels[i], hints[i]);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// Shows the offered skill with its details, slot need and fee, and asks for a yes or no. Neither
// gold nor free slots are tested here; the answer goes to the server as it is.
void runLegacySkillLearn(int open)
{
    LegacyFrame& f = SkillLearnFrame;
    int result = runLegacyFrame(open, &f, onLearnOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED)
        resetClosed(FIGURE_LEARN);
    if (result != LEGACY_FRAME_OPEN)
        return;
    showSkillMasterFigure(FIGURE_LEARN);
    if (skillMasterWalkedAway(KIND_LEARN, 0))
        return;
    const LegacyLabelButton labels[2] = {
        skillMasterLabel(f, 432, 344, 430, 344, 72, 18, CP949("배운다.")),
        skillMasterLabel(f, 432, 380, 430, 380, 72, 18, CP949("배우지 않는다")),
    };
    for (int i = 0; i < 2; ++i)
        if (skillMasterLabelFlags(labels[i]) & BUTTON_LEFT_PRESS) {
            // Both labels reply, 1 to learn and 2 to decline, unlike the menu, whose last label
            // closes without a reply.
            answerAndClose(KIND_LEARN, i + 1);
            break;
        }
    char text[SKILL_MASTER_LINE_SIZE + 32];
    drawSkillMasterTitle(f, 288);
    drawSkillMasterRows(f, 379, 58, 16, 0, MESSAGE_LINES);
    drawSkillMasterGold(f, 463, 287);
    for (const LegacyLabelButton& b : labels)
        drawSkillMasterLabel(b, 0, CP_949);
    putSkillMasterName(f, 182, 41, 0, SkillMasterState.heading, sizeof SkillMasterState.heading);
    for (int n = 0; n < SKILL_MASTER_DETAIL_LINES; ++n) {
        // The precision stops reading after SKILL_MASTER_LINE_SIZE - 1 bytes, even if a line has
        // no terminator before that.
        snprintf(text, sizeof text, "%.*s", SKILL_MASTER_LINE_SIZE - 1, SkillMasterState.detailLines[n]);
        putSkillMasterText(f, 45, 116 + 20 * n, 0, 0, text, CP_BIG5);
    }
    snprintf(text, sizeof text, CP949("사용 스킬 슬롯수：%d 슬롯"), SkillMasterState.slotsNeeded);
    putSkillMasterText(f, 45, 324, 0, 0, text, CP_949);
    snprintf(text, sizeof text, CP949("습득 비용：%d Gold"), SkillMasterState.fee);
    putSkillMasterText(f, 96, 372, 0, 0, text, CP_949);
    hintSkillMasterClose(f);
    hintOver(labels[0], CP949("이 스킬을 기억합니다. "));
    hintOver(labels[1], CP949("기억하지 않습니다. "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

namespace {

// A negative level marks an empty entry, so level 0 still counts as a skill. Taking any r,
// including -1, lets callers pass a hover result straight in.
int forgetRowPresent(int r)
{
    return r >= 0 && r < SKILL_MASTER_FORGET_ENTRIES && SkillMasterForget[r].level >= 0;
}

// Rows are 24 high and touch: row 0 covers y 142 to 165 and row 1 starts at 166. An empty row is
// reported as well, so callers that need a skill must ask forgetRowPresent.
int hoveredForgetRow(const LegacyFrame& f)
{
    for (int r = 0; r < SKILL_MASTER_FORGET_ENTRIES; ++r)
        if (isMouseInFrameRect(f, 47, 142 + FORGET_ROW_HEIGHT * r, 305, 166 + FORGET_ROW_HEIGHT * r))
            return r;
    return -1;
}

// Draws the entries at their own index and leaves gaps for empty ones. The place on the screen
// thus matches hoveredForgetRow, and through it the number sent to the server.
void drawForgetRows(const LegacyFrame& f, int hovered)
{
    char text[SKILL_MASTER_LINE_SIZE];
    DrawParams p{};
    p.colour = -1;
    // Added up in 64 bits so that large slot values cannot overflow the sum. Entries with 2 and 3
    // slots show " 5/10".
    int64_t slotSum = 0;
    for (int r = 0; r < SKILL_MASTER_FORGET_ENTRIES; ++r) {
        if (!forgetRowPresent(r))
            continue;
        const SkillMasterForgetEntry& e = SkillMasterForget[r];
        int y = FORGET_ROW_HEIGHT * r;
        snprintf(text, sizeof text, "%.*s", (int)sizeof e.name - 1, e.name);
        putSkillMasterText(f, 78, 145 + y, 0, 0, text, CP_BIG5);
        snprintf(text, sizeof text, "%2d", e.level);
        putSkillMasterText(f, 245, 145 + y, 0, 0, text, CP_BIG5);
        snprintf(text, sizeof text, "%d", e.slots);
        putSkillMasterText(f, 292, 145 + y, 0, 0, text, CP_BIG5);
        putSprite(f.x + 176, f.y + 154 + y, FORGET_MARK_LAYER, FORGET_SLOT_MARK, 0, &p);
        slotSum += e.slots;
    }
    if (forgetRowPresent(hovered))
        putSkillMasterRowBox(f, 47, 142 + FORGET_ROW_HEIGHT * hovered, 305, 166 + FORGET_ROW_HEIGHT * hovered);
    snprintf(text, sizeof text, CP949("현재의 스킬 슬롯 사용량의 합계：%2lld/10"), (long long)slotSum);
    putSkillMasterText(f, 14, 42, 0, 0, text, CP_949);
}

} // namespace

// Turns a press into an answer number first and sends it afterwards, so that the sound and the
// reply can be decided separately. Rows are tested before the keep label.
void runLegacySkillForget(int open)
{
    LegacyFrame& f = SkillForgetFrame;
    int result = runLegacyFrame(open, &f, onForgetOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED)
        resetClosed(FIGURE_FORGET);
    if (result != LEGACY_FRAME_OPEN)
        return;
    showSkillMasterFigure(FIGURE_FORGET);
    if (skillMasterWalkedAway(KIND_FORGET, 0))
        return;
    LegacyLabelButton keep = skillMasterLabel(f, 400, 394, 398, 394, 140, 18, CP949("역시 잊지 않는다"));
    int hovered = hoveredForgetRow(f);
    // 0 stands for no answer, which is why rows are numbered from 1: a press on row 0 becomes 1,
    // and the test below takes the 1 off again to find the entry.
    int answer = 0;
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        playLegacySe(SKILL_MASTER_ANSWER_SOUND);
        answer = hovered + 1;
    } else if (skillMasterLabelFlags(keep) & BUTTON_LEFT_PRESS) {
        playLegacySe(SKILL_MASTER_ANSWER_SOUND);
        answer = FORGET_KEEP_ANSWER;
    }
    // A row without a skill only sounds: there is nothing to forget there.
    if (answer == FORGET_KEEP_ANSWER || (answer > 0 && forgetRowPresent(answer - 1))) {
        // Sends and closes together. A press on an empty row reaches neither, and the window stays
        // open for another choice.
        replyNumber(answer);
        closeWindowKind(KIND_FORGET);
    }
    drawSkillMasterTitle(f, 288);
    drawSkillMasterRows(f, 379, 58, 16, 0, MESSAGE_LINES);
    putSkillMasterText(f, 406, 280, 0, 0, CP949("***  주의  ***"), CP_949);
    putSkillMasterText(f, 382, 310, 0, 0, CP949("스킬은 한 번 잊으면(자)"), CP_949);
    putSkillMasterText(f, 382, 330, 0, 0, CP949("바탕으로려일궖"), CP_949);
    putSkillMasterText(f, 382, 350, 0, 0, CP949("선. 주의해 주십시오. "), CP_949);
    putSkillMasterText(f, 70, 100, 0, 0, CP949("잊는 스킬을 선택해 주세요"), CP_949);
    drawForgetRows(f, hovered);
    drawSkillMasterLabel(keep, 0, CP_949);
    hintSkillMasterClose(f);
    if (skillMasterLabelFlags(keep) & BUTTON_OVER)
        setHintText(CP949("잊는 것을 그만둡니다. "), CP_949);
    if (forgetRowPresent(hovered))
        setHintText(CP949("이 스킬을 잊습니다. "), CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
