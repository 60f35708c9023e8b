/*
 * Keeps sent chat lines in a ring of records mirrored to a file, and lets Up and Down walk through
 * them. Storing a line advances LastHistoryIndex, overwrites the record there and patches the
 * record and the index on disk. Recall moves a cursor of its own, RecallIndex, and copies the
 * record into the chat line. loadChatHistory has to come first, because it creates a missing file
 * and the later patches only open an existing one.
 */
#include "input/chat_history.h"

#include "base/dbcs_text.h"
#include "base/little_endian.h"
#include "base/options.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/text_input.h"
#include "plat_core.h"

#include <cstdio>
#include <cstring>

char ChatHistory[CHAT_HISTORY_RECORDS][CHAT_HISTORY_RECORD_SIZE];
int LastHistoryIndex;
int RecallIndex = -1;

namespace {

void historyPath(char* out, int size)
{
    snprintf(out, (size_t)size, "%s\\chathis.dat", DataFolder);
}

int writeWholeHistory(void)
{
    char path[FOLDER_NAME_SIZE + 32];
    historyPath(path, (int)sizeof path);
    FILE* f = platOpenFile(path, "wb");
    if (f == nullptr)
        return 0;
    uint8_t index[4];
    writeLe32(index, (uint32_t)LastHistoryIndex);
    int ok = fwrite(ChatHistory, 1, sizeof ChatHistory, f) == sizeof ChatHistory &&
             fwrite(index, 1, sizeof index, f) == sizeof index;
    // The close comes first so that the file is closed even after a failed write, and a failing
    // close counts as failure too.
    return fclose(f) == 0 && ok;
}

int validIndex(int index)
{
    return index >= 0 && index < CHAT_HISTORY_RECORDS;
}

// Refills the chat line with a record, scrolled so that its end shows.
void refillChatLine(int index)
{
    clearTextInputBox(&ChatLineBox);
    insertTextInputString(ChatHistory[index]);
    int width = getChatLineWidth();
    int offset = ChatLineBox.length - width;
    // A view must not start inside a two-byte character. With 12 columns the width is 24 bytes, so
    // a 30-byte line starts at 6, or at 7 when byte 6 is a second half.
    if (offset > 0 && checkCharBoundary(ChatLineBox.text, offset) == 2)
        offset++;
    ChatLineBox.scrollOffset = offset > 0 ? offset : 0;
}

int held(int vk)
{
    return KeyStateTable[vk] & KEY_HELD;
}

} // namespace

void loadChatHistory(void)
{
    RecallIndex = -1;
    char path[FOLDER_NAME_SIZE + 32];
    historyPath(path, (int)sizeof path);
    // The file is taken only when it is exactly the image and names one of
    // the 64 records as the last written; anything else is written anew.
    static unsigned char image[CHAT_HISTORY_FILE_SIZE + 1];
    size_t n = 0;
    FILE* f = platOpenFile(path, "rb");
    if (f != nullptr) {
        // The buffer is one byte larger than a valid file, so a longer file reads as 18501 bytes
        // and fails the size test.
        n = fread(image, 1, sizeof image, f);
        if (ferror(f))
            n = 0;
        fclose(f);
    }
    if (n == CHAT_HISTORY_FILE_SIZE) {
        int index = readLeS32(image + CHAT_HISTORY_INDEX_AT);
        // Memory is touched only after this check, so a rejected file leaves the records as they
        // were.
        if (validIndex(index)) {
            for (int i = 0; i < CHAT_HISTORY_RECORDS; ++i)
                copyTextField(ChatHistory[i], CHAT_HISTORY_RECORD_SIZE,
                              (const char*)image + i * CHAT_HISTORY_RECORD_SIZE, CHAT_HISTORY_RECORD_SIZE);
            LastHistoryIndex = index;
            return;
        }
    }
    writeWholeHistory();
    RecallIndex = CHAT_HISTORY_RECORDS - 1;
}

int writeChatHistoryRecord(int index)
{
    if (!validIndex(index))
        return 0;
    char path[FOLDER_NAME_SIZE + 32];
    historyPath(path, (int)sizeof path);
    // This mode keeps the other records, where "wb" would empty the file; it fails when the file
    // is missing.
    FILE* f = platOpenFile(path, "r+b");
    if (f == nullptr)
        return 0;
    uint8_t bytes[4];
    writeLe32(bytes, (uint32_t)index);
    // Record 3 goes to byte 867 (3 * 289). The index is written only once the record's write has
    // succeeded.
    int ok = fseek(f, (long)index * CHAT_HISTORY_RECORD_SIZE, SEEK_SET) == 0 &&
             fwrite(ChatHistory[index], 1, CHAT_HISTORY_RECORD_SIZE, f) == CHAT_HISTORY_RECORD_SIZE &&
             fseek(f, CHAT_HISTORY_INDEX_AT, SEEK_SET) == 0 && fwrite(bytes, 1, sizeof bytes, f) == sizeof bytes;
    return fclose(f) == 0 && ok;
}

void storeChatHistoryLine(const char* text)
{
    if (text == nullptr || !validIndex(LastHistoryIndex))
        return;
    const char* previous = ChatHistory[LastHistoryIndex];
    // Only the newest record is compared, so A, B, A takes three records.
    if (strncmp(previous, text, CHAT_HISTORY_RECORD_SIZE - 1) == 0)
        return;
    LastHistoryIndex = (LastHistoryIndex + 1) % CHAT_HISTORY_RECORDS;
    char* record = ChatHistory[LastHistoryIndex];
    // The whole record goes to the file, so the tail of a longer old line is cleared first.
    memset(record, 0, CHAT_HISTORY_RECORD_SIZE);
    copyTextField(record, CHAT_HISTORY_RECORD_SIZE, text, CHAT_HISTORY_RECORD_SIZE - 1);
    writeChatHistoryRecord(LastHistoryIndex);
}

void recallChatHistory(void)
{
    if (FocusedTextBox != &ChatLineBox || CompositionString[0] != '\0')
        return;
    if (!validIndex(LastHistoryIndex))
        return;
    if ((KeyStateTable[VK_UP] & KEY_MESSAGE) && !held(VK_CONTROL) && !held(VK_SHIFT)) {
        int candidate;
        if (RecallIndex < 0)
            candidate = LastHistoryIndex;
        else
            candidate = RecallIndex - 1 < 0 ? CHAT_HISTORY_RECORDS - 1 : RecallIndex - 1;
        // Up stops at an empty record or after a full round: with 63 as the newest it walks down
        // to 0, and the next candidate, 63, is refused.
        if (ChatHistory[candidate][0] == '\0' || (RecallIndex >= 0 && candidate == LastHistoryIndex))
            return;
        RecallIndex = candidate;
        refillChatLine(candidate);
    } else if ((KeyStateTable[VK_DOWN] & KEY_MESSAGE) && !held(VK_CONTROL) && RecallIndex >= 0) {
        // Down past the newest record ends the recall and leaves an empty chat line.
        if (RecallIndex == LastHistoryIndex) {
            RecallIndex = -1;
            clearTextInputBox(&ChatLineBox);
        } else {
            RecallIndex = (RecallIndex + 1) % CHAT_HISTORY_RECORDS;
            refillChatLine(RecallIndex);
        }
    }
}
