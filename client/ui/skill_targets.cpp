/*
 * Builds the two lists through which a skill's target is chosen and sends the choice to the
 * server. A candidate text is parsed into SkillTargets and shown in the pick list; a chosen row
 * either asks for details or, for disguise and flagged rows, sends the work at once. The details
 * then fill a second list, whose row id goes out as the target. Both lists raise the work counts
 * before they open and lower them on their closing call or when they fail to open, so the raises
 * and releases must stay paired.
 */
#include "ui/skill_targets.h"

#include "base/dbcs_text.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/npc_window_services.h"
#include "ui/pet_values.h"
#include "ui/target_lists.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"
#include "ui/work_state.h"

#include <cstring>

SkillTargetState SkillTargets = {-1, {}, 0, -1, 0, {}, 0, {}};

namespace {

enum {
    NAME_FIELD_SIZE = 255,
    // A candidate is a name and a flag; a detail group is a name and six numbers.
    FIELDS_PER_CANDIDATE = 2,
    FIELDS_PER_DETAIL = 7,
    // The kinds pick the row's name colour through targetNameColour. A nonzero server flag gives
    // KIND_OTHER_FLAGGED, and the two MORE kinds mark the groups after the first in a details
    // text.
    KIND_PLAYER = 0,
    KIND_MEMBER = 1,
    KIND_OTHER = 2,
    KIND_OTHER_FLAGGED = 3,
    KIND_OWN_PET = 4,
    KIND_MEMBER_MORE = 5,
    KIND_OTHER_MORE = 6,
    CLICK_SOUND = 51,
    SOUND_X = 320,
    TRANSFORMED_SKILL_OFFSET = 100,
};

// A server name longer than a row holds is stored as "???".
void storeServerName(char* dst, const char* name)
{
    ::storeServerName(dst, SKILL_TARGET_NAME, name);
}

// The exact counterpart of releaseSkillTargetWork: a raise added here needs its release there.
void holdSkillTargetWork(void)
{
    raiseWorkActionCount();
    enterWorkWindow();
    raiseSkillDragLock();
}

// With no valid choice the answer is the flagged kind, which readServerDetails passes on unchanged
// to its rows. The check against the count also covers an index left from a longer list.
int chosenCandidateKind(void)
{
    int i = SkillTargets.chosenCandidate;
    if (i < 0 || i >= SkillTargets.candidateCount)
        return KIND_OTHER_FLAGGED;
    return SkillTargets.candidates[i].kind;
}

// A row with the next id; a server name too long for the row reads "???",
// an own name is cut on a character boundary.
void addDetail(const char* name, int fromServer, const int v[6], int kind, int* nextId)
{
    // The count is not checked here; both callers stop at SKILL_TARGET_DETAILS rows.
    SkillTargetDetail* r = &SkillTargets.details[SkillTargets.detailCount++];
    *r = SkillTargetDetail{{}, v[0], v[1], v[2], v[3], v[4], v[5], kind, (*nextId)++};
    if (fromServer)
        storeServerName(r->name, name);
    else
        copyCutOnCharacter(r->name, SKILL_TARGET_NAME, name);
}

// The player has id 0 and the pets count from 1, also for transform, where the player's row is
// left out.
void fillOwnDetails(int subKind)
{
    int nextId = 0;
    if (subKind != SKILL_SUB_TRANSFORM) {
        const PlayerRecordData& p = PlayerRecord;
        const int v[6] = {p.level, p.injury, p.lp, p.lpMax, p.fp, p.fpMax};
        addDetail(p.name, 0, v, KIND_PLAYER, &nextId);
    }
    nextId = 1;
    // The pet's own record says whether it is on the ground, so the ids
    // match with the pet list never opened.
    for (int i = 0; i < MAX_PETS && SkillTargets.detailCount < SKILL_TARGET_DETAILS; ++i) {
        const PetRecordData& pet = PetRecord[i];
        // A skipped pet uses up no id: with the second of three pets on the ground, the first gets
        // 1 and the third gets 2.
        if (!pet.present || pet.state == PET_STATE_GROUND)
            continue;
        const int v[6] = {pet.level, petInjuryValue(pet), pet.lp, pet.lpMax, pet.fp, pet.fpMax};
        addDetail(pet.ownName[0] != '\0' ? pet.ownName : pet.speciesName, 0, v, KIND_OWN_PET, &nextId);
    }
}

void readServerDetails(const char* text, int candidateKind, int subKind)
{
    char name[NAME_FIELD_SIZE + 1];
    int nextId = 0;
    for (int g = 0; g < SKILL_TARGET_DETAILS; ++g) {
        // Fields count from 1, so the groups begin at fields 1, 8, 15 and so on.
        int first = g * FIELDS_PER_DETAIL + 1;
        if (getStringToken(text, '|', first, NAME_FIELD_SIZE, name) != 0)
            break;   // a name that ends the text ends the list
        if (subKind == SKILL_SUB_TRANSFORM && g == 0) {
            ++nextId;   // the first group is not offered; its id is used up
            continue;
        }
        // Done after the split, so that nothing it restores in the name can shift the field
        // numbers.
        unescapeFieldText(name);
        // The order is level, injury, lp, maxLp, fp, maxFp, as addDetail stores them.
        int v[6];
        for (int k = 0; k < 6; ++k)
            v[k] = getIntegerToken(text, '|', first + 1 + k);
        int kind = candidateKind;
        if (g > 0 && candidateKind == KIND_MEMBER)
            kind = KIND_MEMBER_MORE;
        else if (g > 0 && candidateKind == KIND_OTHER)
            kind = KIND_OTHER_MORE;
        addDetail(name, 1, v, kind, &nextId);
    }
}

} // namespace

// For example 221 gives 0, 224 gives 3 and 225 gives -1.
int skillSubKind(int kindCode)
{
    if (kindCode >= SKILL_KIND_DISGUISE && kindCode <= SKILL_KIND_TREATMENT)
        return kindCode - SKILL_KIND_DISGUISE;
    return -1;
}

int requestedSkillSubKind(void)
{
    int skill = SkillTargetRequest.skill;
    if (skill < 0 || skill >= MAX_SKILLS)
        return -1;
    return skillSubKind(SkillRecord[skill].kind);
}

void sendSkillTargetWork(int target)
{
    // While the spirit is transformed the skill index is sent with 100 added: skill 3 goes out as
    // 103.
    int skill = SkillTargetRequest.skill + (spiritTransformed ? TRANSFORMED_SKILL_OFFSET : 0);
    sendTU(Connection.socket, skill, SkillTargetRequest.row, target, "");
}

void requestSkillTargetList(void)
{
    sendGFL(Connection.socket, SkillTargetRequest.skill);
}

void releaseSkillTargetWork(void)
{
    leaveWorkWindow();
    lowerSkillDragLock();
    lowerWorkActionCount();
    // The count has to be lowered before this test. Only state 13 is reset, so a state set by
    // other work stays.
    if (workActionCount == 0 && getActionState() == SKILL_TARGET_ACTION_STATE)
        setActionState(0);
}

// The rows are the player (not for disguise), the other party members, then the server's names.
// The row's index is what later goes to the server, so their order must not change.
void parseSkillTargetList(const char* text)
{
    if (text == nullptr)
        text = "";
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
    SkillTargetState& s = SkillTargets;
    s.subKind = requestedSkillSubKind();
    PickListPage = 0;
    memset(s.candidates, 0, sizeof s.candidates);
    s.candidateCount = 0;

    if (s.subKind != SKILL_SUB_DISGUISE) {
        SkillTargetCandidate& row = s.candidates[s.candidateCount++];
        row.kind = KIND_PLAYER;
        copyCutOnCharacter(row.name, SKILL_TARGET_NAME, PlayerRecord.name);
    }
    for (int i = 0; i < MAX_PARTY && s.candidateCount < SKILL_TARGET_CANDIDATES; ++i) {
        const PartyMemberData& m = PartyMember[i];
        // The player has a row of his own or, for disguise, none, so his party entry is passed
        // over.
        if (!m.used || m.objectId == PlayerRecord.objectId)
            continue;
        const FieldCharacter* c = m.action != nullptr ? fieldCharacterOf(m.action) : nullptr;
        SkillTargetCandidate& row = s.candidates[s.candidateCount++];
        row.kind = KIND_MEMBER;
        // A member's name is cut to the row, never inside a character.
        copyCutOnCharacter(row.name, SKILL_TARGET_NAME, c != nullptr ? c->name : "");
    }
    char name[NAME_FIELD_SIZE + 1];
    for (int pair = 0; pair < SKILL_TARGET_CANDIDATES && s.candidateCount < SKILL_TARGET_CANDIDATES; ++pair) {
        int first = pair * FIELDS_PER_CANDIDATE + 1;
        if (getStringToken(text, '|', first, NAME_FIELD_SIZE, name) != 0)
            break;   // a trailing name without its flag ends the list
        int flag = getIntegerToken(text, '|', first + 1);
        // For disguise a flag of 1 ends the reading, not just this pair.
        if (s.subKind == SKILL_SUB_DISGUISE && flag == 1)
            break;
        unescapeFieldText(name);
        SkillTargetCandidate& row = s.candidates[s.candidateCount++];
        row.kind = flag == 0 ? KIND_OTHER : KIND_OTHER_FLAGGED;
        storeServerName(row.name, name);
    }
    // Five rows fill a page, rounded up: 5 rows make 1 page, 6 make 2, none make 0.
    PickListPageCount = (s.candidateCount + 4) / 5;
    // Only disguise can end up with no row, since the other sub-kinds begin with the player's.
    if (s.candidateCount > 0) {
        openSkillTargetList();
        return;
    }
    addChatLogLine(CP949("변장할 대상이 없습니다! "), 4, 3, CP_949);
    playSe(CLICK_SOUND, SOUND_X);
}

void openSkillTargetList(void)
{
    // Static, so the arrays outlive this call; the names point into SkillTargets.candidates and
    // change with the next parse.
    static const char* names[SKILL_TARGET_CANDIDATES];
    static uint8_t marks[SKILL_TARGET_CANDIDATES];
    for (int i = 0; i < SKILL_TARGET_CANDIDATES; ++i) {
        names[i] = SkillTargets.candidates[i].name;
        marks[i] = targetNameColour(SkillTargets.candidates[i].kind);
    }
    int sub = SkillTargets.subKind;
    int state = (sub == SKILL_SUB_FIRST_AID || sub == SKILL_SUB_TREATMENT) ? SKILL_TARGET_ACTION_STATE : 0;
    // Raised before closeWorkWindows, so if closing an older list releases its counts, the work
    // action count does not reach 0 and state 13 is kept.
    holdSkillTargetWork();
    // setActionState leaves a state already recorded (13 is not repeated)
    // and always sends 0, which disguise and transform ask for.
    setActionState(state);
    closeWorkWindows();
    SkillTargets.pickGuard = 0;
    int opened = 0;
    if (NpcWindowServices.openCharacterPickList != nullptr)
        opened = NpcWindowServices.openCharacterPickList(names, marks, SkillTargets.candidateCount, onSkillTargetChosen);
    // A list that could not open never calls back: release its counts now,
    // or the work bookkeeping would stay raised for good.
    if (!opened)
        releaseSkillTargetWork();
}

int onSkillTargetChosen(int index, const char* name)
{
    if (index == PICK_LIST_CLOSED) {
        releaseSkillTargetWork();
        return 1;
    }
    if (index < 0)
        return 1;
    // After one accepted row the guard makes further clicks do nothing until a list is opened
    // again.
    if (SkillTargets.pickGuard || index >= SkillTargets.candidateCount)
        return 0;
    int kind = SkillTargets.candidates[index].kind;
    if (SkillTargets.subKind != SKILL_SUB_DISGUISE && kind != KIND_OTHER_FLAGGED) {
        sendGPD(Connection.socket, index);
        // Kept for the reply: parseSkillTargetDetail takes the kind of its rows from this
        // candidate.
        SkillTargets.chosenCandidate = index;
    } else {
        copyCutOnCharacter(SkillTargets.chosenName, SKILL_TARGET_NAME, name != nullptr ? name : "");
        sendSkillTargetWork(index);
    }
    SkillTargets.pickGuard = 1;
    return 0;   // the list stays until the next window replaces it
}

void parseSkillTargetDetail(const char* text)
{
    if (text == nullptr)
        text = "";
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
    memset(SkillTargets.details, 0, sizeof SkillTargets.details);
    SkillTargets.detailCount = 0;
    // For the player himself the server's text is ignored and the rows come from the local
    // records.
    int kind = chosenCandidateKind();
    if (kind == KIND_PLAYER)
        fillOwnDetails(SkillTargets.subKind);
    else
        readServerDetails(text, kind, SkillTargets.subKind);
    openSkillTargetDetail();
}

void openSkillTargetDetail(void)
{
    // Static like the pick list's arrays; the names point into SkillTargets.details.
    static TargetDetailEntry entries[SKILL_TARGET_DETAILS];
    for (int i = 0; i < SkillTargets.detailCount; ++i) {
        const SkillTargetDetail& r = SkillTargets.details[i];
        entries[i] = TargetDetailEntry{r.name, r.level, r.lp, r.maxLp, r.fp, r.maxFp, (uint8_t)r.injury,
                                       targetNameColour(r.kind)};
    }
    // Raised before the pick list is closed, for the same reason as in openSkillTargetList. The
    // action state is left as that list set it.
    holdSkillTargetWork();
    closeWorkWindows();
    int opened = 0;
    if (NpcWindowServices.openTargetDetailList != nullptr)
        opened = NpcWindowServices.openTargetDetailList(entries, SkillTargets.detailCount, onSkillTargetDetailChosen);
    if (!opened)
        releaseSkillTargetWork();   // as in the pick list's opener
}

int onSkillTargetDetailChosen(int row)
{
    if (row == PICK_LIST_CLOSED) {
        releaseSkillTargetWork();
        return 1;
    }
    if (row == PICK_LIST_REFRESH) {
        requestSkillTargetList();
        return 0;
    }
    if (row < 0)
        return 1;
    if (row >= SkillTargets.detailCount)
        return 0;
    memcpy(SkillTargets.chosenName, SkillTargets.details[row].name, SKILL_TARGET_NAME);
    // The id is sent, not the row: for transform on the player's own pets, row 0 carries id 1.
    sendSkillTargetWork(SkillTargets.details[row].id);
    return 0;
}
