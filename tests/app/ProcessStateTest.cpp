/*
 * Guards the resets that put process-wide state back between tests, by reading the source text and
 * by running the resets. The scan walks the source folders, finds the first changeable static of
 * each file and demands a registered reset in the header or source of the same name, unless the
 * file is in the table of exceptions. The line classifier behind it has its own table of samples.
 * The last test changes stores of several layers, resets them all and checks both the values and
 * the order of registration names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Random.h"
#include "engine/TestResets.h"
#include "engine/Time.h"
#include "frontend/MenuLinks.h"
#include "runner/HXSegmentManager.h"
#include "platform/ServicesProfile.h"
#include "tests/support/TestDataDir.h"

namespace fs = std::filesystem;

namespace {
// Files whose mutable statics hold nothing a test can see, each with the reason.
const std::map<std::string, std::string> kNoResetNeeded = {
    {"engine/Engine.h", "the running engine, set and cleared by its own lifetime"},
    {"engine/EventSystem.h", "the running engine's pointer event system, owned by the engine"},
    {"engine/EventSystem.cpp", "the running engine's pointer event system, owned by the engine"},
    {"engine/Tweens.cpp", "tweens of the running engine, dropped with it"},
    {"engine/TestResets.cpp", "the registry of resets itself"},
    {"engine/Transform.h", "pose pass and version counters, only counted up so no number is given twice"},
    {"runner/RunHost.h", "the do-nothing host holds no state"},
    {"runner/DeathDistanceAnimation.cpp", "live animations, each leaving the list when destroyed"},
    {"runner/PickupScriptHooks.cpp", "a weak handle, empty once its object is destroyed"},
    {"runner/stCell.cpp", "spare storage of cells gone, handed to new cells empty"},
    {"services/FirebaseManager.cpp", "the device's entropy source, read once for the reference id"},
    {"app/ProgramReports.cpp", "the program's report table, filled once at registration"},
    // Reset by another store's reset.
    {"editor/BaseWindow.h", "the editor's windows go with REMain's reset; the screen size is set every editor frame"},
    {"editor/REMainWindow.h", "the GUI scale is computed from the screen every editor frame"},
    {"editor/RELevelFile.h", "reset with REMain"},
    {"editor/RESettings.h", "reset with REMain"},
    {"runner/VornEnvironmentSet.h", "reset with VornEnvironmentManager"},
    {"services/BillingManagerAmazon.cpp", "reset with KVBillingManager"},
    {"services/KVBillingManagerOrrin.h", "reset with KVBillingManager"},
    {"services/KVBillingManagerOrrin.cpp", "reset with KVBillingManager"},
    {"platform/LocalStore.cpp", "reset with KVBillingManager"},
};

// A file that cannot be opened gives an empty text, so a header without a source, or the reverse,
// simply counts as holding no reset.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line with template arguments and function-pointer declarators taken out, so what is left
// shows whether it declares a function.
std::string Simplified(std::string line) {
    static const std::regex templateArgs(R"(<[^<>]*>)");
    static const std::regex pointerDeclarator(R"(\(\s*\*\s*\w+\s*\)\s*\([^)]*\))");
    // The pattern matches only brackets with none inside, so each pass strips the innermost level
    // until nothing changes. "std::map<std::string, Builder, std::less<>> registry;" loses "<>"
    // first, then the rest, and ends as "std::map registry;".
    for (std::string before; before != line;) {
        before = line;
        line = std::regex_replace(line, templateArgs, "");
    }
    // "int (*randomNeedIndex)() = nullptr;" becomes a plain variable named p, leaving no
    // parenthesis that would look like a function's.
    return std::regex_replace(line, pointerDeclarator, " p");
}

// A static variable that can change: not const, not a weak handle, not a function.
bool IsMutableStatic(const std::string& line) {
    // One whole statement on one line, with nothing but a line comment after its semicolon. An
    // inline function with a body fails here, since its closing brace follows the semicolon.
    static const std::regex declaration(R"(^\s*static\s+(inline\s+)?[^;]*;\s*(//.*)?$)");
    static const std::regex fixed(R"(\b(constexpr|const|consteval|static_assert|thread_local)\b|\bRef<)");
    static const std::regex call(R"(\w\s*\()");
    if (!std::regex_match(line, declaration) || std::regex_search(line, fixed)) return false;
    // A word followed by a parenthesis means a function. The line is simplified first, or the
    // "void()" in std::function<void()> would count as one.
    return !std::regex_search(Simplified(line), call);
}
}  // namespace

// Every store, singleton and mutable static registers its reset next to it (HOPLARK_TEST_RESET in
// its header or source), so the test main's reset reaches it without a list kept by hand.
TEST(ProcessStateTest, EveryMutableStaticHasARegisteredReset) {
    // The test data folder lies directly in the source root.
    const fs::path root = fs::path(TestDataDir()).parent_path();
    std::vector<std::string> missing;
    int checked = 0;
    // Each folder has to exist: the directory iterator throws on a missing one.
    for (const char* folder : {"engine", "platform", "core", "frontend", "runner", "petcare", "screens", "services",
                               "events", "minigames", "editor", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".h" && path.extension() != ".cpp") continue;
            // Forward slashes on every platform, to match the keys of the exceptions table.
            const std::string relative = fs::relative(path, root).generic_string();
            std::istringstream lines(Read(path));
            // One static is enough to demand a reset, and it is the one quoted in the failure
            // message.
            std::string first;
            for (std::string line; std::getline(lines, line);)
                if (IsMutableStatic(line)) {
                    first = line;
                    break;
                }
            if (first.empty() || kNoResetNeeded.count(relative)) continue;
            ++checked;
            // The static and its reset may be in different files of a pair: one declared in
            // core/TempData.h may be registered in core/TempData.cpp.
            fs::path header = path, source = path;
            header.replace_extension(".h");
            source.replace_extension(".cpp");
            const bool registered = Read(header).find("HOPLARK_TEST_RESET(") != std::string::npos ||
                                    Read(source).find("HOPLARK_TEST_RESET(") != std::string::npos;
            if (!registered) missing.push_back(relative + ": " + first);
        }
    }
    // A scan that recognised no statics would find none missing and pass, so a minimum count is
    // asked for.
    EXPECT_GT(checked, 30) << "the scan found almost no statics: is the source tree at " << root << "?";
    // Directory order is unspecified; sorting keeps the message the same from run to run.
    std::sort(missing.begin(), missing.end());
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "mutable statics with no registered reset:" << list;
}

TEST(ProcessStateTest, TheScanTellsVariablesFromFunctionsAndConstants) {
    struct Case {
        const char* line;
        bool mutableStatic;
    };
    // The changeable samples include those that look like functions, with parentheses in a
    // template argument or a pointer declarator. The others are constants, a weak handle,
    // functions with and without a body, and an assertion.
    const Case cases[] = {
        {"    static inline bool shown = false;", true},
        {"    static inline std::function<void()> action;", true},
        {"    static inline int (*randomNeedIndex)() = nullptr;", true},
        {"    static std::map<std::string, Builder, std::less<>> registry;", true},
        {"    static inline std::vector<Touch> current;  // this frame's", true},
        {"    static inline constexpr int Max = 3;", false},
        {"    static constexpr float Speed = 1.0f;", false},
        {"    static inline const std::string Name = \"x\";", false},
        {"    static inline Ref<CsDashmere> Instance;", false},
        {"    static void ResetForTests();", false},
        {"    static std::string PowerUpAddress(PowerUpType type);", false},
        {"    static inline float Scale() { return scale; }", false},
        {"    static_assert(sizeof(int) == 4);", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsMutableStatic(c.line), c.mutableStatic) << c.line;
}

// Each store is first given a value unlike its starting one, so that the checks after the reset
// cannot pass by chance.
TEST(ProcessStateTest, AResetPutsStoresOfEveryLayerBackInEngineGameServicesOrder) {
    Time::SetTimeScale(0.5f);
    SaveData::SetCoins(1234);
    TempData::coinsCollectedOnRun = 7;
    HXSegmentManager::timeSinceTransition = 12.0f;
    MenuLinks::dailyWord = "LADYBIRD";
    // Has to succeed, or the name would still be "default" and the check on it would prove
    // nothing.
    ASSERT_TRUE(ServicesProfile::Load(TestDataDir(), "billing-failing"));
    ProcessState::ResetForTests();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(SaveData::Coins(), 0);
    EXPECT_EQ(TempData::coinsCollectedOnRun, 0);
    EXPECT_EQ(HXSegmentManager::timeSinceTransition, 0.0f);
    EXPECT_TRUE(MenuLinks::dailyWord.empty());
    EXPECT_EQ(ServicesProfile::Name(), "default");

    const std::vector<std::string> names = TestResets::Names();
    // The position of a name in the list; a name that is absent gives the size of the list.
    auto at = [&names](const char* name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    // Equal to the position of an absent name, so "less than count" means registered.
    const int count = static_cast<int>(names.size());
    for (const char* name : {"Log", "SaveData", "TempData", "HXSegmentManager", "MenuLinks", "ServicesProfile"})
        EXPECT_LT(at(name), count) << name << " registers no reset";
    // Time is not in the loop above, but if it were absent its position would be the count and
    // this would fail.
    EXPECT_LT(at("Time"), at("SaveData"));
    EXPECT_LT(at("SaveData"), at("ServicesProfile"));
}
