// The older gem insertion window (kind 29): the registered decoration item
// and gem, the FP check and the fixed eight-second work before the request.
#include "ui_legacy/item_skill_windows.h"

#include "base/action.h"
#include "field/own_walk.h"
#include "input/mouse.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/production_window.h"
#include "ui/skill_window.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

// Runs the gem window frame by frame: the proc keeps a player preview alive, steps gemState, then
// draws from that state. A press on the insert button checks the registered item first and the FP
// second, and only then starts the timed work. When the time has run out, a later frame sends the
// request and moves to GEM_SENT. The pose handle, the work timer and the Production slots live
// outside this code, so opening and closing have to reset what they own.
LegacyFrame GemInsertFrame = {0, 0, 344, 380, 29, {23351}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    KIND_SKILL = 19,
    KIND_GEM = 29,
    KIND_GEM_MATERIALS = 30,
    START_SOUND = 78,
    BUTTON_LAYER = 212,
};

// Reads the skill's first technique, whatever technique is chosen elsewhere. An index outside the
// table, such as -1 for no chosen skill, costs 0 instead of reading past SkillRecord.
int gemRequiredFp(int skill)
{
    if (skill < 0 || skill >= MAX_SKILLS)
        return 0;
    return skillFpCost(SkillRecord[skill].techniques[0].fpCost, SkillRecord[skill].costPercentage);
}

// Does nothing while the handle still resolves, so it can be called each frame. The preview takes
// its place from the frame only when it is created.
void ensurePose(const LegacyFrame& f)
{
    if (heldFigure(&gemPose) == nullptr)
        gemPose = actionHandleOf(createPlayerPreview(PlayerRecord.graphic, f.x + 94, f.y + 290));
}

} // namespace

void onGemInsertOpen(void)
{
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
    ensurePose(GemInsertFrame);
    // The preview starts hidden, and the proc clears the flag once it reaches an open frame.
    if (Action* act = heldFigure(&gemPose))
        act->flags |= ACT_FLAG_HIDDEN;
    clearProductionMaterials();
}

void gemInsertProc(int open)
{
    LegacyFrame& f = GemInsertFrame;
    int result = runLegacyFrame(open, &f, onGemInsertOpen, LEGACY_CLOSE_ENABLED);
    // Cleanup belongs to the closed state rather than to the places that ask for closing, so the
    // back button and walking away share it. The materials window goes too.
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        dropFigure(&gemPose);
        closeWindowKind(KIND_GEM_MATERIALS);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // A pose freed by a mode change is made again rather than used stale.
    ensurePose(f);
    if (Action* act = heldFigure(&gemPose))
        act->flags &= ~ACT_FLAG_HIDDEN;
    // Returns before the work timer is looked at, so a player who has left sends no request in
    // this frame.
    if (hasWalkedAway(1, 1)) {
        closeWindowKind(KIND_GEM);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    int skill = legacyChosenSkill();
    int required = gemRequiredFp(skill);
    LegacyImageButton back = {f.x + 257, f.y + 357, f.x + 217, f.y + 347, 80, 20, 22710, 22711};
    LegacyImageButton insert = {f.x + 97, f.y + 357, f.x + 57, f.y + 347, 80, 20, 23360, 23362};
    int backBits = getLegacyButtonFlags(&back), insertBits = getLegacyButtonFlags(&insert);
    // Back is tested ahead of the timer: pressed in the very frame the work would finish, it wins
    // and nothing is sent.
    if (backBits & BUTTON_LEFT_PRESS) {
        closeWindowKind(KIND_GEM);
        openWindowKind(KIND_SKILL);
    } else if (gemState == GEM_WORKING) {
        // The unsigned difference stays right when the tick counter wraps: a start of 0xFFFFFF00
        // and a present value of 0x100 give 0x200, or 512 ms.
        if ((uint32_t)(platTickCount() - gemWorkStart) > gemWorkTime) {
            char text[CRAFT_TEXT_SIZE];
            buildGemText(text, sizeof text);
            // The item's name is copied into the result title before the request goes out, while
            // the slot's bag row can still be looked up. A row without an item gives an empty
            // title.
            int row = Production.slots[0].row;
            const ItemRecordData* item = legacyBagItem(row);
            snprintf(Production.resultTitle, sizeof Production.resultTitle, "%s", item != nullptr ? item->name : "");
            if (skill >= 0)
                sendTU(Connection.socket, skill, Production.row, -1, text);
            gemState = GEM_SENT;
        }
    } else if (gemState != GEM_FP_SHORT && gemState != GEM_SENT && (insertBits & BUTTON_LEFT_PRESS)) {
        // A missing item leaves the button usable, so the player can register one and press again.
        // GEM_FP_SHORT is excluded by the condition above and blocks further presses.
        if (Production.slots[0].row < 0) {
            gemState = MATERIALS_MISSING;
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else if (PlayerRecord.fp < required) {
            gemState = GEM_FP_SHORT;
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else {
            gemState = GEM_WORKING;
            gemWorkStart = platTickCount();
            gemWorkTime = GEM_WORK_TIME;
            startGemPose();
            playLegacySe(START_SOUND);
        }
    }

    char text[32];
    if (skill >= 0)
        putLegacyCentredText(f, 137, 37, 0, SkillRecord[skill].name, CP_BIG5);
    snprintf(text, sizeof text, "%4d", required);
    putLegacyText(f, 295, 39, 1, 0, text, CP_BIG5);
    if (Production.slots[0].icon > 0)
        drawProductionMaterialCells(f);
    // This comparison relies on the numeric order of the gem states: GEM_FP_SHORT and those after
    // it show the busy picture. A new state must be placed with that in mind.
    if (gemState >= GEM_FP_SHORT) {
        LegacyImageButton busy = insert;
        busy.normalGraphic = 23361;
        drawLegacyImageButton(&busy, BUTTON_LAYER, 0, 0, 1);
    } else {
        drawLegacyImageButton(&insert, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
    drawLegacyImageButton(&back, BUTTON_LAYER, 1, HoverPulseColour, 0);
    if (insertBits & BUTTON_OVER) {
        if (Production.slots[0].row < 0)
            setHintText(CP949("재료가 등록되어 있지 않습니다. "), CP_949);
        else
            setHintText(CP949("보석을 넣습니다. "), CP_949);
    }
    if (backBits & BUTTON_OVER)
        setHintText(CP949("스킬창에 돌아옵니다. "), CP_949);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
