#include "screens/MenuPlay.h"

#include <gtest/gtest.h>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Slider.h"
#include "events/Mission.h"
#include "runner/PowerBar.h"
#include "tests/EmptyTestScene.h"

namespace {

class MenuPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
        SaveData::ResetForTests();
        RemoteConfigData::ResetForTests();
        TempData::ResetForTests();
        Mission::ResetForTests();
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        GameObject* root = GameObject::Create("MenuPlay");
        play = root->AddComponent<MenuPlay>();
        for (std::size_t i = 0; i < play->powerBars.size(); ++i) {
            GameObject* bar = GameObject::Create("PowerBar" + std::to_string(i + 1), root);
            play->powerBars[i] = bar->AddComponent<PowerBar>();
            play->powerBars[i]->imageFill = GameObject::Create("Fill", bar)->AddComponent<Slider>();
        }
    }
    void TearDown() override {
        TempData::ResetForTests();
        SaveData::ResetForTests();
    }
    void NoPowerUps() {
        TempData::magnetTimeRemaining = TempData::invincibilityTimeRemaining = 0.0f;
        TempData::doubleJumpTimeRemaining = TempData::scoreMultiplierTimeRemaining = 0.0f;
    }
    // Bar n (1-4): shown, and its fill.
    bool Shown(int n) const { return play->powerBars[static_cast<std::size_t>(n - 1)]->gameObject().activeSelf(); }
    float Fill(int n) const { return play->powerBars[static_cast<std::size_t>(n - 1)]->imageFill->value(); }
    PowerBar::PowerType Type(int n) const { return play->powerBars[static_cast<std::size_t>(n - 1)]->powerType; }

    Engine engine;
    MenuPlay* play = nullptr;
};

}  // namespace

TEST_F(MenuPlayTest, PowerBarsPutTheLongestFirstAndHideTheIdleOnes) {
    NoPowerUps();
    TempData::magnetTimeRemaining = 9.0f;
    TempData::magnetTotalTimeRemaining = 10.0f;
    TempData::scoreMultiplierTimeRemaining = 2.0f;
    TempData::scoreMultiplierTotalTimeRemaining = 10.0f;
    play->UpdatePowerBars();
    EXPECT_EQ(Type(1), PowerBar::PowerType::Magnet);
    EXPECT_NEAR(Fill(1), 0.9f, 1e-5f);
    EXPECT_EQ(Type(2), PowerBar::PowerType::X2);
    EXPECT_NEAR(Fill(2), 0.2f, 1e-5f);
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(3));
    EXPECT_FALSE(Shown(4));

    // The shield alone reads on a fixed 30-second scale.
    NoPowerUps();
    TempData::invincibilityTimeRemaining = 12.0f;
    play->UpdatePowerBars();
    EXPECT_EQ(Type(1), PowerBar::PowerType::Shield);
    EXPECT_NEAR(Fill(1), 0.4f, 1e-5f);
    EXPECT_FALSE(Shown(2));
}

TEST_F(MenuPlayTest, DogShowRanksFollowTheSegmentThresholdsAndAreAlwaysStored) {
    struct Case {
        int segment, tokens, rank;
    };
    // Segments out of range read as the nearest row.
    for (Case c : {Case{1, 5, 2}, Case{0, 3, 0}, Case{0, 5, 1}, Case{3, 21, 4}, Case{4, 0, 0}, Case{9, 10, 4}, Case{-3, 5, 1}}) {
        EXPECT_EQ(MenuPlay::GallowinRank(c.segment, c.tokens), c.rank) << c.segment << " " << c.tokens;
        TempData::currGallowinSeg = c.segment;
        TempData::currGallowinTokens = c.tokens;
        TempData::maxGallowinTokens = 20;
        TempData::currentGallowinRank = -1;
        play->UpdateGallowinTokens();  // no trophy icon in this scene: the rank is stored all the same
        EXPECT_EQ(TempData::currentGallowinRank, c.rank);
    }
    // No tokens needed: the bar reads 0 rather than dividing by zero.
    Slider* bar = GameObject::Create("Bar")->AddComponent<Slider>();
    play->gallowinTokenBar = bar;
    TempData::maxGallowinTokens = 0;
    TempData::currGallowinTokens = 3;
    play->UpdateGallowinTokens();
    EXPECT_EQ(bar->value(), 0.0f);
}

TEST_F(MenuPlayTest, MultiplierTextHidesAtOneAndGroupsThousands) {
    Label* text = GameObject::Create("Multiplier")->AddComponent<Label>();
    play->scoreMultiplierText = text;
    struct Case {
        int multiplier;
        bool shown;
        const char* text;
    };
    for (Case c : {Case{1, false, ""}, Case{12, true, "x12"}, Case{1500, true, "x1,500"}}) {
        Mission::currentRank = 1;
        TempData::SetScoreMultiplier(c.multiplier);
        play->UpdateMultiplier();
        EXPECT_EQ(text->gameObject().activeSelf(), c.shown) << c.multiplier;
        if (c.shown) {
            EXPECT_EQ(text->text, c.text);
        }
    }
}
