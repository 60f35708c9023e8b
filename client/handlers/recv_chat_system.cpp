// Receive handlers for chat, battle texts, effects, sound and system
// messages: chat and notices go to the chat log with their sound, battle
// texts to the battle screen's rings, results to their records; sound,
// music, palette and click-guard requests act at once.
#include "base/dbcs_text.h"
#include "base/game_state.h"
#include "base/settings.h"
#include "battle/battle_result.h"
#include "battle/battle_texts.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/speech_balloons.h"
#include "gfx/palette.h"
#include "handlers/client_address.h"
#include "handlers/handler_payload.h"
#include "input/chat_log.h"
#include "input/click_guard.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/env_emitter.h"
#include "sound/midi.h"
#include "sound/sound_effects.h"

#include <cstdio>
#include <cstring>

enum {
    CHAT_TEXT_SIZE = 2023,
    CHAT_SOUND = 74,
    SPEECH_BALLOON_MS = 5000,
    RESULT_GROUP_SIZE = 1023,
};

char clientAddress[CLIENT_ADDRESS_SIZE];

static void playChatSound(void)
{
    if (ChatSound)
        playSe(CHAT_SOUND, 320);
}

void recvTK(int connection, int speaker, const char* data, int colour, int kind)
{
    (void)connection;
    // A message that does not begin with 'P' is dropped whole, without a log line or a sound.
    if (receiveSuspended || data[0] != 'P')
        return;
    // Static, so the next TK overwrites it; a pointer to this text is good only until then.
    static char text[CHAT_TEXT_SIZE + 1];
    readTextField(data, 2, CHAT_TEXT_SIZE, text);
    addChatLogLine(text, colour, kind);
    playChatSound();
    // A negative speaker gets no balloon: the text stays in the log alone.
    if (speaker < 0)
        return;
    // The own balloon needs the own character's action. While that is null, the text takes the
    // lookup by id below, like another speaker's.
    if (speaker == PlayerRecord.objectId && ownCharacterAction != nullptr)
        setOwnSpeechBalloon(SPEECH_BALLOON_MS, text, colour, kind, (int)strlen(text));
    else
        setSpeechBalloon(getCharacterAction(speaker), SPEECH_BALLOON_MS, text, colour, kind, (int)strlen(text));
}

// Unlike TK, this handler does not test receiveSuspended, so its lines reach the log even then.
void recvSTK(int connection, const char* data)
{
    (void)connection;
    static char text[CHAT_TEXT_SIZE + 1];
    // With '\0' as the delimiter the whole message is one text, and a '|' in it separates nothing.
    copyFieldText(data, '\0', CHAT_TEXT_SIZE, text);
    unescapeFieldText(text);
    addChatLogLine(text, 4, 3);
    playChatSound();
}

void recvB(int connection, const char* data)
{
    (void)connection;
    // The rest after the two leading characters; a shorter text has none.
    const char* rest = (data[0] != '\0' && data[1] != '\0') ? data + 2 : "";
    // The order of the tests matters: a second letter 'U' counts only when the first is not C, P
    // or A, and it is tested before 'M', so "MU" ends the watching and is not stored as a movie
    // text.
    if (data[0] == 'C') {
        pushBattleText(&BattleStatusRing, data);
    } else if (data[0] == 'P') {
        // Read as sscanf reads: values up to the first field that does not
        // parse change, the later ones stay.
        unsigned v[BATTLE_STATE_VALUES];
        // "1F|2|zz" gives n = 2 and changes values 0 and 1 to 31 and 2. An empty rest gives a
        // negative n, so the loop does not run.
        int n = sscanf(rest, "%X|%X|%X|%X|%X|%X", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        for (int i = 0; i < n && i < BATTLE_STATE_VALUES; ++i)
            BattleStateValues[i] = (int)v[i];
    } else if (data[0] == 'A') {
        unsigned v[2];
        int n = sscanf(rest, "%X|%X", &v[0], &v[1]);
        if (n >= 1)
            BattleCommandedMask = (int)v[0];
        if (n >= 2)
            BattleCommandTurn = (int)v[1];
        // recvEN sets BattleFirstTurn when a battle starts. The first 'A' text after it brings the
        // current turn level with the command turn, once; later ones leave the current turn alone.
        if (BattleFirstTurn == 1) {
            BattleFirstTurn = 0;
            BattleCurrentTurn = BattleCommandTurn;
        }
        markCommandedUnits();
    } else if (data[0] != '\0' && data[1] == 'U') {
        // Stays set until the next battle start, where recvEN clears it.
        BattleWatchEnd = 1;
    } else if (data[0] == 'M') {
        pushBattleText(&BattleMovieRing, data);
    }
}

void recvRS(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    AfterBattleRequest = AFTER_BATTLE_RESULT;
    static char group[RESULT_GROUP_SIZE + 1];
    for (int i = 0; i < RESULT_PARTICIPANTS; ++i) {
        // The payload has two levels: commas split it into groups and '|' splits a group into
        // fields. The participants' groups come first, group 5 holds the items and the skills
        // start at group 6.
        getStringToken(data, ',', i + 1, RESULT_GROUP_SIZE, group);
        BattleResult.participants[i].who = (int16_t)getIntegerToken(group, '|', 1);
        BattleResult.participants[i].levelUp = (int16_t)getIntegerToken(group, '|', 2);
        BattleResult.participants[i].experience = getBase62Token(group, '|', 3);
    }
    getStringToken(data, ',', 5, RESULT_GROUP_SIZE, group);
    for (int i = 0; i < RESULT_ITEMS; ++i) {
        char item[PAYLOAD_TEXT_SIZE + 1];
        char name[PAYLOAD_TEXT_SIZE + 1];
        // An item is one '|' field with '|' fields of its own inside, so it is unescaped before it
        // is split; its name is then unescaped once more by readTextField.
        getStringToken(group, '|', i + 1, PAYLOAD_TEXT_SIZE, item);
        unescapeText(item);
        BattleResult.items[i].value = getIntegerToken(item, '|', 1);
        readTextField(item, 2, PAYLOAD_TEXT_SIZE, name);
        // A name too long for the record is dropped whole, not cut, so no half of a double-byte
        // character can remain.
        if ((int)strlen(name) > (int)sizeof BattleResult.items[i].name - 1)
            name[0] = '\0';
        strcpy(BattleResult.items[i].name, name);
    }
    for (int i = 0; i < RESULT_SKILLS; ++i) {
        getStringToken(data, ',', 6 + i, RESULT_GROUP_SIZE, group);
        int levelUp = getIntegerToken(group, '|', 1);
        int experience = getBase62Token(group, '|', 2);
        // A value with bit 15 set, which includes small negatives such as -1, would turn negative
        // in the int16_t, so it is stored as 0; 3 stays 3.
        BattleResult.skills[i].levelUp = (int16_t)((levelUp & 0x8000) ? 0 : levelUp);
        BattleResult.skills[i].experience = experience < 0 ? 0 : experience;
    }
}

void recvRD(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    // RS and RD write the same request, so the later message replaces the earlier one's value.
    AfterBattleRequest = AFTER_BATTLE_DUEL;
    DuelRecord[0] = getBase62Token(data, '|', 1);
    DuelRecord[1] = getBase62Token(data, '|', 2);
}

void recvSE(int connection, int type)
{
    (void)connection;
    // Indexed by type, so the range test below must match its nine entries; types 2 and 4 share
    // effect 68.
    static const int effects[9] = {71, 72, 68, 69, 68, 65, 66, 67, 73};
    if (receiveSuspended || type < 0 || type > 8)
        return;
    playSe(effects[type], 320);
}

void recvBGMW(int connection, int number)
{
    (void)connection;
    if (receiveSuspended || number < 200 || number > 249)
        return;
    // Only a request is left here, in the same record that recvCC fills for a new map; the later
    // of the two wins.
    FieldMusicRequest.code = number;
    FieldMusicRequest.pending = 1;
}

void recvPLAYSE(int connection, int number, int value, int unused)
{
    (void)connection;
    (void)unused;
    // One number covers both kinds of sound: 999 is still an effect, 1000 is song 0 and 1005 is
    // song 5.
    if (number < 1000)
        playSe(number, value);
    else
        playMidiSong(number - 1000, value);
}

void recvES(int connection, int id, int x, int y)
{
    (void)connection;
    setEnvEmitter(id, x, y);
}

void recvPC(int connection, int palette, int frames)
{
    (void)connection;
    if (GameMode != GAME_MODE_BATTLE)
        requestPalette(palette, frames);
}

void recvIP(int connection, const char* text)
{
    (void)connection;
    // Kept as 63 bytes cut on a character boundary; the new text is cut the
    // same way before it is compared, so a long address that repeats is seen.
    char address[CLIENT_ADDRESS_SIZE];
    copyFieldText(text, '\0', CLIENT_ADDRESS_SIZE - 1, address);
    // copyFieldText keeps a lead byte at the cut or at the text's end alone;
    // the address drops it, so that it ends on a character boundary.
    if (getLastCharKind(address) == 3)
        address[strlen(address) - 1] = '\0';
    // A text found inside the stored address counts as no change. An empty text is found in any
    // string, so an empty report cannot wipe a known address.
    if (clientAddress[0] != '\0' && strstr(clientAddress, address) != nullptr)
        return;
    // The first report is stored silently; only a change from a known address is announced in the
    // log.
    if (clientAddress[0] != '\0') {
        char line[CHAT_LOG_TEXT_SIZE];
        snprintf(line, sizeof line, "%s%s%s%s%s", GBK("您的IP由["), clientAddress, GBK("]更改为["), address, GBK("]。"));
        addChatLogLine(line, 4, 3, CP_GBK);
        addChatLogLine(GBK("网络可能被再连接了。"), 4, 3, CP_GBK);
    }
    // The copy fits: address was cut to CLIENT_ADDRESS_SIZE - 1 bytes above. It comes last because
    // the log line still needs the old address.
    strcpy(clientAddress, address);
}

void recvMAC(int connection, int size, int threshold)
{
    (void)connection;
    // Both values must be in place before initClickGuard, which takes no arguments.
    ClickGuardNodeCount = size;
    ClickGuardThreshold = threshold;
    initClickGuard();
}
