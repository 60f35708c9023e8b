// The chat line's input history: 64 records of 289 bytes and the index of
// the record written last, kept in memory and in "chathis.dat" in the data
// folder (the records, then the index as a 32-bit little-endian int; 18,500
// bytes, no header). Up and Down in the chat line recall the records.
#pragma once

enum {
    CHAT_HISTORY_RECORDS = 64,
    CHAT_HISTORY_RECORD_SIZE = 289,
    CHAT_HISTORY_INDEX_AT = CHAT_HISTORY_RECORDS * CHAT_HISTORY_RECORD_SIZE,   // 18496
    CHAT_HISTORY_FILE_SIZE = CHAT_HISTORY_INDEX_AT + 4,                       // 18500
};

extern char ChatHistory[CHAT_HISTORY_RECORDS][CHAT_HISTORY_RECORD_SIZE];
extern int LastHistoryIndex;
// The record Up and Down show, -1 while not recalling.
extern int RecallIndex;

// Reads the history file; a missing or damaged one is written anew from
// memory.
void loadChatHistory(void);
// Writes record index and the index into the file; 1 on success.
int writeChatHistoryRecord(int index);
// A sent chat line: stored as the next record unless it repeats the last.
void storeChatHistoryLine(const char* text);
// Up and Down while the chat line has the focus; every frame in the field
// and the battle.
void recallChatHistory(void);
