#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "runner/CsDashmere.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AllocationTrace.h"
#include "tests/support/BootedProgram.h"
#include "tests/support/RunCourseShape.h"

namespace {
constexpr int OneMinute = 60 * 60;

// The frame thread's allocations over a played stretch: steady frames must make none. Frames the
// caller marks unsteady (a cell streamed, a save under way) are counted apart; the worst frame is
// reported, not asserted. The workers' allocations are not the frame's and are not counted.
class PlayedFrames {
public:
    PlayedFrames() { trace.Start(); }
    ~PlayedFrames() { trace.Stop(); }

    void Begin() { start = AllocationCounter::ThreadAllocations(); }
    void End(bool steady) {
        const std::uint64_t made = AllocationCounter::ThreadAllocations() - start;
        trace.EndFrame(steady);
        worst = std::max(worst, made);
        if (steady) {
            ++steadyFrames;
            steadyAllocations += made;
        } else {
            ++otherFrames;
            otherAllocations += made;
        }
    }
    // Where the steady frames allocated, for the failure message.
    std::string Stacks() const {
        std::ostringstream out;
        trace.Report(out, 5);
        return out.str();
    }
    void Print(const char* name) const {
        std::printf("%s: %llu steady frames, %llu allocations; %llu other frames, %llu allocations; worst frame %llu\n",
                    name, static_cast<unsigned long long>(steadyFrames),
                    static_cast<unsigned long long>(steadyAllocations), static_cast<unsigned long long>(otherFrames),
                    static_cast<unsigned long long>(otherAllocations), static_cast<unsigned long long>(worst));
    }

    std::uint64_t steadyFrames = 0, steadyAllocations = 0, otherFrames = 0, otherAllocations = 0, worst = 0;

private:
    AllocationTrace trace;
    std::uint64_t start = 0;
};
}  // namespace

// A run started from the house as a player starts it (a save past the run tutorial; shield and
// waterproof keep the pet alive): after three warming minutes, in which the pools grow to what the run
// holds at once (a coin sprint's rings among them), a minute in which no steady frame allocates.
TEST(PlayedFramesAllocationTest, SteadyFramesOfARunAllocateNothing) {
    bool saved = false;
    BootedProgram program("hoplark-test-played-run",
                          [&saved](BootedProgram& p) { saved = p.Call({"special", "played-save", "1"}); });
    Log::SetMinimumLevel(LogLevel::Error);
    for (int i = 0; i < 240; ++i) program.PlayFrame();
    ASSERT_TRUE(saved && program.InMain() && program.Call({"run", "start"}));
    for (int i = 0; i < 600 && TempData::gameState != GameState::Playing; ++i) program.PlayFrame();
    CsDashmere* controller = CsDashmere::Instance.Get();
    ASSERT_TRUE(controller && TempData::gameState == GameState::Playing);
    ASSERT_TRUE(program.Call({"special", "shield", "700"}) && program.Call({"special", "waterproof", "on"}));
    for (int i = 0; i < 3 * OneMinute; ++i) program.PlayFrame();

    PlayedFrames frames;
    for (int i = 0; i < OneMinute; ++i) {
        const RunCourseShape before = RunCourseShape::Of(*controller);
        program.GetEngine().Workers().WaitIdle();
        frames.Begin();
        program.PlayFrame();
        frames.End(RunCourseShape::Of(*controller) == before);
    }
    ASSERT_EQ(TempData::gameState, GameState::Playing);
    frames.Print("run");
    EXPECT_GT(frames.steadyFrames, 3000u);
    EXPECT_EQ(frames.steadyAllocations, 0u) << frames.Stacks();
}

// The house past its tutorials with the wall clock moving, so the periodic cloud save comes round:
// frames in which a save is asked for or under way are not steady; every other frame allocates nothing.
TEST(PlayedFramesAllocationTest, SteadyFramesOfTheHouseAllocateNothing) {
    BootedProgram program("hoplark-test-played-house");
    Log::SetMinimumLevel(LogLevel::Error);
    ASSERT_TRUE(program.InMain() && program.Call({"house", "tutorials-done", "reward-taken"}));
    for (int i = 0; i < OneMinute; ++i) program.PlayFrame();

    PlayedFrames frames;
    int saves = 0;
    // Three minutes: the periodic save comes every 150 s.
    for (int i = 0; i < 3 * OneMinute; ++i) {
        TempData::saveDataHasChanged = true;
        const float sinceSave = TempData::timeSinceLastSave;
        const bool savingBefore = SaveData::saving || TempData::oneSaveActive;
        program.GetEngine().Workers().WaitIdle();
        frames.Begin();
        program.PlayFrame();
        const bool saveAsked = TempData::timeSinceLastSave < sinceSave;
        saves += saveAsked ? 1 : 0;
        frames.End(!(saveAsked || savingBefore || SaveData::saving || TempData::oneSaveActive));
    }
    ASSERT_TRUE(program.InMain());
    frames.Print("house");
    EXPECT_GE(saves, 1);
    EXPECT_EQ(frames.steadyAllocations, 0u) << frames.Stacks();
}
