/*
 * Checks that a receiver placed in the scene passes on a song's start and end, once each. Its
 * listeners are connected and one frame is run before Play.
 */
#include <gtest/gtest.h>

#include "RhythmRig.h"
#include "minigames/rhythm/SongEventReceiver.h"
#include "minigames/rhythm/Toolbox.h"

namespace {

TEST(SongEventReceiver, RaisesTheSongsStartAndEndOnce) {
    RhythmRig rig;
    rig.AddClip(0, "tap", 1.0, 0.2);
    auto* receiver = GameObject::Create("Lights")->AddComponent<SongEventReceiver>();
    int started = 0, ended = 0;
    receiver->m_OnSongStart.Connect([&] { ++started; });
    receiver->m_OnSongEnd.Connect([&] { ++ended; });
    rig.engine.Step(rig.dt);
    rig.Play(3.0);
    EXPECT_EQ(started, 1);
    rig.RunTo(2.0);
    // Frames continue after the run to 2.0 s, so a repeated end event would raise the count above
    // 1.
    for (int i = 0; i < 120; ++i) rig.engine.Step(rig.dt);
    EXPECT_EQ(ended, 1);
    Toolbox::Clear();
}

}  // namespace
