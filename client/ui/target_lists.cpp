#include "ui/target_lists.h"

#include "base/dbcs_text.h"
#include "field/field_characters.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "ui/item_moves.h"
#include "ui/pet_values.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"

#include <cstring>

TargetCandidate TargetCandidates[TARGET_CANDIDATE_ROWS];
int targetCandidateCount;
int targetCandidateAnswers;
int chosenTargetCandidate = -1;
TargetDetailRow TargetDetailRows[TARGET_DETAIL_ROWS];
int targetDetailCount;

namespace {

enum {
    NAME_FIELD_SIZE = 255,   // bytes of a name field read from the server
    TEXT_FIELDS_PER_CANDIDATE = 2,
    TEXT_FIELDS_PER_DETAIL = 7,
};

void rememberPlayerCell(void)
{
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
}

void closeOtherTargetWindows(void)
{
    requestWindowClose(WINDOW_TARGET_SKILL_WINDOW);
    requestWindowClose(WINDOW_CHARACTER_PICK_LIST);
    requestWindowClose(WINDOW_TARGET_DETAIL_LIST);
}

// A list of the item's closed: the item is given back, and with the last
// list the item is no longer being used on a target.
void releaseTargetList(void)
{
    if (TargetListItemSlot >= 0)
        lowerItemBusyCount(TargetListItemSlot);
    --TargetListOpenCount;
    if (TargetListOpenCount <= 0)
        TargetListItemSlot = -1;
}

// A list opened: it holds the item until its closing call releases it. The
// busy count is raised only for a real slot so that the release, which
// lowers only a real slot, balances it.
void holdTargetList(void)
{
    if (TargetListItemSlot >= 0)
        raiseItemBusyCount(TargetListItemSlot);
    ++TargetListOpenCount;
}

int chosenCandidateKind(void)
{
    if (chosenTargetCandidate < 0 || chosenTargetCandidate >= targetCandidateCount)
        return TARGET_KIND_OTHER_FLAGGED;
    return TargetCandidates[chosenTargetCandidate].kind;
}

void addDetailRow(const char* name, int level, int injury, int lp, int maxLp, int fp, int maxFp, int kind)
{
    TargetDetailRow* r = &TargetDetailRows[targetDetailCount];
    storeServerName(r->name, TARGET_DETAIL_NAME, name);
    r->level = level;
    r->injury = injury;
    r->lp = lp;
    r->maxLp = maxLp;
    r->fp = fp;
    r->maxFp = maxFp;
    r->kind = kind;
    r->id = targetDetailCount;
    ++targetDetailCount;
}

// The player and the own pets that are not on the ground. The pet's state
// is read from its record, so the ids match with the pet list closed too.
void fillPlayerDetailRows(void)
{
    const PlayerRecordData& p = PlayerRecord;
    addDetailRow(p.name, p.level, p.injury, p.lp, p.lpMax, p.fp, p.fpMax, TARGET_KIND_PLAYER);
    for (int i = 0; i < MAX_PETS && targetDetailCount < TARGET_DETAIL_ROWS; ++i) {
        const PetRecordData& pet = PetRecord[i];
        if (!pet.present || pet.state == PET_STATE_GROUND)
            continue;
        const char* name = pet.ownName[0] != '\0' ? pet.ownName : pet.speciesName;
        addDetailRow(name, pet.level, petInjuryValue(pet), pet.lp, pet.lpMax, pet.fp, pet.fpMax, TARGET_KIND_OWN_PET);
    }
}

void readServerDetailRows(const char* text, int candidateKind)
{
    char name[NAME_FIELD_SIZE + 1];
    for (int g = 0; g < TARGET_DETAIL_GROUPS; ++g) {
        int first = g * TEXT_FIELDS_PER_DETAIL + 1;
        if (getStringToken(text, '|', first, NAME_FIELD_SIZE, name) != 0)
            break;   // a name that ends the text ends the list
        unescapeFieldText(name);
        int v[6];
        for (int k = 0; k < 6; ++k)
            v[k] = getIntegerToken(text, '|', first + 1 + k);
        int kind = candidateKind;
        if (g > 0 && candidateKind == TARGET_KIND_MEMBER)
            kind = TARGET_KIND_MEMBER_MORE;
        else if (g > 0 && candidateKind == TARGET_KIND_OTHER)
            kind = TARGET_KIND_OTHER_MORE;
        addDetailRow(name, v[0], v[1], v[2], v[3], v[4], v[5], kind);
    }
}

} // namespace

uint8_t targetNameColour(int kind)
{
    if (kind == TARGET_KIND_PLAYER)
        return 5;
    if (kind == TARGET_KIND_MEMBER)
        return 1;
    return 0;
}

void parseTargetCharacterList(const char* text)
{
    if (text == nullptr)
        text = "";
    rememberPlayerCell();
    memset(TargetCandidates, 0, sizeof TargetCandidates);
    targetCandidateCount = 0;
    ++targetCandidateAnswers;
    TargetCandidate* row = &TargetCandidates[targetCandidateCount++];
    row->kind = TARGET_KIND_PLAYER;
    storeServerName(row->name, TARGET_CANDIDATE_NAME, PlayerRecord.name);

    for (int i = 0; i < MAX_PARTY && targetCandidateCount < TARGET_CANDIDATE_ROWS; ++i) {
        const PartyMemberData& m = PartyMember[i];
        if (!m.used || m.objectId == PlayerRecord.objectId)
            continue;
        const FieldCharacter* c = m.action != nullptr ? fieldCharacterOf(m.action) : nullptr;
        row = &TargetCandidates[targetCandidateCount++];
        row->kind = TARGET_KIND_MEMBER;
        // The member's name is cut to the field, never in a character.
        copyCutOnCharacter(row->name, TARGET_CANDIDATE_NAME, c != nullptr ? c->name : "");
    }

    char name[NAME_FIELD_SIZE + 1];
    for (int pair = 0; pair < TARGET_CANDIDATE_ROWS && targetCandidateCount < TARGET_CANDIDATE_ROWS; ++pair) {
        int first = pair * TEXT_FIELDS_PER_CANDIDATE + 1;
        if (getStringToken(text, '|', first, NAME_FIELD_SIZE, name) != 0)
            break;   // a trailing name without its flag ends the list
        int flag = getIntegerToken(text, '|', first + 1);
        unescapeFieldText(name);
        row = &TargetCandidates[targetCandidateCount++];
        row->kind = flag == 0 ? TARGET_KIND_OTHER : TARGET_KIND_OTHER_FLAGGED;
        storeServerName(row->name, TARGET_CANDIDATE_NAME, name);
    }

    PickListPage = 0;
    PickListPageCount = (targetCandidateCount + 4) / 5;
    openItemTargetCharacterList();
}

void openItemTargetCharacterList(void)
{
    static const char* names[TARGET_CANDIDATE_ROWS];
    static uint8_t marks[TARGET_CANDIDATE_ROWS];
    for (int i = 0; i < TARGET_CANDIDATE_ROWS; ++i) {
        names[i] = TargetCandidates[i].name;
        marks[i] = targetNameColour(TargetCandidates[i].kind);
    }
    if (TargetListItemSlot == -1)
        TargetListItemSlot = ItemUseSlot;
    closeOtherTargetWindows();
    holdTargetList();
    int opened = 0;
    if (NpcWindowServices.openCharacterPickList != nullptr)
        opened = NpcWindowServices.openCharacterPickList(names, marks, targetCandidateCount, onItemTargetCharacterChosen);
    // A list that could not open never calls back: give the item back now,
    // or it would stay busy for good.
    if (!opened)
        releaseTargetList();
}

int onItemTargetCharacterChosen(int index, const char* name)
{
    (void)name;
    if (index >= 0) {
        sendGPDI(Connection.socket, index);
        chosenTargetCandidate = index;
        return 0;   // the pick list stays until the detail list replaces it
    }
    if (index == PICK_LIST_CLOSED)
        releaseTargetList();
    return 1;
}

void parseTargetDetailList(const char* text)
{
    // An answer for lists the player has closed already opens nothing: the
    // item is no longer being used on a target, and no IDF may follow.
    if (TargetListOpenCount <= 0)
        return;
    if (text == nullptr)
        text = "";
    rememberPlayerCell();
    memset(TargetDetailRows, 0, sizeof TargetDetailRows);
    targetDetailCount = 0;
    int kind = chosenCandidateKind();
    if (kind == TARGET_KIND_PLAYER)
        fillPlayerDetailRows();
    else
        readServerDetailRows(text, kind);
    openItemTargetDetailList();
}

void openItemTargetDetailList(void)
{
    static TargetDetailEntry entries[TARGET_DETAIL_ROWS];
    for (int i = 0; i < targetDetailCount; ++i) {
        const TargetDetailRow& r = TargetDetailRows[i];
        entries[i] = TargetDetailEntry{r.name, r.level, r.lp, r.maxLp, r.fp, r.maxFp, (uint8_t)r.injury,
                                       targetNameColour(r.kind)};
    }
    closeOtherTargetWindows();
    holdTargetList();
    int opened = 0;
    if (NpcWindowServices.openTargetDetailList != nullptr)
        opened = NpcWindowServices.openTargetDetailList(entries, targetDetailCount, onItemTargetDetailChosen);
    if (!opened)
        releaseTargetList();   // as in the pick list's opener
}

int onItemTargetDetailChosen(int row)
{
    if (row == PICK_LIST_REFRESH) {
        sendGFLI(Connection.socket);
        return 0;
    }
    if (row >= 0) {
        if (row < targetDetailCount)
            sendIDF(Connection.socket, WalkState.playerX, WalkState.playerY, ItemUseSlot, TargetDetailRows[row].id);
        return 1;   // the list's closing call then releases the item
    }
    if (row == PICK_LIST_CLOSED)
        releaseTargetList();
    return 1;
}
