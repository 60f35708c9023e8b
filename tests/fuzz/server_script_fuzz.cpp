// The scripted server's script parser on any text: a whole script, and the
// same text as the actions of one rule (as a test's push gives them),
// the goods of its deals cut into their item fields.
#include "script_parser.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text((const char*)data, size);
    ServerScript script;
    std::string error;
    if (!parseServerScript(text, &script, &error) && error.empty())
        abort();
    for (const ScriptRule& rule : script.rules) {
        for (const ScriptAction& action : rule.actions) {
            if (action.kind == ScriptAction::OVERSIZED &&
                (action.number < 0 || action.number > SCRIPT_MAX_OVERSIZED))
                abort();
            // A deal has its rows, each good whole.
            if (action.kind == ScriptAction::DEAL &&
                (action.deal.rows.empty() || action.deal.rows.size() > SCRIPT_MAX_DEAL_ROWS))
                abort();
            for (const ScriptDeal::Row& row : action.deal.rows)
                if (!row.item.empty() && (row.item.size() != SCRIPT_ITEM_FIELDS || row.item[0].empty()))
                    abort();
        }
    }
    std::vector<ScriptAction> actions;
    error.clear();
    if (!parseScriptActions(text, &actions, &error) && error.empty())
        abort();
    return 0;
}
