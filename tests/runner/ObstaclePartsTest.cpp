/*
 * Checks the parts a model can carry besides the obstacle itself: idle sound, approach animation,
 * vehicle lights, the lane variants of a rail piece, and the feather burst. The fixture lays a
 * straight course and sets the pet's position and frame time through TempData. The sound,
 * animation and light tests add components to a bare model, build an HXObstacle on it and then
 * call its methods directly. The last two tests use their components without an obstacle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "frontend/GameAudioController.h"
#include "runner/DeathDistanceAnimation.h"
#include "runner/HXObstacle.h"
#include "runner/ObstacleOverride.h"
#include "runner/TrackObstacle.h"
#include "runner/VehicleFlashLights.h"
#include "tests/runner/RunWorld.h"

namespace {
using GC = GameConstants::GameplayConstants;
using Idle = HXObstacleDefinition::IdleSound;

// Obstacle models with their own parts, on a straight course; the pet stands at the origin.
class ObstaclePartsTest : public RunWorld {
protected:
    void SetUp() override {
        Start();
        Straight(3);
        // The course has to be started and laid first, since this reads the second of its cells.
        cell = controller->cells[1];
        TempData::playerPosition = Vector3::zero();
        // Set by hand because the tests call OnUpdate directly and not through a running frame.
        TempData::deltaTime = kFrame;
    }
    void TearDown() override {
        // The mute switch and the run speed are static and would carry over into the next test, so
        // both are put back here.
        GameAudioController::sfxMuted = false;
        TempData::playerRunSpeed = 0.0f;
        RunWorld::TearDown();
    }
    GameObject* Model() { return GameObject::Create("Model"); }
    std::unique_ptr<HXObstacle> Make(GameObject* model, HXObstacleDefinition d) {
        return std::make_unique<HXObstacle>(model, d, cell);
    }
    std::shared_ptr<stCell> cell;
};
}  // namespace

TEST_F(ObstaclePartsTest, TheIdleSoundLoopsOnlyForAnEntryOrOverrideThatHasOneAndFollowsMutePauseAndStop) {
    struct Case {
        const char* name;
        Idle entry;
        bool withOverride;
        // Used only when `withOverride` is set; in the other rows it is a filler.
        Idle overrideDefault;
        bool plays;
    };
    const Case cases[] = {
        {"entry has none", Idle::DEFAULT, false, Idle::DEFAULT, false},
        {"entry's own", Idle::Train, false, Idle::DEFAULT, true},
        {"model's default", Idle::DEFAULT, true, Idle::Wagon, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Source and override are added before the obstacle is built, because building it already
        // decides whether the sound plays: the checks follow with no update in between.
        GameObject* model = Model();
        auto* source = model->AddComponent<AudioSource>();
        if (c.withOverride) model->AddComponent<ObstacleOverride>()->DefaultIdleSoundToPlay = c.overrideDefault;
        HXObstacleDefinition d;
        d.idleSoundToPlay = c.entry;
        auto obstacle = Make(model, d);
        EXPECT_EQ(source->enabled(), c.plays);
        EXPECT_EQ(source->loop, c.plays);
    }
    GameAudioController::sfxMuted = true;
    GameObject* model = Model();
    auto* source = model->AddComponent<AudioSource>();
    HXObstacleDefinition d;
    d.idleSoundToPlay = Idle::Train;
    auto obstacle = Make(model, d);
    EXPECT_FLOAT_EQ(source->volume, 0.0f) << "sound effects off";
    // The static switch is still on at this point, yet the volume returns to 1, so the argument
    // decides here and not the switch.
    obstacle->MuteOrUnMute(false);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    obstacle->PauseOrPlay(true);
    EXPECT_TRUE(source->isPaused());
    obstacle->PauseOrPlay(false);
    EXPECT_FALSE(source->isPaused());
    obstacle->StopIdleSounds();
    EXPECT_FALSE(source->enabled());
}

TEST_F(ObstaclePartsTest, TheApproachAnimationFiresWithinTheClipsRunPlusTheScaledDistanceAndOnlyOnce) {
    // Twice the minimum speed makes the speed factor exactly 2, which scales the distance in
    // `reach` below.
    const float speed = GC::MinSpeed() * 2.0f;
    TempData::playerRunSpeed = speed;
    HXObstacleDefinition d;
    d.animateOnActivationDistance = true;
    d.enableAnimateActivationDistance = 10.0f;
    // A single node at zero keeps the obstacle at its cell, so only the pet's position changes the
    // distance.
    d.PositionNodes = {{0.0f, 0.0f, 0.0f}};
    GameObject* model = Model();
    auto* clip = model->AddComponent<Animation>();
    clip->playAutomatically = false;
    clip->AddClip("Pop", 2.0f, WrapMode::Once);
    auto obstacle = Make(model, d);
    EXPECT_FALSE(clip->isPlaying()) << "posed on its first frame until then";
    // The clip lasts 2 seconds, so the pet covers 2 * speed while it runs; the entry's distance of
    // 10 is scaled by speed / MinSpeed, here 2, which adds 20. CalculateDistanceOnSpeed returns
    // only the first part.
    const float reach = 2.0f * speed + 10.0f * 2.0f;
    EXPECT_NEAR(obstacle->CalculateDistanceOnSpeed(), 2.0f * speed, 1e-4f);

    const float z = cell->cellPosition.z;
    // Half a unit outside the reach, and below half a unit inside, so the two updates enclose the
    // limit.
    TempData::playerPosition = {0.0f, 0.0f, z - reach - 0.5f};
    obstacle->OnUpdate();
    EXPECT_FALSE(obstacle->playedAnimationComponent);
    TempData::playerPosition = {0.0f, 0.0f, z - reach + 0.5f};
    obstacle->OnUpdate();
    EXPECT_TRUE(obstacle->playedAnimationComponent);
    EXPECT_TRUE(clip->IsPlaying("Pop"));
    // The pet is still within reach, so without the played flag the next update would start the
    // clip again.
    clip->Stop();
    obstacle->OnUpdate();
    EXPECT_FALSE(clip->isPlaying()) << "once per obstacle";
}

TEST_F(ObstaclePartsTest, VehicleLightsFlashOnlyWhileAPathOfTwoOrMoreNodesMoves) {
    for (int nodes : {1, 2}) {
        SCOPED_TRACE(nodes);
        GameObject* model = Model();
        auto* lights = model->AddComponent<VehicleFlashLights>();
        lights->leftLight = GameObject::Create("L", model);
        lights->rightLight = GameObject::Create("R", model);
        HXObstacleDefinition d;
        // Wide enough to take in the cell from the origin, so the first update already triggers
        // the movement.
        d.MovementActivationDistance = 100.0f;
        d.MovementSpeed = 1.0f;
        d.NodeWrapMode = HXObstacleDefinition::WrapMode::Loop;
        d.PositionNodes = {{0, 0, 0}, {0, 0, 5}};
        // Cuts the path to its first node in the first round and leaves both in the second.
        d.PositionNodes.resize(static_cast<std::size_t>(nodes));
        auto obstacle = Make(model, d);
        EXPECT_FALSE(lights->leftLight->activeSelf()) << "dark at creation";
        obstacle->OnUpdate();
        EXPECT_EQ(lights->isPlaying, nodes >= 2);
        EXPECT_TRUE(obstacle->hasPlayedMovementActivation) << "the activation sound comes either way";
        // Switching the model off must stop the flashing in both rounds, not only where the
        // vehicle moves.
        model->SetActive(false);
        EXPECT_FALSE(lights->isPlaying);
    }
}

TEST_F(ObstaclePartsTest, ARailPieceShowsTheVariantOfItsLane) {
    struct Case {
        float x;
        int shown;  // left 0, middle 1, right 2
    };
    // The middle lane takes in -0.5 and 0; by these cases its right edge lies somewhere between 0
    // and 0.6.
    for (const Case c : {Case{-1.5f, 0}, Case{-0.5f, 1}, Case{0.0f, 1}, Case{0.6f, 2}}) {
        SCOPED_TRACE(c.x);
        GameObject* piece = Model();
        // The piece stays inactive while it is put together, because the variant is chosen on
        // activation, from the x and the three variants set by then. No frame runs before the
        // check.
        piece->SetActive(false);
        GameObject* variants[3] = {GameObject::Create("L", piece), GameObject::Create("M", piece), GameObject::Create("R", piece)};
        auto* track = piece->AddComponent<TrackObstacle>();
        track->trackLeft = variants[0];
        track->trackMiddle = variants[1];
        track->trackRight = variants[2];
        piece->GetTransform().localPosition = {c.x, 0.0f, 0.0f};
        piece->SetActive(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(variants[i]->activeSelf(), i == c.shown) << i;
    }
}

TEST_F(ObstaclePartsTest, FeathersBurstOnlyForAPetDyingWithinFiveUnits) {
    struct Case {
        float distance;
        bool bursts;
    };
    // Both ends are excluded: 4.99 bursts and 5 does not, and neither does a death at distance 0,
    // exactly where the birds are.
    for (const Case c : {Case{0.0f, false}, Case{3.0f, true}, Case{4.99f, true}, Case{5.0f, false}}) {
        SCOPED_TRACE(c.distance);
        GameObject* birds = Model();
        birds->GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
        GameObject* effect = GameObject::Create("Feathers", birds);
        auto* mesh = effect->AddComponent<MeshShape>();
        auto* clip = effect->AddComponent<Animation>();
        clip->AddClip("Burst", 1.0f, WrapMode::Once);
        clip->clip = "Burst";
        clip->playAutomatically = false;
        auto* feathers = birds->AddComponent<DeathDistanceAnimation>();
        feathers->feathersAnimation = clip;
        EXPECT_FALSE(mesh->enabled()) << "hidden until a death";
        // A static call that takes the place of the death and reaches the birds through the shared
        // list of instances, not through `feathers`.
        DeathDistanceAnimation::CheckAllNear({0.0f, 0.0f, 100.0f + c.distance});
        EXPECT_EQ(mesh->enabled(), c.bursts);
        EXPECT_EQ(clip->isPlaying(), c.bursts);
        // The frame after Destroy lets the removal take effect, so that these birds do not answer
        // the next round's call.
        GameObject::Destroy(birds);
        Frames(1);
    }
    // Destroyed instances must have left the static list, or later checks would reach objects that
    // are gone.
    EXPECT_TRUE(DeathDistanceAnimation::deathDistanceAnimations().empty());
}
