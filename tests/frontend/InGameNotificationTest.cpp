#include "tests/frontend/MenuWorld.h"

#include "events/DailyTaskManager.h"
#include "events/Mission.h"
#include "frontend/InGameNotification.h"
#include "screens/MenuPlay.h"
#include "services/AdAdjuster.h"

namespace {
class InGameNotificationTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        AdAdjuster::bannerHeight.reset();
    }
    void TearDown() override {
        AdAdjuster::bannerHeight.reset();
        MenuWorld::TearDown();
    }
    static InGameNotification& Banner() { return *InGameNotification::instance.Get(); }
    static float Y() { return Banner().recTransform->anchoredPosition().y; }
};
}  // namespace

TEST_F(InGameNotificationTest, QueuedBannersFollowEachOtherWithoutOverlapping) {
    LogCapture log;
    for (const char* key : {"DailyWordButton", "SinglewordAd", "PopUpCreatingAds"}) {
        M().SendNotification(key, key, NotificationImage::Coin, "5");
    }
    const auto sounds = [&log] { return log.Count("menu links: sound MissionComplete"); };
    EXPECT_EQ(sounds(), 1u);
    EXPECT_EQ(Banner().notificationTitle->text, "Daily Word");
    EXPECT_EQ(Banner().notificationImage->sprite, "CoinIcon");
    EXPECT_EQ(Banner().notificationQueue.size(), 2u);
    Frames(36);  // 0.6 s: slid in, 180 below the rest position
    EXPECT_FLOAT_EQ(Y(), -60.0f);
    Frames(150);  // 3.1 s: sliding out
    EXPECT_GT(Y(), -60.0f);
    Frames(30);   // 3.6 s: out, in the 0.8 s gap
    EXPECT_FLOAT_EQ(Y(), 120.0f);
    EXPECT_EQ(sounds(), 1u);
    Frames(15);  // 3.85 s: the second banner
    EXPECT_EQ(sounds(), 2u);
    EXPECT_EQ(Banner().notificationTitle->text, "Ad");
    Frames(222);  // 7.55 s: still the second; the third starts at 7.6 s
    EXPECT_EQ(sounds(), 2u);
    Frames(6);
    EXPECT_EQ(sounds(), 3u);
    Frames(240);
    EXPECT_FALSE(Banner().currentlyShowingNotification);
    EXPECT_EQ(Banner().notificationPanel->alpha, 0.0f);
    EXPECT_EQ(sounds(), 3u);
}

// A completed mission's banner reads its title and its description with the goal's number.
TEST_F(InGameNotificationTest, AMissionBannerNamesItsGoal) {
    Mission* words = nullptr;
    for (Mission& mission : Mission::MissionList())
        if (!words && mission.Type() == MissionType::DailyTask && !mission.oneRun) words = &mission;
    ASSERT_NE(words, nullptr);
    words->SetProgress(static_cast<float>(words->Goal()));
    EXPECT_EQ(Banner().notificationTitle->text, "Mission Complete!");
    EXPECT_EQ(Banner().notificationDescription->text, "Complete " + std::to_string(words->Goal()) + " daily words");
}

// The daily word's last letter: the word's banner, then its reward's with the amount.
TEST_F(InGameNotificationTest, TheDailyWordsBannersShowTheWordDoneAndTheReward) {
    DailyTaskManager* words = GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
    words->currentWord = "Cat";
    words->wordLetterIndex = 2;
    words->currentDay = 0;
    SaveData::SetSpawningLetters(true);
    words->NoteLetterPlaced();
    words->AwardLetter();
    // The one showing, then the queue (a mission the word completed may come first).
    std::vector<std::string> shown;
    if (Banner().notificationTitle->text == "Daily Word") shown.push_back(Banner().notificationDescription->text);
    for (const auto& n : Banner().notificationQueue)
        if (n.Title == "Daily Word") shown.push_back(n.Description);
    EXPECT_EQ(shown, (std::vector<std::string>{"Word complete!", "You earned 300 coins"}));
}

TEST_F(InGameNotificationTest, ARequestInTheLastGapIsShownNextByTheSameRun) {
    LogCapture log;
    M().SendNotification("SinglewordAd", "SinglewordAd", NotificationImage::Star, "");
    Frames(210);  // 3.5 s: in the gap after the slide-out
    M().SendLetterNotification();
    EXPECT_EQ(log.Count("menu links: sound MissionComplete"), 1u);
    Frames(24);  // 3.9 s
    EXPECT_EQ(log.Count("menu links: sound MissionComplete"), 2u);
    EXPECT_EQ(Banner().notificationTitle->text, "Daily Word");
    Frames(300);
    EXPECT_EQ(log.Count("menu links: sound MissionComplete"), 2u);
}

TEST_F(InGameNotificationTest, ATopAdvertLowersTheBannerByItsPaddedHeight) {
    struct Case {
        bool top;
        std::optional<float> height;
        float y;
    };
    // A 74-pixel banner on the 1920-pixel screen and canvas: 70 units with the bottom gap.
    for (Case c : {Case{true, 74.0f, -130.0f}, Case{false, 74.0f, -60.0f}, Case{true, std::nullopt, -60.0f}}) {
        AdAdjuster::bannerHeight = c.height;
        Banner().isTop = c.top;
        M().SendNotification("SinglewordAd", "SinglewordAd", NotificationImage::Star, "");
        Frames(40);
        EXPECT_FLOAT_EQ(Y(), c.y) << c.top;
        Frames(300);
    }
}

TEST_F(InGameNotificationTest, ANewBannerRegistersAndAGoneOneLeavesNoHandle) {
    InGameNotification* first = InGameNotification::instance.Get();
    ASSERT_NE(first, nullptr);
    auto* second = GameObject::Create("Another")->AddComponent<InGameNotification>();
    EXPECT_EQ(InGameNotification::instance.Get(), second);
    GameObject::Destroy(&second->gameObject());
    Frames(1);
    EXPECT_EQ(InGameNotification::instance.Get(), nullptr);
    M().SendNotification("SinglewordAd", "SinglewordAd", NotificationImage::Star, "");  // no banner: nothing
}
