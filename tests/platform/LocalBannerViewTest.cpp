#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "platform/KVAdMobManager.h"
#include "platform/LocalAdverts.h"
#include "platform/LocalBannerView.h"
#include "tests/EmptyTestScene.h"

namespace {
class LocalBannerViewTest : public ::testing::Test {
protected:
    void SetUp() override { LoadEmptyTestScene(engine); }
    void TearDown() override {
        LocalAdverts::ResetForTests();
        Device::ResetForTests();
    }
    Engine engine;
};
}  // namespace

TEST_F(LocalBannerViewTest, TheStripFollowsTheBannersSideAndHeight) {
    LocalBannerView* view = LocalBannerView::Create(*SceneManager::GetActiveScene());
    Image& strip = *view->strip.Get();
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(strip.enabled());

    struct Case {
        int screenHeight;
        KVBannerPosition side;
        Rect rect;  // canvas units
    };
    const Case cases[] = {
        {1920, KVBannerPosition::Bottom, Rect(0, 0, 1080, 150)},
        {1920, KVBannerPosition::Top, Rect(0, 1770, 1080, 150)},
        {960, KVBannerPosition::Bottom, Rect(0, 0, 1080, 300)},
    };
    KVAdMobManager::Banner::IsBannerShowing = true;
    for (const Case& c : cases) {
        Device::SetScreenSize(540 * c.screenHeight / 960, c.screenHeight);
        KVAdMobManager::Banner::Position = c.side;
        engine.Step(1.0f / 60.0f);
        EXPECT_TRUE(strip.enabled());
        EXPECT_EQ(strip.gameObject().GetComponent<RectTransform>()->worldRect(), c.rect) << c.screenHeight;
    }
    KVAdMobManager::Banner::IsBannerShowing = false;
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(strip.enabled());
}
