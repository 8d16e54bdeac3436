#include "events/ProgressTrackCards.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "tests/EmptyTestScene.h"

namespace {
using namespace std::chrono;
constexpr float Frame = 1.0f / 60.0f;

// One track card drawn for a week's tokens.
class TrackCard : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::loadedCloudSave = true;
        ASSERT_TRUE(LoadEmptyTestScene(engine, Frame));
        TempData::cachedNow = Clock::Instant{sys_days{year{2026} / 3 / 2}} + hours{10};
        WeeklyHuntData::OnAwake();
        GameObject* content = GameObject::Create("Content");
        content->AddComponent<RectTransform>();
        card = ProgressTrackCards::Build(*content, 0);
        engine.Step(Frame);
    }
    void Show(int tokens, int item) {
        SaveData::SetLadybirdTokensThisWeek(tokens);
        WeeklyHuntData::UpdateTokensEarned();
        card->UpdateCard({0.0f, ProgressTrackCards::CardHeight * static_cast<float>(item)}, item);
    }
    static bool Green(const ProgressTrackCards::RewardNode& node) { return node.nodeColour->color.g > node.nodeColour->color.r + 0.2f; }
    Engine engine;
    ProgressTrackCards* card = nullptr;
};
}  // namespace

TEST_F(TrackCard, NodesFollowTheWeeksTokens) {
    const ProgressTrackCards::RewardNode& first = card->rewardNode01;
    const ProgressTrackCards::RewardNode& second = card->rewardNode02;
    // 0 tokens: node 0 is reached with an empty bar and no reward; node 1 waits, white.
    Show(0, 0);
    EXPECT_TRUE(Green(first));
    EXPECT_FLOAT_EQ(first.fill->fillAmount(), 0.0f);
    EXPECT_FALSE(first.rewardHolder->activeSelf());
    EXPECT_FALSE(Green(second));
    EXPECT_EQ(second.nodeText->text, "5");
    EXPECT_EQ(second.rewardText->text, "100");
    EXPECT_FALSE(second.claimRewardButton->interactable);
    // 4 tokens: the bar from node 0 is four fifths full.
    Show(4, 0);
    EXPECT_FLOAT_EQ(first.fill->fillAmount(), 0.8f);
    EXPECT_FALSE(Green(second));
    // 5 tokens: node 1 is reached and claimable.
    Show(5, 0);
    EXPECT_TRUE(Green(second));
    EXPECT_TRUE(second.claimRewardButton->interactable);
    // Item 11 shows nodes 22 and 23: 23 offers 18 gems, not reached yet.
    Show(5, 11);
    EXPECT_EQ(card->rewardNode02.index, 23);
    EXPECT_EQ(card->rewardNode02.rewardText->text, "18");
    EXPECT_EQ(card->rewardNode02.huntRewardType, HuntRewardType::Gems);
    EXPECT_EQ(card->rewardNode01.nodeText->text, "110");
    // Item 13 (nodes 26 and 27) past the table: no rewards even when reached.
    Show(140, 13);
    EXPECT_FALSE(card->rewardNode01.rewardHolder->activeSelf());
    EXPECT_FALSE(card->rewardNode02.rewardHolder->activeSelf());
}

TEST_F(TrackCard, TheClaimButtonGrantsOnceAndShowsTheClaimedNode) {
    Show(5, 0);
    SaveData::SetCoins(0);
    Button* claim = card->rewardNode02.claimRewardButton.Get();
    EXPECT_TRUE(claim->Press());
    EXPECT_FALSE(claim->Press()) << "the claimed node's button is no longer interactive";
    card->rewardNode02.ClaimReward();  // a second press landing in the same frame
    EXPECT_EQ(SaveData::Coins(), 100);
    EXPECT_TRUE(WeeklyHuntData::Collected(1));
    EXPECT_TRUE(card->rewardNode02.rewardText->text.empty());
    EXPECT_EQ(card->rewardNode02.rewardImage->sprite, "Rewards/Claimed");
    // Drawn again (as after a restart), it stays claimed.
    Show(5, 0);
    EXPECT_FALSE(card->rewardNode02.claimRewardButton->interactable);
    EXPECT_TRUE(card->rewardNode02.rewardText->text.empty());
}
