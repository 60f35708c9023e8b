// A carrier flight end to end, headless, against the scripted server: the
// demo character boards a carrier (CA 81), the map change starts the flight
// scene, a later map change ends it in the new map, and a carrier coming in
// there (CA 82) sets the character down and gives it its actions back.
#include "client_road.h"
#include "demo_script.h"
#include "listed_server.h"

#include "base/action.h"
#include "base/game_state.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/map_files.h"
#include "field/own_character_state.h"
#include "field/special_objects.h"
#include "model/game_model.h"
#include "sample_data.h"
#include "sample_sound.h"
#include "sound/env_sound.h"
#include "sound/sound_effects.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

bool locked()
{
    return (PlayerRecord.actionBits & OWN_ACTION_LOCKED) != 0;
}

int specialObjects()
{
    int n = 0;
    for (Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next)
        n += !a->dead && a->callback == specialFieldObjectProc;
    return n;
}

class CarrierRoad : public ClientRoad {};

} // namespace

TEST_F(CarrierRoad, TheOwnPartyFliesToAnotherMapAndIsSetDownThere)
{
    ASSERT_TRUE(writeWholeFile(folder() + "/demo.map", readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo.map")));
    ASSERT_TRUE(writeWholeFile(folder() + "/demo_cut.map",
                               readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo_cut.map")));
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), folder()));

    // The birdsong marker east of the start loops on the recording backend.
    ASSERT_TRUE(runUntil([] { return EnvVoices[269 - ENV_SOUND_FIRST].voice >= 0; }));
    EXPECT_EQ(VoiceSlots[EnvVoices[269 - ENV_SOUND_FIRST].voice].looping, 1);

    // A carrier lands on the own cell and the own character (1000) and the
    // villager (1001) board it for a 10-second flight.
    ASSERT_NO_FATAL_FAILURE(
        pushAndWaitSent("send C records(fields(1, b62(1004), 20, 15, 3, 110782, 1, 0, \"Bird\", \"||\", 0, 0, 0, \"\")); "
                        "send CA fields(b62(1004), 20, 15, 81, 3, 1004, 10, 1000, 1001)"));
    ASSERT_TRUE(runUntil([] { return CarrierList != nullptr; }));
    EXPECT_TRUE(locked()) << "boarding locks the own actions";
    Action* carrier = CarrierList;
    ASSERT_TRUE(runUntil([carrier] { return carrierState(carrier) == CARRIER_TAKE_OFF; })) << "no take-off";
    ASSERT_TRUE(runUntil([carrier] { return carrierWork(carrier)->counter > 30; }));
    EXPECT_EQ(effectStarts(SOUND_RIDER_JUMP_ON), 1);
    EXPECT_EQ(effectStarts(SOUND_RIDER_LAND_ON), 1);

    // The map change while aboard: the flight scene.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send CC 0 101 12 12 6 6 1 1 1 0 500; send MN fields(\"Stones\", \"\"); mapcheck 0 0 12 12 101; "
        "send C records(fields(1, b62(1000), 6, 6, 4, 100002, 1, 0, \"Hero\", \"||\", 0, 0, 0, \"\"))"));
    ASSERT_TRUE(runUntil([] { return ScreenStep == FIELD_STEP_FLIGHT; })) << GameMode << "/" << ScreenStep;
    EXPECT_EQ(FieldFlightCount, 1);
    EXPECT_EQ(FlightRecord.graphic, 110782);
    EXPECT_EQ(FlightRecord.frames, 600);
    EXPECT_EQ(FlightRecord.memberIds[0], 1000);
    EXPECT_EQ(isInFlightScene(), 1);
    runFrames(60);
    ASSERT_NE(CarrierList, nullptr) << "the flight carrier crosses the sky";
    EXPECT_EQ(ScreenStep, FIELD_STEP_FLIGHT);

    // A later map change ends the flight in the new map.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send CC 0 100 40 30 20 15 1 1 0 201 0; mapcheck 0 0 40 30; "
        "send C records(fields(1, b62(1000), 20, 15, 4, 100002, 1, 0, \"Hero\", \"||\", 0, 0, 0, \"\"))"));
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    EXPECT_EQ(CurrentMap.id, 100);
    EXPECT_EQ(isInFlightScene(), 0);
    EXPECT_EQ(FieldFlightCount, 0);
    EXPECT_TRUE(locked()) << "still aboard until a carrier sets it down";

    // A carrier glides in with the own character and sets it down.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send CA fields(b62(1000), 20, 15, 82, 0, 110788, 3, 1000)"));
    ASSERT_TRUE(runUntil([] { return CarrierList != nullptr; }));
    ASSERT_TRUE(runUntil([] { return !locked(); })) << "never set down";
    runFrames(10);
    EXPECT_EQ(effectStarts(SOUND_RIDER_JUMP_OFF), 1);
    EXPECT_EQ(effectStarts(SOUND_RIDER_LAND_OFF), 1);
    ASSERT_TRUE(runUntil([] { return CarrierList == nullptr; })) << "the carrier flies on and leaves";

    // Mail pets: one spirals away, another spirals in with a postman, who
    // comes onto the field when it has arrived.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send PME -1 100027 22 13 2 0 0 \"\"; "
        "send PME 1005 100027 19 16 4 1 0 fields(1, b62(1005), 19, 16, 4, 100052, 1, 0, \"Post\", \"\", 0, 0)"));
    ASSERT_TRUE(runUntil([] { return specialObjects() == 2; })) << "both pets appear";
    EXPECT_EQ(getCharacterAction(1005), nullptr) << "the postman waits for his pet";
    ASSERT_TRUE(runUntil([] { return getCharacterAction(1005) != nullptr; })) << "the postman never came";
    EXPECT_EQ(specialObjects(), 1) << "the pet that brought him is gone, the other still circles";
}
