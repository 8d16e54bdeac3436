#include <gtest/gtest.h>

#include "engine/AudioClipLibrary.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmSceneStandIn.h"
#include "minigames/rhythm/Toolbox.h"

namespace {
// Two visits of the rhythm scene with another scene between: each visit's services are the ones found,
// with no warning of an entry left from the first visit.
TEST(RhythmSceneStandIn, EachVisitRegistersItsOwnServicesAndPlaysTheEasyChart) {
    // The engine comes first, as the scenes are loaded and stepped through it.
    Engine engine;
    ASSERT_TRUE(AudioClipLibrary::LoadManifest((TextResources::DataDirectory() / "audio" / "clips.json").string()));
    SceneManager::ClearRegistry();
    SceneManager::Register("RhythmScene",
                           [](Scene& scene) { scene.CreateGameObject("RhythmScene")->AddComponent<RhythmSceneStandIn>(); });
    SceneManager::Register("Elsewhere", [](Scene&) {});
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // A fresh capture for each visit, opened before the load, so a warning about a duplicate
        // entry is tied to the visit that caused it.
        LogCapture log;
        SceneManager::LoadScene("RhythmScene");
        engine.Run(3);
        RhythmSceneStandIn* scene = RhythmSceneStandIn::instance.Get();
        ASSERT_NE(scene, nullptr);
        // Comparing with the director this scene built tells a new service from one kept from the
        // earlier visit.
        EXPECT_EQ(Toolbox::Get<RhythmDirector>(), scene->Built().director);
        EXPECT_NE(Toolbox::Get<DspTime>(), nullptr);
        ASSERT_NE(scene->Song(), nullptr);
        EXPECT_TRUE(scene->Built().director->IsPlaying());
        EXPECT_FALSE(log.Contains("already exist"));
        SceneManager::LoadScene("Elsewhere");
        engine.Run(3);
        EXPECT_EQ(RhythmSceneStandIn::instance.Get(), nullptr);
        // A count of zero covers services of every type, including those not looked up by name
        // here.
        EXPECT_EQ(Toolbox::Count(), 0u);
    }
}
}  // namespace
