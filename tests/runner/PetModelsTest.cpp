#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GameConstants.h"
#include "engine/Animation.h"
#include "engine/AssetManifest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "runner/BasePlayerAnimations.h"
#include "runner/VornCharaceBikeManager.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestDataDir.h"

namespace {
using P = GameConstants::VornBikeCharacterPrefabPaths;

// The game's model addresses in Characters order: on foot, then in the cart.
const std::string_view kOnFoot[] = {
    P::Labrador, P::WhiteKitten, P::BlackKitten, P::GingerKitten, P::Husky,  P::Pug,     P::Rabbit,
    P::Dachshund, P::Reindeer,   P::Unicorn,     P::Donkey,       P::Piglet, P::Duckling, P::Lamb,
    P::Lion,     P::XmasCat,     P::ElfCat,      P::Lioness,      P::LoveHeartCat, P::EasterDuckling,
    P::EasterRabbit, P::Dalmation, P::SpottedPig, P::YellowLamb,  P::Zebra,
};
const std::string_view kInCart[] = {
    P::LabradorInCart, P::WhiteCatInCart, P::BlackCatInCart, P::GingerCatInCart, P::HuskyInCart,
    P::PugInCart,      P::RabbitInCart,   P::DachshundInCart, P::ReindeerInCart, P::UnicornInCart,
    P::DonkeyInCart,   P::PigletInCart,   P::DucklingInCart, P::LambInCart,      P::LionInCart,
    P::XmasCatInCart,  P::ElfCatInCart,   P::LionessInCart,  P::LoveHeartCatInCart, P::EasterDucklingInCart,
    P::EasterRabbitInCart, P::DalmatianInCart, P::SpottedPigInCart, P::YellowLambInCart, P::ZebraInCart,
};
const char* const kCartClips[] = {"Idle", "Jump", "ChangeLeft", "ChangeRight", "Duck", "Die"};

class PetModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadEmptyTestScene(engine);
        std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/assets.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        LogCapture log;
        manifest = AssetManifest::Parse(text.str());
        EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0u);
        table = GameObject::Create("Pet models")->AddComponent<VornCharaceBikeManager>();
    }
    GameObject* Make(std::string_view address) {
        auto asset = manifest.Find(address);
        return asset ? GameObject::Instantiate(asset->MakePrefab(std::string(address))) : nullptr;
    }
    Engine engine;
    AssetManifest manifest;
    VornCharaceBikeManager* table = nullptr;
};
}  // namespace

TEST_F(PetModelsTest, TableMatchesTheGameAddressesAndRefusesOtherIndices) {
    ASSERT_EQ(table->characterAssetData.size(), 25u);
    for (int pet = 0; pet < 25; ++pet) {
        EXPECT_EQ(table->GetCharacter(pet, 0)->path, kOnFoot[pet]) << pet;
        EXPECT_EQ(table->GetCharacter(pet, 1)->path, kInCart[pet]) << pet;
        EXPECT_FALSE(table->GetCharacter(pet, 0)->IsLoaded());
    }
    EXPECT_EQ(table->GetCharacter(24, 1)->path, "Assets/AdressableResources/Characters/Pet/Minecart/ZebraInCart.prefab");
    EXPECT_EQ(table->GetCharacter(25, 0), nullptr);
    EXPECT_EQ(table->GetCharacter(-1, 0), nullptr);
    EXPECT_EQ(table->GetCharacter(0, 2), nullptr);
    table->characterAssetData[3][0].path = "kept";
    table->Initialize();
    EXPECT_EQ(table->characterAssetData.size(), 25u);
    EXPECT_EQ(table->GetCharacter(3, 0)->path, "kept");
}

TEST_F(PetModelsTest, EveryOnFootModelCarriesTheRunnerClipsAndStartsRunning) {
    const char* const clips[] = {
        BasePlayerAnimations::Run,    BasePlayerAnimations::MoveLeft, BasePlayerAnimations::MoveRight,
        BasePlayerAnimations::Jump1,  BasePlayerAnimations::Jump2,    BasePlayerAnimations::Drop,
        BasePlayerAnimations::Slide1, BasePlayerAnimations::Slide2,   BasePlayerAnimations::Slide3,
        BasePlayerAnimations::Crash,  BasePlayerAnimations::StumbleAnim, BasePlayerAnimations::Land,
        BasePlayerAnimations::HeadTurn, BasePlayerAnimations::Boost,
    };
    for (std::string_view address : kOnFoot) {
        SCOPED_TRACE(address);
        GameObject* model = Make(address);
        ASSERT_NE(model, nullptr);
        Animation* anim = model->GetComponentInChildren<Animation>();
        ASSERT_NE(anim, nullptr);
        for (const char* clip : clips) {
            ASSERT_TRUE(anim->HasClip(clip)) << clip;
            EXPECT_GT(anim->GetState(clip)->length(), 0.0f) << clip;
        }
        EXPECT_TRUE(anim->IsPlaying(BasePlayerAnimations::Run));
    }
    // The run loops; a jump, once slowed to 0.2 as the driver does, holds its last pose.
    Animation* anim = Make(kOnFoot[0])->GetComponentInChildren<Animation>();
    anim->GetState(BasePlayerAnimations::Jump1)->speed = 0.2f;
    anim->Play(BasePlayerAnimations::Jump1);
    engine.Run(120);
    EXPECT_TRUE(anim->IsPlaying(BasePlayerAnimations::Jump1));
    anim->Play(BasePlayerAnimations::Slide1);
    engine.Run(60);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(PetModelsTest, EveryCartModelHasAPetRigThenACartRigAndThePropsResolve) {
    for (std::string_view address : kInCart) {
        SCOPED_TRACE(address);
        GameObject* rider = Make(address);
        ASSERT_NE(rider, nullptr);
        ASSERT_GE(rider->ChildCount(), 2u);
        for (std::size_t rig = 0; rig < 2; ++rig) {
            Animation* anim = rider->GetChild(rig)->GetComponent<Animation>();
            ASSERT_NE(anim, nullptr) << rig;
            for (const char* clip : kCartClips) EXPECT_TRUE(anim->HasClip(clip)) << rig << " " << clip;
            EXPECT_TRUE(anim->IsPlaying("Idle"));
        }
        EXPECT_EQ(rider->GetChild(1)->GetName(), "Cart");
    }
    for (std::string_view prop : {P::PlayerShadow, P::Basket, P::MagnetHelmet}) {
        EXPECT_NE(manifest.Find(prop), nullptr) << prop;
    }
}
