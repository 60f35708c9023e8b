// Field handlers of the own character's place and the field's waits: XYD,
// CC during the entry and during play, EV for events and touches, EP, the
// three ways of EN, the wait flags from the field reset to the field, and
// the walk message.
#include "sent_lines.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/options.h"
#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "battle/battle_request.h"
#include "battle/battle_movie.h"
#include "battle/battle_texts.h"
#include "field/gate_return_pending.h"
#include "datagen/dg_map.h"
#include "field/carriers.h"
#include "field/direction_wrap.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/walk_message.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"

#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The id given to setOwnObjectId and written into ownRecord must be the same, or recvC would take
// the record for another character.
const int OWN_ID = 500;

// Builds a character record as recvC reads it: the id is in base 62, the cell in decimal, then
// direction 0, graphic 100002, level 1 and the name "Me". The cell must lie on the current map, or
// the record is refused.
std::string ownRecord(int x, int y)
{
    return "1|" + std::string(encodeBase62(OWN_ID)) + "|" + std::to_string(x) + "|" + std::to_string(y) +
           "|0|100002|1|0|Me||0|0|0|";
}

// Each test starts in the field, at screen step 3, with an empty model and both arrival flags
// raised by resetField. The tests call the receive handlers directly and read the global state and
// the captured lines.
class FieldEventHandlers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // A fatal failure here ends SetUp, and the test body is then not run, so no test works
        // without its captured lines.
        ASSERT_EQ(captureSentLines(), 0);
        InitActionList();
        resetGameModel();
        resetField();
        // Set after the resets, so that neither of them can undo it.
        setOwnObjectId(OWN_ID);
        strcpy(MapFolder, "map");
        receiveSuspended = 0;
        watchingBattle = 0;
        GameMode = GAME_MODE_FIELD;
        // Step 3 is the mark for "nothing happened": a scene change moves it to 200 and a restart
        // of the field to 1.
        ScreenStep = 3;
        // Cells are taken only on the current map.
        CurrentMap.width = CurrentMap.height = 100;
    }
    void TearDown() override
    {
        EndActionList();
        freeCodecBuffers();
        ClientTest::TearDown();
    }
    // A map header for map 7 of 20 by 16 cells, the player on (x, y).
    static void mapHeader(int x, int y, int music = 0, int width = 20, int height = 16)
    {
        // The map id is fixed at 7, so a test can tell from CurrentMap.id whether the header was
        // taken. The cell must lie within the width and height passed, and music 0 leaves the
        // music request as it is.
        recvCC(0, 0, 7, width, height, x, y, 1, 2, 0, music, 0);
    }
};

TEST_F(FieldEventHandlers, EntryWaitsForTheMapAndTheOwnRecord)
{
    // Both bits are up after the field reset: one for the map region, one for the own record. The
    // test takes them down one after the other.
    ASSERT_EQ(mapArrivalFlags, 3);
    // A carrier that exists before the header shows whether a scene change ran, since that clears
    // the list.
    ASSERT_NE(createArrivingCarrier(110782, 3, 3, 0), nullptr);
    mapHeader(4, 5, 212);
    EXPECT_EQ(waitingForMap, 1);
    EXPECT_EQ(mapArrivalFlags, 3) << "the header clears nothing";
    EXPECT_EQ(CurrentMap.id, 7);
    EXPECT_EQ(CurrentMap.width, 20);
    EXPECT_EQ(WalkState.playerX, 4);
    EXPECT_EQ(WalkState.playerY, 5);
    EXPECT_EQ(FieldMusicRequest.pending, 1);
    EXPECT_EQ(FieldMusicRequest.code, 212);
    EXPECT_NE(CarrierList, nullptr) << "no scene change during the entry: the carriers stay";
    EXPECT_EQ(ScreenStep, 3);

    // The map around the player: MC with the checksums of what the cache
    // holds (all zero) is current.
    DgMap map = dgParseMap("size 20 16\nid 0 7\n");
    // The rectangle's far edges are exclusive, so 0,0 to 20,16 is the whole map, the same region
    // the MC below names.
    DgRegionCrc crc = dgRegionCrc(map, {0, 0, 20, 16}, 0);
    recvMC(0, 0, 7, 0, 0, 20, 16, crc.ground, crc.objects, crc.attrs);
    // The failure text is built only when the check fails, that is when there is at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(sent.empty()) << sent.front();
    // MC with matching checksums counts as the arrival of the region, so its bit goes and the bit
    // for the own record is left.
    EXPECT_EQ(mapArrivalFlags, MAP_ARRIVAL_OWN);
    EXPECT_EQ(waitingForMap, 0);
    recvC(0, ownRecord(4, 5).c_str());
    EXPECT_EQ(mapArrivalFlags, 0) << "the field may start";
    EXPECT_NE(ownCharacterAction, nullptr);
}

TEST_F(FieldEventHandlers, MapChangeDuringPlayPreparesTheSceneChange)
{
    // The scene change is prepared only with arrival 0, field mode and eventChange 0 together. The
    // own character goes whenever arrival is 0 in field mode, even if the event step has already
    // prepared the change.
    struct Case {
        const char* name;
        // These three go into mapArrivalFlags, GameMode and eventMapChange before the header is
        // received.
        int arrival, mode, eventChange;
        int prepared;       // prepareMapChange calls (it kills the carriers once)
        bool ownRemoved;
    } cases[] = {
        {"during play", 0, GAME_MODE_FIELD, 0, 1, true},
        {"after the field's own event step", 0, GAME_MODE_FIELD, 1, 0, true},
        {"during the entry", 2, GAME_MODE_FIELD, 0, 0, false},
        {"outside the field", 0, GAME_MODE_LOAD_CHARACTER, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetStandInCalls();
        // A case may have removed the own character or left others behind, so both records are
        // built anew each time.
        removeAllFieldCharacters();
        recvC(0, ownRecord(2, 2).c_str());
        recvC(0, "1|a|3|3|0|100002|1|0|Bea||0|0|0|");
        ASSERT_NE(ownCharacterAction, nullptr);
        // Set after the own record, because that record clears its own arrival bit and would turn
        // the 2 of the entry case into 0.
        mapArrivalFlags = (uint8_t)c.arrival;
        GameMode = c.mode;
        ScreenStep = 3;
        eventMapChange = c.eventChange;
        WalkState.mapWindowWasOpen = 0;
        sideKind = WINDOW_KIND_MAP;   // the old map window stands open
        // The walk state is filled with values that differ from what the header should leave, so
        // each reset below can be seen.
        WalkState.waitingForStrips = 1;
        WalkState.encounterBaseRate = 4;
        WalkState.encounterRate = 9;
        WalkState.encounterSteps = 5;
        WalkState.sendCount = 1;
        // Not pending, with code 205: a header with music 0 must change neither of the two.
        FieldMusicRequest = {0, 205};
        // Emptied first, so that the carrier made next is the only one and a null list afterwards
        // means that it was killed.
        clearCarrierList();
        ASSERT_NE(createArrivingCarrier(110782, 3, 3, 0), nullptr);
        mapHeader(6, 7);
        EXPECT_EQ(CarrierList == nullptr, c.prepared != 0) << "the scene change kills the carriers";
        // Step 200 is set by the preparation; in the other cases step 3 stays.
        EXPECT_EQ(ScreenStep, c.prepared ? 200 : 3);
        EXPECT_EQ(WalkState.mapWindowWasOpen, c.prepared) << "the open map window is remembered";
        EXPECT_EQ(ownCharacterAction == nullptr, c.ownRemoved);
        // The flag works once: a 1 holds back the preparation for this header, and the header puts
        // it back to 0 so that the next map change is prepared again.
        if (c.mode == GAME_MODE_FIELD && c.arrival == 0) {
            EXPECT_EQ(eventMapChange, 0);
        }
        EXPECT_EQ(findFieldCharacter(decodeBase62("a")), -1) << "the others always go";
        EXPECT_EQ(waitingForMap, 1);
        EXPECT_EQ(WalkState.playerX, 6);
        EXPECT_EQ(WalkState.waitingForStrips, 0);
        // The rate falls from 9 back to the base rate of 4, and the steps counted so far are
        // dropped with it.
        EXPECT_EQ(WalkState.encounterRate, 4);
        EXPECT_EQ(WalkState.encounterSteps, 0);
        EXPECT_EQ(WalkState.sendCount, 0) << "the walk is dropped";
        EXPECT_EQ(FieldMusicRequest.pending, 0) << "music 0 leaves the request";
        EXPECT_EQ(FieldMusicRequest.code, 205);
    }
}

TEST_F(FieldEventHandlers, MapHeaderOutsideTheCacheLimitsGoesOnWithOneLogLine)
{
    // The cell 3,3 lies on this map, so the header is taken. Just the width of 40000 is beyond
    // what the cache can hold, which costs the cache file and not the map change.
    mapHeader(3, 3, 0, 40000, 16);
    EXPECT_EQ(CurrentMap.id, 7) << "the header is kept";
    EXPECT_EQ(WalkState.playerX, 3);
    EXPECT_EQ(waitingForMap, 1);
    std::string log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("map cache not written"), std::string::npos) << log;
}

TEST_F(FieldEventHandlers, EVAnswersTheEventOrTheTouch)
{
    // The sequence is compared with the last event and the last touch sent, and result 0 means
    // done. A finished event ends the event, map and scene waits and reloads the view; a refused
    // one leaves the map wait standing. A finished touch ends its own wait, a refused one ends
    // none.
    struct Case {
        const char* name;
        // The two remembered sequences, then what the message carries.
        int lastEvent, lastTouch, sequence, result;
        // Expected state of the four waits after the message; 1 means still waiting.
        int waitEvent, waitTouch, waitMap, scene;
        bool reload;
    } cases[] = {
        {"event done", 7, 3, 7, 0, 0, 1, 0, 0, true},
        {"event refused", 7, 3, 7, 1, 0, 1, 1, 0, false},
        {"touch done", 7, 3, 3, 0, 1, 0, 1, 1, false},
        {"touch refused", 7, 3, 3, 1, 1, 1, 1, 1, false},
        {"neither", 7, 3, 4, 0, 1, 1, 1, 1, false},
        {"event past 32,767", 40000, 3, 40000, 0, 0, 1, 0, 0, true},
        {"touch past 32,767", 7, 70001, 70001, 0, 1, 0, 1, 1, false},
        {"a short value is no match", 40000, 3, 40000 - 65536, 0, 1, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkState.lastEventSequence = c.lastEvent;
        WalkState.lastTouchSequence = c.lastTouch;
        // All four waits are raised before each message, so a 0 afterwards comes from this message
        // alone.
        WalkState.waitingForEvent = WalkState.waitingForTouch = 1;
        waitingForMap = sceneWaiting = 1;
        // Any value but -1 will do, since -1 is what marks the view for reloading.
        MapViewport.loadedForX = 5;
        recvEV(0, c.sequence, c.result);
        EXPECT_EQ(WalkState.waitingForEvent, c.waitEvent);
        EXPECT_EQ(WalkState.waitingForTouch, c.waitTouch);
        EXPECT_EQ(waitingForMap, c.waitMap);
        EXPECT_EQ(sceneWaiting, c.scene);
        // The last table row sends 40000 - 65536 = -25536, which is 40000 cut to a signed 16-bit
        // value. It must not match, so the sequences have to be compared at full width.
        EXPECT_EQ(MapViewport.loadedForX == -1, c.reload);
    }
    receiveSuspended = 1;
    WalkState.waitingForEvent = 1;
    recvEV(0, 7, 0);
    EXPECT_EQ(WalkState.waitingForEvent, 1) << "nothing while logging out";
}

TEST_F(FieldEventHandlers, EPSetsTheEncounterRates)
{
    WalkState.encounterRate = 30;
    recvEP(0, 5, 12);
    EXPECT_EQ(WalkState.encounterBaseRate, 5);
    // The current rate starts again from the new base of 5, whatever it had grown to; here it was
    // 30.
    EXPECT_EQ(WalkState.encounterRate, 5);
    EXPECT_EQ(WalkState.encounterMaxRate, 12);
}

TEST_F(FieldEventHandlers, ENRefusedStartedOrEndingAWatchedBattle)
{
    // A type of 0 or below refuses the battle and a positive one starts it, type 2 with the duel
    // flag. When watching in battle mode the same message ends the watching instead: EO is sent
    // and no battle is requested.
    struct Case {
        const char* name;
        int watching, type, status;
        int requested, duel;
        // 1 where the open map window must be remembered: for a party member who is not the
        // leader, and when watching ends.
        int mapWindowAsks;
        bool sendsEO;
        // The defaults of the last two members let the plain rows leave them out.
        int mode = GAME_MODE_FIELD;
        int watchingAfter = 0;
    } cases[] = {
        {"refused", 0, 0, 0, 0, 0, 0, false},
        {"refused, negative", 0, -3, 0, 0, 0, 0, false},
        {"plain battle", 0, 1, 0, 1, 0, 0, false},
        {"type 2", 0, 2, 0, 1, 1, 0, false},
        {"as a follower", 0, 1, OWN_STATUS_MEMBER, 1, 0, 1, false},
        {"as the leader", 0, 1, OWN_STATUS_MEMBER | OWN_STATUS_LEADER, 1, 0, 0, false},
        // In the field an EN answers the watch request: it starts the
        // watched battle, or refuses and ends the watching.
        {"starts the watched battle", 1, 1, 0, 1, 0, 0, false, GAME_MODE_FIELD, 1},
        {"refuses the watch request", 1, 0, 0, 0, 0, 0, false, GAME_MODE_FIELD, 0},
        // The flag goes with the field step that takes the field up again.
        {"ends watching", 1, 1, 0, 0, 0, 1, true, GAME_MODE_BATTLE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from cleared requests and flags, because the cases share the same
        // globals.
        resetStandInCalls();
        sent.clear();
        BattleRequest = {};
        duelFlag = 0;
        watchingBattle = c.watching;
        GameMode = c.mode;
        ScreenStep = 3;
        recvC(0, ownRecord(2, 2).c_str());
        // Set after the own record, since handling that record works out the party bits itself and
        // could overwrite the case's value.
        PlayerRecord.statusBits = (uint16_t)c.status;
        WalkState.mapWindowWasOpen = 0;
        sideKind = WINDOW_KIND_MAP;
        WalkState.waitingForBattle = WalkState.waitingForTouch = 1;
        WalkState.encounterBaseRate = 2;
        WalkState.encounterRate = 8;
        // A nonzero time, so that its reset by the returning field shows.
        MapBannerRequestTime = 1234;
        // Both rings are emptied first, so the two pushes land in slots 0 and 1 of the status
        // ring.
        clearBattleText(&BattleStatusRing);
        clearBattleText(&BattleMovieRing);
        pushBattleText(&BattleStatusRing, "C|a");
        pushBattleText(&BattleStatusRing, "C|b");
        // Leftover text in a slot that is not counted as unread. A battle start must wipe this one
        // too, not just the two waiting texts.
        strcpy(BattleStatusRing.slots[2], "old");
        pushBattleText(&BattleMovieRing, "M|a");
        // Flags of an earlier battle, raised so that the start of the new one has something to
        // clear.
        sequencerBusy = movieEnded = BattleWatchEnd = 1;
        BattleFirstTurn = 0;
        recvEN(0, c.type, 24500);
        EXPECT_EQ(watchingBattle, c.watchingAfter);
        EXPECT_EQ(BattleRequest.requested, c.requested);
        EXPECT_EQ(duelFlag, c.duel);
        EXPECT_EQ(WalkState.mapWindowWasOpen, c.mapWindowAsks) << "the open map window is remembered";
        if (c.requested) {
            EXPECT_EQ(BattleRequest.encounterType, c.type);
            EXPECT_EQ(BattleRequest.background, 24500);
            EXPECT_EQ(BattleStatusRing.slots[2][0], '\0');
            EXPECT_EQ(BattleStatusRing.slots[0][0], '\0');
            EXPECT_EQ(BattleMovieRing.slots[0][0], '\0');
            // Both rings must restart at index 0 with nothing unread, so that the new battle's
            // first text is read first.
            for (const BattleTextRing* ring : {&BattleStatusRing, &BattleMovieRing}) {
                EXPECT_EQ(ring->writeIndex, 0);
                EXPECT_EQ(ring->readIndex, 0);
                EXPECT_EQ(ring->unread, 0);
            }
            EXPECT_EQ(sequencerBusy, 0);
            EXPECT_EQ(movieEnded, 0);
            EXPECT_EQ(BattleWatchEnd, 0) << "an end sent before is not this battle's";
            EXPECT_EQ(BattleFirstTurn, 1);
            EXPECT_EQ(WalkState.waitingForBattle, 1) << "the battle entry ends the wait";
        } else if (!c.sendsEO) {
            // A refusal ends the wait for the battle and nothing else: the touch wait and the
            // waiting battle texts stay.
            EXPECT_EQ(WalkState.waitingForBattle, 0);
            EXPECT_EQ(WalkState.waitingForTouch, 1);
            EXPECT_STREQ(BattleStatusRing.slots[2], "old");
            EXPECT_EQ(BattleStatusRing.unread, 2);
        }
        if (c.sendsEO) {
            ASSERT_EQ(sent.size(), 1u);
            // The space after the 0 belongs to the line, as it does after each value that is sent.
            EXPECT_EQ(sent[0], "EO 0 ");
            EXPECT_EQ(GameMode, GAME_MODE_FIELD);
            EXPECT_EQ(ScreenStep, 1) << "the field comes up again";
            // The field starts over from step 1, so the own character, the waits and the raised
            // encounter rate of the old field are gone.
            EXPECT_EQ(ownCharacterAction, nullptr);
            EXPECT_EQ(WalkState.waitingForBattle, 0);
            EXPECT_EQ(WalkState.waitingForTouch, 0);
            EXPECT_EQ(WalkState.encounterRate, 2);
            EXPECT_EQ(MapBannerRequestTime, 0u);
            EXPECT_EQ(FieldModeState.bannerZoom, nullptr) << "no banner opening pending";
            EXPECT_EQ(fieldSuspended, 0);
        } else {
            EXPECT_TRUE(sent.empty()) << sent.front();
            EXPECT_EQ(ScreenStep, 3);
        }
        // Without this the next case's own record would find a character already standing and
        // would not place it again.
        removeOwnCharacter();
    }
}

// With the return pending, the battle is answered with EO at once instead of being requested, so
// the message leaves no battle to enter while the player is on the way out.
TEST_F(FieldEventHandlers, ENWhileALogoutIsPendingAnswersAtOnce)
{
    recvC(0, ownRecord(2, 2).c_str());
    GameMode = GAME_MODE_FIELD;
    ScreenStep = 3;
    GateReturnPending = 1;
    WalkState.waitingForBattle = 1;
    pushBattleText(&BattleStatusRing, "C|kept");
    recvEN(0, 1, 24500);
    EXPECT_EQ(BattleRequest.requested, 0) << "no battle starts";
    EXPECT_EQ(WalkState.waitingForBattle, 0) << "the field goes on";
    // The text stays unread because the rings are wiped by a battle start, and none took place.
    EXPECT_EQ(BattleStatusRing.unread, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "EO 0 ");
    EXPECT_EQ(GameMode, GAME_MODE_FIELD);
    // Unlike the end of a watched battle, the running field is not restarted.
    EXPECT_EQ(ScreenStep, 3);
    removeOwnCharacter();
}

TEST_F(FieldEventHandlers, XYDPlacesAndTurnsTheOwnCharacter)
{
    recvC(0, ownRecord(2, 2).c_str());
    // Directions are kept within 0 to 7 by whole turns of 8: -5 + 8 = 3 and 12 - 8 = 4.
    struct Case {
        int direction, kept;
    } cases[] = {{5, 5}, {-5, 3}, {12, 4}};
    for (const Case& c : cases) {
        recvXYD(0, 9, 10, c.direction);
        EXPECT_EQ(WalkState.playerX, 9);
        EXPECT_EQ(WalkState.playerY, 10);
        EXPECT_EQ(PlayerRecord.direction, c.kept) << c.direction;
        // The record and the Action each hold a direction, and both must get the wrapped value.
        EXPECT_EQ(ownCharacterAction->dir, c.kept) << c.direction;
        EXPECT_EQ(actCellX(ownCharacterAction), 9);
    }
    // A cell off the current map is refused with one system-log line: the
    // character stays (its cell times 64 would overflow later).
    for (int x : {621467317, 100, -1}) {
        // The map is 100 by 100 here, so 100 is the first x outside and -1 the last one before it.
        // The direction 6 differs from the 4 left by the loop above, so a half-taken message would
        // show.
        recvXYD(0, x, 10, 6);
        EXPECT_EQ(WalkState.playerX, 9) << x;
        EXPECT_EQ(PlayerRecord.direction, 4) << "nothing of the message is taken";
    }
    recvXYD(0, 99, 99, 0);
    // 99 is the highest valid index on a side of 100, in both x and y.
    EXPECT_EQ(WalkState.playerX, 99) << "the last cell of the map";
    std::string log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("XYD: cell 621467317,10 off the map of 100 x 100, refused\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("XYD: cell -1,10 off the map"), std::string::npos) << log;
}

// CC: the new map's own size bounds its cell; a header with a cell off it is
// refused whole, with one system-log line. A side beyond what a map file
// holds bounds no cell past it.
TEST_F(FieldEventHandlers, MapHeaderWithItsCellOffItsOwnSizeIsRefused)
{
    // A cell is valid from 0 up to one less than the side. So 19,15 fits on 20 by 16 while x 20
    // and y 16 do not, and a map of 0 by 0 has no valid cell at all.
    struct Case {
        int x, y, width, height;
        bool taken;
    } cases[] = {
        {19, 15, 20, 16, true},   {20, 3, 20, 16, false},         {3, 16, 20, 16, false},
        {-1, 0, 20, 16, false},   {40000000, 3, 50000000, 16, false}, {32766, 0, 40000, 16, true},
        {0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The id and the wait are cleared before each header, so a 7 and a 1 afterwards can come
        // only from the header just sent.
        CurrentMap.id = 0;
        waitingForMap = 0;
        mapHeader(c.x, c.y, 0, c.width, c.height);
        EXPECT_EQ(CurrentMap.id == 7, c.taken) << c.x << "," << c.y;
        EXPECT_EQ(waitingForMap, c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(WalkState.playerX, c.x);
        }
    }
    std::string log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("CC: cell 20,3 off the map of 20 x 16, refused\r\n"), std::string::npos) << log;
    // The log line gives the size as the header stated it, although the cell was refused for a
    // lower limit: 40000000 is less than 50000000.
    EXPECT_NE(log.find("CC: cell 40000000,3 off the map of 50000000 x 16, refused\r\n"), std::string::npos) << log;
}

TEST_F(FieldEventHandlers, WrapDirectionMovesByWholeTurns)
{
    // Negative values must come out in 0 to 7 as well: -9 + 16 = 7 and -8 + 8 = 0. The largest int
    // is 8 times 268435455 plus 7, so it gives 7 and must not overflow on the way.
    struct Case {
        int in, out;
    } cases[] = {{0, 0}, {7, 7}, {8, 0}, {12, 4}, {-1, 7}, {-5, 3}, {-8, 0}, {-9, 7}, {2147483647, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(wrapDirection(c.in), c.out) << c.in;
}

TEST_F(FieldEventHandlers, WalkMessageCarriesTheCellAndTheLetters)
{
    sendWalkMessage(12, 34, "ab");
    sendWalkMessage(1, 2, "C");
    ASSERT_EQ(sent.size(), 2u);
    // The cell goes out in base 62, so 12 is sent as c and 34 as y, while the letters are passed
    // on as they are. The second message cannot show this, because 1 and 2 look the same in both
    // notations.
    EXPECT_EQ(sent[0], "W " + std::string(encodeBase62(12)) + " " + std::string(encodeBase62(34)) + " ab ");
    EXPECT_EQ(sent[1], "W 1 2 C ");
}

}  // namespace
