#include "battle/command_tags.h"

#include "base/game_state.h"
#include "base/settings.h"
#include "base/system_log.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_tags.h"
#include "battle/skl_command.h"
#include "battle/tags_extra_unit.h"
#include "battle/tags_ride.h"
#include "battle/tags_chat.h"
#include "battle/tags_combo.h"
#include "battle/tags_status.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "sound/sound_effects.h"

#include <cstdint>
#include <cstdio>

BattleParseState battleParse;
int battleScratch[2];

BattleTagHandler battleTagHandlers[BATTLE_TAG_COUNT] = {
    handleSkillCommand,      // SKL
    handleEscapeTag,         // ESC
    handleClearTag,          // CLR
    handleSupportTag,        // SUP
    handlePositionTag,       // POS
    handlePartnerTag,        // MON
    handleEquipTag,          // EQU
    handleItemTag,           // ITM
    handleComboTag,          // CMB
    handleValueTag,          // PSN
    handleRecoverPoseTag,    // ANR
    handleStrainPoseTag,     // PUE
    handleOverlayTag,        // ACT
    handleFpTag,             // CFP
    handleChatTag,           // CHT
    handleNoEffectTag,       // PNO
    handleLeaveTag,          // PLV
    handleLookTag,           // CBC
    handleDownTag,           // PDN
    handleReboundTag,        // REB
    handlePenaltyTag,        // BST
    handleExtraUnitTag,      // GMN
    handleRideTag,           // RID
    handleEndTag,            // END
};

BattleCommand* getBattleCommand(Action* command)
{
    if (command == nullptr)
        return nullptr;
    return (BattleCommand*)command->yobi;
}

// ------------------------------------------------------------ readers

int readNumberAt(int* cursor)
{
    return readBattleNumber(movieText, (int)sizeof movieText, cursor);
}

void readTextAt(int* cursor, char* buffer, int length)
{
    readBattleText(movieText, (int)sizeof movieText, cursor, buffer, length);
}

int readCommandNumber(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return 0;
    return readNumberAt(&c->parseCursor);
}

void readCommandText(Action* command, char* buffer, int length)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr) {
        if (buffer != nullptr && length > 0)
            buffer[0] = '\0';
        return;
    }
    readTextAt(&c->parseCursor, buffer, length);
}

int peekCommandNumber(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return 0;
    int at = c->parseCursor;
    return readNumberAt(&at);
}

int commandOwnFieldsEnd(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return 0;
    CommandFields fields;
    collectCommandPositions(movieText, (int)sizeof movieText, c->head.tag, c->tagCursor, &fields);
    return fields.known ? fields.ownFieldsEnd : c->parseCursor;
}

int commandTextEnded(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    return c == nullptr || battleTextEnded(movieText, (int)sizeof movieText, c->parseCursor);
}

int readCommandTag(Action* command, char tag[4])
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr) {
        tag[0] = '\0';
        return 1;
    }
    return readBattleTag(movieText, (int)sizeof movieText, &c->parseCursor, tag);
}

// ------------------------------------------------------------ unplayed CHT and BST

int writeUnplayedChat(int* cursor)
{
    readNumberAt(cursor); // the speaker's position: no balloon is shown
    int colour = readNumberAt(cursor);
    int kind = readNumberAt(cursor);
    int displayTime = readNumberAt(cursor);
    // A command cut before its text has no line to write.
    if (battleTextEnded(movieText, (int)sizeof movieText, *cursor))
        return displayTime;
    char line[CHAT_TEXT_LIMIT + 1];
    readTextAt(cursor, line, sizeof line);
    if (ChatSound)
        playSe(74, 320);
    addChatLogLine(line, colour, kind);
    return displayTime;
}

void applyUnplayedPenalty(int* cursor)
{
    int position = mapPositionCode(readNumberAt(cursor));
    uint32_t seconds = (uint32_t)readNumberAt(cursor);
    if (position != OwnBattlePosition)
        return;
    // Seconds as read unsigned, in 64 bits: the limit only falls, never below 0.
    int64_t left = (int64_t)PlayerRecord.timeLeft - (int64_t)seconds * 1000;
    PlayerRecord.timeLeft = left < 0 ? 0 : (int)left;
}

// ------------------------------------------------------------ the command's frame

namespace {

// The command is no longer playing (the battle ends): its own CHT or BST
// (when its handler has not taken it yet) and those merged into it are
// written, the other tags passed over by the grammar.
void flushCommand(Action* command, BattleCommand* c)
{
    if (c->phase == 0) {
        int at = c->tagCursor;
        if (c->head.tag == BATTLE_TAG_CHT)
            c->parse.runningTotal = writeUnplayedChat(&at);
        else if (c->head.tag == BATTLE_TAG_BST)
            applyUnplayedPenalty(&at);
    }
    c->mergedCount -= 1;
    int at = c->fieldsEnd >= 0 ? c->fieldsEnd : c->parseCursor;
    char tag[4];
    while (c->mergedCount > 0 && readBattleTag(movieText, (int)sizeof movieText, &at, tag) == 0) {
        int index = findBattleTag(tag);
        if (index < 0)
            continue;
        c->mergedCount -= 1;
        if (index == BATTLE_TAG_CHT) {
            c->parse.runningTotal = writeUnplayedChat(&at);
        } else if (index == BATTLE_TAG_BST) {
            applyUnplayedPenalty(&at);
        } else {
            CommandFields fields;
            collectCommandPositions(movieText, (int)sizeof movieText, index, at, &fields);
            // A layout the grammar does not know falls back to the tag scan.
            if (fields.known)
                at = fields.endCursor;
        }
    }
    c->mergedCount = 0;
    c->parseCursor = at;
    endBattleCommand(command);
}

} // namespace

int battleCommandProc(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return 0;
    c->aliveFrames += 1;
    if (c->aliveFrames > COMMAND_STUCK_FRAMES && !c->stuckLogged) {
        // The battle waits for the server's end text; the log tells which command holds it.
        c->stuckLogged = 1;
        char line[96];
        int tag = c->head.tag;
        snprintf(line, sizeof line, "battle: command %s alive %d frames, positions %06X",
                 (tag >= 0 && tag < BATTLE_TAG_COUNT) ? BattleTagNames[tag] : "???", COMMAND_STUCK_FRAMES,
                 (unsigned)c->head.positionMask & 0x3FFFFFu);
        writeSystemLog(line);
    }
    if (c->slot < 0 || c->slot >= COMMAND_SLOTS || !(activeMask & (1u << c->slot))) {
        flushCommand(command, c);
        return 0;
    }
    if (c->startDelay >= 0) {
        if (c->startDelay == 1 && pendingDelayCount > 0)
            pendingDelayCount -= 1;
        c->startDelay -= 1;
        return 0;
    }
    battleParse = c->parse;
    battleScratch[0] = c->scratch[0];
    battleScratch[1] = c->scratch[1];
    int tag = c->head.tag;
    if (tag >= 0 && tag < BATTLE_TAG_COUNT) {
        BattleTagHandler handler = battleTagHandlers[tag];
        if (handler != nullptr)
            handler(command);
        else
            endBattleCommand(command); // a tag whose handler is not built yet
    }
    c->parse = battleParse;
    return 0;
}

void handleEndTag(Action* command)
{
    if (!areUnitsSettled(command, 0))
        return;
    endBattleCommand(command);
    ScreenStep = BATTLE_STEP_END_NOW;
}
