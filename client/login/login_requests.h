// Opening the connection to the chosen game server and logging in, and the
// requests of the character screens: the character list, entering the game,
// logging out, creating and deleting a character. Each is started on one
// frame and polled on the following ones until its reply handler has stored
// a result or REQUEST_TIMEOUT_MS have passed; one runs at a time.
#pragma once

#include <cstdint>

enum {
    REQUEST_TIMEOUT_MS = 600000,
    LOGIN_TEXT_SIZE = 51,   // 50 characters and the terminator
    // connectStep's states.
    CONNECT_STEP_WAIT_FIRST = 1,
    CONNECT_STEP_WAIT_LAST = 69,
    CONNECT_STEP_LOGIN = 71,
    CONNECT_STEP_REPLY_FIRST = 72,
    CONNECT_STEP_REPLY_LAST = 80,
    CONNECT_STEP_TAIL_FIRST = 82,
    CONNECT_STEP_DONE = 99,
};

// Request state shared by the login and the five requests.
enum {
    REQUEST_IDLE = 0,
    REQUEST_WAITING = 1,
    REQUEST_ANSWERED = 2,
};

extern int connectStepState;
// When the connect step began.
extern uint32_t connectStartTime;
extern int requestState;
extern uint32_t requestStartTime;
extern int16_t loginAccepted;
// The login reply's code, or its second number on success, or 1234 when the
// server is busy; the server select screen picks its message by it.
extern int16_t loginResultCode;
extern int16_t charListResult;   // 0 failed, 1 list received, 2 out of service
extern int16_t charLoginResult;
extern int16_t charLogoutResult; // 1 logged out on request, 2 by the server
extern int16_t createCharResult;
extern int16_t deleteCharResult;

// The ClientLogin texts, copied from the settings record by the server
// select screen before the connect popup starts. They live in memory only.
extern char loginUser[LOGIN_TEXT_SIZE];
extern char loginPassword[LOGIN_TEXT_SIZE];
extern char loginUserAgain[LOGIN_TEXT_SIZE];

// What the creation screen prepares for CreateNewChar: the name and eleven
// numbers, and the body family it chose (0 or 1), which becomes value 17 of
// the slot when the server accepts.
enum { NEW_CHARACTER_NAME_SIZE = 17 };
struct NewCharacterArgs {
    char name[NEW_CHARACTER_NAME_SIZE];
    int bodyGraphic;
    int lookNumber;
    int baseValues[5];
    int elementValues[4];
    int lookFlag;
};
extern NewCharacterArgs newCharacterArgs;

// One step per frame: 0 working, 1 logged in, or -1 ten minutes passed, -2
// the chosen server index lies outside 0..11, -3 no socket, -4 the host was
// not resolved, -5 the connection did not start, -6 the connection attempt
// failed, -7 the login was rejected, -100 the no-delay option failed.
int connectStep(void);
void resetConnectStep(void);

void requestCharList(void);
int pollCharList(void);      // 1 list; -3 out of service; -2 failed; -1 time-out; 0 pending
void requestCharLogin(void);
int pollCharLogin(void);     // 1; -2; -1; 0 pending, always 0 while not connected
void requestCharLogout(void);
int pollCharLogout(void);    // 1 logged out; 2 by the server; -2; -1; 0
void requestCreateNewChar(void);
int pollCreateNewChar(void); // 1; -2; -1; 0
void requestCharDelete(void);
int pollCharDelete(void);    // 1; -2; -1; 0

// The play-time notice with the minutes left, cut to size - 1 bytes on a
// character boundary.
void formatExpireNotice(int minutes, char* out, int size);
