/*
 * Follows the banner while menus change, other adverts open and purchases are made. The menu on
 * top says whether it wants a banner and at which edge; the advert controller then hides, moves
 * and shows it over several frames, and the house's bar keeps clear of it through its AdAdjuster.
 * The tests change a menu or a setting, run frames and read the static Banner state. That state
 * and the recorded height outlast a change of settings, so Relaunch() resets both the layer and
 * the adjuster first.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "screens/MenuCharacterSelect.h"
#include "events/MenuMissions.h"
#include "services/AdAdjuster.h"
#include "platform/ServicesProfile.h"
#include "tests/frontend/MenuWorld.h"

namespace {
using Banner = KVAdMobManager::Banner;

// The house (which wants a bottom banner) over the local advert layer.
class BannerTest : public MenuWorld {
protected:
    void SetUp() override { Start(); }
    static AdsUtility& Ads() { return *AdsUtility::Instance.Get(); }
    static float BarY() { return Bar().adAdjuster->rt->anchoredPosition().y; }
    // The layer made again under these advert settings; the house asks for its banner again.
    void Relaunch(nlohmann::json adverts) {
        LocalAdverts::ResetForTests();
        AdAdjuster::ResetForTests();
        // The settings have to be in place before SetUpAds() creates the layer that reads them.
        ServicesProfile::Set({{"adverts", std::move(adverts)}});
        Ads().SetUpAds();
        Frames(5);
        // Keeps an interstitial from getting in the way of the banner; the test that needs one
        // sets this flag itself.
        KVAdMobManager::Interstitial::IsReady = false;
        M().DisplayMainMenu();
    }
    // The pet selection wanting a banner at the top, pushed over the house.
    void PushTopBannerScreen() {
        IMenu* select = M().menuCharacterSelect.Get();
        // Both wishes are set before the push, so they are known when the menu comes to the top.
        select->showBanner = true;
        select->displayBannerTop = true;
        M().PushMenu(select, true);
    }
};
}  // namespace

TEST_F(BannerTest, TheHouseShowsABottomBannerAndItsBarStaysClearOfIt) {
    EXPECT_FLOAT_EQ(BarY(), 0.0f);
    Frames(8);
    ASSERT_TRUE(Banner::IsBannerShowing);
    EXPECT_EQ(Banner::Position, KVBannerPosition::Bottom);
    ASSERT_TRUE(AdAdjuster::GetBannerHeight());
    EXPECT_FLOAT_EQ(*AdAdjuster::GetBannerHeight(), 150.0f);
    // One canvas unit is one screen pixel here, so the bar stands at 150 - 4 = 146, slightly lower
    // than the banner is high.
    EXPECT_FLOAT_EQ(BarY(), 146.0f);

    // The no-adverts pack: the bar is back at the bottom edge at its next placement.
    SaveData::SetPurchasedIAP(true);
    Frames(1);
    EXPECT_FLOAT_EQ(BarY(), 0.0f);
}

TEST_F(BannerTest, AMoveToTheTopShowsTheBannerThreeFramesLater) {
    Frames(8);
    ASSERT_TRUE(Banner::IsBannerShowing);
    PushTopBannerScreen();
    EXPECT_FALSE(Banner::IsBannerShowing) << "hidden at once";
    int moved = -1, shown = -1;
    // One frame at a time, to catch the first frame of each event; a single run of 20 would hide
    // the distance between them. If the banner never shows, shown stays at -1 and the difference
    // cannot be 3.
    for (int frame = 1; frame <= 20 && shown < 0; ++frame) {
        Frames(1);
        if (moved < 0 && Banner::Position == KVBannerPosition::Top) moved = frame;
        if (shown < 0 && Banner::IsBannerShowing) shown = frame;
    }
    ASSERT_GT(moved, 0);
    EXPECT_EQ(shown - moved, 3);
    // Back in the house: at the bottom again.
    M().PopMenu(true);
    Frames(8);
    EXPECT_TRUE(Banner::IsBannerShowing);
    EXPECT_EQ(Banner::Position, KVBannerPosition::Bottom);
}

TEST_F(BannerTest, AnOpenInterstitialIsWaitedOut) {
    Frames(8);
    KVAdMobManager::Interstitial::IsReady = true;
    Ads().ShowInterstitial();
    Frames(3);
    ASSERT_TRUE(KVAdMobManager::Interstitial::IsOpen);
    EXPECT_FALSE(Banner::IsBannerShowing) << "the request takes the banner away";
    EXPECT_TRUE(Ads().bannerShowingInterstitial);
    // Asked for while the interstitial is open. The request is not lost: it waits, and the banner
    // comes up after the close.
    Ads().ShowBanner();
    Frames(20);
    EXPECT_TRUE(KVAdMobManager::Interstitial::IsOpen);
    EXPECT_FALSE(Banner::IsBannerShowing);
    // The 60 is only a limit, as the run stops on the frame that finds the interstitial closed.
    ASSERT_TRUE(world->engine->RunUntil([] { return !KVAdMobManager::Interstitial::IsOpen; }, 60));
    Frames(5);
    EXPECT_TRUE(Banner::IsBannerShowing);
}

TEST_F(BannerTest, APlacementErrorReloadsAndStartsOver) {
    Relaunch({{"bannerPlacementErrors", 1}});
    Frames(8);
    ASSERT_TRUE(Banner::IsBannerShowing) << "at the bottom already: nothing to move";
    // The capture starts after the launch, so only messages from the move are counted.
    LogCapture log;
    PushTopBannerScreen();
    Frames(12);
    // The move to the top meets the one error, reloads the banner and succeeds on the second try,
    // hence a single message.
    EXPECT_EQ(log.Count("the banner could not be placed"), 1u);
    EXPECT_TRUE(Banner::IsBannerShowing);
    EXPECT_EQ(Banner::Position, KVBannerPosition::Top);
}

TEST_F(BannerTest, ABannerThatNeverLoadsIsNeverShownAndMovesNothing) {
    Relaunch({{"bannerLoaded", false}});
    Frames(30);
    EXPECT_FALSE(Banner::IsBannerShowing);
    // No height is recorded without a loaded banner, so the bar has nothing to make room for.
    EXPECT_FALSE(AdAdjuster::GetBannerHeight());
    EXPECT_FLOAT_EQ(BarY(), 0.0f);
}

TEST_F(BannerTest, TheAdvertLabelSitsBesideTheVisibleBanner) {
    GameObject* bottom = GameObject::Create("AdIconBottom");
    GameObject* top = GameObject::Create("AdIconTop");
    Ads().bannerAdIconBottom = bottom;
    Ads().bannerAdIconTop = top;
    Frames(8);
    EXPECT_TRUE(bottom->activeSelf());
    EXPECT_FALSE(top->activeSelf());
    PushTopBannerScreen();
    // Both labels go out in the same call that hides the banner. The top one lights up only when
    // the banner is visible again.
    EXPECT_FALSE(bottom->activeSelf());
    EXPECT_FALSE(top->activeSelf());
    Frames(10);
    EXPECT_FALSE(bottom->activeSelf());
    EXPECT_TRUE(top->activeSelf());
}

TEST_F(BannerTest, AfterARewardedAdvertTheBannerGoesWhereTheTopMenuWantsNone) {
    struct Case {
        const char* name;
        bool topWantsBanner;
    };
    for (const Case c : {Case{"house", true}, Case{"pop-up without banner", false}}) {
        M().DisplayMainMenu();
        Frames(8);
        ASSERT_TRUE(Banner::IsBannerShowing) << c.name;
        if (!c.topWantsBanner) {
            M().PushMenu(M().menuMissions.Get(), false);
            // Called on the layer itself, because the menu on top would not ask for a banner.
            // Without it there would be nothing to take away.
            LocalAdverts::ShowBanner();  // left up by a screen that wanted it
        }
        LoadingIndicator::Show(RewardedVideoType::DoubleCoins, RewardedAdsBuy::Type::PetBuyAd, nullptr);
        // Long enough for the rewarded advert to run and close, which is when the top menu's wish
        // is looked at again.
        Frames(90);
        EXPECT_FALSE(TempData::adShowing) << c.name;
        EXPECT_EQ(Banner::IsBannerShowing, c.topWantsBanner) << c.name;
    }
}
