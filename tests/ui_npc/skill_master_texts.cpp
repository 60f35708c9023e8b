/*
 * Builds the server texts that the skill master window's pages are tested with. Each builder
 * starts from the common header, appends its fields in page order and returns the whole as a
 * string. Lists come in two shapes: a fixed number of groups padded with empty fields, or a run of
 * groups closed by one empty name.
 */
#include "skill_master_texts.h"

#include "payload_builder.h"

namespace {

Payload header(const std::string& npc)
{
    Payload p;
    p.dec(SKILL_TEST_NPC_GRAPHIC).text(npc);
    return p;
}

} // namespace

std::string skillOfferText(const SkillOfferText& t)
{
    Payload p = header(t.npc);
    p.text(t.message).text(t.heading).text(t.description).dec(t.slotsNeeded).dec(t.fee);
    return p;
}

std::string skillForgetText(const std::vector<ForgetGroup>& groups, const std::string& message)
{
    Payload p = header("Teacher");
    p.text(message);
    // All 15 groups are written, so two skills leave 13 * 3 = 39 empty fields. Groups past the
    // fifteenth are dropped.
    for (int k = 0; k < 15; ++k) {
        if (k < (int)groups.size() && !groups[k].name.empty())
            p.text(groups[k].name).dec(groups[k].level).dec(groups[k].slots);
        else
            p.empty(3);
    }
    return p;
}

std::string petSkillOfferText(const std::vector<LearnGroup>& groups, const std::vector<std::string>& messages)
{
    Payload p = header("Tamer");
    // The three message fields are always present; missing ones go out empty, so the fields after
    // them keep their places.
    for (int i = 0; i < 3; ++i)
        p.text(i < (int)messages.size() ? messages[i] : "");
    for (const LearnGroup& g : groups)
        p.text(g.name).dec(g.value).dec(g.cost).text(g.description);
    // The list ends at a name field that is the text's last.
    p.empty();
    return p;
}

std::string petChoiceText(int threshold, const std::vector<PetGroup>& pets)
{
    Payload p = header("Tamer");
    p.text("Which pet").dec(threshold);
    for (const PetGroup& g : pets)
        p.text(g.name).dec(g.value).dec(g.slotCount);
    p.empty();
    return p;
}

std::string petChoiceRaceText(int threshold, int raceFilter, const std::vector<PetGroup>& pets,
                              const std::vector<std::string>& messages)
{
    Payload p = header("Tamer");
    for (int i = 0; i < 3; ++i)
        p.text(i < (int)messages.size() ? messages[i] : "");
    p.dec(threshold).dec(raceFilter);
    // Race and the can-learn flag make five fields a pet here, against three in petChoiceText.
    for (const PetGroup& g : pets)
        p.text(g.name).dec(g.value).dec(g.slotCount).dec(g.race).dec(g.canLearn);
    p.empty();
    return p;
}

std::string petSlotText(const std::vector<SlotGroup>& slots, const std::string& message)
{
    Payload p = header("Tamer");
    p.text(message);
    for (int k = 0; k < 10; ++k) {
        if (k < (int)slots.size() && !slots[k].name.empty())
            p.text(slots[k].name).dec(slots[k].value).text(slots[k].description);
        else
            p.empty(3);   // an empty slot keeps its three fields
    }
    return p;
}
