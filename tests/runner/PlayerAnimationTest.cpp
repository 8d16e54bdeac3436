#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Characters.h"
#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/AssetManifest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "runner/PlayerAnimation.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestDataDir.h"

namespace {
using B = BasePlayerAnimations;
struct Host : Component {};

class PlayerAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData::ResetForTests();
        TempData::ResetForTests();
        Random::ResetForTests();
        LoadEmptyTestScene(engine);
        std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/assets.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        manifest = AssetManifest::Parse(text.str());
        host = GameObject::Create("Run controller")->AddComponent<Host>();
        Make(Characters::Labrador);
    }
    void TearDown() override {
        TempData::ResetForTests();
        SaveData::ResetForTests();
    }
    void Make(Characters pet) {
        SaveData::SetCurrentCharacter(static_cast<int>(pet));
        TempData::characterUsedOnRun = static_cast<int>(pet);
        auto asset = manifest.Find(GameConstants::VornBikeCharacterPrefabPaths::Labrador);
        ASSERT_NE(asset, nullptr);
        model = GameObject::Instantiate(asset->MakePrefab("Pet"));
        basket = GameObject::Create("Basket");
        basket->SetActive(false);
        driver.emplace(model, basket, host);
        anim = driver->animation.Get();
        ASSERT_NE(anim, nullptr);
    }
    float Speed(const char* clip) const { return anim->GetState(clip)->speed; }

    Engine engine;
    AssetManifest manifest;
    Host* host = nullptr;
    GameObject* model = nullptr;
    GameObject* basket = nullptr;
    std::optional<PlayerAnimation> driver;
    Animation* anim = nullptr;
};
}  // namespace

TEST_F(PlayerAnimationTest, JumpSpeedsDependOnThePetAndFollowTheUpdateMultiplier) {
    EXPECT_FLOAT_EQ(Speed(B::Jump1), 0.2f);
    EXPECT_FLOAT_EQ(Speed(B::Drop), 0.2f);
    EXPECT_FLOAT_EQ(driver->jump2Speed, 0.5f);
    EXPECT_FLOAT_EQ(Speed(B::Jump2), 0.5f);
    struct Case {
        float m, jump1, jump2, slide;
    };
    const Case cases[] = {{1.5f, 0.2f, 0.5f, 0.7f}, {1.0f, 0.2f, 0.5f, 0.7f}, {0.5f, 0.1f, 0.25f, 0.35f},
                          {0.0f, 0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        anim->GetState(B::Run)->speed = 3.0f;
        driver->UpdateAnimationSpeeds(c.m);
        EXPECT_FLOAT_EQ(Speed(B::Run), 1.0f);
        EXPECT_FLOAT_EQ(Speed(B::Jump1), c.jump1);
        EXPECT_FLOAT_EQ(Speed(B::Jump2), c.jump2);
        for (const char* slide : {B::Slide1, B::Slide2, B::Slide3}) EXPECT_FLOAT_EQ(Speed(slide), c.slide);
    }
    for (Characters high : {Characters::WhiteKitten, Characters::Donkey, Characters::Lion}) {
        Make(high);
        EXPECT_FLOAT_EQ(driver->jump2Speed, 0.8f);
        EXPECT_FLOAT_EQ(Speed(B::Jump2), 0.8f);
    }
}

TEST_F(PlayerAnimationTest, LaneChangesFollowTheFirstRuleThatApplies) {
    struct Case {
        const char* name;
        bool left, onGround;
        const char* playing;  // clip playing before, nullptr: none
        const char* expected;  // clip playing after, nullptr: none
        bool rewound;
    };
    const Case cases[] = {
        {"left again while turning left", true, false, B::MoveLeft, B::MoveLeft, true},
        {"left on the ground", true, true, B::Run, B::MoveLeft, false},
        {"left in the air while turning right takes the right turn", true, false, B::MoveRight, B::MoveRight, true},
        {"right on the ground", false, true, B::Run, B::MoveRight, false},
        {"left in the air otherwise: nothing", true, false, B::Jump1, nullptr, false},
        {"right in the air otherwise: nothing", false, false, B::Jump1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim->Stop();
        anim->Play(c.playing);
        anim->GetState(c.playing)->time = 0.2f;
        driver->ChangeLane(c.left, c.onGround);
        if (c.expected) {
            EXPECT_TRUE(anim->IsPlaying(c.expected));
            if (c.rewound) {
                EXPECT_FLOAT_EQ(anim->GetState(c.expected)->time, 0.0f);
            }
        } else {
            EXPECT_FALSE(anim->IsPlaying(B::MoveLeft));
            EXPECT_FALSE(anim->IsPlaying(B::MoveRight));
        }
    }
}

TEST_F(PlayerAnimationTest, JumpsDropsAndLandingsMoveTheState) {
    driver->Jump(1.0f);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Jumping);
    EXPECT_TRUE(anim->IsPlaying(B::Jump1));
    driver->JumpDrop(0.0f, false, 0.5f);  // v must be below 0 on foot
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Jumping);
    driver->JumpDrop(0.05f, false, 0.05f);  // near the ground and hardly moving: lands
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Running);
    EXPECT_TRUE(anim->IsPlaying(B::Land));
    driver->JumpDrop(-1.0f, false, 0.5f);  // "jump land" plays: nothing
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Running);

    driver->DoubleJump();
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::DoubleJumping);
    EXPECT_TRUE(anim->IsPlaying(B::Jump2));
    driver->JumpDrop(-1.0f, true, 0.5f);  // dead: nothing
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::DoubleJumping);
    driver->JumpDrop(-1.0f, false, 0.5f);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Falling);
    EXPECT_TRUE(anim->IsPlaying(B::Drop));

    // Falling: no correction in the air; on the ground with none of the falling clips it runs again.
    engine.Run(30);
    driver->CheckRightAnimationPlaying(false, PlayerState::Running);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Falling);
    driver->CheckRightAnimationPlaying(true, PlayerState::Running);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Running);
    EXPECT_TRUE(anim->IsPlaying(B::Run));

    driver->PlayerAnimationState = PetAnimationState::Falling;
    driver->JumpLand();
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Running);
    EXPECT_TRUE(anim->IsPlaying(B::Land));
    driver->PlayDeathAnim(2);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Death);
    EXPECT_TRUE(anim->IsPlaying(B::Crash));
    driver->CheckRightAnimationPlaying(true, PlayerState::Dead);
    EXPECT_TRUE(anim->IsPlaying(B::Crash));
}

TEST_F(PlayerAnimationTest, SlidesPickARandomClipExceptOnTheBellyAndAtTheDogShow) {
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 60; ++i) {
        driver->PlayerAnimationState = PetAnimationState::Running;
        driver->Slide(false);
        EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Sliding);
        EXPECT_FALSE(anim->IsPlaying(B::Run));  // every clip was stopped first
        int playing = 0;
        for (int s = 0; s < 3; ++s) {
            if (anim->IsPlaying(B::animSliding[static_cast<std::size_t>(s)])) {
                seen[s] = true;
                ++playing;
            }
        }
        EXPECT_EQ(playing, 1);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    driver->Slide(true);
    EXPECT_TRUE(anim->IsPlaying(B::Slide2));
    TempData::currentSubTheme = enCellSubTheme::CupContest;
    for (int i = 0; i < 10; ++i) {
        driver->Slide(false);
        EXPECT_TRUE(anim->IsPlaying(B::Slide2));
    }
}

TEST_F(PlayerAnimationTest, BoostShowsTheBasketExceptForTheUnicornAndIgnoresMovesUntilItEnds) {
    driver->StartBoost();
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::SuperBoost);
    EXPECT_TRUE(anim->IsPlaying(B::Boost));
    EXPECT_TRUE(basket->activeSelf());
    EXPECT_EQ(basket->GetParent(), model);
    driver->Jump(1.0f);
    driver->Slide(true);
    driver->ChangeLane(true, true);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::SuperBoost);
    EXPECT_TRUE(anim->IsPlaying(B::Boost));
    driver->EndBoost();
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Running);
    EXPECT_TRUE(anim->IsPlaying(B::Run));
    engine.Step(1.0f / 60);
    EXPECT_FALSE(driver->basket);  // destroyed

    Make(Characters::Unicorn);
    driver->StartBoost();
    EXPECT_TRUE(anim->IsPlaying(B::Run));
    EXPECT_FALSE(anim->IsPlaying(B::Boost));
    driver->CheckRightAnimationPlaying(true, PlayerState::SuperBoost);
    EXPECT_FALSE(basket->activeSelf());
    EXPECT_EQ(basket->GetParent(), nullptr);
}

TEST_F(PlayerAnimationTest, LooksBackEveryFifteenSecondsWhileRunningUntilTheModelIsGone) {
    EXPECT_TRUE(anim->IsPlaying(B::HeadTurn));  // the first look comes at once
    engine.Run(120);
    EXPECT_FALSE(anim->isPlaying());
    driver->CheckRightAnimationPlaying(true, PlayerState::Running);  // as the pet controller does each step
    EXPECT_TRUE(anim->IsPlaying(B::Run));
    engine.Run(12 * 60);
    EXPECT_FALSE(anim->IsPlaying(B::HeadTurn));
    engine.Run(70);  // past 15 s
    EXPECT_TRUE(anim->IsPlaying(B::HeadTurn));
    GameObject::Destroy(model);
    engine.Run(20 * 60);  // the routine ends by itself: nothing to crash on

    Make(Characters::Unicorn);
    engine.Run(16 * 60);
    EXPECT_TRUE(anim->IsPlaying(B::Run));
    EXPECT_FALSE(anim->IsPlaying(B::HeadTurn));
}
