/*
 * Finds a window's definition by its id with a linear search of one fixed table. The definitions
 * belong to the windows' own files and the table holds their addresses, so a lookup hands out a
 * shared pointer and not a copy. A window added without an entry here gets null from the lookup.
 */
#include "ui_npc/npc_window_rows.h"

#include "ui/window_table.h"
#include "ui_npc/message_window.h"
#include "ui_npc/character_pick_list.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/confirm_dialog.h"
#include "ui_npc/name_pick_list.h"
#include "ui_npc/target_detail_list.h"
#include "ui_npc/shop_window.h"
#include "ui_npc/skill_master_window.h"
#include "ui_npc/appearance_window.h"
#include "ui_npc/trade_window.h"
#include "ui_npc/feed_box_window.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/family_settings_window.h"
#include "ui_npc/message_board.h"
#include "ui_npc/group_mail_window.h"
#include "ui_npc/address_book_window.h"
#include "ui_npc/player_sheet_window.h"
#include "ui_npc/mini_mail_window.h"
#include "ui_npc/player_profile_window.h"
#include "ui_npc/catalog_windows.h"
#include "ui_npc/mail_history_window.h"
#include "ui_npc/mail_compose_window.h"
#include "ui_npc/pet_mail_window.h"
namespace {

// Pairs an id with a definition it does not own; a null row marks an entry that the search passes
// over.
struct NpcRow {
    int id;
    const WindowDef* row;
};

// One entry a window; each window's own file defines its row.
const NpcRow NpcRows[] = {
    {0, nullptr},
    {WINDOW_MESSAGE_WINDOW_SPARE, &MessageWindowRow}, {WINDOW_MESSAGE_WINDOW, &MessageWindowRow},
    {WINDOW_NAME_PICK_LIST, &NamePickListRow},
    {WINDOW_CHARACTER_PICK_LIST, &CharacterPickListRow},
    {WINDOW_TARGET_DETAIL_LIST, &TargetDetailListRow},
    {WINDOW_CONFIRM_DIALOG, &ConfirmDialogRow},
    {WINDOW_CHOICE_BOX, &ChoiceBoxRow},
    {53, &ShopWindowRow},
    {WINDOW_SKILL_MASTER_WINDOW, &SkillMasterWindowRow},
    {WINDOW_APPEARANCE_WINDOW, &AppearanceWindowRow},
    {WINDOW_TRADE_WINDOW, &TradeWindowRow},
    {WINDOW_FEED_BOX_WINDOW, &FeedBoxWindowRow},
    {WINDOW_BANK_WINDOW, &BankWindowRow},
    {WINDOW_FAMILY_SETTINGS_WINDOW, &FamilySettingsWindowRow},
    {WINDOW_FAMILY_PET_WINDOW, &FamilyPetWindowRow},
    {WINDOW_MESSAGE_BOARD_WINDOW, &MessageBoardWindowRow},
    {WINDOW_GROUP_MAIL_WINDOW, &GroupMailWindowRow},
    {WINDOW_ADDRESS_BOOK_WINDOW, &AddressBookWindowRow},
    {WINDOW_PLAYER_SHEET_WINDOW, &PlayerSheetWindowRow},
    {WINDOW_MINI_MAIL_WINDOW, &MiniMailWindowRow},
    {WINDOW_PLAYER_PROFILE_WINDOW, &PlayerProfileWindowRow},
    {WINDOW_CATALOG_EDIT_WINDOW, &CatalogEditWindowRow},
    {WINDOW_CATALOG_LIST_WINDOW, &CatalogListWindowRow},
    {WINDOW_CATALOG_SEARCH_WINDOW, &CatalogSearchWindowRow},
    {WINDOW_MAIL_HISTORY_WINDOW, &MailHistoryWindowRow},
    {WINDOW_MAIL_COMPOSE_WINDOW, &MailComposeWindowRow},
    {WINDOW_PET_MAIL_WINDOW, &PetMailWindowRow},
};

} // namespace

// Returns the definition for the id, or null when no entry has one. The spare message id is
// swapped before the search, so the answer comes from the main message window's entry.
const WindowDef* npcWindowRow(int id)
{
    // The message window's two ids share one row.
    if (id == WINDOW_MESSAGE_WINDOW_SPARE)
        id = WINDOW_MESSAGE_WINDOW;
    // Entries are tried from the top, so the first one with a row wins if an id appears twice. The
    // {0, nullptr} entry cannot match.
    for (const NpcRow& r : NpcRows)
        if (r.row && r.id == id)
            return r.row;
    // An unknown id ends here, so a caller must check for null before reading the definition.
    return nullptr;
}
