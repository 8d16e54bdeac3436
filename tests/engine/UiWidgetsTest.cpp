/*
 * Checks UI layout and interaction against hand-worked rectangles on a 1080 by 1920 canvas. Tests
 * that only read geometry or press a button get their answer at once, while scrolling by velocity
 * and grid layout happen during an engine step and are checked after one. Widgets are wired by
 * hand: a scroll view needs its content and a slider its fill image before their effects can be
 * seen.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "tests/EmptyTestScene.h"

namespace {
class UiWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadEmptyTestScene(engine);
        canvas = Make("Canvas", nullptr, {1080, 1920});
        // The canvas is placed by its centre, so its lower left corner falls on the world origin
        // and anchor positions read directly as world coordinates.
        canvas->GetTransform().localPosition = {540, 960, 0};
    }
    GameObject* Make(const char* name, GameObject* parent, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>()->sizeDelta = size;
        return go;
    }
    Engine engine;
    GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(UiWidgetsTest, AnchorsPivotAndWorldRect) {
    // On a stretched axis sizeDelta is added to the distance between the anchors: 1080 - 100 = 980
    // wide. The height has no stretch and stays 200.
    GameObject* panel = Make("Panel", canvas, {-100, 200});
    auto* rt = panel->GetComponent<RectTransform>();
    rt->anchorMin = {0, 1};  // stretched along the top edge, 50 in from each side
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->SetAnchoredPosition({0, -10});
    EXPECT_FLOAT_EQ(rt->size().x, 980.0f);
    // The pivot is the middle of the top edge, 10 below the canvas top, at (540, 1910). Half of
    // 980 to the left gives x = 50, and 200 down gives y = 1710.
    EXPECT_EQ(rt->worldRect(), Rect(50, 1710, 980, 200));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -10));
    // Scaling works about the pivot, so the top edge stays at 1910: the left edge becomes 540 -
    // 245 = 295 and the bottom 1910 - 100 = 1810.
    panel->GetTransform().localScale = {0.5f, 0.5f, 1};
    EXPECT_EQ(rt->worldRect(), Rect(295, 1810, 490, 100));
    EXPECT_EQ(SceneManager::FindByPath("Canvas/Panel"), panel);
}

TEST_F(UiWidgetsTest, TheLowerOffsetMovesTheBottomEdgeOnly) {
    GameObject* bar = Make("Bar", canvas, {0, 160});
    auto* rt = bar->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};  // stretched along the bottom edge
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0.25f};
    // The pivot sits a quarter of the way up, 40 of 160, so raising it by 40 puts the bottom edge
    // exactly on the anchor.
    rt->SetAnchoredPosition({0, 40});
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 0));
    // Height drops to 160 - 146 = 14, and the pivot has to move with it, to 146 + 14 / 4 = 149.5.
    // Changing the size alone would shift the top edge as well.
    rt->SetOffsetMin({0, 146});
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 146));
    EXPECT_EQ(rt->worldRect(), Rect(0, 146, 1080, 14)) << "the top edge stays at 160";
}

TEST_F(UiWidgetsTest, PressHonoursInteractableActiveAndGroups) {
    GameObject* group = Make("Group", canvas, {500, 500});
    GameObject* go = Make("GoButton", group, {100, 50});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    auto* cg = group->AddComponent<CanvasGroup>();
    struct Case {
        bool interactable, active, groupInteractable, pressed;
    };
    // Each blocked case turns off exactly one of the three conditions, so a failure points at the
    // one that was not honoured. The group sits on the parent, which shows that the button looks
    // up its ancestors.
    for (Case c : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, false},
                   Case{true, true, false, false}}) {
        button->interactable = c.interactable;
        go->SetActive(c.active);
        cg->interactable = c.groupInteractable;
        int before = clicks;
        // Press reports whether it went through, and the click event must agree with that result.
        EXPECT_EQ(button->Press(), c.pressed);
        EXPECT_EQ(clicks - before, c.pressed ? 1 : 0);
    }
}

TEST_F(UiWidgetsTest, ScrollVelocityDecaysAndClampsAtTheEnd) {
    GameObject* view = Make("View", canvas, {400, 400});
    GameObject* content = Make("Content", view, {1600, 400});
    auto* contentRect = content->GetComponent<RectTransform>();
    contentRect->pivot = {0, 0.5f};
    // Content is 1200 wider than the view, so its x runs from -200, at the left end, to -200 -
    // 1200 = -1400 at the right.
    contentRect->SetAnchoredPosition({-200, 0});  // left edges aligned
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

    scroll->velocity = {-600, 0};
    engine.Step(0.1f);
    // Velocity decays before it is applied: 600 x 0.8187 x 0.1 is about 49, which brings the
    // content to about -249.
    EXPECT_NEAR(contentRect->anchoredPosition().x, -200 - 600 * 0.8187f * 0.1f, 0.5f);
    EXPECT_LT(scroll->velocity.x, -400.0f);
    engine.Run(120, 1.0f / 60.0f);
    EXPECT_GE(contentRect->anchoredPosition().x, -1400.0f - 1e-3f);  // never past the right end

    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(contentRect->anchoredPosition().x, -1400.0f, 1e-3f);
    // Pushing on past the end must also clear the velocity, not just hold the position, or the
    // view would go on trying to scroll.
    scroll->velocity = {-600, 0};
    engine.Step(0.1f);
    EXPECT_NEAR(contentRect->anchoredPosition().x, -1400.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->velocity.x, 0.0f);

    scroll->OnBeginDrag({540, 960});
    // The pointer moved 100 to the right since the drag began, and the content follows one to one:
    // -1400 + 100 = -1300.
    scroll->OnDrag({640, 960});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(contentRect->anchoredPosition().x, -1300.0f, 1e-3f);
    scroll->OnEndDrag();
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(UiWidgetsTest, GridPlacesActiveChildrenAndFitterSizesIt) {
    GameObject* grid = Make("Grid", canvas, {0, 0});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 5};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    auto* fitter = grid->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::MinSize;
    std::vector<GameObject*> cells;
    for (const char* name : {"A", "B", "Hidden", "C"}) cells.push_back(Make(name, grid, {1, 1}));
    // An inactive child takes no slot, so C moves up into the third cell instead of leaving a gap.
    cells[2]->SetActive(false);
    engine.Step(0.1f);  // the layout runs late in the frame
    // Two columns and two rows with one gap each: 2 x 100 + 10 = 210 and 2 x 50 + 5 = 105.
    EXPECT_EQ(grid->GetComponent<RectTransform>()->size(), Vector2(210, 105));
    // Cell centres are measured from the grid's top left corner with y going down as negative. The
    // next column adds 100 + 10 to x, and the next row takes 50 + 5 from y.
    EXPECT_EQ(cells[0]->GetComponent<RectTransform>()->anchoredPosition(), Vector2(50, -25));
    EXPECT_EQ(cells[1]->GetComponent<RectTransform>()->anchoredPosition(), Vector2(160, -25));
    EXPECT_EQ(cells[3]->GetComponent<RectTransform>()->anchoredPosition(), Vector2(50, -80));
    EXPECT_EQ(cells[3]->GetComponent<RectTransform>()->size(), Vector2(100, 50));
}

#include "engine/Image.h"
#include "engine/Slider.h"

TEST_F(UiWidgetsTest, SliderKeepsItsValueInRangeAndDrivesTheFill) {
    GameObject* go = Make("Slider", canvas, {400, 40});
    auto* slider = go->AddComponent<Slider>();
    auto* fill = Make("Fill", go, {400, 40})->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    slider->fillImage = fill;
    slider->minValue = 10.0f;
    slider->maxValue = 20.0f;
    int raised = 0;
    slider->onValueChanged.Connect([&](float) { ++raised; });

    struct Case { float in; float value; float fill; };
    // The row order matters: NaN falls back to the minimum, and it raises nothing only because the
    // row before it already left the value at 10. Fill is (value - min) / (max - min), so 15 gives
    // 5 / 10 = 0.5.
    const Case cases[] = {{15.0f, 15.0f, 0.5f}, {25.0f, 20.0f, 1.0f}, {-3.0f, 10.0f, 0.0f},
                          {std::nanf(""), 10.0f, 0.0f}};
    for (const Case& c : cases) {
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.in;
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.in;
    }
    EXPECT_EQ(raised, 3);  // the NaN settles on the value already held

    // The fill follows a silent change as well: (12 - 10) / 10 = 0.2.
    slider->SetValueWithoutNotify(12.0f);
    EXPECT_EQ(raised, 3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.2f);

    slider->maxValue = slider->minValue;  // an empty range never divides by zero
    EXPECT_EQ(slider->normalizedValue(), 0.0f);
}
