// chathis.dat through its reader, then a line stored after whatever was
// read and the records written back, as the chat line does it.
#include "fuzz_harness.h"

#include "base/options.h"
#include "input/chat_history.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartClient();
    char path[FOLDER_NAME_SIZE + 32];
    snprintf(path, sizeof path, "%s\\chathis.dat", DataFolder);
    fuzzWriteFile(path, std::string((const char*)data, size));
    memset(ChatHistory, 0, sizeof ChatHistory);
    LastHistoryIndex = 0;
    loadChatHistory();
    if (LastHistoryIndex < 0 || LastHistoryIndex >= CHAT_HISTORY_RECORDS)
        abort();
    for (int i = 0; i < CHAT_HISTORY_RECORDS; ++i)
        if (memchr(ChatHistory[i], 0, CHAT_HISTORY_RECORD_SIZE) == nullptr)
            abort();
    storeChatHistoryLine("fuzz line");
    return 0;
}
