/*
 * Checks the reward visuals: icons that burst out of one object and fly to another, the icon
 * pulse, and a one-shot effect of particles with sound. The fixture builds a small canvas, an
 * inactive template and the service. A static spawn call then clones the template, and the tests
 * reach the clone through the service's cachedParticle. That reference turns empty once the burst
 * has destroyed itself, so a test connects its listeners right after the spawn and then advances
 * the burst with Frames.
 */
#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "frontend/RewardBurst.h"
#include "frontend/RewardEffect.h"
#include "frontend/UIBurstParticles.h"
#include "tests/frontend/FrontendSceneFixture.h"

namespace {
class RewardEffectsTest : public FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        // Both classes keep static state, which would otherwise carry over from the test before.
        RewardBurst::ResetForTests();
        Device::ResetForTests();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
        start = GameObject::Create("DailyRewardButton", canvas);
        start->GetTransform().localPosition = {540, 400, 0};
        end = GameObject::Create("CoinIcon", canvas);
        end->GetTransform().localPosition = {900, 1800, 0};
        label = GameObject::Create("CoinLabel", canvas)->AddComponent<Label>();
        GameObject* holder = GameObject::Create("Bursts", canvas);
        GameObject* templateObject = GameObject::Create("BurstTemplate", holder);
        // The template stays inactive and is only cloned; the clones go under the same parent,
        // which the daily reward test checks.
        templateObject->SetActive(false);
        templateObject->AddComponent<RectTransform>();
        auto* burstTemplate = templateObject->AddComponent<UIBurstParticles>();
        // The shortest flight. The time bounds of the end-of-run test are worked out from this 0.5
        // s.
        burstTemplate->timeToTravel = 0.5f;
        service = GameObject::Create("RewardBurst")->AddComponent<RewardBurst>();
        service->template_ = burstTemplate;
        service->endPoint = end;
    }
    GameObject* start = nullptr;
    GameObject* end = nullptr;
    Label* label = nullptr;
    RewardBurst* service = nullptr;
};
}  // namespace

TEST_F(RewardEffectsTest, EndOfRunBurstCountsTheLabelUpToTheSavedTotal) {
    TempData::loadedCloudSave = true;
    // The 1000 saved coins already include the 250 of the run, so the count starts at 1000 - 250 =
    // 750 and ten icons add 25 each.
    SaveData::SetCoins(1000);
    TempData::coinsCollectedOnRun = 250;
    RewardBurst::SpawnRewardBurst(start, end, RewardBurstVersions::EOLNoAdWatched, {50, 50}, "coin", 10, label);
    UIBurstParticles* burst = service->cachedParticle.Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(TempData::coinBurstTempCoins, 750.0f);
    std::vector<std::string> labels;
    // Records the text the label already has when an icon lands, so the first entry is 775 and not
    // 750.
    burst->onParticleFinished.Connect([&] { labels.push_back(label->text); });
    bool finished = false;
    burst->onFinished.Connect([&] { finished = true; });
    float elapsed = 0.0f;
    // The 5 s cap ends the loop if the burst never finishes, and the assertion after it then
    // fails.
    while (!finished && elapsed < 5.0f) {
        Frames(1);
        elapsed += kFrame;
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(labels, (std::vector<std::string>{"775", "800", "825", "850", "875", "900", "925", "950", "975",
                                                "1,000"}));
    EXPECT_EQ(label->text, "1,000");
    // Spring-out 0.2 s + wait 0.2 s + a flight of timeToTravel to timeToTravel + 1 seconds.
    EXPECT_GE(elapsed, 0.2f + 0.2f + 0.5f - 2 * kFrame);
    // With the 0.5 s template the range is 0.9 s to 1.9 s; the few frames of slack absorb rounding
    // to whole frames.
    EXPECT_LE(elapsed, 0.2f + 0.2f + 1.5f + 3 * kFrame);
    Frames(1);
    EXPECT_FALSE(service->cachedParticle);  // the burst destroyed its icons and itself
}

TEST_F(RewardEffectsTest, DailyRewardVersionsAdjustTheClone) {
    // Twenty icons get a tighter, slower burst at the requested size, while the five below keep
    // the template's timings and have their 40 x 40 doubled to 80 x 80.
    RewardBurst::SpawnRewardBurst(start, end, RewardBurstVersions::DailyReward, {40, 40}, "gem", 20, label);
    UIBurstParticles* big = service->cachedParticle.Get();
    EXPECT_FLOAT_EQ(big->burstMaxRadius, 0.25f);
    EXPECT_FLOAT_EQ(big->burstTime, 0.3f);
    EXPECT_FLOAT_EQ(big->afterBurstWaitTime, 0.2f);
    EXPECT_EQ(big->particleSize, Vector2(40, 40));
    EXPECT_EQ(big->_particles.size(), 20u);
    EXPECT_EQ(big->gameObject().GetParent(), service->template_->gameObject().GetParent());

    // The first burst has not run a frame yet; cachedParticle moves on to the newer clone.
    RewardBurst::SpawnRewardBurst(start, end, RewardBurstVersions::DailyReward, {40, 40}, "gem", 5, label);
    UIBurstParticles* small = service->cachedParticle.Get();
    EXPECT_FLOAT_EQ(small->burstMaxRadius, 0.4f);  // the template's timings
    EXPECT_FLOAT_EQ(small->burstTime, 0.2f);
    EXPECT_EQ(small->particleSize, Vector2(80, 80));
    EXPECT_EQ(label->text, "");  // the daily reward does not count the label
    EXPECT_FALSE(service->template_->gameObject().activeSelf());
}

TEST_F(RewardEffectsTest, CornerPointSidesOfTheLine) {
    const Vector3 s{0, 0, 0}, level{100, 0, 0}, high{100, 100, 0};
    struct Case {
        Vector3 end, burst, corner;
    };
    // The line runs from s to the end point. On the rising one the height at x = 20 is 20, so a
    // burst at y = 60 lies above and gives (20, 100); at x = 60 a burst at y = 20 lies below and
    // gives (100, 20). A level line swaps the choice: below takes the burst's x, on or above takes
    // the end's x.
    for (Case c : {Case{level, {50, -10, 0}, {50, 0, 0}},     // below a level line: (burst x, end y)
                   Case{level, {50, 0, 0}, {100, 0, 0}},      // on it: (end x, burst y)
                   Case{level, {50, 10, 0}, {100, 10, 0}},    // above it
                   Case{high, {20, 60, 0}, {20, 100, 0}},     // end higher, burst above the line
                   Case{high, {60, 20, 0}, {100, 20, 0}}}) {  // end higher, burst below
        EXPECT_EQ(UIBurstParticles::CornerPoint(s, c.end, c.burst), c.corner);
    }
}

TEST_F(RewardEffectsTest, EmptyBurstFinishesAndPulseIgnoresALargeIcon) {
    // With no icons there is no landing to end the burst, yet it must still raise onFinished and
    // destroy itself within the 150 frames.
    RewardBurst::SpawnRewardBurst(start, end, RewardBurstVersions::DailyReward, {40, 40}, "gem", 0, label);
    bool finished = false;
    service->cachedParticle->onFinished.Connect([&] { finished = true; });
    Frames(150);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(service->cachedParticle);

    end->GetTransform().localScale = {1.3f, 1.3f, 1.3f};
    // The icon is already enlarged to 1.3, so the pulse leaves it alone and does not jump to 1.5.
    service->StartRoutine(service->PulseIcon(end, {1.5f, 1.5f, 1.5f}));
    Frames(3);
    EXPECT_FLOAT_EQ(end->GetTransform().localScale.x, 1.3f);
    end->GetTransform().localScale = Vector3::one();
    service->StartRoutine(service->PulseIcon(end, {1.3f, 1.3f, 1.3f}));
    // StartRoutine runs the first step at once: the scale jumps to 1.3 and has already moved
    // kFrame * 10 of the 0.3 back towards 1.
    EXPECT_NEAR(end->GetTransform().localScale.x, 1.3f - 0.3f * kFrame * 10.0f, 1e-4f);
    Frames(6);
    EXPECT_FLOAT_EQ(end->GetTransform().localScale.x, 1.0f);
}

TEST_F(RewardEffectsTest, RewardEffectPlaysParticlesAndSound) {
    GameAudioController* audio = MakeAudio();
    GameObject* go = GameObject::Create("PooCleanEffect");
    auto* effect = go->AddComponent<RewardEffect>();
    effect->particles = go->AddComponent<ParticleSystem>();
    effect->audioClip = audio->win;
    effect->Play();
    EXPECT_TRUE(effect->particles->isPlaying());
    // The effect plays through the shared controller, so its clip turns up on the first source of
    // the idle pool.
    EXPECT_EQ(audio->audioSourcePool[0]->clip(), audio->win);
    EXPECT_TRUE(audio->audioSourcePool[0]->isPlaying());
}
