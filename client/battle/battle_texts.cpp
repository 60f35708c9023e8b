/*
 * Holds server texts in four-slot rings until the battle screen takes them, oldest first. Push and
 * pop each copy the text and advance their own index with wraparound, while unread tells a full
 * ring from an empty one, since both indexes are equal in either case.
 */
#include "battle/battle_texts.h"

#include "base/dbcs_text.h"
#include "base/system_log.h"

#include <cstring>

BattleTextRing BattleStatusRing;
BattleTextRing BattleMovieRing;
int BattleStateValues[BATTLE_STATE_VALUES];
int BattleCommandedMask;
int BattleCommandTurn;
int BattleCurrentTurn;
int BattleFirstTurn;
int BattleWatchEnd;

void pushBattleText(BattleTextRing* ring, const char* text)
{
    int slot = ring->writeIndex & (BATTLE_TEXT_SLOTS - 1);
    // Longer texts are cut to the slot; nothing is written past it.
    copyTextField(ring->slots[slot], BATTLE_TEXT_SIZE, text, BATTLE_TEXT_SIZE);
    ring->writeIndex = (slot + 1) & (BATTLE_TEXT_SLOTS - 1);
    // With writeIndex 1 and unread 4, the text replaces slot 1 and both indexes become 2, now the
    // oldest text; unread stays 4.
    if (ring->unread >= BATTLE_TEXT_SLOTS) {
        // A full ring loses its oldest unread text rather than all four.
        ring->readIndex = ring->writeIndex;
        writeSystemLog("battle text ring full: the oldest unread text is lost");
    } else {
        ring->unread++;
    }
}

int popBattleText(BattleTextRing* ring, char* out)
{
    if (ring->unread <= 0)
        return 0;
    int slot = ring->readIndex & (BATTLE_TEXT_SLOTS - 1);
    copyTextField(out, BATTLE_TEXT_SIZE, ring->slots[slot], BATTLE_TEXT_SIZE);
    ring->readIndex = (slot + 1) & (BATTLE_TEXT_SLOTS - 1);
    ring->unread--;
    return 1;
}

void clearBattleText(BattleTextRing* ring)
{
    for (int i = 0; i < BATTLE_TEXT_SLOTS; i++)
        ring->slots[i][0] = '\0';
    ring->writeIndex = 0;
    ring->readIndex = 0;
    ring->unread = 0;
}
