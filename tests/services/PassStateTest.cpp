/*
 * Checks when the game treats the player as holding the pass: through the store's pass programme,
 * an active subscription, or, with no store to ask, a saved subscription that has not expired. The
 * store's answer and the cloud record must both be in before the online check runs, and its result
 * then reaches the screens. The later tests cover the timer for pass holders, which measures
 * against TempData::cachedNow, so they move time by setting that value.
 */
#include <gtest/gtest.h>

#include "core/PersistentManagerLoader.h"
#include "engine/SceneManager.h"
#include "services/AdsUtility.h"
#include "services/PlayPassSetup.h"
#include "services/PlayPassTimer.h"
#include "tests/core/RemoteConfigTestSupport.h"
#include "tests/services/StoreWorld.h"

namespace {
class PassStateTest : public StoreWorld {
protected:
    // Creates the component only when there is none, so a test can call this freely, also after a
    // Reinstall.
    AdsUtility& Ads() {
        if (!AdsUtility::Instance) SceneManager::PersistentScene()->CreateGameObject("Ads")->AddComponent<AdsUtility>();
        return *AdsUtility::Instance.Get();
    }
};

// What the start-up makes of the store's answer once the cloud record is in.
TEST_F(PassStateTest, ThePassHoldsOnlyWhenTheStoreReturnedProductZeroAtNoPrice) {
    // The pass and the hidden shop are separate results: a subscriber has the pass but still sees
    // purchases, so noIAPs is true for the pass programme alone. An empty list, or one without
    // product 0, must not be taken for a free catalogue, even with the programme switched on.
    struct Case {
        const char* name;
        nlohmann::json billing;
        bool pass;
        bool noIAPs;
        bool ownsSubscription;
    };
    const Case cases[] = {
        {"pass programme", {{"passProgramme", true}}, true, true, false},
        {"priced products", nlohmann::json::object(), false, false, false},
        {"empty list", {{"products", nlohmann::json::array()}}, false, false, false},
        {"product 0 not returned", {{"products", {"hoplarkgem1"}}, {"passProgramme", true}}, false, false, false},
        {"active subscription", {{"subscription", "active"}}, true, false, true},
        {"lapsed subscription", {{"subscription", "lapsed"}}, false, false, false},
    };
    for (const Case& c : cases) {
        // Removes the previous row's account, so that its subscription cannot count for this row.
        std::filesystem::remove_all(root / "account");
        Reinstall(c.billing);
        Ads();
        // A subscriber's flag saved earlier is replaced by what the store says.
        SaveData::SetOwnsSubscription(true);
        KVBillingManager::OnBillingInitialised(&PersistentManagerLoader::PostBillingInit);
        Run(2);
        EXPECT_EQ(TempData::HasPlayPassOrSub, c.pass) << c.name;
        EXPECT_EQ(TempData::showNoIAPs, c.noIAPs) << c.name;
        EXPECT_EQ(SaveData::OwnsSubscription(), c.ownsSubscription) << c.name;
        // The saved expiry must agree with the flag, because the offline rule reads both.
        EXPECT_EQ(SaveData::SubscriptionExpiry() > Clock::UtcNow(), c.ownsSubscription) << c.name;
    }
}

TEST_F(PassStateTest, TheSubscriptionStateWaitsForTheCloudRecord) {
    TempData::loadedCloudSave = false;
    Start({{"subscription", "active"}});
    Ads();
    KVBillingManager::OnBillingInitialised(&PersistentManagerLoader::PostBillingInit);
    Run(5);
    // The store has answered by now, but the check still waits. Run early, its result would be
    // overwritten by the record that arrives next.
    EXPECT_FALSE(Ads().checkedPlayPass);
    // The record (of a device that never subscribed) replaces the device's values.
    SaveData::SetOwnsSubscription(false);
    TempData::loadedCloudSave = true;
    Run(2);
    // The store's answer is applied after the record's false, so the subscriber keeps the pass.
    EXPECT_TRUE(SaveData::OwnsSubscription());
    EXPECT_TRUE(TempData::HasPlayPassOrSub);
}

// Offline, both saved values are needed. Ownership with 24 hours left gives the pass, ownership
// that ended an hour ago does not, and a future expiry without the ownership flag does not either.
TEST_F(PassStateTest, AnOfflineSubscriberKeepsThePassOnlyUntilTheSavedExpiry) {
    Device::SetReachability(InternetReachability::NotReachable);
    Start();
    // The saved expiry is judged against this time, so the rows are built from the same value.
    TempData::cachedNow = Clock::UtcNow();
    struct Case {
        bool owns;
        std::chrono::hours expiresIn;
        bool pass;
    };
    const Case cases[] = {
        {true, std::chrono::hours(24), true},
        {true, std::chrono::hours(-1), false},
        {false, std::chrono::hours(24), false},
    };
    for (const Case& c : cases) {
        SaveData::SetOwnsSubscription(c.owns);
        SaveData::SetSubscriptionExpiry(TempData::cachedNow + c.expiresIn);
        Ads().CheckSavedSubscription();
        EXPECT_EQ(TempData::HasPlayPassOrSub, c.pass) << c.owns << " " << c.expiresIn.count();
    }
}

// Bought during play, then a start the store never answers: the delivery saved the expiry the
// offline rule trusts.
TEST_F(PassStateTest, ASubscriptionBoughtInPlayHoldsAtAnOfflineStartUntilItsExpiry) {
    Start();
    Buy(21);
    ASSERT_TRUE(SaveData::OwnsSubscription());
    const Clock::Instant expiry = KVBillingManager::Products[21].subscriptionExpiryDate;
    // Guards the comparison below, which would also hold if both sides were an unset date.
    ASSERT_TRUE(Clock::InRange(expiry));
    EXPECT_EQ(SaveData::SubscriptionExpiry(), expiry);
    struct Case {
        std::chrono::hours beforeExpiry;
        bool pass;
    };
    for (const Case& c : {Case{std::chrono::hours(1), true}, Case{std::chrono::hours(-1), false}}) {
        // The save is kept while the store stays silent, so the decision can rest only on what the
        // purchase wrote.
        Restart({{"start", "never"}});
        ASSERT_FALSE(KVBillingManager::IsInitialized());
        // A positive value puts the present before the expiry, and -1 puts it one hour after.
        TempData::cachedNow = expiry - c.beforeExpiry;
        Ads().CheckSavedSubscription();
        EXPECT_EQ(TempData::HasPlayPassOrSub, c.pass) << c.beforeExpiry.count();
    }
}

TEST_F(PassStateTest, AScreenMadeBeforeThePassCheckAdaptsOnceItHasRun) {
    Start({{"passProgramme", true}});
    Scene* scene = SceneManager::PersistentScene();
    auto* setup = scene->CreateGameObject("Screen")->AddComponent<PlayPassSetup>();
    GameObject* advertButton = scene->CreateGameObject("AdvertButton");
    GameObject* buyButton = scene->CreateGameObject("BuyButton");
    setup->adButtonObjects = {advertButton};
    setup->iapButtonObjects = {buyButton};
    // Nothing may be hidden yet: until the pass check has run, the screen cannot know whether its
    // advert and purchase buttons should go.
    Run(3);
    EXPECT_TRUE(advertButton->activeSelf());
    EXPECT_TRUE(buyButton->activeSelf());
    Ads().CheckPlayPass();
    // One frame is enough for a screen that already exists to notice the check and hide both
    // groups.
    Run(1);
    EXPECT_TRUE(setup->Adapted());
    EXPECT_FALSE(advertButton->activeSelf());
    EXPECT_FALSE(buyButton->activeSelf());
}

// Kept apart from PassStateTest because these tests need no store and build their own world with
// server values.
class PlayPassTimerTest : public ::testing::Test {};

// Hours must run past 23. One second into 2880 minutes the text is 2880 / 60 - 1 = 47, giving
// "47:59:59"; a clock-style hour would wrap round to 23. The shorter timer gives "23:59:59".
TEST_F(PlayPassTimerTest, LongTimersCountTotalHoursAndEndOnTime) {
    for (int minutes : {1440, 2880}) {
        RemoteConfigWorld world(ServerValues({{"PlayPassTimer", minutes}}));
        world.StartUp();
        const Clock::Instant start = Clock::UtcNow();
        TempData::cachedNow = start;
        GameObject* owner = SceneManager::PersistentScene()->CreateGameObject("Timer");
        auto* timer = owner->AddComponent<PlayPassTimer>();
        timer->saveStringIdentifier = "GiftBoxPlayPass";
        timer->timerText = SceneManager::PersistentScene()->CreateGameObject("Text")->AddComponent<Label>();
        timer->claimButton = SceneManager::PersistentScene()->CreateGameObject("Claim");
        timer->timerFill = SceneManager::PersistentScene()->CreateGameObject("Fill")->AddComponent<Image>();
        timer->StartTimer();
        TempData::cachedNow = start + std::chrono::seconds(1);
        world.engine->Run(1);
        const std::string expected = std::to_string(minutes / 60 - 1) + ":59:59";
        EXPECT_EQ(timer->timerText->text, expected) << minutes;
        // One second out of 86400 leaves the fill at about 0.99999, within the tolerance of a full
        // bar.
        EXPECT_NEAR(timer->timerFill->fillAmount(), 1.0f, 0.001f) << minutes;
        EXPECT_FALSE(timer->claimButton->activeSelf()) << minutes;
        // The end is tested on both sides: still active with one second left, finished at the
        // exact minute. Reaching the end hides the timer and shows the claim button.
        TempData::cachedNow = start + std::chrono::minutes(minutes) - std::chrono::seconds(1);
        world.engine->Run(1);
        EXPECT_TRUE(timer->active) << minutes;
        TempData::cachedNow = start + std::chrono::minutes(minutes);
        world.engine->Run(1);
        EXPECT_FALSE(timer->active) << minutes;
        EXPECT_TRUE(timer->claimButton->activeSelf()) << minutes;
        EXPECT_FALSE(owner->activeSelf()) << minutes;
    }
}

// A saved end that cannot be read counts as already reached. The player can claim at once and is
// not left with a timer that has no end to count towards.
TEST_F(PlayPassTimerTest, AnUnreadableEndShowsTheClaimButton) {
    RemoteConfigWorld world;
    TempData::cachedNow = Clock::UtcNow();
    SaveData::SetString("GiftBoxPlayPass", "not a date");
    GameObject* owner = SceneManager::PersistentScene()->CreateGameObject("Timer");
    auto* timer = owner->AddComponent<PlayPassTimer>();
    timer->saveStringIdentifier = "GiftBoxPlayPass";
    timer->claimButton = SceneManager::PersistentScene()->CreateGameObject("Claim");
    timer->OnStart();
    EXPECT_FALSE(timer->active);
    EXPECT_TRUE(timer->claimButton->activeSelf());
    EXPECT_FALSE(owner->activeSelf());
}
}  // namespace
