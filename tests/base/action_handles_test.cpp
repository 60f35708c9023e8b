// Handles of Actions: found until the pass that frees the Action, never
// afterwards, even when a new Action takes the freed one's slot; a full
// table gives no handle and says so once.
#include "base/action.h"
#include "base/action_handles.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Handles : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        InitActionList();
    }
};

TEST_F(Handles, AFreedActionsHandleFindsNothingWhateverTakesItsSlot)
{
    Action* a = GetAction(10, 0);
    ActionHandle h = actionHandleOf(a);
    ASSERT_NE(h, ACTION_HANDLE_NONE);
    EXPECT_EQ(actionHandleOf(a), h);
    KillAction(a);
    EXPECT_EQ(actionFromHandle(h), a);   // dead, not yet freed
    RunActions();
    EXPECT_EQ(actionFromHandle(h), nullptr);
    // Slots are reused round the table; a stale handle stays stale.
    std::vector<Action*> more;
    for (int i = 0; i < ACTION_HANDLE_SLOTS; ++i) {
        Action* b = GetAction(10, 0);
        more.push_back(b);
        ASSERT_NE(actionHandleOf(b), ACTION_HANDLE_NONE) << i;
        EXPECT_EQ(actionFromHandle(h), nullptr) << i;
    }
    for (Action* b : more)
        EXPECT_EQ(actionFromHandle(actionHandleOf(b)), b);
}

TEST_F(Handles, AFullTableGivesNoHandleAndLogsOnce)
{
    std::vector<Action*> all;
    for (int i = 0; i < ACTION_HANDLE_SLOTS; ++i) {
        Action* a = GetAction(10, 0);
        all.push_back(a);
        ASSERT_NE(actionHandleOf(a), ACTION_HANDLE_NONE);
    }
    Action* extra = GetAction(10, 0);
    EXPECT_EQ(actionHandleOf(extra), ACTION_HANDLE_NONE);
    EXPECT_EQ(actionHandleOf(extra), ACTION_HANDLE_NONE);
    std::string log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("all 4096 slots taken"), std::string::npos);
    EXPECT_EQ(log.find("slots taken"), log.rfind("slots taken"));
    // One freed: the extra Action gets its slot.
    KillAction(all[7]);
    RunActions();
    ActionHandle h = actionHandleOf(extra);
    ASSERT_NE(h, ACTION_HANDLE_NONE);
    EXPECT_EQ(actionFromHandle(h), extra);
    // Forgetting every handle: none finds its Action any more.
    clearActionHandles();
    EXPECT_EQ(actionFromHandle(h), nullptr);
    EXPECT_EQ(extra->handleSlot, 0);
    // ... nor the Action that takes its slot next.
    all[7] = extra;
    for (Action* a : all)
        actionHandleOf(a);
    EXPECT_EQ(actionFromHandle(h), nullptr);
}

} // namespace
