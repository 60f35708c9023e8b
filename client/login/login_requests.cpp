// The connect step with ClientLogin, the five requests of the character
// screens with their reply handlers, the server's own logout and the
// play-time notice of "Expire".
#include "login/login_requests.h"

#include "base/game_state.h"
#include "base/options.h"
#include "base/system_log.h"
#include "field/field_mode.h"
#include "login/character_select.h"
#include "model/character_slots.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_net.h"
#include "plat_text.h"
#include "sound/sound_system.h"

#include <cstdio>
#include <cstring>

// 0 starts a new attempt. The waiting phases are ranges of numbers, so within them the value also
// counts the calls made.
int connectStepState;
// One state serves the login and all five character requests, so only one of them may be open at a
// time; starting a second would let it take the first one's reply.
int requestState;
uint32_t requestStartTime;
int16_t loginAccepted;
// After an accepted login this holds the value sent along with the reply; after a refusal the
// server's code, or 1234 when the text is "busy".
int16_t loginResultCode;
int16_t charListResult;
int16_t charLoginResult;
int16_t charLogoutResult;
int16_t createCharResult;
int16_t deleteCharResult;

char loginUser[LOGIN_TEXT_SIZE];
char loginPassword[LOGIN_TEXT_SIZE];
char loginUserAgain[LOGIN_TEXT_SIZE];

NewCharacterArgs newCharacterArgs;

uint32_t connectStartTime;

static const char CLIENT_CODE[] = "1010100";

// The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 it gives 32
// ms.
static int timedOut(uint32_t since)
{
    return (uint32_t)(platTickCount() - since) > (uint32_t)REQUEST_TIMEOUT_MS;
}

// Stops at last, so a long wait cannot run on into the numbers of the next phase.
static int raiseState(int state, int last)
{
    return state < last ? state + 1 : last;
}

// The states of the step; a non-zero result ends the step at once.
static int stepConnect(void)
{
    switch (connectStepState) {
    case 0: {
        // Taken once per attempt: the time-out in connectStep covers connecting, the login reply
        // and the closing states together.
        connectStartTime = platTickCount();
        char host[SERVER_HOST_SIZE];
        uint16_t port = 0;
        if (getServerEntry(chosenServerIndex, host, sizeof host, &port) != 0)
            return -2;
        // A socket left by an attempt the popup did not stop goes first.
        closeGameSocket();
        int s = platSocketOpenTcp();
        if (s == PLAT_INVALID_SOCKET)
            return -3;
        // Held at once, so that stopping the network closes it whatever
        // happens next.
        Connection.socket = s;
        // Lets the connect below return at once; its outcome is polled in the wait states, so the
        // frame loop keeps running.
        platSocketSetNonBlocking(s, 1);
        if (TcpNoDelay && !platSocketSetNoDelay(s, 1))
            return -100;
        uint32_t addr = 0;
        if (!platResolveIPv4(host, &addr)) {
            closeGameSocket();
            return -4;
        }
        // Only an outright failure ends the attempt here. A connect that is pending or already
        // done goes to the wait state, where the next call reads the result.
        if (platSocketConnect(s, addr, port) == PLAT_CONNECT_FAILED) {
            char text[64];
            snprintf(text, sizeof text, "CONNECT ERROR=%d", platNetLastError());
            writeSystemLog(text);
            closeGameSocket();
            return -5;
        }
        connectStepState = CONNECT_STEP_WAIT_FIRST;
        return 0;
    }
    case CONNECT_STEP_LOGIN:
        // Cleared before each login, so that an acceptance from an earlier attempt cannot count
        // for this one.
        loginAccepted = 0;
        sendClientLogin(Connection.socket, loginUser, loginPassword, loginUserAgain, CLIENT_CODE);
        // recvClientLogin drops a reply unless the state is waiting, so this must be set before
        // messages are dispatched again.
        requestState = REQUEST_WAITING;
        connectStepState = CONNECT_STEP_REPLY_FIRST;
        return 0;
    case CONNECT_STEP_DONE:
        requestState = REQUEST_IDLE;
        return 1;
    default:
        break;
    }
    if (connectStepState >= CONNECT_STEP_WAIT_FIRST && connectStepState <= CONNECT_STEP_WAIT_LAST) {
        connectStepState = raiseState(connectStepState, CONNECT_STEP_WAIT_LAST);
        int result = platSocketConnectResult(Connection.socket);
        if (result == PLAT_CONNECT_DONE) {
            // The login itself goes out in the next call, through the CONNECT_STEP_LOGIN case.
            connectStepState = CONNECT_STEP_LOGIN;
            Connection.connected = 1;
            writeSystemLog("CONNECT OK");
        } else if (result == PLAT_CONNECT_FAILED) {
            closeGameSocket();
            return -6;
        }
    } else if (connectStepState >= CONNECT_STEP_REPLY_FIRST && connectStepState <= CONNECT_STEP_REPLY_LAST) {
        if (requestState == REQUEST_ANSWERED) {
            if (!loginAccepted) {
                // A refusal frees the shared request state and closes the socket; the reason stays
                // readable in loginResultCode.
                requestState = REQUEST_IDLE;
                closeGameSocket();
                return -7;
            }
            connectStepState = CONNECT_STEP_TAIL_FIRST;
        } else {
            connectStepState = raiseState(connectStepState, CONNECT_STEP_REPLY_LAST);
        }
    } else if (connectStepState >= CONNECT_STEP_TAIL_FIRST && connectStepState < CONNECT_STEP_DONE) {
        // Lets one call pass per state; the call that finds CONNECT_STEP_DONE then reports
        // success.
        connectStepState++;
    }
    return 0;
}

// While the network is not open the answer is 0, as for a step still under way. A result of the
// step goes before the time-out, so a login finished in a late call still succeeds. The time-out
// leaves the socket open; state 0 of the next attempt closes it.
int connectStep(void)
{
    if (!Connection.open)
        return 0;
    int result = stepConnect();
    if (result != 0)
        return result;
    return timedOut(connectStartTime) ? -1 : 0;
}

void resetConnectStep(void)
{
    connectStepState = 0;
}

// Code 0 means accepted. A reply that comes when none is awaited is dropped, so a second one
// cannot change the result.
void recvClientLogin(int connection, int code, const char* text, int value)
{
    (void)connection;
    if (requestState != REQUEST_WAITING)
        return;
    requestState = REQUEST_ANSWERED;
    loginResultCode = (int16_t)code;
    if (code == 0) {
        loginAccepted = 1;
        loginResultCode = (int16_t)value;
    } else if (strcmp(text, "busy") == 0) {
        loginResultCode = 1234;
    }
}

// ------------------------------------------------------------ requests

static void startRequest(int16_t* result)
{
    *result = 0;
    requestState = REQUEST_WAITING;
    requestStartTime = platTickCount();
}

// The mapped result once answered (the request then ends), -1 after the
// time-out (the request stays open for a late reply), else 0.
static int pollRequest(int answered)
{
    if (requestState == REQUEST_ANSWERED) {
        // Ends the request, so the outcome is reported once; a further poll falls through to the
        // time-out test.
        requestState = REQUEST_IDLE;
        return answered;
    }
    return timedOut(requestStartTime) ? -1 : 0;
}

// Takes a reply for the waiting request; 0 when none waits.
static int takeReply(void)
{
    // A second reply, or one that comes after the request has ended, changes nothing.
    if (requestState != REQUEST_WAITING)
        return 0;
    requestState = REQUEST_ANSWERED;
    return 1;
}

static int isSuccessful(const char* status)
{
    return strcmp(status, "successful") == 0;
}

// The CharacterSlot row of CurrentCharacterSlot, or null for a slot other
// than 0 or 1.
static CharacterSlotData* currentSlotRow(void)
{
    if (CurrentCharacterSlot < 0 || CurrentCharacterSlot >= MAX_CHARACTER_SLOTS)
        return nullptr;
    return &CharacterSlot[CurrentCharacterSlot];
}

// A request that cannot name a slot fails at its first poll.
static void failRequest(int16_t* result)
{
    // Nothing is sent. The result stays 0 and the state is already answered, so the next poll
    // returns the failure code.
    startRequest(result);
    requestState = REQUEST_ANSWERED;
}

void requestCharList(void)
{
    // Both slots are emptied before asking, so a failed request leaves no characters from an
    // earlier list.
    clearCharacterSlot(0);
    clearCharacterSlot(1);
    startRequest(&charListResult);
    sendCharList(Connection.socket);
}

int pollCharList(void)
{
    // 1 is a received list, 2 becomes -3 for a server out of service, and 0, left by any other
    // refusal, becomes -2.
    int mapped = charListResult == 1 ? 1 : charListResult == 2 ? -3 : -2;
    return pollRequest(mapped);
}

void recvCharList(int connection, int code, const char* text)
{
    (void)connection;
    if (!takeReply())
        return;
    if (code != 0) {
        if (strcmp(text, "OUTOFSERVICE") == 0)
            charListResult = 2;
        return;
    }
    charListResult = 1;
    enum { FIELD_SIZE = 1023 };
    static char fields[4][FIELD_SIZE + 1];
    // Tokens are numbered from 1 and go in pairs: 1 and 2 make the first character, 3 and 4 the
    // second. The buffers have one byte more than FIELD_SIZE for the terminator.
    for (int n = 0; n < 4; ++n)
        getStringToken(text, '|', n + 1, FIELD_SIZE, fields[n]);
    parseCharacterSlot(fields[0], fields[1]);
    parseCharacterSlot(fields[2], fields[3]);
}

void requestCharLogin(void)
{
    CharacterSlotData* row = currentSlotRow();
    if (row == nullptr) {
        failRequest(&charLoginResult);
        return;
    }
    startRequest(&charLoginResult);
    sendCharLogin(Connection.socket, row->characterNumber, row->bodyFamily, row->faceGraphic);
}

int pollCharLogin(void)
{
    // Without a connection the request is not polled at all, so it neither ends nor times out
    // here.
    if (!Connection.connected)
        return 0;
    return pollRequest(charLoginResult == 1 ? 1 : -2);
}

void recvCharLogin(int connection, const char* status, const char* text)
{
    (void)connection;
    (void)text;
    if (!takeReply())
        return;
    charLoginResult = isSuccessful(status) ? 1 : 0;
}

void requestCharLogout(void)
{
    startRequest(&charLogoutResult);
    sendCharLogout(Connection.socket);
}

int pollCharLogout(void)
{
    // 2 is a logout the server made by itself, passed on so that the caller can tell it from the
    // requested one.
    int mapped = charLogoutResult == 1 ? 1 : charLogoutResult == 2 ? 2 : -2;
    return pollRequest(mapped);
}

void recvCharLogout(int connection, const char* status, const char* text)
{
    (void)connection;
    (void)text;
    if (requestState == REQUEST_WAITING) {
        requestState = REQUEST_ANSWERED;
        charLogoutResult = isSuccessful(status) ? 1 : 0;
        return;
    }
    // The server has logged the character out on its own.
    if (!isSuccessful(status))
        return;
    // Marked as answered although nobody was waiting, so that the next pollCharLogout returns 2
    // and sets the state back to idle.
    requestState = REQUEST_ANSWERED;
    charLogoutResult = 2;
    requestGameMode(GAME_MODE_LOGOUT);
    playSe(60, 320);
}

void requestCreateNewChar(void)
{
    if (currentSlotRow() == nullptr) {
        failRequest(&createCharResult);
        return;
    }
    startRequest(&createCharResult);
    const NewCharacterArgs& a = newCharacterArgs;
    sendCreateNewChar(Connection.socket, CurrentCharacterSlot, a.name, a.bodyGraphic, a.lookNumber,
                      a.baseValues[0], a.baseValues[1], a.baseValues[2], a.baseValues[3], a.baseValues[4],
                      a.elementValues[0], a.elementValues[1], a.elementValues[2], a.elementValues[3]);
}

int pollCreateNewChar(void)
{
    return pollRequest(createCharResult == 1 ? 1 : -2);
}

void recvCreateNewChar(int connection, const char* status, int characterNumber, const char* text)
{
    (void)connection;
    (void)text;
    if (!takeReply())
        return;
    // createCharResult is still 0 from the start of the request, which the poll maps to -2.
    if (!isSuccessful(status))
        return;
    createCharResult = 1;
    // The slot is looked up again when the reply comes, so CurrentCharacterSlot and
    // newCharacterArgs must not change while the request is open.
    if (CharacterSlotData* row = currentSlotRow()) {
        row->characterNumber = characterNumber;
        row->bodyFamily = newCharacterArgs.lookFlag;
    }
}

void requestCharDelete(void)
{
    CharacterSlotData* row = currentSlotRow();
    if (row == nullptr) {
        failRequest(&deleteCharResult);
        return;
    }
    startRequest(&deleteCharResult);
    // The character is named by its number, not by its slot; neither the request nor its reply
    // clears the slot's row.
    sendCharDelete(Connection.socket, row->characterNumber);
}

int pollCharDelete(void)
{
    return pollRequest(deleteCharResult == 1 ? 1 : -2);
}

void recvCharDelete(int connection, const char* status, const char* text)
{
    (void)connection;
    (void)text;
    if (!takeReply())
        return;
    deleteCharResult = isSuccessful(status) ? 1 : 0;
}

// ------------------------------------------------------------ play-time notice

// Copies at most size - 1 bytes of text, never half of a double-byte
// character.
static void copyWholeCharacters(char* dst, const char* text, int size)
{
    int n = 0;
    while (text[n] != '\0') {
        int width = ((unsigned char)text[n] >= 0x80 && text[n + 1] != '\0') ? 2 : 1;
        // With size 6 and a text of double-byte characters, two of them fit in the 5 usable bytes;
        // the third would need 6, so 4 bytes are copied.
        if (n + width > size - 1)
            break;
        n += width;
    }
    memcpy(dst, text, (size_t)n);
    dst[n] = '\0';
}

void formatExpireNotice(int minutes, char* out, int size)
{
    if (out == nullptr || size < 1)
        return;
    char notice[128];
    // Formatted in full first and cut afterwards, because snprintf with the caller's size could
    // cut a double-byte character in half.
    snprintf(notice, sizeof notice, CP949("게임 플레이 시간이 %d 분 남았습니다. "), minutes);
    copyWholeCharacters(out, notice, size);
}

// The dispatcher's handler of "Expire": the notice takes the place of the
// map name in the banner, which the field opens at once.
void showExpireNotice(int minutes)
{
    formatExpireNotice(minutes, MapName, (int)sizeof MapName);
    // Has to change together with the text: the notice is in code page 949, whatever the map name
    // before it used.
    MapNameCodePage = CP_949;
    MapBannerRequestTime = platTickCount();
}
