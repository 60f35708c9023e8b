/*
 * Keeps one record per list in PickListStandIns and takes it through open, choice and close. An
 * opener closes an older window of its id, opens a new one with its own close procedure, then
 * fills the record. A test's choice disarms the record and passes the row to the stored callback;
 * a non-zero answer flags the window for closing. The close procedure clears the record and
 * reports PICK_LIST_CLOSED.
 */
#include "ui_npc/pick_list_stand_ins.h"

#include "base/stand_in_calls.h"
#include "ui/window_manager.h"

#include <cstring>

PickListStandInData PickListStandIns[2];

namespace {

PickListStandInData& characterList = PickListStandIns[0];
PickListStandInData& detailList = PickListStandIns[1];

int characterListClosed(void)
{
    // The callback is saved and the record cleared before the call, so what a callback stores by
    // opening the list again is not wiped afterwards.
    CharacterPickCallback callback = characterList.pickCallback;
    characterList = PickListStandInData{};
    if (callback != nullptr)
        callback(PICK_LIST_CLOSED, nullptr);
    return 1;
}

int detailListClosed(void)
{
    TargetDetailCallback callback = detailList.detailCallback;
    detailList = PickListStandInData{};
    if (callback != nullptr)
        callback(PICK_LIST_CLOSED);
    return 1;
}

// A list already open is closed (its callback told) before the new one.
WindowInstance* openList(int id, WindowCloseProc closed)
{
    WindowInstance* open = findOpenWindow(id);
    if (open != nullptr)
        destroyWindow(open);
    WindowInstance* w = openWindow(id);
    if (w != nullptr)
        w->close = closed;
    return w;
}

int clampCount(int count, int capacity)
{
    // With a capacity of 10, a count of -3 gives 0, 12 gives 10 and 7 stays 7.
    return count < 0 ? 0 : count > capacity ? capacity : count;
}

} // namespace

// Stand-in: the row opens empty with its geometry.
WindowInstance* openCharacterPickList(const char* const* names, const uint8_t* marks, int count,
                                      CharacterPickCallback callback)
{
    noteStandInCall("openCharacterPickList");
    WindowInstance* w = openList(WINDOW_CHARACTER_PICK_LIST, characterListClosed);
    if (w == nullptr)
        return nullptr;
    // Filled only now, because closing an older list in openList clears this same record.
    characterList = PickListStandInData{};
    characterList.armed = 1;
    characterList.count = clampCount(count, CHARACTER_PICK_ROWS);
    for (int i = 0; i < characterList.count; ++i) {
        // Only the pointer is kept, so the caller's name must stay valid while the list can still
        // be answered.
        characterList.names[i] = names != nullptr ? names[i] : nullptr;
        characterList.marks[i] = marks != nullptr ? marks[i] : 0;
    }
    characterList.pickCallback = callback;
    return w;
}

// Stand-in: the row opens empty with its geometry.
WindowInstance* openTargetDetailList(const TargetDetailEntry* rows, int count, TargetDetailCallback callback)
{
    noteStandInCall("openTargetDetailList");
    WindowInstance* w = openList(WINDOW_TARGET_DETAIL_LIST, detailListClosed);
    if (w == nullptr)
        return nullptr;
    detailList = PickListStandInData{};
    detailList.armed = 1;
    detailList.count = clampCount(count, TARGET_DETAIL_ROWS);
    // Rows are copied by value; a null array leaves them zeroed while the count stays as given.
    for (int i = 0; i < detailList.count && rows != nullptr; ++i)
        detailList.rows[i] = rows[i];
    detailList.detailCallback = callback;
    return w;
}

int choosePickListRowForTest(int id, int row)
{
    WindowInstance* w = findOpenWindow(id);
    if (w == nullptr || (id != WINDOW_CHARACTER_PICK_LIST && id != WINDOW_TARGET_DETAIL_LIST))
        return 0;
    PickListStandInData& list = id == WINDOW_CHARACTER_PICK_LIST ? characterList : detailList;
    if (!list.armed)
        return 0;
    // Only shown rows and the list's buttons can be chosen.
    if (row >= list.count || row < PICK_LIST_REFRESH || row == PICK_LIST_CLOSED)
        return 0;
    if (id == WINDOW_CHARACTER_PICK_LIST && row == PICK_LIST_REFRESH)
        return 0;
    // Disarmed before the callback runs, so a second choice on the same opening returns 0 even
    // when the first was answered with 0.
    list.armed = 0;
    int answer = 0;
    if (id == WINDOW_CHARACTER_PICK_LIST) {
        if (list.pickCallback != nullptr)
            answer = list.pickCallback(row, row >= 0 ? list.names[row] : nullptr);
    } else if (list.detailCallback != nullptr) {
        answer = list.detailCallback(row);
    }
    if (answer != 0)
        w->flags |= WINDOW_CLOSE_REQUEST;
    return answer;
}
