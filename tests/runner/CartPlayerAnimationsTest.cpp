/*
 * Drives one CartPlayerAnimations over a rider built from the test manifest and checks that its
 * two Animation rigs, the pet's and the cart's, stay in step. The fixture makes a fresh rider for
 * each test. The tests call the driver directly and read back clip speeds, playing clips and
 * PlayerAnimationState, stepping the engine only where clip time has to pass.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/AssetManifest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "runner/CartPlayerAnimations.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestDataDir.h"

namespace {
using C = CartPlayerAnimations;

class CartPlayerAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData::ResetForTests();
        TempData::ResetForTests();
        LoadEmptyTestScene(engine);
        std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/assets.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        AssetManifest manifest = AssetManifest::Parse(text.str());
        auto asset = manifest.Find(GameConstants::VornBikeCharacterPrefabPaths::PugInCart);
        ASSERT_NE(asset, nullptr);
        rider = GameObject::Instantiate(asset->MakePrefab("Rider"));
        driver.emplace(rider);
        pet = driver->animation.Get();
        cart = driver->cartAnimation.Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both rigs
        // without a null check.
        ASSERT_TRUE(pet && cart);
    }
    void TearDown() override {
        TempData::ResetForTests();
        SaveData::ResetForTests();
    }
    // Declared before the driver and so destroyed after it. The rider and the two rigs are plain
    // pointers that the fixture does not free.
    Engine engine;
    GameObject* rider = nullptr;
    std::optional<CartPlayerAnimations> driver;
    Animation* pet = nullptr;
    Animation* cart = nullptr;
};
}  // namespace

TEST_F(CartPlayerAnimationsTest, BothRigsPlayTheSameClipsAndSpeeds) {
    EXPECT_EQ(pet->gameObject().GetSiblingIndex(), 0);
    EXPECT_EQ(cart->gameObject().GetName(), "Cart");
    for (Animation* rig : {pet, cart}) EXPECT_FLOAT_EQ(rig->GetState(C::jump1)->speed, 0.2f);

    driver->UpdateAnimationSpeeds(1.0f);  // exactly 1 leaves the jump and duck speeds
    for (Animation* rig : {pet, cart}) {
        // 0.9 is a marker that the driver would not set itself. Finding it again after the next
        // call shows that a speed of 1 writes nothing.
        rig->GetState(C::duck)->speed = 0.9f;
    }
    driver->UpdateAnimationSpeeds(1.0f);
    for (Animation* rig : {pet, cart}) {
        EXPECT_FLOAT_EQ(rig->GetState(C::jump1)->speed, 0.2f);
        EXPECT_FLOAT_EQ(rig->GetState(C::duck)->speed, 0.9f);
    }
    // Below 1 the jump and duck speeds scale from their base values, 0.2 * 0.5 = 0.1 and 0.7 * 0.5
    // = 0.35, and not from the 0.9 set by hand. Run stays at 1.
    driver->UpdateAnimationSpeeds(0.5f);
    for (Animation* rig : {pet, cart}) {
        EXPECT_FLOAT_EQ(rig->GetState(C::run)->speed, 1.0f);
        EXPECT_FLOAT_EQ(rig->GetState(C::jump1)->speed, 0.1f);
        EXPECT_FLOAT_EQ(rig->GetState(C::duck)->speed, 0.35f);
    }
    // Above 1 the duck speed is held at its base of 0.7 and does not grow to 2.1.
    driver->UpdateAnimationSpeeds(3.0f);
    EXPECT_FLOAT_EQ(cart->GetState(C::duck)->speed, 0.7f);

    driver->Slide(false);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Sliding);
    for (Animation* rig : {pet, cart}) {
        EXPECT_TRUE(rig->IsPlaying(C::duck));
        EXPECT_FALSE(rig->IsPlaying(C::run));
    }
    driver->PlayDeathAnim(0);
    EXPECT_TRUE(pet->IsPlaying(C::crash) && cart->IsPlaying(C::crash));
}

TEST_F(CartPlayerAnimationsTest, LaneChangeOnTheGroundHopsThroughThePetController) {
    std::vector<std::pair<float, bool>> hops;
    float jumpSpeedDuringHop = 0.0f;
    // The hook takes the place of the pet's controller. It reads the jump clip's speed inside the
    // call, because the slower speed holds only while the hop is being requested and is gone once
    // ChangeLane returns.
    driver->requestJump = [&](float mod, bool doubleJump) {
        hops.emplace_back(mod, doubleJump);
        jumpSpeedDuringHop = pet->GetState(C::jump1)->speed;
    };
    driver->ChangeLane(true, true);
    ASSERT_EQ(hops.size(), 1u);
    EXPECT_FLOAT_EQ(hops[0].first, 0.4f);
    EXPECT_FALSE(hops[0].second);
    EXPECT_FLOAT_EQ(jumpSpeedDuringHop, 0.05f);
    EXPECT_FLOAT_EQ(pet->GetState(C::jump1)->speed, 0.2f);
    engine.Run(15);  // 0.25 s into the 0.4 s clip
    EXPECT_TRUE(pet->IsPlaying(C::moveLeft) && cart->IsPlaying(C::moveLeft));
    driver->ChangeLane(true, false);  // in the air: no hop; the playing clip starts over on both rigs
    EXPECT_EQ(hops.size(), 1u);
    // Had the clip merely gone on, its time would be about 0.25 here.
    EXPECT_FLOAT_EQ(pet->GetState(C::moveLeft)->time, 0.0f);
    EXPECT_FLOAT_EQ(cart->GetState(C::moveLeft)->time, 0.0f);
}

TEST_F(CartPlayerAnimationsTest, DropsLandingsAndCorrectionsFollowTheRidersState) {
    // v exactly 0 at 0.5 above the ground: the rider falls (the pet on foot would not).
    pet->Play(C::moveLeft);
    driver->PlayerAnimationState = PetAnimationState::Jumping;
    driver->JumpDrop(0.0f, false, 0.5f);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Falling);
    EXPECT_TRUE(pet->IsPlaying(C::run));
    driver->JumpLand();
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Running);

    // "jump1" is asked for on a jump; the rigs have no such clip and go on as they were, quietly.
    LogCapture log;
    driver->Jump(1.0f);
    EXPECT_EQ(driver->PlayerAnimationState, PetAnimationState::Jumping);
    EXPECT_TRUE(pet->IsPlaying(C::run));
    EXPECT_EQ(log.Count("no such clip"), 0u);

    pet->Stop();
    driver->PlayerAnimationState = PetAnimationState::Running;
    // With true and Dead the stopped pet is left alone, although its state still says Running.
    // With false and Running the clip that fits the state is started again.
    driver->CheckRightAnimationPlaying(true, PlayerState::Dead);
    EXPECT_FALSE(pet->isPlaying());
    driver->CheckRightAnimationPlaying(false, PlayerState::Running);
    EXPECT_TRUE(pet->IsPlaying(C::run));

    // Both rigs are moved and stopped first so that each effect of the revive can be seen: both
    // return to zero, but only the cart starts running.
    pet->transform().localPosition = {0, 3, 0};
    cart->transform().localPosition = {1, 0, 0};
    pet->Stop();
    cart->Stop();
    driver->OnRevive();
    EXPECT_EQ(pet->transform().localPosition, Vector3::zero());
    EXPECT_EQ(cart->transform().localPosition, Vector3::zero());
    EXPECT_TRUE(cart->IsPlaying(C::run));
    EXPECT_FALSE(pet->isPlaying());
}
