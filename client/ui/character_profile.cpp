/*
 * Sends the current character's profile to the server and turns the page's edits into the stored
 * profile. The public functions start from currentStoredProfile and do nothing, or report no
 * change, when it is null. Edits stay in ProfileWorkCopy until sendProfile copies them over.
 */
#include "ui/character_profile.h"

#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "plat_text.h"

#include <cstdio>
#include <cstring>

namespace {

// An entry's text as sent: hidden while no catalog entry is chosen.
const char* entryTextToSend(const ProfileEntry& entry)
{
    // Key 0 replaces the text in the message alone; the record keeps what it holds.
    return entry.key == 0 ? BIG5("不公開") : entry.text;
}

void sendPRSOf(const ProfileRecord& record)
{
    char texts[PROFILE_ENTRIES][PROFILE_TEXT_SIZE + 1];
    char freeText[PROFILE_TEXT_SIZE + 1];
    for (int i = 0; i < PROFILE_ENTRIES; i++)
        escapeFieldText(entryTextToSend(record.entries[i]), texts[i], sizeof texts[i]);
    escapeFieldText(record.freeText, freeText, sizeof freeText);
    sendPRS(Connection.socket, record.entries[0].key, texts[0], record.entries[1].key, texts[1],
            record.entries[2].key, texts[2], freeText);
}

void fillEmpty(char* text)
{
    if (text[0] == 0)
        snprintf(text, PROFILE_TEXT_SIZE, "%s", BIG5("未設定"));
}

}  // namespace

void sendProfile(int mode)
{
    ProfileRecord* stored = currentStoredProfile();
    if (stored == nullptr)
        return;
    if (mode != PROFILE_SEND_EDITS) {
        sendPRSOf(*stored);
        return;
    }
    // Filling the work copy itself means the default text is stored as well, so isProfileChanged
    // gives 0 afterwards.
    for (ProfileEntry& entry : ProfileWorkCopy.entries)
        fillEmpty(entry.text);
    fillEmpty(ProfileWorkCopy.freeText);
    sendPRSOf(ProfileWorkCopy);
    // Copying field by field leaves the stored publicFlag as it was; a whole-record copy would
    // overwrite it with the work copy's.
    memcpy(stored->reservedText, ProfileWorkCopy.reservedText, sizeof stored->reservedText);
    memcpy(stored->entries, ProfileWorkCopy.entries, sizeof stored->entries);
    memcpy(stored->freeText, ProfileWorkCopy.freeText, sizeof stored->freeText);
}

int isProfileChanged(void)
{
    const ProfileRecord* stored = currentStoredProfile();
    if (stored == nullptr)
        return 0;
    for (int i = 0; i < PROFILE_ENTRIES; i++) {
        const ProfileEntry& edit = ProfileWorkCopy.entries[i];
        const ProfileEntry& kept = stored->entries[i];
        // strncmp stops at the terminator, so leftover bytes behind a shorter text do not count as
        // a change.
        if (edit.key != kept.key || strncmp(edit.text, kept.text, PROFILE_TEXT_SIZE) != 0)
            return 1;
    }
    return strncmp(ProfileWorkCopy.freeText, stored->freeText, PROFILE_TEXT_SIZE) != 0 ? 1 : 0;
}

void sendProfileOnEnter(void)
{
    const ProfileRecord* stored = currentStoredProfile();
    if (stored == nullptr)
        return;
    sendProfile(PROFILE_SEND_STORED);
    sendPRO(Connection.socket, stored->publicFlag != 0 ? 1 : 0);
}
