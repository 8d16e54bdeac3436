/*
 * Pins down when a component's coroutines resume and what ends them. The fixture brings an engine
 * to frame 1 and creates a host whose routines write to a log or count through a pointer. Tests
 * start routines, which run at once up to their first wait, then step the engine and compare the
 * log, the counters and the number of routines left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {
struct Host : Component {
    std::vector<std::string> log;

    Routine Sequence() {
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await Seconds(0.5f);
        log.push_back("seconds@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        log.push_back("eof@" + std::to_string(Time::frameCount()));
    }
    // The wait follows each entry, the last one included, so n = 2 needs two resumptions before
    // the awaiting routine goes on.
    Routine Inner(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("inner" + std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine Outer() {
        log.push_back("outer-begin");
        co_await Inner(2);
        co_await Inner(0);  // finishes without suspending
        log.push_back("outer-end@" + std::to_string(Time::frameCount()));
    }
    // Counts before it waits, so the total is one for the start plus one per resumption. It has no
    // end of its own and must be stopped from outside.
    Routine Forever(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await NextFrame();
        }
    }
    // The predicates read through the pointer at each check, so a test can flip the flag between
    // steps; the flag must outlive the routine.
    Routine Waits(bool* flag) {
        co_await Until([flag] { return *flag; });
        log.push_back("until");
        co_await While([flag] { return *flag; });
        log.push_back("while");
    }
    Routine Real() {
        co_await RealSeconds(0.1f);
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The host is created after the step, so routines start in frame 1 at time 0.1, which the
    // expected frame numbers build on.
    void SetUp() override {
        SceneManager::Register("R", [](Scene&) {});
        SceneManager::LoadScene("R");
        engine.Step(0.1f);  // frame 1
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Engine engine;
    Host* host = nullptr;
};
}  // namespace

TEST_F(RoutineTest, WaitsResumeOnTheirFrames) {
    host->StartRoutine(host->Sequence());
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@1"}));
    engine.Run(8, 0.1f);
    // Seconds(0.5) from t=0.2 (frame 2) resumes at t>=0.7: frame 7; EndOfFrame in the same frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@1", "next@2", "seconds@7", "eof@7"}));
}

TEST_F(RoutineTest, ChildRoutinesRunInline) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer-begin", "inner0"}));
    engine.Step(0.1f);
    engine.Step(0.1f);
    // Frame 2 logs inner1; in frame 3 the first child ends, the empty child adds no frame, and the
    // outer routine finishes at once.
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer-begin", "inner0", "inner1", "outer-end@3"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleDisableAndDestroy) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = host->StartRoutine(host->Forever(&a));
    host->StartRoutine(host->Forever(&b));
    Host* other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartRoutine(other->Forever(&c));
    engine.Step(0.1f);
    // One tick from the start and one from the step.
    EXPECT_EQ(a, 2);
    host->StopRoutine(ha);
    engine.Step(0.1f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->SetEnabled(false);  // disabling stops the rest of its routines for good
    host->SetEnabled(true);
    GameObject::Destroy(&other->gameObject());
    engine.Run(3, 0.1f);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4);  // the destroy lands at the end of the first of those frames
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// With the scale at zero, scaled time stands still, yet the real wait begun at 0.1 must still end:
// 0.15 in frame 2 is too early, 0.2 in frame 3 is enough.
TEST_F(RoutineTest, PredicatesAndRealTimeIgnoreTimeScale) {
    bool flag = false;
    host->StartRoutine(host->Waits(&flag));
    host->StartRoutine(host->Real());
    Time::SetTimeScale(0.0f);
    engine.Step(0.05f);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    engine.Step(0.05f);  // frame 3: real time 0.2 >= 0.1 + 0.1 too
    EXPECT_EQ(host->log, (std::vector<std::string>{"until", "real@3"}));
    flag = false;
    engine.Step(0.05f);
    EXPECT_EQ(host->log.back(), "while");
}

TEST_F(RoutineTest, InactiveOwnerCannotStart) {
    int ticks = 0;
    host->gameObject().SetActive(false);
    // A refused start returns handle 0, and the untouched counter shows that the body did not run
    // even to its first wait.
    EXPECT_EQ(host->StartRoutine(host->Forever(&ticks)), 0u);
    EXPECT_EQ(ticks, 0);
}

// Routines ending mid-list leave the others in start order; a handle whose routine has ended names
// nothing even after its slot is reused.
TEST_F(RoutineTest, EndedRoutinesLeaveOrderAndStaleHandlesBehind) {
    struct Ticker : Component {
        std::vector<int> order;
        Routine Run(int id, int frames) {
            for (int i = 0; i < frames; ++i) {
                order.push_back(id);
                co_await NextFrame();
            }
        }
    };
    auto* ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
    RoutineHandle first = ticker->StartRoutine(ticker->Run(0, 1));
    // Odd ids get three frames and even ids one, so the routines that end lie between ones that go
    // on.
    for (int id = 1; id < 6; ++id) ticker->StartRoutine(ticker->Run(id, id % 2 == 0 ? 1 : 3));
    engine.Step(0.1f);  // routines 0, 2 and 4 end
    EXPECT_FALSE(engine.Routines().IsRunning(first));
    RoutineHandle reused = ticker->StartRoutine(ticker->Run(9, 3));  // takes a freed slot
    ASSERT_NE(reused, 0u);
    EXPECT_NE(reused, first);
    EXPECT_FALSE(engine.Routines().IsRunning(first));
    // The stale handle must not stop the routine that now holds the slot.
    ticker->StopRoutine(first);
    EXPECT_TRUE(engine.Routines().IsRunning(reused));
    // Drops the entries made so far, including the 9 logged at the start, so that the next step's
    // order stands alone.
    ticker->order.clear();
    engine.Step(0.1f);
    EXPECT_EQ(ticker->order, (std::vector<int>{1, 3, 5, 9}));  // the newest runs last, whatever its slot
    EXPECT_EQ(engine.Routines().Count(), 4u);
}
