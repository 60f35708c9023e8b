// profile.dat through its reader at game entry (the clear, the read or the
// defaults), then what the profile's texts reach: the change test, the PRS
// line of the stored profile and of the edits, and the file written back.
//
// The first byte: bit 0 the current character slot; bit 1 set, the file is
// missing (the defaults are made).
#include "fuzz_harness.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "net/line_codec.h"
#include "ui/character_profile.h"

#include <cstdlib>
#include <cstring>
#include <string>

// The sent lines go nowhere; building them is what is run.
static int dropLine(int connection, const char* bytes, int length)
{
    (void)connection;
    (void)bytes;
    (void)length;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzzStartClient();
    static int codec = initLineCodec(dropLine, RPC_WORK_LENGTH);
    (void)codec;
    makeSaveFolders();
    resetSaveSlots();
    SlotList[0] = 0;
    CurrentListIndex = 0;
    CurrentCharacterSlot = (int16_t)(data[0] & 1);
    if (data[0] & 2)
        fuzzRemoveFile("data\\0\\profile.dat");
    else
        fuzzWriteFile("data\\0\\profile.dat", std::string((const char*)data + 1, size - 1));
    clearProfileData();
    if (!readProfileDat())
        makeDefaultProfiles();
    for (const ProfileRecord& record : ProfileStore)
        if (memchr(record.freeText, 0, sizeof record.freeText) == nullptr)
            abort();
    (void)isProfileChanged();
    sendProfile(PROFILE_SEND_STORED);
    sendProfile(PROFILE_SEND_EDITS);
    if (isProfileChanged() != 0)
        abort();
    writeProfileDat();
    return 0;
}
