// The question panel of a pet lesson's last step: which skill the chosen
// pet learns in which slot, the carried gold and the price, OK and Cancel.
#include "base/draw_params.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/frame_box.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/skill_master_state.h"
#include "ui_npc/skill_master_window.h"

#include <cstdio>
#include <cstring>

SkillMasterQuestionData SkillMasterQuestion;

namespace {

enum {
    FRAME_SET = 245300,
    FRAME_X = 160,
    FRAME_Y = 110,
    FRAME_W = 320,
    FRAME_H = 240,
    PANEL_BLEND = (int)0x80FFFFFFu,
    TEXT_RUN = 4,
    FONT = 0,
    CENTRE_X = 320,
    OK_X = 240,
    CANCEL_X = 334,
    BUTTON_Y = 310,
    BUTTON_W = 66,
    BUTTON_H = 17,
    OK_IMAGE = 245323,
    CANCEL_IMAGE = 245326,
    SOUND_X = 320,
};

struct Line {
    int x, y;
    int centred;
    int codePage;
};
// Lines 0 and 1 are GBK texts; the others Big5.
const Line Lines[7] = {
    {0, 130, 1, CP_GBK}, {0, 154, 0, CP_GBK}, {0, 178, 1, CP_BIG5}, {0, 198, 1, CP_BIG5},
    {245, 230, 0, CP_BIG5}, {245, 250, 0, CP_BIG5}, {252, 282, 0, CP_BIG5},
};

int inRect(int x, int y, int w, int h)
{
    return MouseState.x >= x && MouseState.x < x + w && MouseState.y >= y && MouseState.y < y + h;
}

void drawButton(int x, int base, const char* hint)
{
    int graphic = base;
    if (inRect(x, BUTTON_Y, BUTTON_W, BUTTON_H)) {
        graphic = (MouseState.down & MOUSE_LEFT) ? base + 1 : base + 2;
        setHintText(hint);
    }
    DrawParams p = {};
    p.colour = -1;
    p.flags = DRAW_NO_FADE;
    putSprite(x, BUTTON_Y, SKM_QUESTION_LAYER, graphic, 1, &p);
}

int lineX(int i)
{
    const char* text = SkillMasterQuestion.lines[i];
    if (Lines[i].centred)
        return CENTRE_X - getTextWidth(text, FONT) / 2;
    if (i == 1)
        // The pet line starts at a fixed place, whatever the name's length.
        return CENTRE_X - getTextWidth(GBK("「1234567890123456」狼"), FONT) / 2;
    return Lines[i].x;
}

void drawPanel(void)
{
    // Queued front first: buttons, texts, then the frame under them.
    // The panel's own hints; the shop's hint buffers are not read here.
    drawButton(OK_X, OK_IMAGE, BIG5("確定。"));
    drawButton(CANCEL_X, CANCEL_IMAGE, BIG5("取消。"));
    clearTextRun(TEXT_RUN);
    for (int i = 0; i < 7; ++i)
        putTextEx(lineX(i), Lines[i].y, TEXT_RUN, FONT, 0, SkillMasterQuestion.lines[i], 0, TEXT_DEFAULT_BOX_COLOUR,
                  Lines[i].codePage);
    drawFrameBox(FRAME_SET, FRAME_X, FRAME_Y, FRAME_W, FRAME_H, SKM_QUESTION_LAYER, -1, PANEL_BLEND, 74, 54);
}

} // namespace

void fillSkillMasterQuestion(void)
{
    SkillMasterStateData& s = SkillMasterState;
    memset(&SkillMasterQuestion, 0, sizeof SkillMasterQuestion);
    const char* skill = s.chosenCard >= 0 && s.chosenCard < SKILL_MASTER_LEARN_ENTRIES
                            ? SkillMasterLearn[s.chosenCard].name
                            : "";
    int cost = s.chosenCard >= 0 && s.chosenCard < SKILL_MASTER_LEARN_ENTRIES ? SkillMasterLearn[s.chosenCard].cost : 0;
    const char* pet = s.chosenPet >= 0 && s.chosenPet < SKILL_MASTER_PET_ENTRIES ? SkillMasterPets[s.chosenPet].name : "";
    const SkillMasterSlotEntry* slot =
        s.chosenSlot >= 0 && s.chosenSlot < SKILL_MASTER_SLOT_ENTRIES ? &SkillMasterSlots[s.chosenSlot] : nullptr;
    char (*l)[96] = SkillMasterQuestion.lines;
    // The first two lines are GBK texts and the names Big5: each name is put
    // in as GBK, or it would show as other characters.
    char name[64];
    platConvertTextMarked(CP_BIG5, CP_GBK, skill, (int)strnlen(skill, sizeof SkillMasterLearn[0].name), name,
                          (int)sizeof name);
    snprintf(l[0], sizeof l[0], GBK("学习「%s」"), name);
    platConvertTextMarked(CP_BIG5, CP_GBK, pet, (int)strnlen(pet, sizeof SkillMasterPets[0].name), name,
                          (int)sizeof name);
    snprintf(l[1], sizeof l[1], GBK("让「%s」"), name);
    if (slot != nullptr && slot->used)
        snprintf(l[2], sizeof l[2], BIG5("使用「%s」位置"), slot->name);
    else
        snprintf(l[2], sizeof l[2], "%s", BIG5("使用「空白」位置"));
    snprintf(l[3], sizeof l[3], "%s", BIG5("來學習。"));
    snprintf(l[4], sizeof l[4], BIG5("所持金幣 %7dG"), PlayerRecord.gold);
    snprintf(l[5], sizeof l[5], BIG5("需要 金幣 %7dG"), cost);
    snprintf(l[6], sizeof l[6], "%s", BIG5("可以嗎？ "));
}

void setSkillMasterQuestionOn(int on)
{
    WindowInstance* w = skillMasterWindow();
    if (w == nullptr)
        return;
    setControlActive(windowControl(w, SKM_C_QUESTION), on);
    if (on)
        w->flags |= WINDOW_FIXED;
    else
        w->flags &= ~WINDOW_FIXED;
}

int skillMasterQuestionPanel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    (void)bits;
    // The gold line follows the carried gold while the panel is on.
    snprintf(SkillMasterQuestion.lines[4], sizeof SkillMasterQuestion.lines[4], BIG5("所持金幣 %7dG"),
             PlayerRecord.gold);
    drawPanel();
    if (MouseState.events & MOUSE_LEFT_DOWN) {
        if (inRect(OK_X, BUTTON_Y, BUTTON_W, BUTTON_H)) {
            setSkillMasterQuestionOn(0);
            replyServerWindowRow(0, SkillMasterReply, {SkillMasterState.chosenSlot}, {});
            requestWindowClose(WINDOW_SKILL_MASTER_WINDOW);
            playSe(SKM_ANSWER_SOUND, SOUND_X);
        } else if (inRect(CANCEL_X, BUTTON_Y, BUTTON_W, BUTTON_H)) {
            setSkillMasterQuestionOn(0);
            playSe(SKM_ANSWER_SOUND, SOUND_X);
        }
    }
    // Every mouse event of the window is the panel's while it is on.
    return 1;
}
