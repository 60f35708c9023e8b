/*
 * Keeps window positions and a few interface settings in one fixed-size binary image, a version
 * number followed by one record per window id. Reading goes from defaults to the file's bytes in
 * LayoutImage, then to the version and HUD checks, and only then into WindowSlot and the settings.
 * Writing rebuilds the whole image from the same variables. takeSettings and buildImage must agree
 * on which record and offset holds which setting.
 */
#include "ui/window_layout.h"

#include "field/field_characters.h"
#include "input/chat_bar.h"
#include "plat_core.h"
#include "ui/chat_bar.h"
#include "ui/user_files.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <cstdio>
#include <cstring>

const char* const LAYOUT_FILE_PATH = "data\\WinSaveDate";
// Shared by reading and writing: the record helpers work on this buffer, so it must be filled
// before any value is taken from it.
uint8_t LayoutImage[LAYOUT_FILE_SIZE];

namespace {

// Offsets within a record.
enum {
    AT_X = 0,
    AT_Y = 4,
    AT_FIRST = 8,
    AT_SECOND = 12,
    AT_THIRD = 16,
};

// The first 4 bytes are the version, so record 0 starts at byte 4. There is no range check: id
// must be from 0 to LAYOUT_RECORD_COUNT - 1.
int recordAt(int id, int offset)
{
    return 4 + LAYOUT_RECORD_SIZE * id + offset;
}

int32_t readInt(int at)
{
    // Assembled low byte first, so the file format does not depend on the machine's byte order or
    // alignment: 2C 01 00 00 gives 300.
    uint32_t v = (uint32_t)LayoutImage[at] | (uint32_t)LayoutImage[at + 1] << 8 |
                 (uint32_t)LayoutImage[at + 2] << 16 | (uint32_t)LayoutImage[at + 3] << 24;
    return (int32_t)v;
}

void writeInt(int at, int32_t value)
{
    uint32_t v = (uint32_t)value;
    for (int i = 0; i < 4; ++i)
        LayoutImage[at + i] = (uint8_t)(v >> (8 * i));
}

int32_t recordValue(int id, int offset)
{
    return readInt(recordAt(id, offset));
}

void setRecordValue(int id, int offset, int32_t value)
{
    writeInt(recordAt(id, offset), value);
}

int tableX(int id)
{
    return WindowTable[id] != nullptr ? WindowTable[id]->x : 0;
}

int tableY(int id)
{
    return WindowTable[id] != nullptr ? WindowTable[id]->y : 0;
}

void takeSettings(void)
{
    StatusPanelSize = recordValue(WINDOW_STATUS_PANEL_LARGE, AT_FIRST);
    // The life-bar switch of the field's overlays.
    LifeBarSwitch = recordValue(WINDOW_STATUS_PANEL_LARGE, AT_SECOND);
    ActionBarFold = recordValue(WINDOW_ACTION_BAR, AT_FIRST);
    // The cast undoes the sign extension done when writing: 0xFF is stored as -1 and comes back as
    // 255.
    ItemPanelState = (uint8_t)recordValue(WINDOW_ITEM_WINDOW, AT_FIRST);
    BattleItemPanelState = (uint8_t)recordValue(WINDOW_ITEM_WINDOW, AT_SECOND);
    AddressPreviewMode = recordValue(WINDOW_ADDRESS_BOOK_WINDOW, AT_FIRST);
    HotkeyLayout = recordValue(WINDOW_SYSTEM_SETTINGS_WINDOW, AT_FIRST);
    WindowSlot[WINDOW_MAP_INFO_BAR].reopenMark = recordValue(WINDOW_MAP_INFO_BAR, AT_FIRST);
    WindowSlot[WINDOW_GESTURE_MENU].reopenMark = recordValue(WINDOW_GESTURE_MENU, AT_FIRST);
    ChatColumns = recordValue(WINDOW_CHAT_BAR, AT_FIRST);
    ChatLines = recordValue(WINDOW_CHAT_BAR, AT_SECOND);
    ChatBarVariant = recordValue(WINDOW_CHAT_BAR, AT_THIRD);
}

void buildImage(void)
{
    // Clearing first leaves zeros in the value slots that no setting uses.
    memset(LayoutImage, 0, sizeof LayoutImage);
    writeInt(0, LAYOUT_VERSION);
    for (int id = 0; id < LAYOUT_RECORD_COUNT; ++id) {
        setRecordValue(id, AT_X, WindowSlot[id].x);
        setRecordValue(id, AT_Y, WindowSlot[id].y);
    }
    setRecordValue(WINDOW_STATUS_PANEL_LARGE, AT_FIRST, StatusPanelSize);
    // Stored as a strict 0 or 1: any value other than 1 is written as 0.
    setRecordValue(WINDOW_STATUS_PANEL_LARGE, AT_SECOND, LifeBarSwitch == 1 ? 1 : 0);
    setRecordValue(WINDOW_ACTION_BAR, AT_FIRST, ActionBarFold);
    // The panel states are bytes, written sign-extended.
    setRecordValue(WINDOW_ITEM_WINDOW, AT_FIRST, (int8_t)ItemPanelState);
    setRecordValue(WINDOW_ITEM_WINDOW, AT_SECOND, (int8_t)BattleItemPanelState);
    setRecordValue(WINDOW_ADDRESS_BOOK_WINDOW, AT_FIRST, AddressPreviewMode);
    setRecordValue(WINDOW_SYSTEM_SETTINGS_WINDOW, AT_FIRST, HotkeyLayout);
    setRecordValue(WINDOW_MAP_INFO_BAR, AT_FIRST, WindowSlot[WINDOW_MAP_INFO_BAR].reopenMark);
    setRecordValue(WINDOW_GESTURE_MENU, AT_FIRST, WindowSlot[WINDOW_GESTURE_MENU].reopenMark);
    setRecordValue(WINDOW_CHAT_BAR, AT_FIRST, ChatColumns);
    setRecordValue(WINDOW_CHAT_BAR, AT_SECOND, ChatLines);
    setRecordValue(WINDOW_CHAT_BAR, AT_THIRD, ChatBarVariant);
}

} // namespace

void resetWindowLayout(void)
{
    setDefaultWindowPositions();
    HotkeyLayout = 1;
    ItemPanelState = 0xFF;
    BattleItemPanelState = 0xFF;
    ChatColumns = 12;
    ChatLines = 4;
    StatusPanelSize = 0;
    ActionBarFold = 0;
    WindowSlot[WINDOW_MAP_INFO_BAR].reopenMark = 0;
    WindowSlot[WINDOW_GESTURE_MENU].reopenMark = 0;
    AddressPreviewMode = 0;
}

// Compares the x values in LayoutImage with the window table, so the file must already be read.
// One difference is enough for readWinSaveDate to refuse the whole file; y is not compared.
int isHudLayoutMoved(void)
{
    static const int hudIds[] = {WINDOW_STATUS_PANEL_LARGE, WINDOW_ACTION_BAR, WINDOW_BOTTOM_BAR};
    for (int id : hudIds)
        if (recordValue(id, AT_X) != tableX(id))
            return 1;
    return 0;
}

// Gives table positions to the ids from first onward; a missing table entry counts as 0, 0.
void keepMissingRecordDefaults(int first)
{
    for (int id = first < 0 ? 0 : first; id < LAYOUT_RECORD_COUNT; ++id) {
        WindowSlot[id].x = tableX(id);
        WindowSlot[id].y = tableY(id);
    }
}

void applyWinSaveDate(long fileLength)
{
    for (int id = 0; id < LAYOUT_RECORD_COUNT; ++id) {
        WindowSlot[id].x = recordValue(id, AT_X);
        WindowSlot[id].y = recordValue(id, AT_Y);
    }
    // A file may hold fewer records than are known now. With 3 whole records the division gives 3,
    // so ids 0 to 2 keep the file's positions and ids from 3 on get the table's.
    if (fileLength > 4 && fileLength < LAYOUT_FILE_SIZE && (fileLength - 4) % LAYOUT_RECORD_SIZE == 0)
        keepMissingRecordDefaults((int)((fileLength - 4) / LAYOUT_RECORD_SIZE));
    takeSettings();
}

int readWinSaveDate(void)
{
    resetWindowLayout();
    FILE* f = platOpenFile(LAYOUT_FILE_PATH, "rb+");
    if (f == nullptr) {
        resetWindowLayout();
        return 0;
    }
    long length = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        length = ftell(f);
    if (length < 0 || fseek(f, 0, SEEK_SET) != 0) {
        resetWindowLayout();
        fclose(f);
        return 0;
    }
    size_t got = fread(LayoutImage, 1, sizeof LayoutImage, f);
    // A short read alone is accepted, since applyWinSaveDate handles files with fewer records;
    // only a stream error rejects it.
    if (got < sizeof LayoutImage && ferror(f)) {
        resetWindowLayout();
        fclose(f);
        return 0;
    }
    if (readInt(0) == LAYOUT_VERSION && !isHudLayoutMoved())
        applyWinSaveDate(length);
    else
        resetWindowLayout();
    fclose(f);
    // Returns 1 once the file was read, even if its contents were refused and the defaults
    // restored.
    return 1;
}

int writeWinSaveDate(void)
{
    buildImage();
    platReplaceFile(LAYOUT_FILE_PATH, LayoutImage, (long)sizeof LayoutImage);
    return 1;
}

void loadWindowSettings(void)
{
    resetChatBar();
    readWinSaveDate();
    // Must come after the read, which may set the reopen marks of the map info bar and the gesture
    // menu from the file.
    clearReopenMarks();
    if (UserFileHooks.readCategoryDat != nullptr)
        UserFileHooks.readCategoryDat();
}
