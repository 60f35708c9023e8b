/*
 * Plays a chat command over several calls. The first call reads the fields, logs the line and
 * shows the balloon; each later call takes one from the display time in battleParse.runningTotal
 * and ends the command once it falls below 1, so a time of 30 ends on the thirtieth later call.
 */
#include "battle/tags_chat.h"

#include "base/settings.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/effect_marks.h"
#include "battle/tags_combo.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "input/chat_log.h"
#include "sound/sound_effects.h"

namespace {

enum {
    CHAT_SOUND = 74,
    CHAT_SOUND_X = 320,
    CHAT_BALLOON_GRAPHIC = 22335,
    CHAT_BALLOON_LEFT = 30,
};

void chatPhase0(Action* command, BattleCommand* c)
{
    battleParse.actorPos = mapPositionCode(readCommandNumber(command));
    int colour = readCommandNumber(command);
    int kind = readCommandNumber(command);
    battleParse.runningTotal = readCommandNumber(command);
    // The phase moves on before the early returns, so a command without text or speaker still
    // counts down and ends.
    c->phase = 1;
    // A command cut before its text has no line to write.
    if (commandTextEnded(command))
        return;
    char line[CHAT_TEXT_LIMIT + 1];
    readCommandText(command, line, sizeof line);
    if (ChatSound)
        playSe(CHAT_SOUND, CHAT_SOUND_X);
    addChatLogLine(line, colour, kind);
    // The cursor is set to the end of the command's own fields, however much of the text was read.
    c->parseCursor = commandOwnFieldsEnd(command);
    // The extra positions speak without a balloon.
    Action* a = battleParse.actorPos < BATTLE_FIGHTER_POSITIONS ? getActiveUnit(battleParse.actorPos) : nullptr;
    if (a == nullptr)
        return;
    // The graphic is loaded before its size is asked for, since the height places the balloon
    // above the speaker.
    loadGraphicSurface(a->graphic);
    short w = 0, h = 0;
    getGraphicSize(a->graphic, &w, &h);
    showTimedMark(a, -CHAT_BALLOON_LEFT, -h, battleParse.runningTotal, CHAT_BALLOON_GRAPHIC);
}

} // namespace

void handleChatTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0) {
        chatPhase0(command, c);
        return;
    }
    battleParse.runningTotal = addBattleNumbers(battleParse.runningTotal, -1);
    if (battleParse.runningTotal < 1)
        endBattleCommand(command);
}
