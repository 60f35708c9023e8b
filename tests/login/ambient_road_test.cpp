// Ambient sounds and map ambient effects in the running client, headless,
// against the scripted server running the demo script without its timed
// lines, with the sea and sky maps added: the demo field's ambient marker
// east of the start loops its sound on the recording output, louder and
// panned anew as the view moves, and stops when the map changes; on the sea
// map (40500) a marker and a server emitter loop, particles drift and SH
// brings the drifting object in; on the reef (41500) no particles are
// spawned; on the sky map (59529) the voyage runs.
#include "client_road.h"
#include "demo_script.h"
#include "listed_server.h"

#include "base/game_state.h"
#include "field/field_mode.h"
#include "field/map_ambient.h"
#include "field/map_files.h"
#include "field/weather.h"
#include "plat_audio.h"
#include "plat_core.h"
#include "sample_data.h"
#include "scripted_server.h"
#include "sound/env_sound.h"
#include "sound/sound_effects.h"
#include "sound/sound_tables.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Records of a kind for a buffer.
std::vector<PlatAudioEvent> eventsOf(int kind, int buffer)
{
    std::vector<PlatAudioEvent> out;
    for (int i = 0; i < platHeadlessAudioEventCount(); ++i) {
        PlatAudioEvent e;
        if (platHeadlessAudioGetEvent(i, &e) && e.kind == kind && e.buffer == buffer)
            out.push_back(e);
    }
    return out;
}

// The looping starts of an effect's duplicates.
int loopStarts(int effect)
{
    if (ToneTable[effect].master < 0)
        return 0;
    int master = MasterBuffers[ToneTable[effect].master];
    int n = 0;
    for (int i = 0; i < platHeadlessAudioEventCount(); ++i) {
        PlatAudioEvent e;
        n += platHeadlessAudioGetEvent(i, &e) && e.kind == PLAT_AUDIO_EV_PLAY && e.source == master && e.looping;
    }
    return n;
}

EnvVoice& rowOf(int number)
{
    return EnvVoices[number - ENV_SOUND_FIRST];
}

class AmbientRoad : public ClientRoad {
protected:
    static std::string demoScriptUntimed()
    {
        // The untimed demo and the sea map with particles and the wave, a
        // reef map of the same set where none are spawned, and the sky
        // voyage's map.
        return untimedDemoScript() + "map \"ambient_sea.map\"\nmap \"ambient_reef.map\"\nmap \"ambient_sky.map\"\n";
    }
    void enterMap(const std::string& header, int id, int size, int x, int y)
    {
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
            "send CC " + header + "; mapcheck 0 0 " + std::to_string(size) + " " + std::to_string(size) + " " +
            std::to_string(id) + "; send C records(fields(1, b62(1000), " + std::to_string(x) + ", " +
            std::to_string(y) + ", 4, 100002, 1, 0, \"Hero\", \"||\", 0, 0, 0, \"\"))"));
        ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD && ScreenStep >= FIELD_STEP_SCENE_START; }));
        ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
        ASSERT_EQ(CurrentMap.id, id);
    }
};

TEST_F(AmbientRoad, MarkersAndEmittersLoopByViewAndTheAmbientMapsRun)
{
    server_.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    ASSERT_NO_FATAL_FAILURE(startListedServer(server_, demoScriptUntimed()));
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_NO_FATAL_FAILURE(startClientMain("updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port())));
    ASSERT_EQ(platAudioOutput(), PLAT_AUDIO_RECORDER);
    ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));
    pressEnter(0);
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    ASSERT_EQ(CurrentMap.id, 100);

    // The marker three cells east of the start (number 269: effect 20) loops
    // on one voice at its distance's volume and its x's pan.
    ASSERT_TRUE(runUntil([] { return rowOf(269).voice >= 0; }));
    runFrames(10);
    EnvVoice& bird = rowOf(269);
    const int voice = bird.voice;
    ASSERT_GE(voice, 0);
    const int buffer = VoiceBuffers[voice];
    // The fade-in's full frame already drew the marker once, before the
    // frames of the transition, which draw no map: count from now on.
    const int birdStarts = loopStarts(20);
    EXPECT_GE(birdStarts, 1);
    EXPECT_EQ(VoiceSlots[voice].looping, 1);
    EXPECT_GT(bird.x, 320) << "east of the start is right of the centre";
    EXPECT_GT(bird.pan, 64);
    const int volumeBefore = bird.volume, panBefore = bird.pan;
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_VOLUME, buffer).back().volume, VolumeTable[volumeBefore]);
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_PAN, buffer).back().pan, PanTable[panBefore]);
    const size_t volumeSettings = eventsOf(PLAT_AUDIO_EV_VOLUME, buffer).size();
    const size_t panSettings = eventsOf(PLAT_AUDIO_EV_PAN, buffer).size();
    runFrames(10);
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_VOLUME, buffer).size(), volumeSettings) << "a still view sets nothing";
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_PAN, buffer).size(), panSettings);

    // The view moves (the server puts the character south-east of the
    // marker): the sound gets louder and pans left, at most 2 a frame.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send XYD 24 17 2"));
    std::vector<int> pans;
    ASSERT_TRUE(runUntil([&] { return pans.size() > 60; }, [&] { pans.push_back(bird.pan); }));
    EXPECT_EQ(bird.voice, voice) << "the same voice";
    EXPECT_LT(bird.x, 320);
    EXPECT_GT(bird.volume, volumeBefore) << "nearer";
    EXPECT_EQ(bird.pan, panIndexOf(bird.x));
    for (size_t i = 1; i < pans.size(); ++i) {
        EXPECT_LE(pans[i], pans[i - 1]);
        EXPECT_GE(pans[i], pans[i - 1] - ENV_PAN_STEP);
    }
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_VOLUME, buffer).back().volume, VolumeTable[bird.volume]);
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_PAN, buffer).back().pan, PanTable[bird.pan]);
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_PAN, buffer).size() - panSettings, (size_t)((panBefore - bird.pan + 1) / 2))
        << "one setting per eased step";
    EXPECT_EQ(loopStarts(20), birdStarts) << "never restarted";

    // Into the sea map: the first frame without the marker stops the loop.
    ASSERT_NO_FATAL_FAILURE(enterMap("0 40500 12 12 6 6 1 1 0 0 0", 40500, 12, 6, 6));
    EXPECT_EQ(bird.voice, -1);
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_STOP, buffer).size(), 1u);
    EXPECT_FALSE(platAudioIsPlaying(buffer));
    EXPECT_EQ(VoiceSlots[voice].looping, 0);

    // Its shore marker (251: effect 2) and an emitter of the server (id 5:
    // effect 5) loop; particles spawn; SH brings the drifting object in.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send ES 5 7 5; send SH 1 0 40500 6 6"));
    runFrames(70);
    EXPECT_GE(loopStarts(2), 1);
    ASSERT_GE(rowOf(251).voice, 0);
    EXPECT_TRUE(platAudioIsPlaying(VoiceBuffers[rowOf(251).voice]));
    EXPECT_EQ(loopStarts(5), 1);
    EXPECT_NE(findActionByCallback(driftParticleProc), nullptr);
    Action* drifting = findActionByCallback(driftingObjectProc);
    ASSERT_NE(drifting, nullptr);
    EXPECT_EQ(drifting->act, 1) << "gliding in";
    EXPECT_NE(findActionByCallback(driftingShadowProc), nullptr);

    // The reef (41500): the sea's particles go with their map and none are
    // spawned here, while SH places the drifting object, which stays.
    ASSERT_NO_FATAL_FAILURE(enterMap("0 41500 10 10 5 5 1 1 0 0 0", 41500, 10, 5, 5));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send SH 2 0 41500 6 4"));
    runFrames(70);
    EXPECT_EQ(findActionByCallback(driftParticleProc), nullptr);
    drifting = findActionByCallback(driftingObjectProc);
    ASSERT_NE(drifting, nullptr);
    EXPECT_EQ(drifting->act, 2);
    EXPECT_EQ(rowOf(251).voice, -1) << "the sea's marker stopped";

    // The sky map: its voyage runs; the reef's objects are gone.
    ASSERT_NO_FATAL_FAILURE(enterMap("0 59529 9 9 4 4 1 1 0 0 0", 59529, 9, 4, 4));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send SH -10001 0 59529 4 4; send SH 100 60 5 0 0"));
    ASSERT_TRUE(runUntil([] { return SkyVoyage.duration == 60; })) << "the network is read every eighth pass";
    runFrames(2);
    EXPECT_NE(findActionByCallback(skySequenceProc), nullptr);
    EXPECT_NE(findActionByCallback(objectBProc), nullptr);
    EXPECT_EQ(findActionByCallback(driftingObjectProc), nullptr);
    EXPECT_EQ(findActionByCallback(driftParticleProc), nullptr);
    EXPECT_EQ(rowOf(251).voice, -1);
    EXPECT_EQ(rowOf(254).voice, -1) << "the emitters were cleared with the map";
    EXPECT_LT(WindDriftX, 0.0f) << "the sky drifts against object B";
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
