/*
 * Checks the command input's deadline on each call: while time is left it draws the countdown, and
 * at expiry it closes the input, sends the commands still missing and sets the battle to wait for
 * the movie. CommandInput carries the state between calls: inputActive gates the work, the command
 * counts decide what is sent, and lastShownSecond keeps the tick to one per second.
 */
#include "battle/command_timeout.h"

#include "base/game_state.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "battle/battle_texts.h"
#include "battle/target_marks.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"

#include <cstdio>

enum {
    SOUND_REFUSED = 55,
    SCREEN_CENTRE_X = 320,
    DUEL_TEXT_X = 288,
    DUEL_TEXT_Y = 180,
    DUEL_TEXT_RUN = 0,
    DUEL_TEXT_COLOUR = 4,
};

// With deadline 0x00000010 and now 0xFFFFFFF0 the result is 32, although the counter wraps in
// between.
int32_t commandTimeLeft(uint32_t deadline, uint32_t now)
{
    return (int32_t)(deadline - now);
}

// What the time limit sends for the commands still missing; 1 when it sent.
static int sendMissingCommands(void)
{
    CommandInputState& c = CommandInput;
    int flags = BattleStateValues[BATTLE_TURN_FLAGS];
    int sent = 0;
    if (ownUnitCarriesRider()) {
        sendBattleCommand("W|FF");
        return 1;
    }
    // With a pet command due the two sides are judged apart; TURN_SKIP_OWN drops only the player's
    // "N".
    if (flags & TURN_PET_COMMAND) {
        if (c.playerCommandCount == 0 && !(flags & TURN_SKIP_OWN)) {
            sendBattleCommand("N");
            sent = 1;
        }
        if (c.petCommandCount == 0) {
            sendBattleCommand("W|FF");
            sent = 1;
        }
    } else if (!(flags & TURN_SKIP_OWN)) {
        // Without a pet command the player owes two commands, so a count of 0 sends "N" twice and
        // a count of 1 once.
        if (c.playerCommandCount == 0) {
            sendBattleCommand("N");
            sendBattleCommand("N");
            sent = 1;
        } else if (c.playerCommandCount == 1) {
            sendBattleCommand("N");
            sent = 1;
        }
    }
    return sent;
}

static void drawCountdown(int32_t left)
{
    CommandInputState& c = CommandInput;
    int seconds = left / 1000;
    char digits[16];
    // The padding leaves a blank first character below ten, which skips the tens sprite.
    snprintf(digits, sizeof digits, "%2d", seconds % 100);
    int base = left >= COUNTDOWN_LAST_MS ? COUNTDOWN_DIGITS : COUNTDOWN_DIGITS_LAST;
    if (digits[0] != ' ')
        putSprite(COUNTDOWN_TENS_X, COUNTDOWN_Y, COUNTDOWN_LAYER, base + (digits[0] - '0'), 0, nullptr);
    putSprite(COUNTDOWN_UNITS_X, COUNTDOWN_Y, COUNTDOWN_LAYER, base + (digits[1] - '0'), 0, nullptr);
    if (seconds != c.lastShownSecond) {
        c.lastShownSecond = seconds;
        if (left < COUNTDOWN_LAST_MS)
            playSe(COUNTDOWN_TICK_SOUND, SCREEN_CENTRE_X);
    }
    if (duelFlag == 1) {
        char text[64];
        snprintf(text, sizeof text, BIG5("第 %2d 回合"), BattleCurrentTurn + 1);
        putText(DUEL_TEXT_X, DUEL_TEXT_Y, DUEL_TEXT_RUN, DUEL_TEXT_COLOUR, text, 0);
    }
}

void checkCommandTimeout(void)
{
    CommandInputState& c = CommandInput;
    if (!c.inputActive)
        return;
    int32_t left = commandTimeLeft(c.inputDeadline, platTickCount());
    if (left > 0) {
        drawCountdown(left);
        return;
    }
    // Cleared before sending, so the next call returns at once and nothing goes out twice.
    c.inputActive = 0;
    clearTargetMarks();
    closeCommandWindows();
    // With nothing to send (the own command skipped and none counted) the
    // battle waits for the server's texts.
    if (sendMissingCommands()) {
        playSe(SOUND_REFUSED, SCREEN_CENTRE_X);
        ScreenStep = BATTLE_STEP_WAIT_MOVIE;
    }
}
