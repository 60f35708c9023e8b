// The working settings record of the account in use (1024 bytes, the format
// of save.dat before scrambling) and the copies between it and the option
// globals.
//
// Every field is a byte, a 16-bit word or a fixed text, little-endian, so
// the record is read and written as one block. Fields marked "by slot" hold
// one value per character slot 0 and 1.
#pragma once

#include <cstdint>

enum {
    SETTINGS_RECORD_SIZE = 1024,
    SETTINGS_MAGIC = 28674,
    SETTINGS_LOGIN_SIZE = 51,          // each login field with its terminator

    SETTINGS_MAGIC_AT = 0,             // int32
    SETTINGS_USER = 4,                 // account name (always blank in save.dat)
    SETTINGS_PASSWORD = 55,            // password (always blank in save.dat)
    SETTINGS_EXTRA = 106,              // third login field (always blank in save.dat)
    SETTINGS_STEREO = 157,
    SETTINGS_SE_VOLUME = 158,
    SETTINGS_BGM_VOLUME = 159,
    SETTINGS_PITCH_STEPS = 160,        // 16 signed bytes, music rows 0..15
    SETTINGS_CURSOR_OPTION = 176,      // 0 sprite cursor, otherwise the system cursor
    SETTINGS_CHAT_SIZE = 177,
    SETTINGS_WORDS = 178,              // 24 registered words of 25 bytes
    SETTINGS_CHAT_COLOUR = 778,        // by slot
    SETTINGS_CHAT_LINES = 780,         // by slot
    SETTINGS_CHAT_RANGE = 782,         // by slot
    SETTINGS_CHAT_SOUND = 784,         // by slot
    SETTINGS_ITEM_MOVE = 786,
    SETTINGS_ADDRESS_SORT = 787,
    SETTINGS_NAME_LABEL = 788,
    SETTINGS_BGM_REQUEST = 790,        // 16-bit music row, by slot
    SETTINGS_SCAN_LINE = 794,          // 0 wait for the vertical blank, 1 do not
    SETTINGS_CHAT_BUTTON = 795,

    SETTINGS_CHARACTER_SLOTS = 2,
};

extern uint8_t SettingsRecord[SETTINGS_RECORD_SIZE];

// Option globals of the settings record with no other owner: the chat log
// lines shown and the chat sound of the current character, and the chat
// button mode; only the older settings windows change them.
extern int chatLineCount;
extern int ChatSound;
extern int ChatButtonMode;

// A default record: all zero, the magic, the current sound and scan-line
// values, and per character slot 8 chat lines, range 5 and chat sound on.
void makeDefaultSettingsRecord(uint8_t* record);
// 1 when a record carries the magic.
int hasSettingsMagic(const uint8_t* record);

// Copies between the option globals and a record (the registered words and
// the whole record at once: input/settings_apply.h): store* writes the working
// record; load* reads the record given (the working one when null). Values
// read from a record are brought into their ranges before use.
void storeSoundSettings(void);
void loadSoundSettings(const uint8_t* record);
void storeOptionSettings(void);
void loadOptionSettings(const uint8_t* record);
void storeAddressSortMode(void);
void loadAddressSortMode(const uint8_t* record);
// The working record's part of a character slot (0 or 1; others are ignored).
void storeChatSettings(int characterSlot);
void loadChatSettings(int characterSlot);
void storeBgmRequest(int characterSlot);
void loadBgmRequest(int characterSlot);

// The login fields of the working record. set* copies a text (at most 50
// bytes, cut on a character boundary, always terminated); get* copies the
// field into a buffer of at least SETTINGS_LOGIN_SIZE bytes. Null does nothing.
void setLoginUser(const char* text);
void getLoginUser(char* buffer);
void setLoginPassword(const char* text);
void getLoginPassword(char* buffer);
void setLoginExtra(const char* text);
void getLoginExtra(char* buffer);
