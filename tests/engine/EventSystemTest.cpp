/*
 * Sends touches, mouse presses and scripted taps through the event system and checks which button
 * or handler receives them. Touch and mouse input is queued and acted on by the next Step, so each
 * phase of a gesture is given a frame of its own. Scripted taps go through a registered hook,
 * which answers at once with a result and a message. Two canvases of full screen size, at orders 0
 * and 5, provide the overlaps.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "tests/EmptyTestScene.h"

namespace {
class EventSystemTest : public ::testing::Test {
protected:
    // Input and the script hooks keep static state, so it is cleared before the scene and its
    // event system are made.
    void SetUp() override {
        Input::ResetForTests();
        ScriptHooks::ResetForTests();
        LoadEmptyTestScene(engine);
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        lower = MakeCanvas("Lower", 0);
        upper = MakeCanvas("Upper", 5);
    }
    // Runs while the engine still exists, so the event system's pointers are reset before the
    // objects they may refer to are gone.
    void TearDown() override {
        EventSystem::ResetPointers();
        Input::ResetForTests();
    }
    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
        go->GetTransform().localPosition = {540, 960, 0};
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    // A button centred at the screen point (x, y), counting its clicks.
    Button* MakeButton(const char* name, GameObject* parent, Vector2 at, Vector2 size, int& clicks) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        // Anchored positions count from the parent's centre, so {200, 400} on the screen becomes
        // {-340, -560}. This holds for parents centred on {540, 960}, as they are throughout these
        // tests.
        rt->SetAnchoredPosition(at - Vector2{540, 960});
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        // The click handler keeps a reference to the caller's counter, which must outlive each
        // press of the button.
        b->onClick.Connect([&clicks] { ++clicks; });
        return b;
    }
    // A finger down and up at the point over two frames, as the script's swipe queues it.
    void Touch(Vector2 at) {
        Input::QueueTouch(0, TouchPhase::Began, at);
        engine.Step(1.0f / 60.0f);
        Input::QueueTouch(0, TouchPhase::Ended, at);
        engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    EventSystem* system = nullptr;
    GameObject* lower = nullptr;
    GameObject* upper = nullptr;
};

// Logs pointer events as words. A drag adds the horizontal movement alone, cut to a whole number,
// so a purely vertical drag reads "drag 0".
struct Recorder : PointerEventHandler {
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnDrag(const PointerEventData& e) override { events.push_back("drag " + std::to_string(int(e.delta.x))); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
};
}  // namespace

TEST_F(EventSystemTest, TouchGoesToTheTopmostTarget) {
    int under = 0, over = 0, sibling = 0, later = 0;
    // Same place: the higher canvas wins over drawing order; within a canvas the later sibling wins.
    MakeButton("Under", lower, {540, 960}, {200, 200}, under);
    MakeButton("Over", upper, {540, 960}, {200, 200}, over);
    MakeButton("First", lower, {200, 400}, {200, 200}, sibling);
    MakeButton("Second", lower, {200, 400}, {200, 200}, later);
    // This touch must reach Over although Under has the same rectangle, and the next must reach
    // Second, which was created after First.
    Touch({540, 960});
    Touch({200, 400});
    Touch({900, 1800});  // nothing there
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(sibling, 0);
    EXPECT_EQ(later, 1);

    // A nested canvas that overrides sorting lifts its subtree above a higher root canvas.
    GameObject* lifted = GameObject::Create("Lifted", lower);
    lifted->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
    auto* nested = lifted->AddComponent<Canvas>();
    nested->overrideSorting = true;
    // Order 9 beats Upper's 5 even though Lifted is a child of Lower, so the touch below leaves
    // the count of Over at 1.
    nested->sortingOrder = 9;
    int top = 0;
    MakeButton("Top", lifted, {540, 960}, {100, 100}, top);
    Touch({540, 960});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(EventSystemTest, GroupsBlockOrPassAndTheSwitchStopsEverything) {
    int under = 0, over = 0;
    MakeButton("Under", lower, {540, 960}, {200, 200}, under);
    Button* overButton = MakeButton("Over", upper, {540, 960}, {200, 200}, over);
    auto* group = upper->AddComponent<CanvasGroup>();
    // The first three fields set the group and the event system; the last two are the clicks
    // expected on each button.
    struct Case {
        bool blocks, interactable, systemOn;
        int under, over;
    };
    // Not interactable still blocks: the press reaches the top button, which refuses it.
    for (Case c : {Case{true, true, true, 0, 1}, Case{false, true, true, 1, 0}, Case{true, false, true, 0, 0},
                   Case{true, true, false, 0, 0}}) {
        under = over = 0;
        // With blocking off, the touch passes through the whole upper canvas and Under gets the
        // click.
        group->blocksRaycasts = c.blocks;
        group->interactable = c.interactable;
        system->gameObject().SetActive(c.systemOn);
        Touch({540, 960});
        EXPECT_EQ(under, c.under) << c.blocks << c.interactable << c.systemOn;
        EXPECT_EQ(over, c.over) << c.blocks << c.interactable << c.systemOn;
    }
    // A release away from the pressed button is no click; the mouse takes the same path.
    system->gameObject().SetActive(true);
    group->blocksRaycasts = group->interactable = true;
    over = 0;
    Input::QueueTouch(0, TouchPhase::Began, {540, 960});
    engine.Step(1.0f / 60.0f);
    Input::QueueTouch(0, TouchPhase::Ended, {100, 100});
    engine.Step(1.0f / 60.0f);
    Input::QueueMouseButton(0, true, {540, 960});
    engine.Step(1.0f / 60.0f);
    Input::QueueMouseButton(0, false, {540, 960});
    engine.Step(1.0f / 60.0f);
    // The one click comes from the mouse: the touch was pressed on the button but released at
    // {100, 100}.
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(overButton->IsInteractable());
}

TEST_F(EventSystemTest, HandlersGetDownDragExitOnceAndUpWherever) {
    int clicks = 0;
    Button* b = MakeButton("Pad", lower, {540, 960}, {400, 400}, clicks);
    // The recorder sits on the same object as the button, so both are involved in the same press.
    // Finger 3 is used to show that the path is not tied to finger 0.
    auto* rec = b->gameObject().AddComponent<Recorder>();
    Input::QueueTouch(3, TouchPhase::Began, {540, 960});
    engine.Step(1.0f / 60.0f);
    Input::QueueTouch(3, TouchPhase::Moved, {600, 960});
    engine.Step(1.0f / 60.0f);
    Input::QueueTouch(3, TouchPhase::Moved, {1000, 960});  // off the pad: an exit, then still its drag
    engine.Step(1.0f / 60.0f);
    Input::QueueTouch(3, TouchPhase::Moved, {540, 960});  // back over it: no second exit in this press
    engine.Step(1.0f / 60.0f);
    Input::QueueTouch(3, TouchPhase::Moved, {1000, 960});
    engine.Step(1.0f / 60.0f);
    Input::QueueTouch(3, TouchPhase::Ended, {1000, 960});
    engine.Step(1.0f / 60.0f);
    // The pad covers x from 340 to 740. Moving from 540 to 600 drags by 60 inside it. Going on to
    // 1000 reports the exit first and then a drag of 400. The way back gives -460 and the second
    // departure 460 with no further exit, and the release still reaches the pad.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "drag 60", "exit", "drag 400", "drag -460", "drag 460",
                                                     "up"}));
    EXPECT_EQ(clicks, 0);

    // A new press reports its own exit.
    rec->events.clear();
    Input::QueueTouch(3, TouchPhase::Began, {540, 960});
    engine.Step(1.0f / 60.0f);
    Input::QueueTouch(3, TouchPhase::Moved, {540, 100});
    engine.Step(1.0f / 60.0f);
    // The pad ends at y = 760, so moving down to 100 leaves it, and the exit is reported again
    // because this is a new press.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "exit", "drag 0"}));
}

TEST_F(EventSystemTest, TapPressesThroughThePointerPathOrSaysWhyNot) {
    // SetUp clears the hooks, so the handler has to be registered before it is fetched.
    EventSystem::RegisterScriptHooks();
    const auto& tap = ScriptHooks::GetTapHandler();
    ASSERT_TRUE(tap);
    int under = 0, over = 0, hidden = 0;
    MakeButton("Under", lower, {540, 960}, {200, 200}, under);
    // At height 1200 this button spans 1100 to 1300, clear of Under, which ends at 1060. The first
    // tap is therefore not covered.
    Button* overButton = MakeButton("Over", upper, {540, 1200}, {200, 200}, over);
    GameObject* panel = GameObject::Create("Panel", lower);
    panel->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
    MakeButton("Hidden", panel, {100, 100}, {100, 100}, hidden);
    panel->SetActive(false);

    auto first = tap("Lower/Under");
    EXPECT_TRUE(first.found && first.pressed);
    EXPECT_EQ(under, 1);
    EXPECT_FALSE(tap("Lower/Nothing").found);

    // An inactive button is still found by its path, but the tap is refused and the message names
    // the inactive ancestor, not the button.
    auto h = tap("Lower/Panel/Hidden");
    EXPECT_TRUE(h.found);
    EXPECT_FALSE(h.pressed);
    EXPECT_EQ(h.message, "hidden (Lower/Panel is inactive)");

    // The centre of the canvas is {540, 960}, exactly where Under lies.
    overButton->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});  // now over Under
    auto covered = tap("Lower/Under");
    EXPECT_FALSE(covered.pressed);
    EXPECT_EQ(covered.message, "covered by Upper/Over");

    // A group on the canvas disables the button below it, so the tap finds its target uncovered
    // and is refused for this reason.
    upper->AddComponent<CanvasGroup>()->interactable = false;
    auto refused = tap("Upper/Over");
    EXPECT_FALSE(refused.pressed);
    EXPECT_EQ(refused.message, "not interactable");

    system->SetEnabled(false);
    // Under is still covered by Over here, so this message shows that the state of the event
    // system is reported ahead of the cover.
    EXPECT_EQ(tap("Lower/Under").message, "the event system is off");
    // The count still stands at the one click of the first tap: none of the refused taps clicked
    // anything.
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(hidden, 0);
}
