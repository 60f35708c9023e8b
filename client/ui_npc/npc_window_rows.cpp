#include "ui_npc/npc_window_rows.h"

#include "ui/window_table.h"
#include "ui_npc/shop_window.h"
#include "ui_npc/message_window.h"
#include "ui_npc/skill_master_window.h"
#include "ui_npc/appearance_window.h"

namespace {

struct NpcRow {
    int id;
    const WindowDef* row;
};

// One entry a window; each window's own file defines its row.
const NpcRow NpcRows[] = {
    {0, nullptr},
    {53, &ShopWindowRow},
    {WINDOW_SKILL_MASTER_WINDOW, &SkillMasterWindowRow},
    {WINDOW_APPEARANCE_WINDOW, &AppearanceWindowRow},
    {WINDOW_MESSAGE_WINDOW_SPARE, &MessageWindowRow}, {WINDOW_MESSAGE_WINDOW, &MessageWindowRow},
};

} // namespace

const WindowDef* npcWindowRow(int id)
{
    for (const NpcRow& r : NpcRows)
        if (r.row && r.id == id)
            return r.row;
    return nullptr;
}
