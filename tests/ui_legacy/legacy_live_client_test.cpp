// The older window set in the running client, headless, against the
// scripted server: through login, the field, a server window, an encounter
// and the return from its battle and a map change, no handler of the
// registry ever runs, while the live bookkeeping opens and closes the
// registry's kinds 1 and 98 and remembers the old map window.
#include "client_road.h"
#include "demo_script.h"

#include "base/game_state.h"
#include "field/field_mode.h"
#include "field/map_files.h"
#include "field/own_walk.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

int HandlerCalls[WINDOW_KIND_ROWS];

template <size_t Row> void countCall(int open)
{
    (void)open;
    ++HandlerCalls[Row];
}

template <size_t... Rows> void countEveryRow(std::index_sequence<Rows...>)
{
    ((WindowKindTable[Rows].handler = WindowKindTable[Rows].handler ? countCall<Rows> : nullptr), ...);
}

int totalCalls(void)
{
    int n = 0;
    for (int c : HandlerCalls)
        n += c;
    return n;
}

class LegacyLiveClient : public ClientRoad {};

TEST_F(LegacyLiveClient, NoHandlerRunsWhileTheBookkeepingKeepsTheMapWindow)
{
    countEveryRow(std::make_index_sequence<WINDOW_KIND_ROWS>());
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    EXPECT_EQ(mainKind, 0);
    EXPECT_EQ(sideKind, 0);

    // The old map window stands in its slot; it was not open before, so
    // nothing is remembered.
    ASSERT_EQ(openWindowKind(WINDOW_KIND_MAP), 1);
    EXPECT_EQ(sideKind, WINDOW_KIND_MAP);
    EXPECT_EQ(mapKindWasOpen, 0);

    // A server window through the real receive path.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send WN 0 1 7 500 \"Hello\""));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MESSAGE_WINDOW) != nullptr; }));
    EXPECT_EQ(ServerWindowState.type, 0);
    EXPECT_EQ(ServerWindowState.sequence, 7);
    EXPECT_TRUE(playing());

    // An encounter: the battle entry remembers the map window and closes
    // the exclusive kind, which empties both slots and reopens nothing.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send EN 1 238610; send B \"P|0|0|FFFFFFFF|FFFFFFFF|0|FFFFFFFF\"; send B \"A|1|1\"; "
        "send B \"C|0|0|Hero|18894|1|64|64|32|32|5|0|0|A|Wolf|18894|1|64|64|32|32|1|0|0|\""));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE; })) << GameMode << "/" << ScreenStep;
    EXPECT_EQ(WalkState.mapWindowWasOpen, 1);
    EXPECT_EQ(mainKind, 0);
    EXPECT_EQ(sideKind, 0);
    EXPECT_EQ(mapKindWasOpen, 0);
    EXPECT_EQ(openWindowKind(WINDOW_KIND_MAP), 0) << "refused in battle";

    // The battle's movie ends it; back in the field the map window stays
    // closed (the after-battle request clears silently) and remembered.
    runFrames(30);
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send B \"M|END|\""));
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    runFrames(10);
    EXPECT_EQ(sideKind, 0);
    EXPECT_EQ(WalkState.mapWindowWasOpen, 1);

    // A map change: the banner step opens kind 1 again instead of the
    // banner window and ends the memory.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send CC 0 101 12 12 6 6 1 1 1 0 500; send MN fields(\"Stones\", \"\"); "
        "mapcheck 0 0 12 12 101; send C records(fields(1, b62(1000), 6, 6, 4, 100002, 1, 0, "
        "\"Hero\", \"||\", 0, 0, 0, \"\"))"));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD && ScreenStep >= FIELD_STEP_SCENE_START; }));
    bool bannerOpened = false;
    ASSERT_TRUE(runUntil(playing, [&bannerOpened] {
        bannerOpened |= findOpenWindow(WINDOW_MAP_NAME_BANNER) != nullptr;
    }));
    for (int i = 0; i < 30; ++i) {
        runFrames(1);
        bannerOpened |= findOpenWindow(WINDOW_MAP_NAME_BANNER) != nullptr;
    }
    EXPECT_EQ(CurrentMap.id, 101);
    EXPECT_EQ(sideKind, WINDOW_KIND_MAP);
    EXPECT_EQ(WalkState.mapWindowWasOpen, 0);
    EXPECT_FALSE(bannerOpened) << "no window 39";

    EXPECT_EQ(totalCalls(), 0) << "no handler of the registry ran";
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
