// Carriers on the field, frame by frame: a party boarding and taking off, a
// carrier gliding in and setting its riders down, the CA records that make
// them, and the list's bookkeeping.
#include "sample_sound.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/game_state.h"
#include "field/carriers.h"
#include "field/character_draw_entries.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_draw_lists.h"
#include "field/map_files.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counted up by the hook that SetUp installs. It sits outside the fixture because that hook is a
// lambda without captures, and it is set back to 0 for every test.
int boardings;

// Starts each test on the field with the own character as object 500 on cell (10, 10). The records
// below use 500 for the own rider; every other id has to be added by the test.
class Carriers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        InitActionList();
        GameMode = GAME_MODE_FIELD;
        ScreenStep = 3;
        PlayerRecord.objectId = 500;
        CurrentMap.mode = 0;
        setPlayerCell(10, 10);
        placeOwnCharacter(100002, 10, 10, 0);
        boardings = 0;
        OwnBoardingHook = [] { ++boardings; };
    }

    static Action* add(int id, int graphic, int x, int y)
    {
        setFieldCharacter(id, graphic, x, y, 0, "N", "", "", 1, 0, 0, 0, 1);
        return getCharacterAction(id);
    }
    static bool hidden(int id)
    {
        // The index found is used directly, so id must belong to a character that is on the field.
        return (FieldCharacters[findFieldCharacter(id)].markerBits & MARKER_HIDDEN) != 0;
    }
    // One field frame of the Actions.
    static void frame()
    {
        // Both draw lists are emptied first, so that what the Actions enter does not pile up over
        // the hundreds of frames the tests run.
        clearCharacterDrawEntries();
        clearMapDrawLists();
        RunActions();
    }
    static int listLength()
    {
        // Follows the next links in the carriers' work data, so it counts what is still linked and
        // not which Actions are alive.
        int n = 0;
        for (Action* c = CarrierList; c != nullptr; c = carrierWork(c)->next)
            ++n;
        return n;
    }
};

// A CA record with its fields 6 to 12.
std::string record(int id, int x, int y, int code, int dir, const std::string& rest)
{
    // Field 6 onward comes in as rest, since its meaning depends on the code. With code 81 it is
    // owner, seconds and members; with code 82 it is graphic, direction and members.
    return std::to_string(id) + "|" + std::to_string(x) + "|" + std::to_string(y) + "|" + std::to_string(code) +
           "|" + std::to_string(dir) + "|" + rest;
}

} // namespace

TEST_F(Carriers, APartyOfThreeBoardsThenTheCarrierSpiralsAway)
{
    ASSERT_TRUE(startSampleSound());
    Action* owner = add(700, 110782, 10, 10);
    add(600, 100002, 10, 10);
    Action* far = add(601, 100002, 12, 10);
    // Owner 700, 30 seconds, then five seats, of which the last two are empty. The own character
    // is in the first seat and the far character 601 in the third.
    ASSERT_EQ(handleCarrierAction(700, 10, 10, 0, 81, record(700, 10, 10, 81, 0, "700|30|500|600|601||").c_str()), 1);
    Action* c = CarrierList;
    ASSERT_NE(c, nullptr);
    CarrierWork* w = carrierWork(c);
    EXPECT_EQ(c->animId, 110782) << "the carrier takes its owner's graphic";
    EXPECT_EQ(owner->animId, 0) << "and stands in its place";
    EXPECT_EQ(c->lp, 30);
    EXPECT_EQ(w->memberIds[0], 500);
    EXPECT_EQ(w->memberIds[2], 601);
    EXPECT_EQ(w->memberIds[3], 0);
    EXPECT_EQ(boardings, 1) << "the own boarding closes the windows";
    EXPECT_NE(PlayerRecord.actionBits & OWN_ACTION_LOCKED, 0) << "and locks the own actions";
    EXPECT_TRUE(hidden(600));
    EXPECT_TRUE(hidden(601));
    EXPECT_EQ(findCarrierOfMember(601), c);
    EXPECT_EQ(findCarrierOfMember(0), nullptr) << "an empty seat is no member";
    EXPECT_EQ(isOwnCharacterOnCarrier(), 1);
    c->coordY = -20;   // the saddle height

    // The own rider's height by frame: up 225 pixels and onto the saddle at
    // frame 30; the far member slides from its cell to the seat meanwhile.
    std::vector<int> heights, expected;
    int takeOffFrame = -1;
    int startX = far->x;
    for (int f = 0; f < 40; ++f) {
        frame();
        ASSERT_NE(w->riders[0], nullptr);
        int dx, dy;
        // The seat's offset and the carrier's own y are taken off, which leaves the pure jump
        // height.
        seatOffset(110782, 0, c->dir, &dx, &dy);
        if (f <= 30)
            heights.push_back(riderDrawY(w->riders[0]) - c->y - dy);
        if (f == 0) {
            EXPECT_EQ(riderDrawX(w->riders[2]), startX) << "the far rider starts on its own cell";
        }
        if (takeOffFrame < 0 && carrierState(c) == CARRIER_TAKE_OFF)
            takeOffFrame = f;
    }
    for (int n = 0; n <= 30; ++n) {
        // The jump is a parabola: 0 at frame 0, -225 at frame 15, -29 at frame 29. At frame 30 it
        // would be back at 0, which is below the saddle at -20, so the height is held there. The
        // test on n > 15 keeps the rise from being caught by the same limit.
        int arc = (n - 15) * (n - 15) - 225;
        expected.push_back(n > 15 && arc >= -20 ? -20 : arc);
    }
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(takeOffFrame, 31) << "the first frame after all three sit";
    EXPECT_EQ(w->riders[3], nullptr) << "empty seats get no rider";
    EXPECT_EQ(w->riders[0]->animId, getRidingGraphic(100002));
    passSoundFrames(6);
    // Three riders have boarded, yet each of the two effects is expected to start once.
    EXPECT_EQ(effectStarts(SOUND_RIDER_JUMP_ON), 1);
    EXPECT_EQ(effectStarts(SOUND_RIDER_LAND_ON), 1);

    // The climb: the spiral's position and turn at chosen frames.
    struct Case {
        int t, x, y, dir;
    } cases[] = {{10, 324, 221, 7}, {100, 489, 115, 1}, {200, 410, 75, 3}};
    for (const Case& k : cases) {
        // The counter holds the t that the next frame will draw, so the loop stops at k.t and one
        // more frame puts the carrier at that position. The cases must be in rising order, because
        // the counter is not wound back.
        while (w->counter < k.t)
            frame();
        frame();
        EXPECT_EQ(c->x, k.x) << k.t;
        EXPECT_EQ(c->y, k.y) << k.t;
        EXPECT_EQ(c->dir, k.dir) << k.t;
        EXPECT_EQ(c->act, 3);
    }
    // Holding the own character it stays, far off the screen.
    for (int f = 0; f < 400; ++f)
        frame();
    EXPECT_EQ(CarrierList, c);
    EXPECT_EQ(c->dead, 0);
}

TEST_F(Carriers, ACarrierLeavesOffScreenOnlyWhileNoneHoldsTheOwnCharacter)
{
    for (int ownAboard = 0; ownAboard <= 1; ++ownAboard) {
        add(700, 110782, 10, 10);
        add(701, 110788, 10, 10);
        add(601, 100002, 10, 10);
        if (ownAboard)
            handleCarrierAction(700, 10, 10, 0, 81, record(700, 10, 10, 81, 0, "700|10|500").c_str());
        handleCarrierAction(701, 10, 10, 0, 81, record(701, 10, 10, 81, 0, "701|10|601").c_str());
        // A new carrier is linked behind the existing one, so in the second round the one to watch
        // is the second in the list.
        Action* other = ownAboard ? carrierWork(CarrierList)->next : CarrierList;
        ASSERT_NE(other, nullptr);
        int frames = 0, lastCounter = 0;
        // The limit of 800 frames ends the loop in the round where the carrier is meant to stay.
        while (listLength() == 1 + ownAboard && frames < 800) {
            // Read before the frame, as that frame may be the one that unlinks the carrier.
            lastCounter = carrierWork(other)->counter;
            frame();
            ++frames;
        }
        if (ownAboard) {
            EXPECT_EQ(frames, 800) << "kept while the own character is aboard the first";
            EXPECT_EQ(listLength(), 2);
            Action* rider = carrierWork(other)->riders[0];
            ASSERT_NE(rider, nullptr);
            killAllCarriers();
            EXPECT_EQ(other->dead, 1);
            EXPECT_EQ(rider->dead, 1) << "with its riders";
        } else {
            EXPECT_LT(frames, 800);
            EXPECT_GT(lastCounter, 300);
            EXPECT_EQ(listLength(), 0) << "unlinked";
        }
        EXPECT_EQ(CarrierList, nullptr);
        // One more frame lets RunActions meet the dead Actions before the next round adds
        // characters with the same ids.
        frame();
        removeAllFieldCharacters();
    }
}

TEST_F(Carriers, AnArrivingCarrierGlidesInAndSetsItsRidersDown)
{
    ASSERT_TRUE(startSampleSound());
    add(600, 100002, 10, 10);
    add(900, 100002, 3, 3);
    // Direction -5 in field 7 is direction 3: heading east, theta 0.
    ASSERT_EQ(handleCarrierAction(900, 10, 10, 0, 82, record(900, 10, 10, 82, 0, "110782|-5|500|600").c_str()), 1);
    Action* c = CarrierList;
    ASSERT_NE(c, nullptr);
    CarrierWork* w = carrierWork(c);
    EXPECT_EQ(c->dir, 3);
    EXPECT_EQ(c->act, 3);
    EXPECT_EQ(boardings, 0) << "arriving riders close no windows";
    EXPECT_NE(PlayerRecord.actionBits & OWN_ACTION_LOCKED, 0);
    EXPECT_TRUE(hidden(600));
    c->coordY = -20;

    frame();
    EXPECT_EQ(c->x, 320 - 500) << "500 pixels left of its cell";
    EXPECT_EQ(c->y, 240 - 83) << "and 83 above";
    ASSERT_NE(w->riders[0], nullptr);
    ASSERT_NE(w->riders[1], nullptr);
    // Runs until t 50 has been drawn, which leaves the counter at 51.
    while (w->counter <= 50)
        frame();
    EXPECT_EQ(c->x, 320);
    EXPECT_EQ(c->y, 240) << "on its cell at t 50";
    EXPECT_EQ(carrierState(c), CARRIER_GLIDE_IN);
    frame();
    EXPECT_EQ(carrierState(c), CARRIER_UNLOADING) << "unloading at t 51";

    // The own rider jumps off from saddle height down to its cell.
    std::vector<int> heights, expected;
    Action* r = w->riders[0];
    int dx, dy;
    while (carrierState(c) == CARRIER_UNLOADING && heights.size() < 60) {
        int n = riderCounter(r) - 1;   // the frame just drawn
        if (n < 1)
            n = 1;
        seatOffset(110782, 0, 3, &dx, &dy);
        int k = n < 15 ? n : 15;
        // The rider also slides from the carrier to its cell at y 240, in 15 equal steps and then
        // no further. That share is taken off the height, so only the arc remains to be compared.
        int slideY = (240 - c->y) * k / 15;
        if ((int)heights.size() < 29)
            heights.push_back(riderDrawY(r) - c->y - slideY - dy);
        frame();
    }
    for (int n = 1; n <= 29; ++n) {
        // From -29 at frame 1 through -225 at frame 15 and back to -29 at frame 29. The cell's
        // height, 0, is the lower limit here in place of the saddle.
        int arc = (n - 15) * (n - 15) - 225;
        expected.push_back(n > 15 && arc >= 0 ? 0 : arc);
    }
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(carrierState(c), CARRIER_LEAVING);
    // The lock set on arrival is held through the glide and the jump, and given back only once the
    // riders are down.
    EXPECT_EQ(PlayerRecord.actionBits & OWN_ACTION_LOCKED, 0) << "landing unlocks the own actions";
    EXPECT_FALSE(hidden(600)) << "and shows the other member";
    passSoundFrames(6);
    EXPECT_EQ(effectStarts(SOUND_RIDER_JUMP_OFF), 1);
    EXPECT_EQ(effectStarts(SOUND_RIDER_LAND_OFF), 1);

    int frames = 0;
    while (c->dead == 0 && frames < 200) {
        frame();
        ++frames;
    }
    EXPECT_EQ(c->dead, 1) << "gone once off the screen";
    EXPECT_EQ(CarrierList, nullptr);
}

TEST_F(Carriers, RecordsOfOtherCodesOrUnknownObjectsDoNothing)
{
    add(700, 110782, 10, 10);
    struct Case {
        // A result of 0 tells the caller that the record is still open for others, 1 that it is
        // used up. Even the used-up ones here must leave no carrier and no lock behind.
        int object, code, result;
        const char* rest;
    } cases[] = {
        {700, 80, 0, "700|10|500"},     // another code: left to the characters
        {999, 81, 1, "700|10|500"},     // unknown object: consumed
        {999, 82, 1, "110782|3|500"},
        {700, 81, 1, "888|10|500"},     // unknown owner: consumed
    };
    for (const Case& k : cases) {
        EXPECT_EQ(handleCarrierAction(k.object, 10, 10, 0, k.code, record(k.object, 10, 10, k.code, 0, k.rest).c_str()),
                  k.result)
            << k.object << " " << k.code;
        EXPECT_EQ(CarrierList, nullptr);
        EXPECT_EQ(PlayerRecord.actionBits & OWN_ACTION_LOCKED, 0);
    }
}

TEST_F(Carriers, TheListIsForgottenOrKilled)
{
    add(700, 110782, 10, 10);
    // Member 600 has no character on this field, and the carrier is made all the same; only the
    // owner has to be known.
    handleCarrierAction(700, 10, 10, 0, 81, record(700, 10, 10, 81, 0, "700|10|600").c_str());
    Action* c = CarrierList;
    ASSERT_NE(c, nullptr);
    clearCarrierList();
    EXPECT_EQ(CarrierList, nullptr);
    EXPECT_EQ(c->dead, 0) << "forgetting leaves the Action alone";

    // Steps 250 to 252 make up the flight, so 249 and 253 check both edges.
    struct Case {
        int mode, step, inFlight;
    } cases[] = {{GAME_MODE_FIELD, 249, 0}, {GAME_MODE_FIELD, 250, 1}, {GAME_MODE_FIELD, 251, 1},
                 {GAME_MODE_FIELD, 252, 1}, {GAME_MODE_FIELD, 253, 0}, {GAME_MODE_FIELD, 3, 0}};
    for (const Case& k : cases) {
        GameMode = k.mode;
        ScreenStep = k.step;
        EXPECT_EQ(isInFlightScene(), k.inFlight) << k.step;
    }
}

TEST_F(Carriers, TheFlightTimeBecomesFramesThatFitAndTheCarrierCrossesInThem)
{
    // Sixty frames make a second, and nothing or 0 still gives one second. The largest input is
    // held to 35,791,394 seconds, as that times 60 is 2,147,483,640 and one second more would
    // overflow an int.
    struct Case {
        int seconds, frames;
    } cases[] = {{-1, 60}, {0, 60}, {10, 600}, {2147483647, 35791394 * 60}};
    for (const Case& k : cases) {
        killAllCarriers();
        add(700, 110782, 10, 10);
        std::string rest = "700|" + std::to_string(k.seconds) + "|500";
        // The -1 is only a mark in the table for an empty field and is never sent as a number.
        if (k.seconds == -1)
            rest = "700||500";   // an empty field
        ASSERT_EQ(handleCarrierAction(700, 10, 10, 0, 81, record(700, 10, 10, 81, 0, rest).c_str()), 1);
        saveCarrierForFlight();
        EXPECT_EQ(FlightRecord.frames, k.frames) << k.seconds;
        EXPECT_EQ(FlightRecord.memberIds[0], 500);
        EXPECT_EQ(FlightRecord.memberIds[1], 0);
    }
    // Ten seconds heading east (direction 3): from c = -240 to c = 240 in
    // 600 frames, through (320, 290) at 50 percent less the arc.
    killAllCarriers();
    // Filled by hand in place of saveCarrierForFlight, so the flight scene is tested apart from
    // the boarding.
    FlightRecord = {110782, 3, 600, {500, 0, 0, 0, 0}, {114000, 0, 0, 0, 0}};
    startFlightScene();
    Action* c = CarrierList;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(findCarrierOfMember(500), c) << "the flight carrier holds the own character";
    struct Point {
        // The way is 480 pixels in 600 frames, 0.8 a frame: x is 320 - 240 = 80 at the start, 320
        // after 300 frames and 560 at the end.
        int t, x, y;
    } points[] = {{0, 80, 237}, {300, 320, 287}, {600, 560, 170}};
    for (const Point& p : points) {
        while (carrierWork(c)->counter < p.t)
            frame();
        frame();
        EXPECT_EQ(c->x, p.x) << p.t;
        EXPECT_EQ(c->y, p.y) << p.t;
    }
}
