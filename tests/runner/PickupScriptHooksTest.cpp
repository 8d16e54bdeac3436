#include "tests/runner/RunWorld.h"

#include <string>
#include <vector>

#include "engine/ScriptHooks.h"
#include "runner/PickupScriptHooks.h"

namespace {
class PickupScriptHooksTest : public RunWorld {};

// Distances ahead far past any course are refused, so a row of coins counted on from one cannot
// overflow.
TEST_F(PickupScriptHooksTest, DistancesAheadPastTheCourseAreRefused) {
    Start();
    Straight(4);
    BeginRun();
    TempData::playerCurrentCell = controller->cells.front();
    ScriptHooks::ResetForTests();
    PickupScriptHooks::Register();
    const ScriptHooks::Call* call = ScriptHooks::FindCall("pickups");
    ASSERT_TRUE(call);
    const std::vector<std::vector<std::string>> refused = {
        {"coins", "200", "2147483647"}, {"side-coins", "200", "2147483600"}, {"coins", "5", "-2147483648"},
        {"powerup", "Magnet", "100001"}, {"obstacle", "-100001"},
    };
    for (const auto& words : refused) {
        ScriptHooks::CallReply reply = (*call)(words);
        EXPECT_TRUE(reply.rejected) << words[0] << " " << words.back();
    }
    EXPECT_FALSE((*call)({"obstacle", "100000"}).rejected);
    ScriptHooks::ResetForTests();
}
}  // namespace
