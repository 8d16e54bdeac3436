/*
 * Tests how a button turns raw pointer calls into press, drag, cancel, release and click events.
 * Most tests call the handlers directly, with the clock in TempData::time set by hand, and compare
 * the log that the connected listeners write; the last one sends touches through the event system
 * to a button on a canvas. The order of the log matters, since a release is reported before the
 * click that it causes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempData.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "runner/SwipeInputButton.h"
#include "tests/EmptyTestScene.h"

namespace {
// Every listener writes one word into the shared log, so a single comparison checks which events
// came, in what order and with what data.
class SwipeInputButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        LoadEmptyTestScene(engine);
        button = GameObject::Create("Ball")->AddComponent<SwipeInputButton>();
        button->onPointerDown.Connect([this](const PointerEventData&) { events.push_back("down"); });
        button->onPointerUp.Connect([this](const PointerEventData&) { events.push_back("up"); });
        // The flag tells a plain tap from a press that moved, and the log keeps the two apart by
        // different words.
        button->onClick.Connect([this](const PointerEventData&, bool dragged) {
            events.push_back(dragged ? "click dragged" : "click");
        });
        button->onDrag.Connect([this](const PointerEventData&, Vector2 at) {
            events.push_back("drag " + std::to_string(static_cast<int>(at.x)));
        });
        button->onCancel.Connect([this](const PointerEventData&) { events.push_back("cancel"); });
    }
    void TearDown() override { TempData::ResetForTests(); }
    // Always pointer 0 at height 100, so positions differ only in x and a single number in the log
    // is enough to tell them apart.
    static PointerEventData At(float x) { return PointerEventData{0, {x, 100}, {}, {}, nullptr}; }
    // The clock is set before the handler runs, because the button notes the time of the press and
    // measures the hold from it.
    void Press(float time, float x = 10) {
        TempData::time = time;
        button->OnPointerDown(At(x));
    }
    void Release(float time, float x = 10) {
        TempData::time = time;
        button->OnPointerUp(At(x));
    }
    Engine engine;
    SwipeInputButton* button = nullptr;
    std::vector<std::string> events;
};
}  // namespace

// A click needs a hold of less than half a second, and dragging does not prevent it; it only
// changes the flag that goes with the click. A long hold still reports the release but no click.
TEST_F(SwipeInputButtonTest, QuickReleaseClicksAndSaysWhetherItDragged) {
    struct Case {
        const char* name;
        float held;
        bool drag;
        std::vector<std::string> expected;
    };
    // The limit itself is excluded: 0.49 s clicks and 0.5 s does not. Pressing at 10 and letting
    // go at 10.5 gives exactly 0.5 in floats, so the edge case is not blurred by rounding.
    const std::vector<Case> cases = {
        {"quick tap", 0.2f, false, {"down", "up", "click"}},
        {"just under 0.5 s", 0.49f, false, {"down", "up", "click"}},
        {"0.5 s is too long", 0.5f, false, {"down", "up"}},
        {"quick drag", 0.3f, true, {"down", "drag 40", "up", "click dragged"}},
        {"long drag", 2.0f, true, {"down", "drag 40", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Press(10.0f);
        EXPECT_TRUE(button->isPressed);
        if (c.drag) button->OnDrag(At(40));
        // Released at 70, away from both the press at 10 and the drag to 40, so a mix-up of the
        // stored positions would show.
        Release(10.0f + c.held, 70);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(button->isPressed);
        EXPECT_EQ(button->wasDragged, c.drag);
        EXPECT_EQ(button->StartPosition, Vector2(10, 100));
        EXPECT_EQ(button->ReleasePosition, Vector2(70, 100));
    }
    Press(20.0f, 33);
    EXPECT_EQ(button->ReleasePosition, Vector2(33, 100));  // the press position until released
    EXPECT_FLOAT_EQ(button->time, 20.0f);
}

// Leaving the button always reports a cancel, but later drags are silenced only when both flags
// are set. Either flag alone lets them through, as the second and third cases show.
TEST_F(SwipeInputButtonTest, LeavingCancelsTheDragOnlyWhenSetUpToAndOnlyForThatPress) {
    struct Case {
        bool cancelStopsDrag;
        bool onCancelStopsDrag;
        bool dragAfterLeaving;
    };
    const Case cases[] = {{true, true, false}, {false, true, true}, {true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cancelStopsDrag) + std::to_string(c.onCancelStopsDrag));
        events.clear();
        button->cancelStopsDrag = c.cancelStopsDrag;
        button->onCancelStopsDrag = c.onCancelStopsDrag;
        Press(1.0f);
        button->OnDrag(At(20));
        button->OnPointerExit(At(500));
        button->OnDrag(At(600));
        // The drag to 600 comes after the exit, so it is the one entry that depends on the flags.
        std::vector<std::string> expected = {"down", "drag 20", "cancel"};
        if (c.dragAfterLeaving) expected.push_back("drag 600");
        EXPECT_EQ(events, expected);
        EXPECT_TRUE(button->wasDragged);
        // Held for four seconds, so no click follows, and the log is cleared before the next press
        // is checked.
        Release(5.0f);
        // The next press reports its drags again.
        events.clear();
        Press(6.0f);
        button->OnDrag(At(30));
        EXPECT_EQ(events, (std::vector<std::string>{"down", "drag 30"}));
        Release(9.0f);
    }
}

// The result reads the other way round from what the name suggests: true means that the pointer is
// to be ignored. Only id 0 gets false, and a negative id is refused like a second finger.
TEST_F(SwipeInputButtonTest, SingleFingerCheckRefusesEveryPointerButTheFirst) {
    PointerEventData e;
    for (int id : {1, 2, -1}) {
        e.pointerId = id;
        EXPECT_TRUE(SwipeInputButton::SingleFingerCheck(e)) << id;
    }
    e.pointerId = 0;
    EXPECT_FALSE(SwipeInputButton::SingleFingerCheck(e));
}

// Shows that the event system calls the handlers in the order the direct tests assume: on the move
// that leaves the button, the exit comes before the drag, so that drag is already silenced.
TEST_F(SwipeInputButtonTest, EventSystemDeliversPressDragLeaveAndReleaseToAButtonOnACanvas) {
    Input::ResetForTests();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
    canvas->GetTransform().localPosition = {540, 960, 0};
    canvas->AddComponent<Canvas>();
    GameObject* soap = GameObject::Create("Soap", canvas);
    // Spans x from 440 to 640 around the centre at 540. The touch at 560 is therefore still on it,
    // while those at 900 and 950 are off.
    soap->AddComponent<RectTransform>()->sizeDelta = {200, 200};  // centred on the screen
    soap->AddComponent<Image>();
    auto* control = soap->AddComponent<SwipeInputButton>();
    control->cancelStopsDrag = true;
    control->onDrag.Connect([this](const PointerEventData&, Vector2 at) {
        events.push_back("soap drag " + std::to_string(static_cast<int>(at.x)));
    });
    control->onCancel.Connect([this](const PointerEventData&) { events.push_back("soap cancel"); });
    control->onClick.Connect([this](const PointerEventData&, bool dragged) {
        events.push_back(dragged ? "soap click dragged" : "soap click");
    });
    // One touch is queued for each step, so every phase is handled in a frame of its own and no
    // two moves are merged.
    auto touch = [&](TouchPhase phase, Vector2 at) {
        Input::QueueTouch(0, phase, at);
        engine.Step(1.0f / 60);
    };
    TempData::time = 3.0f;
    touch(TouchPhase::Began, {540, 960});
    touch(TouchPhase::Moved, {560, 960});
    touch(TouchPhase::Moved, {900, 960});  // off the soap: cancelled, this drag is not reported
    touch(TouchPhase::Moved, {950, 960});
    touch(TouchPhase::Ended, {950, 960});
    // The click still comes although the finger left the button, because only the length of the
    // hold decides. Five steps of 1/60 s are well below half a second.
    EXPECT_EQ(events, (std::vector<std::string>{"soap drag 560", "soap cancel", "soap click dragged"}));
    EXPECT_EQ(control->ReleasePosition, Vector2(950, 960));
    // Pointer and touch state is static and would otherwise reach into the next test.
    EventSystem::ResetPointers();
    Input::ResetForTests();
}
