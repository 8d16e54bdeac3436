/*
 * Runs the small menu widgets frame by frame and reads the labels, rectangles and active flags
 * they leave behind. The carousel tests share one builder, in which ScrollLoop rotates the pages
 * and signals a direction, and the NavigationDots follow by moving their highlight. The dots are
 * kept in a static list, so it is reset around each test. Most other widgets are wired while their
 * object is inactive, because their work starts when it is enabled. Waiting times are given as
 * frame counts at 60 per second.
 */
#include <gtest/gtest.h>

#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "frontend/CountDownText.h"
#include "frontend/CustomScrollRect.h"
#include "frontend/NavigationDots.h"
#include "frontend/PanelSlider.h"
#include "frontend/ScrollLoop.h"
#include "frontend/StretchedGrid.h"
#include "frontend/WaitToShowCanvas.h"
#include "frontend/WhatsNewScroller.h"
#include "tests/frontend/FrontendSceneFixture.h"

namespace {
class FrontendWidgetsTest : public FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        NavigationDots::ResetForTests();
    }
    void TearDown() override { NavigationDots::ResetForTests(); }

    // A carousel of `pages` pages 1080 wide with its page dots (one per page, at least three).
    void BuildCarousel(int pages, bool selfScroll) {
        // The fields and page links are all set inside the prefab's builder, so they are in place
        // before the first frame starts the components. The lambda holds references to the
        // arguments and the fixture, which is fine while Instantiate runs within this call.
        GameObject* root = GameObject::Instantiate(Prefab{"WhatsNew", [&](GameObject& go) {
            go.AddComponent<RectTransform>()->sizeDelta = {1080, 600};
            scroll = go.AddComponent<CustomScrollRect>();
            scroll->vertical = false;
            scroll->movementType = ScrollRect::MovementType::Unrestricted;
            GameObject* gridObject = GameObject::Create("Grid", &go);
            auto* gridRect = gridObject->AddComponent<RectTransform>();
            // Anchor and pivot at the left edge make the grid's x the offset of its left side: 0
            // shows the first cell, -1080 the second.
            gridRect->anchorMin = gridRect->anchorMax = gridRect->pivot = {0.0f, 0.5f};
            grid = gridObject->AddComponent<GridLayoutGroup>();
            grid->cellSize = {1080, 600};
            // One row puts the pages side by side, so the content is as many page widths long as
            // there are pages.
            grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
            grid->constraintCount = 1;
            scroll->content = gridRect;
            std::vector<GameObject*> screens;
            for (int i = 0; i < pages; ++i) {
                screens.push_back(GameObject::Create("Page" + std::to_string(i), gridObject));
                screens.back()->AddComponent<RectTransform>();
            }
            loop = go.AddComponent<ScrollLoop>();
            loop->gridLayout = grid;
            loop->scrollRect = scroll;
            loop->SelfScroll = selfScroll;
            GameObject* dots = GameObject::Create("Dots", &go);
            GameObject* dot = GameObject::Create("Dot", dots);
            // The dots keep this width of 40, but take heights of their own: 60 for the current
            // dot and 50 for the others.
            dot->AddComponent<RectTransform>()->sizeDelta = {40, 45};
            GameObject* inner = GameObject::Create("Inner", dot);
            inner->AddComponent<RectTransform>();
            auto* nav = dot->AddComponent<NavigationDots>();
            nav->innerDot = inner;
            nav->scrollLoop = loop;
            auto* scroller = go.AddComponent<WhatsNewScroller>();
            scroller->screens = screens;
            scroller->navigationDotToDuplicate = dot;
        }});
        carousel = root;
        Frames(1);  // starts: the grid rests at minus one page, the dots are made
    }
    std::vector<std::string> PageOrder() const {
        std::vector<std::string> out;
        for (GameObject* page : grid->gameObject().GetChildren()) out.push_back(page->GetName());
        return out;
    }
    // Heights of the dots, and which one shows its inner dot.
    std::vector<float> DotHeights() const {
        std::vector<float> out;
        for (auto& d : NavigationDots::Dots) out.push_back(d->rectTransform->sizeDelta.y);
        return out;
    }
    // Index of the one dot whose inner dot is active, -1 if there is none and -2 if there are
    // several, so a check for an index also proves that it is the only one.
    int Highlighted() const {
        int found = -1;
        for (std::size_t i = 0; i < NavigationDots::Dots.size(); ++i) {
            if (NavigationDots::Dots[i]->innerDot->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        }
        return found;
    }
    GameObject* carousel = nullptr;
    CustomScrollRect* scroll = nullptr;
    GridLayoutGroup* grid = nullptr;
    ScrollLoop* loop = nullptr;
};
}  // namespace

TEST_F(FrontendWidgetsTest, DraggingPastTheFirstPageRotatesOnceAndWrapsTheDots) {
    BuildCarousel(2, false);
    ASSERT_EQ(NavigationDots::Dots.size(), 3u);  // two pages, at least three dots
    EXPECT_EQ(DotHeights(), (std::vector<float>{60, 50, 50}));
    for (auto& d : NavigationDots::Dots) EXPECT_FLOAT_EQ(d->rectTransform->sizeDelta.x, 40.0f);
    EXPECT_EQ(Highlighted(), 0);
    auto* gridRect = grid->gameObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(gridRect->anchoredPosition().x, -1080.0f);

    int lefts = 0, rights = 0;
    loop->ScrollLeft.Connect([&] { ++lefts; });
    loop->ScrollRight.Connect([&] { ++rights; });
    scroll->OnBeginDrag({0, 0});
    // The grid rests at -1080, so x = 10 is just past the left end of the content. The loop then
    // moves the last page to the front, puts the grid back to -1080 and ends the drag. Without
    // that a held drag could rotate again in the next frame.
    gridRect->SetAnchoredPosition({10, gridRect->anchoredPosition().y});
    Frames(1);
    EXPECT_EQ(PageOrder(), (std::vector<std::string>{"Page1", "Page0"}));
    EXPECT_FLOAT_EQ(gridRect->anchoredPosition().x, -1080.0f);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(rights, 0);
    EXPECT_EQ(Highlighted(), 2);  // from the first dot to the last
    EXPECT_EQ(DotHeights(), (std::vector<float>{50, 50, 60}));
    // Further frames at the rest position must not signal again.
    Frames(3);
    EXPECT_EQ(lefts, 1);

    // Past the other side: -2200 is beyond two page widths, which are 2160. The highlight wraps
    // from the last dot to the first.
    gridRect->SetAnchoredPosition({-2200, gridRect->anchoredPosition().y});
    Frames(1);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(Highlighted(), 0);
}

TEST_F(FrontendWidgetsTest, SelfScrollStepsEveryTenSeconds) {
    BuildCarousel(3, true);
    Frames(590);  // 9.85 s after the carousel was enabled
    EXPECT_FLOAT_EQ(scroll->velocity.x, 0.0f);
    // With the frame run by BuildCarousel this makes 601 frames, or 10.02 s. The velocity is
    // negative because the content moves left to show the next page.
    Frames(10);
    EXPECT_LT(scroll->velocity.x, -900.0f);
    // Stops the first push, so that the speed seen after the next ten seconds can only come from a
    // second one.
    scroll->StopVelocity();
    Frames(590);
    EXPECT_FLOAT_EQ(scroll->velocity.x, 0.0f);
    Frames(10);
    EXPECT_LT(scroll->velocity.x, -900.0f);
}

TEST_F(FrontendWidgetsTest, DestroyedDotsLeaveTheListAndARebuildReplacesThem) {
    BuildCarousel(3, false);
    ASSERT_EQ(NavigationDots::Dots.size(), 3u);
    // Moves the highlight off the first dot, so that the rebuilt carousel starting at 0 shows that
    // the old place is not carried over.
    NavigationDots::MoveRight();
    GameObject::Destroy(carousel);
    // Destroyed objects are gone once the next frame has run, and their dots leave the static list
    // with them.
    Frames(1);
    EXPECT_TRUE(NavigationDots::Dots.empty());
    NavigationDots::MoveRight();  // nothing left to move, nothing to crash on

    BuildCarousel(3, false);
    ASSERT_EQ(NavigationDots::Dots.size(), 3u);
    EXPECT_EQ(Highlighted(), 0);
    auto* gridRect = grid->gameObject().GetComponent<RectTransform>();
    gridRect->SetAnchoredPosition({-2200, 0});
    Frames(1);
    EXPECT_EQ(Highlighted(), 1);  // the new carousel drives the new dots
}

TEST_F(FrontendWidgetsTest, CountDownTextCountsRealSeconds) {
    Time::SetTimeScale(0.0f);  // paused game: the count goes on
    GameObject* go = GameObject::Create("Countdown");
    // Kept inactive while it is wired, because enabling it writes the first text and hides the
    // button.
    go->SetActive(false);
    auto* label = go->AddComponent<Label>();
    GameObject* resume = GameObject::Create("ResumeButton");
    auto* countdown = go->AddComponent<CountDownText>();
    countdown->countDownText = label;
    countdown->showObject = resume;
    go->SetActive(true);
    EXPECT_EQ(label->text, "Continue in 3...");
    EXPECT_FALSE(resume->activeSelf());
    std::vector<std::string> seen;
    for (int second = 0; second < 3; ++second) {
        // Read before the second passes, so the three entries are the texts at 0, 1 and 2 seconds.
        seen.push_back(label->text);
        Frames(60);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Continue in 3...", "Continue in 2...", "Continue in 1..."}));
    EXPECT_TRUE(resume->activeSelf());
    // The end shows the button and leaves the last text alone; 0 is never written in a count from
    // 3.
    EXPECT_EQ(label->text, "Continue in 1...");

    go->SetActive(false);
    // A start of 0 has nothing to wait for: text and button are both there as soon as the object
    // is enabled.
    countdown->countDownStart = 0;
    go->SetActive(true);
    EXPECT_EQ(label->text, "Continue in 0...");
    EXPECT_TRUE(resume->activeSelf());
}

TEST_F(FrontendWidgetsTest, WaitToShowCanvasRestartsItsWaitOnEveryEnable) {
    GameObject* go = GameObject::Create("Delayed");
    go->SetActive(false);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetActive(false);
    auto* txt = GameObject::Create("Text")->AddComponent<Label>();
    auto* wait = go->AddComponent<WaitToShowCanvas>();
    wait->canvas = canvas;
    wait->txt = txt;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(txt->color.a, 0.0f);
    Frames(60);
    // Switching off and on again must drop the first second. If the wait were kept, the canvas
    // would be up after the next 60 frames.
    go->SetActive(false);
    go->SetActive(true);
    Frames(60);  // 2 s since the first enable, 1 s since the second
    EXPECT_FALSE(canvas->activeSelf());
    // 110 frames, or 1.83 s, after the second enable: the canvas is shown and the text is partly
    // faded in. 60 more frames finish the fade.
    Frames(50);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_GT(txt->color.a, 0.0f);
    EXPECT_LT(txt->color.a, 1.0f);
    Frames(60);
    EXPECT_GE(txt->color.a, 1.0f);
    go->SetActive(false);
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(FrontendWidgetsTest, StretchedGridCellsFollowTheirRectangle) {
    GameObject* go = GameObject::Create("Stickers");
    go->SetActive(false);
    go->AddComponent<RectTransform>();
    auto* layout = go->AddComponent<GridLayoutGroup>();
    auto* fitter = go->AddComponent<ContentSizeFitter>();
    auto* stretched = go->AddComponent<StretchedGrid>();
    stretched->width = 120;
    stretched->height = 80;
    go->SetActive(true);
    EXPECT_EQ(layout->cellSize, Vector2(120, 80));  // neither flag: the stored sizes
    EXPECT_EQ(fitter->horizontalFit, ContentSizeFitter::FitMode::MinSize);
    EXPECT_EQ(fitter->verticalFit, ContentSizeFitter::FitMode::MinSize);

    auto* strip = GameObject::Create("Strip")->AddComponent<RectTransform>();
    strip->sizeDelta = {500, 300};
    stretched->stretchContent = strip;
    // Only the height follows the strip; the width stays at the stored 120.
    stretched->stretchHeight = true;
    Frames(1);
    EXPECT_EQ(layout->cellSize, Vector2(120, 300));
    // A second change, without enabling again, shows that the size is followed from frame to frame
    // and not just taken once.
    strip->sizeDelta = {500, 250};
    Frames(1);
    EXPECT_EQ(layout->cellSize, Vector2(120, 250));
}

TEST_F(FrontendWidgetsTest, PanelSlidesBetweenItsTwoPlaces) {
    GameObject* go = GameObject::Create("Panel");
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, 75});
    auto* slider = go->AddComponent<PanelSlider>();
    // Only the x is used: the panel keeps its own y of 75 both off and on screen.
    slider->offScreenPosition = {-800, 0};
    slider->SlidePanel(true);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(-800, 75));  // starts from off screen, at its own y
    // A quarter of a second brings the panel about halfway, with 30 units allowed for the frame on
    // which the slide starts. After 35 frames it rests exactly on its place.
    Frames(15);
    EXPECT_NEAR(rect->anchoredPosition().x, -400.0f, 30.0f);
    Frames(20);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 75));
    go->SetActive(false);
    // The call is dropped and not kept for later, so the panel is still in place 40 frames after
    // it is active again.
    slider->SlidePanel(false);  // inactive: nothing
    go->SetActive(true);
    Frames(40);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 75));
    // SetPanel jumps there at once, with no frames in between.
    slider->SetPanel(false);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(-800, 75));
}
