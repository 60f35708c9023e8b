/*
 * Puts a balloon's text, look and expiry time into a character's work area and sets its status
 * bit. Both entry points share storeBalloon, which drops the speaker's prefix and splits what is
 * left into pieces. The text goes into a fixed block per character, so a new balloon overwrites
 * the previous one and nothing has to be freed.
 */
#include "field/speech_balloons.h"

#include "base/action.h"
#include "base/dbcs_text.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_core.h"

#include <cstring>

char BalloonTexts[MAX_FIELD_CHARACTERS + 1][BALLOON_BLOCK_SIZE];

static void storeBalloon(Action* act, char* block, const char* text, int colour, int font, int length)
{
    FieldCharacterWork* w = fieldWork(act);
    int textLength = (int)strlen(text);
    // The length is never taken beyond the text's end.
    if (length > textLength)
        length = textLength;
    if (length < 0)
        length = 0;
    // The 2 covers the separator after the name. For "[GP]Bob: hello" from Bob, skip is 5, the
    // bracket at p = 3 adds 4, and 9 of the 14 bytes are dropped, leaving "hello".
    int skip = (int)strnlen(act->names, LABEL_NAME_SIZE) + 2;
    if (text[0] == '[') {
        const char* close = findCharDbcs(text + 1, ']');
        int p = close != nullptr ? (int)(close - text) : -1;
        if (p >= 1 && p < length && p + 1 < length)
            skip += p + 1;
    }
    // A text not longer than the skipped prefix gives an empty balloon text.
    int rest = length - skip;
    if (rest < 0)
        rest = 0;
    if (skip > length)
        skip = length;
    // The 3 spare bytes are two terminators and the byte lost when the first piece is only 39
    // long: 41 + 2045 - 39 = 2047, the block's last index.
    if (rest > BALLOON_BLOCK_SIZE - 3)
        rest = cutTextLength(text + skip, BALLOON_BLOCK_SIZE - 3);
    const char* src = text + skip;
    w->balloonText = block;
    w->balloonColour = colour;
    w->balloonLength = rest;
    w->balloonFont = font;
    if (rest <= BALLOON_LINE_BYTES) {
        memcpy(block, src, (size_t)rest);
        block[rest] = '\0';
        return;
    }
    // A double-byte character that would straddle the cut moves whole to the second piece, which
    // starts at byte 41 either way.
    int first = checkCharBoundary(src, BALLOON_LINE_BYTES) == 2 ? BALLOON_LINE_BYTES - 1 : BALLOON_LINE_BYTES;
    memcpy(block, src, (size_t)first);
    block[first] = '\0';
    block[BALLOON_LINE_BYTES] = '\0';
    memcpy(block + BALLOON_LINE_BYTES + 1, src + first, (size_t)(rest - first));
    block[BALLOON_LINE_BYTES + 1 + rest - first] = '\0';
}

void setSpeechBalloon(Action* act, int ms, const char* text, int colour, int font, int length)
{
    FieldCharacter* c = fieldCharacterOf(act);
    FieldCharacterWork* w = fieldWork(act);
    if (c == nullptr || w == nullptr || text == nullptr)
        return;
    c->statusBits |= STATUS_BALLOON;
    w->balloonExpiry = platTickCount() + (uint32_t)ms;
    faceCharacterToPlayer(act);
    storeBalloon(act, BalloonTexts[w->tableIndex], text, colour, font, length);
}

void setOwnSpeechBalloon(int ms, const char* text, int colour, int kind, int length)
{
    Action* a = ownCharacterAction;
    FieldCharacterWork* w = fieldWork(a);
    if (w == nullptr || text == nullptr)
        return;
    PlayerRecord.statusBits |= OWN_STATUS_BALLOON;
    w->balloonExpiry = platTickCount() + (uint32_t)ms;
    storeBalloon(a, BalloonTexts[MAX_FIELD_CHARACTERS], text, colour, kind, length);
}
