/*
 * Drives the swipe and tap recogniser with queued touches and compares the texts its listeners
 * write to one shared log. Frame queues the touches, sets the game clock and steps the engine
 * once; Gesture strings frames together into one whole touch. Because every listener appends to
 * the same vector, an expected list checks both which handlers ran and in what order. The fixture
 * needs its scene loaded before it creates objects, and it resets the static input and game data
 * on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "runner/InputManager.h"
#include "tests/runner/SwipeNames.h"
#include "tests/EmptyTestScene.h"

namespace {
// A handler target that turns each callback into a line of text. The tag goes in front, so "other
// up" and "up" tell two listeners apart in one log, and OnSwipeAgain gives a second method with
// the same signature on the same object.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnSwipe(InputManager*, Swipe::SwipeDirection d) { log->push_back(tag + SwipeName(d)); }
    void OnSwipeAgain(InputManager*, Swipe::SwipeDirection d) { log->push_back(tag + "again " + SwipeName(d)); }
    void OnTap(InputManager*, Touch) { log->push_back(tag + "tap"); }
    void OnDoubleTap(InputManager*, Touch) { log->push_back(tag + "double"); }
};

class InputManagerTest : public ::testing::Test {
protected:
    // The resets come first so that touches or a clock value left in static state cannot reach the
    // new recogniser. The default listener has an empty tag, which is why plain expectations read
    // "tap" or "right".
    void SetUp() override {
        TempData::ResetForTests();
        Input::ResetForTests();
        LoadEmptyTestScene(engine);
        input = GameObject::Create("Input")->AddComponent<InputManager>();
        listener = Listen("");
    }
    void TearDown() override {
        Input::ResetForTests();
        TempData::ResetForTests();
    }
    // Subscribes a new listener to all three events, after its log is set, since the handlers
    // write through that pointer. OnSwipeAgain is left for a test to add itself.
    Listener* Listen(const char* tag) {
        auto* l = GameObject::Create(tag)->AddComponent<Listener>();
        l->log = &events;
        l->tag = tag;
        input->touchSwipe.Add(InputManager::SwipeEvents::Of<&Listener::OnSwipe>(l));
        input->touchTap.Add(InputManager::TapEvents::Of<&Listener::OnTap>(l));
        input->touchDoubleTap.Add(InputManager::TapEvents::Of<&Listener::OnDoubleTap>(l));
        return l;
    }
    // One frame with the touch events queued, at the given game time.
    void Frame(float time, std::initializer_list<std::tuple<int, TouchPhase, Vector2>> touches = {}) {
        // Touches are queued before the step, so that this frame's update sees them together with
        // the new time.
        for (const auto& [finger, phase, at] : touches) Input::QueueTouch(finger, phase, at);
        TempData::time = time;
        engine.Step(1.0f / 60.0f);
    }
    // Finger 0 down at start, moved by each offset in turn, then lifted (or cancelled) where it is.
    void Gesture(Vector2 start, std::vector<Vector2> moves, TouchPhase last = TouchPhase::Ended, float time = 5.0f) {
        Frame(time, {{0, TouchPhase::Began, start}});
        Vector2 at = start;
        for (Vector2 m : moves) {
            at = start + m;
            Frame(time, {{0, TouchPhase::Moved, at}});
        }
        Frame(time, {{0, last, at}});
        Frame(time);
    }
    Engine engine;
    InputManager* input = nullptr;
    Listener* listener = nullptr;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(InputManagerTest, SwipesTapsAndCancelsByDistanceAndDirection) {
    struct Case {
        const char* name;
        std::vector<Vector2> moves;
        TouchPhase last;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"exactly 100 px is a tap", {{100, 0}}, TouchPhase::Ended, {"tap"}},
        {"100.1 px swipes during the move, no tap after", {{100.1f, 0}}, TouchPhase::Ended, {"right"}},
        {"left", {{-150, 20}}, TouchPhase::Ended, {"left"}},
        {"up", {{30, 140}}, TouchPhase::Ended, {"up"}},
        {"down", {{-30, -140}}, TouchPhase::Ended, {"down"}},
        {"|dx| == |dy| up", {{80, 80}}, TouchPhase::Ended, {"up"}},
        {"|dx| == |dy| down", {{-80, -80}}, TouchPhase::Ended, {"down"}},
        {"|dx| == |dy| down to the right", {{80, -80}}, TouchPhase::Ended, {"down"}},
        {"one swipe per touch", {{120, 0}, {300, 0}, {300, 300}}, TouchPhase::Ended, {"right"}},
        {"cancelled within 100 px: nothing", {{50, 0}}, TouchPhase::Canceled, {}},
        {"still, then lifted: a tap", {}, TouchPhase::Ended, {"tap"}},
        {"small moves add up from the start", {{60, 0}, {90, 0}, {101, 0}}, TouchPhase::Ended, {"right"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Every gesture here runs at time 5, so two tap cases in a row would lie 0 s apart and add
        // a "double". Putting the last tap at -10 makes the gap 15 s.
        input->tapTime = -10.0f;  // no double taps here
        Gesture({500, 900}, c.moves, c.last);
        EXPECT_EQ(events, c.expected);
    }

    // Beyond 100 px a cancel or a lift swipes too, even with no move reported in between.
    events.clear();
    Frame(5, {{0, TouchPhase::Began, {500, 900}}});
    // From y 900 to 700 is 200 px and counts as down, so y grows upwards. The second touch travels
    // 120 px to the left before its lift.
    Frame(5, {{0, TouchPhase::Canceled, {500, 700}}});
    Frame(5, {{0, TouchPhase::Began, {500, 900}}});
    Frame(5, {{0, TouchPhase::Ended, {380, 900}}});
    Frame(5);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "left"}));
}

TEST_F(InputManagerTest, DoubleTapsFollowTheGameClock) {
    struct Case {
        const char* name;
        std::vector<float> releases;  // TempData::time of each tap
        std::vector<std::string> expected;
    };
    // A pair counts when the gap is under 0.3 s, and a double tap does not use up its taps: at
    // 20.0, 20.1 and 20.2 the third tap pairs with the second, giving a second "double". The plain
    // "tap" is raised first each time.
    const std::vector<Case> cases = {
        {"0.29 s apart", {10.0f, 10.0f + 0.29f}, {"tap", "tap", "double"}},
        {"0.3 s apart", {10.0f, 10.0f + 0.3f}, {"tap", "tap"}},
        {"three quick taps", {20.0f, 20.1f, 20.2f}, {"tap", "tap", "double", "tap", "double"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        input->tapTime = -10.0f;
        for (float t : c.releases) {
            Frame(t, {{0, TouchPhase::Began, {300, 300}}});
            Frame(t, {{0, TouchPhase::Ended, {300, 300}}});
        }
        EXPECT_EQ(events, c.expected);
    }
    // This is the release time of the last case, so it depends on the order of the table above.
    EXPECT_FLOAT_EQ(input->tapTime, 20.2f);
    // A tap leaves the record of its touch; only the next touch-down replaces it.
    ASSERT_TRUE(input->currentSwipe.has_value());
    EXPECT_EQ(input->currentSwipe->swipeStart, Vector3(300, 300, 0));
}

TEST_F(InputManagerTest, OnlyTheFirstFingerCounts) {
    // Both fingers land in the same frame with finger 0 queued first. Finger 1 then moves 300 px,
    // well past the swipe distance, without an event, while 200 px by finger 0 still swipes.
    Frame(5, {{0, TouchPhase::Began, {500, 900}}, {1, TouchPhase::Began, {100, 100}}});
    Frame(5, {{1, TouchPhase::Moved, {400, 100}}});
    EXPECT_TRUE(events.empty());
    Frame(5, {{0, TouchPhase::Moved, {500, 1100}}});
    EXPECT_EQ(events, std::vector<std::string>{"up"});
}

TEST_F(InputManagerTest, RemovalTakesExactlyTheSameTargetAndMethod) {
    Listener* other = Listen("other ");
    input->touchSwipe.Add(InputManager::SwipeEvents::Of<&Listener::OnSwipe>(listener));  // twice: called twice
    input->touchSwipe.Add(InputManager::SwipeEvents::Of<&Listener::OnSwipeAgain>(listener));
    // One handler from SetUp, one from Listen, and the two added here.
    EXPECT_EQ(input->touchSwipe.Count(), 4u);
    // A handler made anew for the same pair removes one of the two; the other method and the other
    // target with the same method stay.
    input->touchSwipe.Remove(InputManager::SwipeEvents::Of<&Listener::OnSwipe>(listener));
    input->touchSwipe.Remove(InputManager::SwipeEvents::Of<&Listener::OnSwipe>(static_cast<Listener*>(nullptr)));
    Gesture({500, 900}, {{0, 200}});
    // The order shows which duplicate went: the list was listener, other, listener, again, and
    // "up" still comes before "other up", so the later copy was removed. The null target matched
    // nothing, or fewer than three calls would remain.
    EXPECT_EQ(events, (std::vector<std::string>{"up", "other up", "again up"}));

    // A destroyed listener is skipped.
    events.clear();
    // The handler of this listener is still subscribed; only its object goes away before the next
    // raise.
    GameObject::Destroy(&other->gameObject());
    Gesture({500, 900}, {{0, -200}});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "again down"}));
}

TEST_F(InputManagerTest, ListenersMayChangeTheListWhileItIsRaised) {
    // Edits the list from inside its own callback: it drops itself, drops the handler due after it
    // and appends a new one.
    struct Changer : Component {
        InputManager* input;
        Listener* victim;
        Listener* newcomer;
        std::vector<std::string>* log;
        void OnSwipe(InputManager*, Swipe::SwipeDirection) {
            log->push_back("changer");
            input->touchSwipe.Remove(InputManager::SwipeEvents::Of<&Changer::OnSwipe>(this));
            input->touchSwipe.Remove(InputManager::SwipeEvents::Of<&Listener::OnSwipe>(victim));
            input->touchSwipe.Add(InputManager::SwipeEvents::Of<&Listener::OnSwipe>(newcomer));
        }
    };
    input->touchSwipe.Clear();
    auto* changer = GameObject::Create("Changer")->AddComponent<Changer>();
    Listener* victim = Listen("victim ");
    Listener* newcomer = GameObject::Create("New")->AddComponent<Listener>();
    newcomer->log = &events;
    newcomer->tag = "new ";
    changer->input = input;
    changer->victim = victim;
    changer->newcomer = newcomer;
    changer->log = &events;
    // Listen has just subscribed the victim to swipes, so the list is emptied again to put the
    // changer ahead of it. In the other order the victim would run before it could be removed.
    input->touchSwipe.Clear();
    input->touchSwipe.Add(InputManager::SwipeEvents::Of<&Changer::OnSwipe>(changer));
    input->touchSwipe.Add(InputManager::SwipeEvents::Of<&Listener::OnSwipe>(victim));
    Gesture({500, 900}, {{200, 0}});
    EXPECT_EQ(events, std::vector<std::string>{"changer"});  // the removed one is not called, the added one not yet
    Gesture({500, 900}, {{200, 0}});
    // The log was not cleared, so "changer" is from the first gesture and only "new right" from
    // the second.
    EXPECT_EQ(events, (std::vector<std::string>{"changer", "new right"}));
    EXPECT_EQ(input->touchSwipe.Count(), 1u);
}

TEST_F(InputManagerTest, InstanceIsTheLatestRecogniser) {
    EXPECT_EQ(InputManager::instance.Get(), input);
    auto* second = GameObject::Create("Input 2")->AddComponent<InputManager>();
    EXPECT_EQ(InputManager::instance.Get(), second);
    // Destroying the latest recogniser leaves no instance at all; the first one still exists but
    // does not take the place back.
    GameObject::Destroy(&second->gameObject());
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(InputManager::instance.Get(), nullptr);
}
