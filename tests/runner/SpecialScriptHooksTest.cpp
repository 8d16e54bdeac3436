#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScriptHooks.h"
#include "runner/SpecialScriptHooks.h"

namespace {
// Seconds that are not a finite, sensible number are a script error, not a save or a shield of them.
TEST(SpecialScriptHooksTest, SecondsThatAreNoFiniteNumberAreRefused) {
    ScriptHooks::ResetForTests();
    SpecialScriptHooks::Register();
    const ScriptHooks::Call* call = ScriptHooks::FindCall("special");
    ASSERT_TRUE(call);
    const std::vector<std::vector<std::string>> refused = {
        {"played-save", "nan"}, {"played-save", "inf"}, {"played-save", "-inf"}, {"played-save", "-1"},
        {"shield", "nan"},      {"shield", "inf"},      {"shield", "0"},         {"shield", "1e99"},
    };
    for (const auto& words : refused) {
        EXPECT_TRUE((*call)(words).rejected) << words[0] << " " << words[1];
    }
    EXPECT_FALSE((*call)({"shield", "2.5"}).rejected);
    ScriptHooks::ResetForTests();
}
}  // namespace
