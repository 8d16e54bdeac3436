/*
 * Builds the loading screen in a small scene beside a rival canvas and inspects the list of items
 * the UI would draw. The fixture loads the scene and keeps the screen's pointer; the test then
 * switches the wipe and the loading panel on in turn and looks at what lies above the rival. It
 * ends by checking that the screen's images take no touches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameLoadingScreen.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/UiDrawList.h"
#include "frontend/LoadingScreenSceneBuilder.h"

namespace {
class LoadingScreenSceneBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen's instance is static, so it is cleared both before and after a test;
        // otherwise a pointer into an earlier engine's scene could survive.
        GameLoadingScreen::ResetForTests();
        SceneManager::ClearRegistry();
        SceneManager::Register("Test", [](Scene& scene) {
            // The message box's canvas, the highest of the game's own.
            GameObject* box = scene.CreateGameObject("MessageBoxCanvas");
            box->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
            box->GetTransform().localPosition = {540, 960, 0};
            box->AddComponent<Canvas>()->sortingOrder = 20;
            GameObject* window = GameObject::Create("Window", box);
            window->AddComponent<RectTransform>()->sizeDelta = {900, 600};
            window->AddComponent<Image>();
            LoadingScreenSceneBuilder::Build(scene);
        });
        SceneManager::LoadScene("Test");
        // The scene is not active as soon as LoadScene returns, so the engine is stepped until it
        // is. The asserts stop the test here instead of letting it use a null screen.
        ASSERT_TRUE(engine.RunUntil([] { return SceneManager::GetActiveScene() != nullptr; }, 10, 1.0f / 60));
        screen = GameLoadingScreen::instance.Get();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override { GameLoadingScreen::ResetForTests(); }

    // The items drawn above the message box's canvas.
    std::vector<UiDrawItem> Over() {
        std::vector<UiDrawItem> items, over;
        UiDrawList::Collect(items);
        for (const UiDrawItem& item : items)
            if (item.sortingOrder > 20) over.push_back(item);
        return over;
    }

    Engine engine;
    // Borrowed from the scene that SetUp loads; the fixture never deletes it.
    GameLoadingScreen* screen = nullptr;
};

// Full alpha matters as much as size: a translucent rectangle of 1080 by 1920 would let the
// canvases below show through.
bool CoversScreen(const UiDrawItem& item) {
    return item.kind == UiDrawItem::Kind::Rect && item.rect == Rect(0, 0, 1080, 1920) && item.color.a == 1.0f;
}
}  // namespace

TEST_F(LoadingScreenSceneBuilderTest, DrawsNothingUntilShownThenCoversEveryCanvasAndTakesNoTouch) {
    EXPECT_TRUE(Over().empty());

    // The wipe at full cover: the whole screen first, the logo and its name on it.
    screen->fauxLoadingPanel->gameObject().SetActive(true);
    screen->fauxLoadingPanel->SetFillAmount(1.0f);
    // The list is read in drawing order, so the front item lies beneath the rest and the back item
    // is on top.
    std::vector<UiDrawItem> wipe = Over();
    ASSERT_GE(wipe.size(), 3u);
    EXPECT_TRUE(CoversScreen(wipe.front()));
    EXPECT_EQ(wipe.back().kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(*wipe.back().text, "Hoplark");
    screen->fauxLoadingPanel->gameObject().SetActive(false);

    // The loading panel: its backdrop, the bar's track and fill and the word under it.
    screen->panel->SetActive(true);
    std::vector<UiDrawItem> panel = Over();
    ASSERT_GE(panel.size(), 4u);
    EXPECT_TRUE(CoversScreen(panel.front()));
    bool bar = false;
    for (const UiDrawItem& item : panel) bar = bar || (item.filled && item.rect.width == 800.0f);
    EXPECT_TRUE(bar);
    EXPECT_TRUE(GameLoadingScreen::IsPanelActive());

    screen->fauxLoadingPanel->gameObject().SetActive(true);
    // The true argument brings in inactive children as well, so parts hidden at this moment are
    // checked too.
    const std::vector<Image*> images = screen->gameObject().GetComponentsInChildren<Image>(true);
    ASSERT_FALSE(images.empty());
    for (const Image* image : images) EXPECT_FALSE(image->raycastTarget) << image->gameObject().GetName();
}
