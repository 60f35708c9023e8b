// The server's "TU" answers to crafting, decorating and item work: the
// result records and how the production window shows them.
#include "ui/production_window.h"

#include "model/game_model.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/handler_handover.h"
#include "ui/item_moves.h"
#include "ui/window_manager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Turns a server answer into a result record and shows that record in the production window. The
// two parse functions cut the answer's text into numbers, store them in CraftResult or
// ItemWorkResult and call the matching show function if the window is open. The show functions
// combine the record with the shared Production state, which supplies the skill and the item, then
// write the text lines, switch the controls and pose the figure. They leave Production in a state
// from which handleContinue can set up the next round.
enum {
    LEVEL_UP_SOUND = 64,
    SUCCESS_SOUND = 57,
    FAILURE_SOUND = 58,
    SOUND_X = 320,
    // The C_ numbers are positions in ProductionWindowControls, so they have to change together
    // with that table.
    C_CRAFT_FRAME = 20,
    C_WORK_FRAME = 21,
    C_SLOT_FRAME = 22,
    C_CONTINUE = 24,
    C_CLOSE_BUTTON = 25,
    C_BACKGROUND = 27,
    C_LABEL = 12,
    C_BASE = 19,
};

// Field n of the '|'-separated text as an integer; 0 when absent.
int numberField(const char* text, int n)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    // Each round steps past one bar, so n counts from 1. In "12|0|1" field 3 skips two bars and
    // gives 1, and field 1 gives 12 because atoi stops at the bar.
    for (int k = 1; k < n; ++k) {
        p = strchr(p, '|');
        if (p == nullptr)
            return 0;
        ++p;
    }
    return atoi(p);
}

void writeGains(int levelUp, int experience, int stm, int dex, int intelligence, int injured)
{
    char text[64];
    if (levelUp)
        setProductionLine(3, BIG5("技能升級！"), 0);
    else {
        snprintf(text, sizeof text, BIG5("技能經驗增加%+d"), experience);
        setProductionLine(3, text, 0);
    }
    char gains[96] = "";
    size_t n = 0;
    const struct {
        const char* format;
        int value;
    } parts[3] = {{BIG5("　STM %+d"), stm}, {BIG5("　DEX %+d"), dex}, {BIG5("　INT %+d"), intelligence}};
    // Unchanged values are left out. snprintf returns the length it wanted even when it cut the
    // text, so n is tested before it is subtracted from the size, which would otherwise wrap to a
    // huge number.
    for (const auto& part : parts)
        if (part.value != 0 && n < sizeof gains)
            n += (size_t)snprintf(gains + n, sizeof gains - n, part.format, part.value);
    setProductionLine(4, gains, 0);
    if (injured)
        setProductionLine(5, CP949("다쳤다! "), CP_949);
    else
        setProductionLine(5, "", 0);
}

} // namespace

void parseCraftResult(int value, const char* text)
{
    CraftResult.success = value;
    CraftResult.experience = numberField(text, 1);
    CraftResult.levelUp = numberField(text, 3);
    CraftResult.stm = numberField(text, 4);
    CraftResult.dex = numberField(text, 5);
    CraftResult.intelligence = numberField(text, 6);
    CraftResult.injured = numberField(text, 7);
    // Field 8 is read only on success; a failure stores 0 whatever the text holds.
    CraftResult.productGraphic = value ? numberField(text, 8) : 0;
    if (CraftResult.levelUp)
        playSe(LEVEL_UP_SOUND, SOUND_X);
    if (findOpenWindow(WINDOW_PRODUCTION_WINDOW) != nullptr)
        showCraftResult();
}

void parseItemWorkResult(int value, const char* text)
{
    ItemWorkResult.success = value;
    ItemWorkResult.experience = numberField(text, 1);
    ItemWorkResult.levelUp = numberField(text, 3);
    ItemWorkResult.stm = numberField(text, 4);
    ItemWorkResult.dex = numberField(text, 5);
    ItemWorkResult.intelligence = numberField(text, 6);
    ItemWorkResult.injured = numberField(text, 7);
    if (ItemWorkResult.levelUp)
        playSe(LEVEL_UP_SOUND, SOUND_X);
    if (findOpenWindow(WINDOW_PRODUCTION_WINDOW) != nullptr)
        showItemWorkResult();
}

void showCraftResult(void)
{
    const SkillRecordData* s =
        Production.skill >= 0 && Production.skill < MAX_SKILLS ? &SkillRecord[Production.skill] : nullptr;
    // Closing the window sets the skill to -1, so without a valid skill there is nothing to show.
    if (s == nullptr)
        return;
    // Decorating has no recipe to take a name from; sendDecorateRequest saved the material's name
    // for this line.
    if (s->kind == SKILL_KIND_DECORATE)
        setProductionLine(1, Production.resultTitle, 0);
    else if (Production.recipe >= 0 && Production.recipe < MAX_RECIPES)
        setProductionLine(1, s->recipes[Production.recipe].name, 0);
    int ok = CraftResult.success != 0;
    setProductionLine(2, ok ? BIG5("　合成成功了！      ") : BIG5("　合成失敗了！      "), 0);
    playSe(ok ? SUCCESS_SOUND : FAILURE_SOUND, SOUND_X);
    writeGains(CraftResult.levelUp, CraftResult.experience, CraftResult.stm, CraftResult.dex,
               CraftResult.intelligence, CraftResult.injured);
    Production.resultIcon = ok ? CraftResult.productGraphic : -1;
    setImageOf(C_BACKGROUND, 244280);
    setImageOf(C_LABEL, 244282);
    setActiveOf(C_CRAFT_FRAME, 1);
    setActiveOf(C_SLOT_FRAME, 1);
    setActiveOf(C_CONTINUE, 1);
    setActiveOf(C_CLOSE_BUTTON, 1);
    // 1 means success and 0 failure, while -1 means no result. updateProductionWindow reads this
    // to keep the pose set below.
    Production.resultShown = ok;
    setFigurePose(ok ? figureMotion(5, 18) : figureMotion(10, 15), 1);
    // A decorate result ends in this state too, and handleContinue then tells the two apart by the
    // skill kind.
    Production.state = PRODUCTION_CRAFT_SENT;
}

void showItemWorkResult(void)
{
    const SkillRecordData* s =
        Production.skill >= 0 && Production.skill < MAX_SKILLS ? &SkillRecord[Production.skill] : nullptr;
    if (s == nullptr)
        return;
    int ok = ItemWorkResult.success != 0;
    // Slot and icon are copied first because releasing the base slot below sets both to -1, and
    // the title and result icon still need them.
    int base = Production.baseSlot;
    int icon = Production.baseIcon;
    char title[29] = "";
    if (base >= 0 && base < MAX_ITEMS)
        snprintf(title, sizeof title, "%s", ItemRecord[base].name);
    // A successful repair or appraisal frees the item here. Engraving, and a failure of either
    // kind, leaves it in the base slot.
    if (ok && s->kind != SKILL_KIND_ENGRAVE)
        releaseProductionSlot(PRODUCTION_BASE_SLOT);
    setProductionLine(1, title, 0);
    const char* line2;
    if (s->kind == SKILL_KIND_APPRAISE)
        line2 = ok ? BIG5("　鑑定成功了！      ") : BIG5("　鑑定失敗了！      ");
    else if (s->kind == SKILL_KIND_ENGRAVE)
        line2 = ok ? BIG5("　刻印成功了！      ") : BIG5("　刻印失敗了！      ");
    else
        line2 = ok ? BIG5("　修理成功了！      ") : BIG5("　修理失敗了！      ");
    setProductionLine(2, line2, 0);
    playSe(ok ? SUCCESS_SOUND : FAILURE_SOUND, SOUND_X);
    writeGains(ItemWorkResult.levelUp, ItemWorkResult.experience, ItemWorkResult.stm, ItemWorkResult.dex,
               ItemWorkResult.intelligence, ItemWorkResult.injured);
    Production.resultIcon = ok ? icon : -1;
    setImageOf(C_BACKGROUND, 244281);
    setImageOf(C_LABEL, 244282);
    setActiveOf(C_BASE, 1);
    setActiveOf(C_WORK_FRAME, s->kind != SKILL_KIND_ENGRAVE);
    setActiveOf(C_CONTINUE, 1);
    setActiveOf(C_CLOSE_BUTTON, 1);
    Production.resultShown = ok;
    setFigurePose(ok ? figureMotion(5, 18) : figureMotion(10, 15), 1);
    Production.state = PRODUCTION_ITEM_WORK_SENT;
}
