/*
 * Follows rewarded-advert requests from Show to their end and checks that each one finishes with a
 * single broadcast and hands the screen back. Listeners on the spinner's three signals write into
 * strings, which the tests compare after running frames. The local advert layer is told beforehand
 * what to answer and when, so lost, repeated and late answers can be played out. Requests share
 * global state, such as the advert flag, the held time and the focus, which must be restored
 * whatever the outcome.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Time.h"
#include "services/KVMsgBox.h"
#include "services/LoadingIndicator.h"
#include "platform/LocalAdverts.h"
#include "tests/frontend/MenuWorld.h"

namespace {
// The house with the advert layer created and a rewarded advert loaded; the spinner's broadcasts counted.
class LoadingIndicatorTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        LoadingIndicator& s = Spinner();
        // Each broadcast appends a name and a space, so a repeated one would show up as
        // "DoubleCoins DoubleCoins " and fail the comparison.
        s.RewardedAdComplete.Connect([this](RewardedVideoType t) { completed += std::string(RewardedVideoTypeName(t)) + " "; });
        s.RewardedAdFailed.Connect([this](RewardedVideoType t) { failed += std::string(RewardedVideoTypeName(t)) + " "; });
        s.RewardedAdComplete2.Connect([this](RewardedVideoType t, RewardedAdsBuy::Type, std::string* label) {
            completed2 += std::string(RewardedVideoTypeName(t)) + ":" + (label ? *label : "-") + " ";
        });
    }
    static LoadingIndicator& Spinner() { return *LoadingIndicator::instance.Get(); }
    void Ask(RewardedVideoType type = RewardedVideoType::DoubleCoins, std::string* label = nullptr) {
        // Navigation is locked before the request, so finding it unlocked afterwards shows that
        // the request released it.
        M().canNavigate = false;
        LoadingIndicator::Show(type, RewardedAdsBuy::Type::PetBuyAd, label);
    }
    // Everything a request takes has to be given back, whichever way it ended. A single leftover,
    // such as held time or a closed menu lock, would leave the player stuck.
    void ExpectReleased(const std::string& name) {
        EXPECT_FALSE(TempData::adShowing) << name;
        EXPECT_FALSE(Spinner().IsWaitingIndicatorActive()) << name;
        EXPECT_FALSE(Spinner().IsSpinning()) << name;
        EXPECT_EQ(Spinner().OpenRequest(), 0) << name;
        EXPECT_TRUE(M().canNavigate) << name;
        EXPECT_FALSE(Time::Held()) << name;
        EXPECT_TRUE(Device::HasFocus()) << name;
    }
    std::string completed, completed2, failed;
};

TEST_F(LoadingIndicatorTest, EachRequestEndsInOneBroadcastAndReleasesTheScreen) {
    struct Case {
        const char* name;
        const char* outcome;  // the layer's answer; null: a loaded advert
        bool notReady;
        bool offline;
        const char* completed;
        const char* failed;
        bool message;
        int ignored;
    };
    const Case cases[] = {
        {"completed", "completed", false, false, "DoubleCoins ", "", false, 0},
        {"closed early", "closed", false, false, "", "DoubleCoins ", false, 0},
        {"failed to show", "failed", false, false, "", "DoubleCoins ", false, 0},
        {"callback lost: the watchdog ends it", "lost", false, false, "", "DoubleCoins ", false, 0},
        {"completed twice: the second acts nowhere", "twice", false, false, "DoubleCoins ", "", false, 1},
        {"not ready within a second", nullptr, true, false, "", "DoubleCoins ", true, 0},
        {"no network", nullptr, false, true, "", "DoubleCoins ", true, 0},
    };
    for (const Case& c : cases) {
        completed.clear();
        failed.clear();
        const int ignoredBefore = Spinner().IgnoredAnswers();
        if (c.outcome) {
            // The answer is queued before the request, because the layer uses it for the next
            // advert it shows.
            LocalAdverts::Outcome outcome{};
            ASSERT_TRUE(LocalAdverts::ParseOutcome(c.outcome, outcome));
            LocalAdverts::QueueOutcome(outcome);
        }
        ServicesProfile::Set({{"adverts", {{"rewardedReady", !c.notReady}}}});
        // SetUp left an advert loaded, so the profile alone is not enough: the ready flag has to
        // be taken away as well.
        if (c.notReady) KVAdMobManager::Rewarded::IsReady = false;
        if (c.offline) Device::SetReachability(InternetReachability::NotReachable);
        Ask();
        // Offline the request gives up at once; else a second tap while it is open starts nothing.
        EXPECT_EQ(Spinner().IsWaitingIndicatorActive(), !c.offline) << c.name;
        // The second tap uses another type on purpose. Had it opened a request, "FreeGiftBox "
        // would appear in one of the strings.
        if (!c.offline) LoadingIndicator::Show(RewardedVideoType::FreeGiftBox);
        // This has to outlast the watchdog, or the "lost" row would be checked while its request
        // is still open.
        Frames(180);
        EXPECT_EQ(completed, c.completed) << c.name;
        EXPECT_EQ(failed, c.failed) << c.name;
        EXPECT_EQ(KVMsgBox::IsShowingDialog(), c.message) << c.name;
        // The count runs on across the rows, so only its growth is compared.
        EXPECT_EQ(Spinner().IgnoredAnswers() - ignoredBefore, c.ignored) << c.name;
        ExpectReleased(c.name);
        // Closes the message left by a failed row, so that the next row does not find it still
        // showing.
        if (KVMsgBox::IsShowingDialog()) KVMsgBox::instance->Answer(KVMsgBoxResponse::Ok);
        Device::SetReachability(InternetReachability::ViaLocalArea);
        ServicesProfile::Set(nlohmann::json::object());
        // The layer loads its next advert once one was shown; after none, the test loads it.
        if (c.notReady) KVAdMobManager::Rewarded::IsReady = true;
        // The next row needs a loaded advert from the start; without one it would test the
        // not-ready path instead.
        ASSERT_TRUE(world->engine->RunUntil([] { return KVAdMobManager::Rewarded::IsReady; }, 30)) << c.name;
    }
}

TEST_F(LoadingIndicatorTest, WhileAnAdvertShowsNothingStartsAndGameTimeIsHeld) {
    // Set by hand, with no real advert behind it, to show that the flag alone is enough to turn a
    // request away.
    TempData::adShowing = true;
    LoadingIndicator::Show(RewardedVideoType::DoubleCoins);
    Frames(10);
    EXPECT_EQ(Spinner().OpenRequest(), 0);
    EXPECT_EQ(LocalAdverts::RewardedShown(), 0);
    TempData::adShowing = false;

    // The answer is 30 frames off. After 3 + 10 frames the advert is still open, which is when the
    // clocks are compared, and the 40 frames that follow carry it past the answer.
    ServicesProfile::Set({{"adverts", {{"answerFrames", 30}}}});
    Ask();
    Frames(3);
    ASSERT_TRUE(LocalAdverts::FullScreenOpen());
    const double gameTime = Time::timeAsDouble();
    const double realTime = Time::realtimeSinceStartupAsDouble();
    Frames(10);
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    // Real time has to go on while game time stands still, which tells a held clock from an engine
    // that has stopped.
    EXPECT_GT(Time::realtimeSinceStartupAsDouble(), realTime);
    EXPECT_FALSE(Device::HasFocus());
    Frames(40);
    EXPECT_EQ(completed, "DoubleCoins ");
    EXPECT_GT(Time::timeAsDouble(), gameTime);
    ExpectReleased("after the advert");
}

// A request with a label reports its success through RewardedAdComplete2 alone. If both signals
// fired, listeners on each could reward the same advert.
TEST_F(LoadingIndicatorTest, ALabelledRequestCompletesOnlyThroughTheSecondBroadcast) {
    std::string label = "Reindeer";
    Ask(RewardedVideoType::PetBuyAd, &label);
    Frames(30);
    EXPECT_EQ(completed2, "PetBuyAd:Reindeer ");
    EXPECT_EQ(completed, "");
    ExpectReleased("labelled");
}

TEST_F(LoadingIndicatorTest, AnAnswerAfterTheWatchdogActsNowhere) {
    // The advert stays up past the longest wait; its completion comes after the request has ended.
    const int frames = static_cast<int>(LoadingIndicator::WatchdogSeconds / kFrame) + 60;
    ServicesProfile::Set({{"adverts", {{"answerFrames", frames}}}});
    Ask();
    // This stops between the two events: the watchdog has ended the request, and the advert's
    // answer is still about 50 frames away. The 80 frames below take it past that answer, which
    // must be counted as ignored and change nothing.
    Frames(static_cast<int>(LoadingIndicator::WatchdogSeconds / kFrame) + 10);
    EXPECT_EQ(failed, "DoubleCoins ");
    EXPECT_FALSE(TempData::adShowing);
    Frames(80);
    EXPECT_EQ(completed, "");
    EXPECT_EQ(failed, "DoubleCoins ");
    EXPECT_EQ(Spinner().IgnoredAnswers(), 1);
}
}  // namespace
