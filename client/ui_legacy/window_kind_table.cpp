/*
 * Tracks which windows of the older set are open by holding their kinds in two slots: groups 0 and
 * 2 use mainKind, group 1 uses sideKind. openWindowKind finds the kind's row, applies the battle
 * rule, notes whether the map was showing, then writes the slot and marks the row changed.
 * closeWindowKind empties the slot and may bring the map back through reopenMapKind, which itself
 * goes through openWindowKind. Nothing here calls the table's handlers; opening and closing change
 * the bookkeeping alone, while resetWindowKinds also closes the rows' frame boxes.
 */
#include "ui_legacy/window_kind_table.h"

#include "base/game_state.h"
#include "base/key_states.h"
#include "plat_core.h"
#include "ui_legacy/legacy_shop_windows.h"
#include "ui_legacy/gather_windows.h"
#include "ui_legacy/legacy_message_windows.h"
#include "ui_legacy/item_skill_windows.h"
#include "ui_legacy/legacy_bank_window.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/settings_pages.h"
#include "ui_legacy/skill_master_windows.h"
#include "ui_legacy/status_skill_windows.h"
#include "ui_legacy/legacy_trade_windows.h"
#include "ui_legacy/legacy_address_book.h"
#include "ui_legacy/guild_book_windows.h"

#include <cstring>

int mainKind;
int sideKind;
int mapKindWasOpen;

void legacyKindStandIn(int open)
{
    (void)open;
}

// A row starts with no frame box held and not marked as changed.
#define ROW(k, h, g) {k, h, g, {nullptr, 0}, 0}
#define STUB(k, g) ROW(k, legacyKindStandIn, g)

// Kinds 13 and 97 have no row, so a kind is not its row index: kind 14 stands in row 13 and kind
// 98 in row 96. Go through findWindowKindRow instead of indexing by kind, and keep
// WINDOW_KIND_ROWS in step when adding a row.
WindowKindRow WindowKindTable[WINDOW_KIND_ROWS] = {
    ROW(0, nullptr, 2),
    ROW(1, mapWindowProc, 1), ROW(2, statusWindowProc, 0),
    ROW(3, systemMenuProc, 0), ROW(4, logoutMenuProc, 0), ROW(5, chatSettingsProc, 0), ROW(6, wordRegistrationProc, 0), ROW(7, bgmSettingsProc, 0), ROW(8, seSettingsProc, 0), ROW(9, cursorSettingsProc, 0), ROW(10, itemMoveSettingsProc, 0),
    ROW(11, scanLineSyncSettingsProc, 0), ROW(12, chatButtonSettingsProc, 0),
    ROW(14, itemWindowProc, 1), ROW(15, goldDropPadProc, 1), ROW(16, splitCountProc, 1), ROW(17, gestureWindowProc, 1),
    ROW(18, skillListProc, 0), ROW(19, skillAbilityProc, 0),
    ROW(20, petListProc, 0), ROW(21, petDetailProc, 0), ROW(22, petRenameProc, 0),
    ROW(23, albumListProc, 0), ROW(24, albumRecordProc, 0),
    ROW(25, recipeListProc, 0), ROW(26, craftRecipeProc, 0), ROW(27, craftMaterialProc, 1), ROW(28, craftResultProc, 0), ROW(29, gemInsertProc, 0), ROW(30, gemMaterialProc, 1), ROW(31, itemTargetChoiceProc, 1), ROW(32, engravingNameProc, 1),
    ROW(33, itemSkillResultProc, 0), ROW(34, fpShortageBoxProc, 2), ROW(35, skillTargetListProc, 2), ROW(36, skillTargetDetailProc, 2), ROW(37, treatmentSkillProc, 0), ROW(38, gatherProgressProc, 0), ROW(39, gatherResultProc, 0),
    ROW(40, runLegacyBattleResultWindow, 2), ROW(41, runLegacyDuelRecordWindow, 2),
    ROW(42, runLegacyAddressBookWindow, 0), ROW(43, runLegacySortOrderWindow, 0), ROW(44, runLegacyDeleteCardWindow, 0), ROW(45, runLegacyMailKindWindow, 0), ROW(46, runLegacyCardMailWindow, 0), ROW(47, runLegacyCardHistoryWindow, 0), ROW(48, runLegacyCarrierPetWindow, 0),
    ROW(49, runLegacyPetMailWindow, 0), ROW(50, runLegacyMailItemChoiceWindow, 1),
    ROW(51, runLegacyTradePartnerWindow, 2), ROW(52, runLegacyTradeWindow, 2), ROW(53, legacyMessageBoxProc, 2), ROW(54, legacySelectListProc, 2),
    ROW(55, runLegacySkillMasterMenu, 2), ROW(56, runLegacySkillLearn, 2), ROW(57, runLegacySkillForget, 2), ROW(58, runLegacyPetSkillList, 2), ROW(59, runLegacyPetChoice, 2), ROW(60, runLegacyPetSlotChoice, 2), ROW(61, runLegacyPetLessonConfirm, 2),
    ROW(62, runLegacyShopMenu, 2), ROW(63, runLegacyBuyList, 2), ROW(64, runLegacySellList, 2), ROW(65, runLegacyBuyConfirm, 2), ROW(66, runLegacySellConfirm, 2), ROW(67, runLegacyHealerList, 2), ROW(68, runLegacyAppraiseList, 2), ROW(69, runLegacyAppraiseConfirm, 2),
    ROW(70, runLegacyRepairList, 2), ROW(71, runLegacyRepairConfirm, 2), ROW(72, runLegacyBankWindow, 2), ROW(73, runLegacyMessageBoard, 2),
    ROW(74, legacyTradeMenuProc, 2), ROW(75, legacyExchangeListProc, 2), ROW(76, legacyExchangeConfirmProc, 2), ROW(77, runLegacyTargetCharacterWindow, 2), ROW(78, runLegacyTargetDetailWindow, 2), ROW(79, runLegacyStampChoiceWindow, 1), ROW(80, runLegacyBuryChoiceWindow, 1),
    ROW(81, engraveCharErrorProc, 2), ROW(82, engraveBlankErrorProc, 2), ROW(83, legacyGiveReceiveMenuProc, 2), ROW(84, legacyGiveReceiveCountProc, 2), ROW(85, legacyGiveReceiveConfirmProc, 2), ROW(86, petMailItemProc, 1),
    ROW(87, petMailComposeProc, 0), ROW(88, petMailPetProc, 0), ROW(89, memberMailHistoryProc, 0), ROW(90, guildComposeProc, 0), ROW(91, mailKindMenuProc, 0), ROW(92, removeMemberProc, 0), ROW(93, guildSortMenuProc, 0), ROW(94, guildBookProc, 0),
    ROW(95, guildDetailsProc, 0), ROW(96, guildTitleChoiceProc, 0),
    ROW(98, nullptr, 2),
};

#undef STUB
#undef ROW

namespace {

// Kinds that do not open in battle.
int refusedInBattle(int kind)
{
    return kind == 1 || kind == 2 || kind == 14 || kind == 17 || kind == 18 || kind == 20;
}

// Returns a reference, so callers write the slot through it. Group 2 shares mainKind with group 0.
int& slotOf(int group)
{
    return group == WINDOW_GROUP_SIDE ? sideKind : mainKind;
}

// An unknown kind gives -1, which equals none of the three groups.
int groupOfKind(int kind)
{
    int row = findWindowKindRow(kind);
    return row < 0 ? -1 : WindowKindTable[row].group;
}

void emptyBothSlots(void)
{
    mainKind = 0;
    sideKind = 0;
}

} // namespace

int findWindowKindRow(int kind)
{
    for (int i = 0; i < WINDOW_KIND_ROWS; ++i)
        if (WindowKindTable[i].kind == kind)
            return i;
    return -1;
}

int openWindowKind(int kind)
{
    if (kind <= 0 || kind >= WINDOW_KIND_EXCLUSIVE)
        return 0;
    int row = findWindowKindRow(kind);
    if (row < 0)
        return 0;
    // Tested before anything is written, so a refusal in battle leaves the slots and the map
    // memory as they were.
    if (GameMode == GAME_MODE_BATTLE && refusedInBattle(kind))
        return 0;
    WindowKindRow& r = WindowKindTable[row];
    // Has to come before the slots change, because isWindowKindOpen reads sideKind. A memory
    // already set is kept: with the map open, kind 14 takes its slot and sets the memory to 1;
    // kind 15 then replaces 14, and a fresh reading would find no map and lose it.
    if ((r.group == WINDOW_GROUP_SIDE || r.group == WINDOW_GROUP_EXCLUSIVE) && !mapKindWasOpen)
        mapKindWasOpen = isWindowKindOpen(WINDOW_KIND_MAP);
    if (r.group == WINDOW_GROUP_EXCLUSIVE) {
        if (mainKind == kind)
            return 0;
        mainKind = kind;
        sideKind = 0;
        r.changed = 1;
        return 1;
    }
    int& slot = slotOf(r.group);
    // An exclusive window gives way to any other kind. With mainKind 53, opening kind 14 leaves
    // mainKind 0 and sideKind 14. The slots are emptied before the new kind is written, as the
    // other order would wipe it out again.
    if (mainKind != 0 && groupOfKind(mainKind) == WINDOW_GROUP_EXCLUSIVE) {
        emptyBothSlots();
        slot = kind;
        r.changed = 1;
        return 1;
    }
    if (slot == kind)
        return 0;
    slot = kind;
    r.changed = 1;
    return 1;
}

int closeWindowKind(int kind)
{
    if (kind == WINDOW_KIND_EXCLUSIVE) {
        // Read before emptyBothSlots, which would erase the answer.
        int mapHeld = sideKind == WINDOW_KIND_MAP;
        emptyBothSlots();
        // When everything is closed through kind 98, the map returns only while Escape is pressed
        // and only if it was not itself among the windows closed.
        if (!mapHeld && isKeyPressed(VK_ESCAPE))
            reopenMapKind();
        return 1;
    }
    int group = groupOfKind(kind);
    if (group < 0 || kind == 0)
        return 0;
    // An exclusive kind that holds mainKind takes both slots down with it, and the remembered map
    // comes back without asking for Escape.
    if (group == WINDOW_GROUP_EXCLUSIVE && mainKind == kind) {
        int mapHeld = sideKind == WINDOW_KIND_MAP;
        emptyBothSlots();
        if (!mapHeld)
            reopenMapKind();
        return 0;
    }
    int& slot = slotOf(group);
    if (slot != kind)
        return 0;
    // Closing the map itself gives 1 here, which keeps it from being reopened by its own closing.
    // A main-group kind never touches the map memory on closing.
    int mapHeld = sideKind == WINDOW_KIND_MAP;
    slot = 0;
    if ((group == WINDOW_GROUP_SIDE || group == WINDOW_GROUP_EXCLUSIVE) && !mapHeld)
        reopenMapKind();
    return 1;
}

int isWindowKindOpen(int kind)
{
    // Kind 0 has a row in the table and an empty slot also holds 0, so without the test for 0 an
    // empty slot would count as an open window.
    int group = groupOfKind(kind);
    if (group < 0 || kind == 0)
        return 0;
    return slotOf(group) == kind;
}

int isWindowGroupOpen(int group)
{
    // For the exclusive group the question is whether either slot is taken, by a kind of whatever
    // group.
    if (group == WINDOW_GROUP_EXCLUSIVE)
        return mainKind != 0 || sideKind != 0;
    if (group == WINDOW_GROUP_MAIN || group == WINDOW_GROUP_SIDE)
        return slotOf(group) != 0;
    return 0;
}

void reopenMapKind(void)
{
    if (!mapKindWasOpen)
        return;
    // While the memory is still 1, openWindowKind does not read the map state anew. Clearing it
    // afterwards ends it whether or not the map opened; in battle kind 1 is refused.
    openWindowKind(WINDOW_KIND_MAP);
    mapKindWasOpen = 0;
}

// The slots are emptied directly and not through closeWindowKind, so no remembered map can reopen
// during the reset.
void resetWindowKinds(void)
{
    emptyBothSlots();
    mapKindWasOpen = 0;
    for (WindowKindRow& r : WindowKindTable) {
        closeFrameBox(&r.frameObject);
        r.changed = 0;
    }
}
