/*
 * Checks how AdAdjuster moves screen objects out of the banner's way, on a running engine. Each
 * test sets the static banner flags and AdAdjuster::bannerHeight by hand and compares the heights
 * or anchored positions that follow. The flags and the height are shared by all adjusters and
 * outlive a test, so TearDown() resets them. Objects are built under the fixture's canvas, which
 * SetUp() has to create first.
 */
#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "services/AdAdjuster.h"
#include "platform/KVAdMobManager.h"
#include "tests/EmptyTestScene.h"

namespace {
// Marked objects on a 1080 x 1920 canvas, with the banner's state set as the advert layer would.
class AdAdjusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadEmptyTestScene(engine);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
        canvas->GetTransform().localPosition = {540.0f, 960.0f, 0.0f};
    }
    void TearDown() override {
        AdAdjuster::ResetForTests();
        KVAdMobManager::ResetForTests();
        SaveData::ResetForTests();
        Device::ResetForTests();
    }
    AdAdjuster* Marked(const char* name, AdAdjuster::ObjectType type, float y, int added = 0, bool offsets = false) {
        GameObject* go = GameObject::Create(name, canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {1080.0f, 160.0f};
        rt->SetAnchoredPosition({0.0f, y});
        auto* adjuster = go->AddComponent<AdAdjuster>();
        // The type, canvas and options are set before a frame runs, so they are in place for the
        // first placement.
        adjuster->objectType = type;
        adjuster->canvasRect = canvas->GetComponent<RectTransform>();
        adjuster->addedHeight = added;
        adjuster->useOffsets = offsets;
        return adjuster;
    }
    static float Y(const AdAdjuster* a) { return a->rt->anchoredPosition().y; }
    static void Banner(bool loaded, bool showing) {
        KVAdMobManager::Banner::IsLoaded = loaded;
        KVAdMobManager::Banner::IsBannerShowing = showing;
    }
    void Frames(int n) { engine.Run(n, 1.0f / 60.0f); }

    Engine engine;
    GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(AdAdjusterTest, PaddedHeightsFollowTheCanvasPerScreenPixel) {
    struct Case {
        int screenHeight;
        std::optional<float> banner;
        float bottom, top;
    };
    // The margin is four screen pixels and is converted along with the height. At 960 pixels high,
    // one pixel is 1920 / 960 = 2 canvas units, so 75 gives (75 - 4) * 2 = 142 at the bottom and
    // (75 + 4) * 2 = 158 at the top. An absent height and a zero height both give 0, with no
    // margin.
    const Case cases[] = {
        {1920, 150.0f, 146.0f, 154.0f},  // the bottom gap is negative
        {960, 75.0f, 142.0f, 158.0f},    // two canvas units a pixel
        {1920, std::nullopt, 0.0f, 0.0f},
        {1920, 0.0f, 0.0f, 0.0f},
    };
    AdAdjuster* a = Marked("Bar", AdAdjuster::ObjectType::BannerBottom, 0.0f);
    for (const Case& c : cases) {
        Device::SetScreenSize(1080 * c.screenHeight / 1920, c.screenHeight);
        AdAdjuster::bannerHeight = c.banner;
        EXPECT_FLOAT_EQ(a->PaddedBannerHeightBottom(), c.bottom) << c.screenHeight;
        EXPECT_FLOAT_EQ(a->PaddedBannerHeightTop(), c.top) << c.screenHeight;
    }
    a->canvasRect.Reset();
    // The last case left the height at 0, which would give 0 even with a canvas.
    AdAdjuster::bannerHeight = 150.0f;
    EXPECT_FLOAT_EQ(a->PaddedBannerHeightBottom(), 0.0f) << "no canvas: nothing to convert into";
}

TEST_F(AdAdjusterTest, ObjectsMoveOnlyOnceABannerHasBeenVisibleAndReturnAtTheNextPlacement) {
    AdAdjuster* bottom = Marked("BottomBar", AdAdjuster::ObjectType::BannerBottom, -880.0f, 10);
    AdAdjuster* top = Marked("Header", AdAdjuster::ObjectType::BannerTop, 880.0f, 20);
    AdAdjuster* inRun = Marked("Score", AdAdjuster::ObjectType::InGameObjects, 800.0f);
    Banner(true, true);
    Frames(3);
    EXPECT_FLOAT_EQ(Y(bottom), -880.0f) << "no height recorded yet";
    EXPECT_FLOAT_EQ(Y(top), 880.0f);

    AdAdjuster::bannerHeight = 150.0f;
    Frames(1);
    // A bottom object is put at the padded height plus its addedHeight, 146 + 10 = 156, whatever
    // its own place was. A top object moves down from its own place and addedHeight shortens the
    // move: 154 - 20 = 134. The in-game object moves down by the full 154.
    EXPECT_FLOAT_EQ(Y(bottom), 156.0f);
    EXPECT_FLOAT_EQ(Y(top), 880.0f - 134.0f);
    EXPECT_FLOAT_EQ(Y(inRun), 800.0f - 154.0f);

    // Hidden: objects stay until they are placed again (a reset or an enable), then stand at their own
    // place and are left alone (the bar may slide).
    Banner(true, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Y(bottom), 156.0f);
    bottom->ResetPos();
    top->gameObject().SetActive(false);
    top->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Y(bottom), -880.0f);
    EXPECT_FLOAT_EQ(Y(top), 880.0f);
    EXPECT_FLOAT_EQ(Y(inRun), 800.0f - 154.0f);
    bottom->rt->SetAnchoredPosition({0.0f, -500.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(Y(bottom), -500.0f);
    bottom->ResetPos();
    Frames(1);

    // The no-adverts pack: back in place at the next placement, though the layer still shows it.
    Banner(true, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Y(bottom), 156.0f);
    // The banner still counts as loaded and showing, so only the purchase can send the objects
    // back.
    SaveData::SetPurchasedIAP(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Y(bottom), -880.0f);
    EXPECT_FLOAT_EQ(Y(top), 880.0f);

    // A banner that is not loaded moves nothing.
    SaveData::SetPurchasedIAP(false);
    Banner(false, true);
    // 40 is neither the bar's own place (-880) nor its raised one (156), so staying there proves
    // that it was not placed at all.
    bottom->rt->SetAnchoredPosition({0.0f, 40.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(bottom), 40.0f);
}

TEST_F(AdAdjusterTest, WithOffsetsOnlyTheLowerEdgeMoves) {
    // A page stretched along the bottom edge, 1000 units high.
    AdAdjuster* a = Marked("Page", AdAdjuster::ObjectType::BannerBottom, 0.0f, 0, true);
    a->rt->anchorMin = {0.0f, 0.0f};
    a->rt->anchorMax = {1.0f, 0.0f};
    // With anchors and pivot on the lower edge the page spans 0 to 1000. Raising that edge to 146
    // has to cut the height to 854; moving the whole page would push its top edge to 1146.
    a->rt->pivot = {0.5f, 0.0f};
    a->rt->sizeDelta = {0.0f, 1000.0f};
    a->rt->SetAnchoredPosition({0.0f, 0.0f});
    const float topEdge = a->rt->worldRect().yMax();
    AdAdjuster::bannerHeight = 150.0f;
    Banner(true, true);
    Frames(1);
    EXPECT_FLOAT_EQ(a->rt->offsetMin().y, 146.0f);
    EXPECT_FLOAT_EQ(a->rt->worldRect().yMax(), topEdge);
}
