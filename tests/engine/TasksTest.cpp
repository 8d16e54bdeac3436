/*
 * Runs jobs on worker threads and checks that their value or exception text reaches a callback on
 * the main thread, inside the engine's next step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/Engine.h"

TEST(TasksTest, ResultsAndErrorsArriveOnTheMainThreadDuringStep) {
    Engine engine;
    std::thread::id mainId = std::this_thread::get_id();
    TaskResult<int> got;
    TaskResult<int> failed;
    bool onMain = false;
    engine.Workers().Run<int>([] { return 42; }, [&](TaskResult<int> r) {
        onMain = std::this_thread::get_id() == mainId;
        got = r;
    });
    engine.Workers().Run<int>([]() -> int { throw std::runtime_error("bad level"); },
                              [&](TaskResult<int> r) { failed = r; });
    // After this wait both jobs have finished, but their callbacks are still queued, so got is
    // unset without a race.
    engine.Workers().WaitIdle();
    EXPECT_FALSE(got.ok());  // nothing runs on the main thread until the next frame
    engine.Step(0.016f);
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(*got.value, 42);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error, "bad level");
}
