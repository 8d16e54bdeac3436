/*
 * Checks how the pop-up puts a pet model under its render holder by way of the asset pool. Asking
 * for a pet starts a pooled load; when it completes, the model is parented to the holder, the
 * holder is placed for that pet, and the path is recorded in previousPath, which the tests wait
 * on.
 */
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TextResources.h"
#include "frontend/MenuPopupManager.h"
#include "petcare/PetTitleCharacterManager.h"
#include "runner/PoolingManager.h"
#include "runner/VornCharaceBikeManager.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestDataDir.h"

namespace {
class PopupPetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        // The pop-up's registry, here holding the run's on-foot models.
        auto* table = GameObject::Create("Pet models")->AddComponent<VornCharaceBikeManager>();
        // Only the first column of each row is copied, in table order, because the number given to
        // CreateCharacterModels selects by position: 5 brings the pug, 9 the unicorn.
        for (const auto& pair : table->characterAssetData) registry.characters.push_back({pair[0]});
        popup = GameObject::Create("Popup")->AddComponent<MenuPopupManager>();
        popup->characterBikeManager = &registry;
        parent = GameObject::Create("PetRenderParent");
        // Starts hidden so that the later check proves the pop-up switched it on.
        parent->SetActive(false);
        holder = GameObject::Create("PetRenderHolder", parent);
        popup->petRenderParent = parent;
        popup->petRenderHolder = holder;
    }
    void TearDown() override {
        Assets::ResetForTests();
        TextResources::ResetForTests();
    }
    // Waits up to 30 frames, since the path changes only when the load is done.
    bool Shown(const char* name) {
        return engine.RunUntil([&] { return popup->previousPath.find(name) != std::string::npos; }, 30);
    }
    Engine engine;
    PetTitleCharacterManager registry;
    MenuPopupManager* popup = nullptr;
    GameObject* parent = nullptr;
    GameObject* holder = nullptr;
};
}  // namespace

TEST_F(PopupPetModelTest, ThePetModelComesFromThePoolUnderTheHolderAndIsDestroyedThroughIt) {
    popup->CreateCharacterModels(5);
    ASSERT_TRUE(Shown("Pug"));
    Ref<GameObject> pug = popup->petObject;
    ASSERT_TRUE(pug);
    EXPECT_EQ(pug->GetTransform().parent(), &holder->GetTransform());
    EXPECT_FLOAT_EQ(holder->GetTransform().localPosition.z, 1.07f);
    EXPECT_TRUE(parent->activeSelf());

    // The next pet: the pug's instance is destroyed through its pool.
    popup->CreateCharacterModels(9);
    ASSERT_TRUE(Shown("Unicorn"));
    EXPECT_FALSE(pug);
    EXPECT_EQ(holder->GetTransform().childCount(), 1);
    // The holder's depth differs by pet: 1.07 for the pug, 1.6 here.
    EXPECT_FLOAT_EQ(holder->GetTransform().localPosition.z, 1.6f);
}

TEST_F(PopupPetModelTest, AModelStillLoadingForAnEarlierPetIsNeverShown) {
    Assets::SetLoadLatencyFrames(3);
    popup->CreateCharacterModels(5);
    // Asked for before the first load can finish, so two loads overlap and the earlier result must
    // be discarded.
    popup->CreateCharacterModels(13);
    ASSERT_TRUE(Shown("Lamb"));
    // Ten more frames outlast both three-frame loads, so a late pug would have replaced the lamb
    // or added a second child.
    engine.Run(10);
    EXPECT_NE(popup->previousPath.find("Lamb"), std::string::npos);
    EXPECT_EQ(holder->GetTransform().childCount(), 1);
}
