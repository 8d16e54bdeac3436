/*
 * Runs the real program in-process, from CommandLine::Parse to HoplarkProgram::Run, and checks the
 * exit code, both output streams and what stays on disk. The fixture builds a throwaway tree of a
 * user folder, a data folder with service profiles and an accounts folder, and points the runs at
 * it by options. Nearly every run is given something that stops it before booting, so the tests
 * need no level data. The parser's own refusals are tested without the fixture, as Parse returns
 * no options and fills the error text.
 */
#include "app/HoplarkProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "platform/ServicesProfile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {
// --fresh-user-dir with a script that does not exist: the program prepares the folders and stops
// before booting, so what is left on disk is the preparation alone.
class HoplarkProgramTest : public ::testing::Test {
protected:
    // Removes the tree before building it, so a test may call this again to get back the files an
    // earlier run deleted.
    void SetUp() override {
        root = TestFolder::NewPath("program");
        user = root / "user";
        data = root / "data";
        // Lies beside the user folder, and no command-line option of these runs names it.
        accounts = root / "hoplark-games-service";
        fs::remove_all(root);
        fs::create_directories(user);
        std::ofstream(user / ".hoplark-user-dir").put('\n');
        std::ofstream(user / "prefs.db") << "old";
        // Profiles of a device with its own account and of one sharing the account "ana".
        fs::create_directories(data / "services");
        // Names no account, so the device's own one is "user", the same name as the user folder's.
        std::ofstream(data / "services" / "own.json") << R"({"gamesService": {"supported": true}})";
        std::ofstream(data / "services" / "shared.json") << R"({"gamesService": {"account": "ana"}})";
        // Both accounts get a save, so a run that empties one of them shows which.
        for (const char* account : {"user", "ana"}) {
            fs::create_directories(accounts / account / "HoplarkSave");
            std::ofstream(accounts / account / "HoplarkSave" / "v1.bin") << "old";
        }
    }
    // The services profile is process-wide and a run loads one, so it is dropped here before the
    // next test.
    void TearDown() override {
        ServicesProfile::ResetForTests();
        fs::remove_all(root);
    }
    // Runs on the fixture's folder and also checks that the missing script was what stopped it;
    // exit 2 alone could as well be a refused profile or a locked folder.
    int Run(const std::string& profile, bool fresh) {
        std::string err;
        const int code = RunIn(user, profile, fresh, err);
        EXPECT_NE(err.find("cannot read script"), std::string::npos) << err;
        return code;
    }
    // Does one complete run on any folder and hands back its error text. It expects no particular
    // reason, which lets tests of other refusals use it where Run would fail.
    int RunIn(const fs::path& folder, const std::string& profile, bool fresh, std::string& errText) {
        std::vector<std::string> args = {"--headless", "--script", (root / "missing.txt").string(), "--data",
                                         data.string(), "--user-dir", folder.string(), "--profile", profile};
        if (fresh) args.push_back("--fresh-user-dir");
        std::string error;
        std::optional<CommandLine> options = CommandLine::Parse(args, error);
        EXPECT_TRUE(options) << error;
        std::ostringstream out, err;
        int code = HoplarkProgram(*options).Run(out, err);
        errText = err.str();
        return code;
    }
    // Looks only at whether the account's save file exists, not at its content.
    bool Saved(const char* account) const { return fs::exists(accounts / account / "HoplarkSave" / "v1.bin"); }

    fs::path root;
    fs::path user, data, accounts;
};
}  // namespace

// Each row is one run on a rebuilt tree. For example "own" with fresh loses prefs.db and the save
// of "user" but keeps the save of "ana", while "shared" with fresh loses prefs.db alone.
TEST_F(HoplarkProgramTest, FreshUserFolderAlsoEmptiesOnlyTheDevicesOwnCloudAccount) {
    struct Case {
        const char* profile;
        bool fresh;
        bool userFilesLeft, ownAccountLeft;
    };
    const Case cases[] = {
        {"own", false, true, true},
        {"own", true, false, false},
        // The profile names a shared account: the device's folder goes, every account stays.
        {"shared", true, false, true},
    };
    for (const Case& c : cases) {
        // The framework has called this once already; the repeat restores what the previous row's
        // run deleted.
        SetUp();
        EXPECT_EQ(Run(c.profile, c.fresh), 2);
        EXPECT_EQ(fs::exists(user / "prefs.db"), c.userFilesLeft) << c.profile << " " << c.fresh;
        EXPECT_EQ(Saved("user"), c.ownAccountLeft) << c.profile << " " << c.fresh;
        EXPECT_TRUE(Saved("ana")) << c.profile << " " << c.fresh;
        // The marker file is there after every run, a clearing one included.
        EXPECT_TRUE(fs::exists(user / ".hoplark-user-dir"));
    }
}

// A script path that is a folder or a device that never ends stops the program before it boots, with
// exit 2 and the reason.
TEST_F(HoplarkProgramTest, AScriptThatCannotBeReadWholeIsAnErrorNamingWhy) {
    const std::pair<std::string, const char*> cases[] = {
        {root.string(), "it is a folder"},
        {"/dev/zero", "it is not a regular file"},  // a device that never ends
    };
    for (const auto& [script, reason] : cases) {
        std::string error;
        std::optional<CommandLine> options = CommandLine::Parse(
            {"--headless", "--script", script, "--data", data.string(), "--user-dir", user.string(), "--profile", "own"},
            error);
        // Parsing accepts both paths; it is the run that looks at what they lead to and refuses
        // them.
        ASSERT_TRUE(options) << error;
        std::ostringstream out, err;
        EXPECT_EQ(HoplarkProgram(*options).Run(out, err), 2) << script;
        EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("booted"), std::string::npos) << out.str();
    }
}

TEST_F(HoplarkProgramTest, AProfileThatCannotBeUsedStopsTheProgramNamingFileAndReason) {
    // Valid JSON up to the comma, which no further member follows.
    std::ofstream(data / "services" / "broken.json") << R"({"billing": {"answerFrames": 2,})";
    // Well-formed JSON, but far above the largest double, about 1.8e308.
    std::ofstream(data / "services" / "huge-number.json") << R"({"billing": {"answerFrames": 1e999}})";
    std::ofstream(data / "services" / "wrong-section.json") << R"({"description": "x", "billing": "fail"})";
    // The explicit length keeps the bytes behind the NUL, which a string made from a plain pointer
    // would drop. The object takes 15 bytes, so the NUL is at offset 15, and 8 bytes of garbage
    // make it 24.
    std::ofstream(data / "services" / "nul-tail.json") << std::string("{\"billing\": {}}\0{garbage", 24);
    // Three objects around 5000 arrays give the 5003 levels that the error reports.
    std::ofstream(data / "services" / "deep.json") << "{\"remoteConfig\": {\"values\": {\"RewardConfig\": " +
                                                          std::string(5000, '[') + std::string(5000, ']') + "}}}";
    struct Case {
        const char* profile;
        const char* inError;
    };
    const Case cases[] = {
        {"no-such-profile", "services/no-such-profile.json: no such file"},
        {"broken", "services/broken.json: parse error at line 1"},
        {"huge-number", "number overflow parsing '1e999' (at billing.answerFrames)"},
        {"wrong-section", "section \"billing\" is string, not an object"},
        {"deep", "nesting of 5003 levels is deeper than the 16"},
        {"nul-tail", "a NUL byte at offset 15"},
        {"../own", "invalid profile name '../own'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        std::string error;
        std::optional<CommandLine> options =
            CommandLine::Parse({"--headless", "--data", data.string(), "--user-dir", user.string(), "--profile", c.profile}, error);
        // Even "../own" parses, since profile names are judged when the program runs.
        ASSERT_TRUE(options) << error;
        std::ostringstream out, err;
        EXPECT_EQ(HoplarkProgram(*options).Run(out, err), 2);
        EXPECT_NE(err.str().find(std::string("cannot use services profile '") + c.profile + "'"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.inError), std::string::npos) << err.str();
        // Nothing may reach the normal output before the profile is accepted.
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(HoplarkProgramTest, PrintCourseFailsWhenTheCourseDoesNotLoad) {
    // The test data folder has no level data.
    std::string error;
    std::optional<CommandLine> options = CommandLine::Parse({"--data", data.string(), "--profile", "own", "--print-course"}, error);
    ASSERT_TRUE(options) << error;
    std::ostringstream out, err;
    // A report that fails gives 1, unlike the 2 of the runs refused for their input.
    EXPECT_EQ(HoplarkProgram(*options).Run(out, err), 1);
    // Searching backwards from position 0 can match only at the very start, so the output has to
    // begin with this text.
    EXPECT_EQ(out.str().rfind("course not loaded: ", 0), 0u) << out.str();
    EXPECT_NE(err.str().find("the course report could not be made"), std::string::npos) << err.str();
}

TEST(CommandLineTest, PathsAndInstantsThatCannotBeUsedAreUsageErrors) {
    const std::string longPath(5000, 'a');
    // 305 bytes in all, well within the limit for a whole path, so only the limit for one part can
    // refuse it.
    const std::string longPart = "/tmp/" + std::string(300, 'b');
    struct Case {
        std::vector<std::string> args;
        const char* inError;
    };
    // The two 19-digit instants are the ends of the 64-bit range: they are readable numbers and
    // fail on the year range instead. 32535216000 is the first second of the year 3001 in UTC, and
    // 1441 is one minute past the allowed offset. An option given last without a value is refused
    // too.
    const Case cases[] = {
        {{"--data", longPath}, "--data path of 5000 bytes is longer than the limit of 4095"},
        {{"--user-dir", longPath}, "--user-dir path of 5000 bytes"},
        {{"--script", longPart}, "--script path has a part of 300 bytes, longer than the limit of 255"},
        {{"--data", ""}, "--data needs a non-empty path"},
        {{"--now", "9223372036854775807"}, "--now 9223372036854775807 is outside the years 1970-3000"},
        {{"--now", "-9223372036854775808"}, "--now -9223372036854775808 is outside the years 1970-3000"},
        {{"--now", "32535216000"}, "outside the years 1970-3000"},
        {{"--now", "-1"}, "outside the years 1970-3000"},
        {{"--utc-offset", "1441"}, "--utc-offset needs minutes from -1440 to 1440, got '1441'"},
        {{"--utc-offset", "+3h"}, "--utc-offset needs minutes"},
        {{"--utc-offset"}, "--utc-offset"},
        {{"--editor", "--level", "../up"}, "--level takes letters, digits"},
        {{"--editor", "--level-dir", longPath}, "--level-dir path of 5000 bytes"},
        {{"--test-play", "Atlantis"}, "--test-play needs a sub-theme name"},
        {{"--test-play"}, "--test-play"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    }
    std::string error;
    // The values just inside the limits are accepted: the last second of the year 3000 and a path
    // part of exactly 255 bytes.
    std::optional<CommandLine> options = CommandLine::Parse({"--now", "32535215999", "--data", "/tmp/" + std::string(255, 'c')}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->now, 32535215999LL);
    EXPECT_FALSE(options->utcOffsetMinutes) << "the machine's zone by default";
    // Minus eight hours; the sign is kept.
    options = CommandLine::Parse({"--utc-offset", "-480"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->utcOffsetMinutes, -480LL);
    options = CommandLine::Parse({"--test-play", "WildWest"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->testPlayTheme, enCellSubTheme::WildWest);
    EXPECT_TRUE(options->editor) << "the level is chosen as for the editor";
}

// A second process on a folder in use refuses to start, and clears nothing of the first one's.
TEST_F(HoplarkProgramTest, AUserFolderInUseByAnotherProcessIsRefused) {
    // The open below does not create the file, so a first run has to leave it there.
    ASSERT_EQ(Run("own", false), 2);  // makes the lock file
    const int held = ::open((user / ".hoplark-lock").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file, not to the process, so this descriptor shuts out the
    // program's own one although both are in the same process. LOCK_NB makes a failure return at
    // once instead of waiting.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);  // as another running hoplark holds it
    // With fresh set, the refusal has to come before the clearing, or prefs.db would be gone.
    for (bool fresh : {false, true}) {
        std::string err;
        EXPECT_EQ(RunIn(user, "own", fresh, err), 2);
        EXPECT_NE(err.find("another hoplark is running on the user folder"), std::string::npos) << err;
        EXPECT_TRUE(fs::exists(user / "prefs.db")) << fresh;
    }
    ::close(held);
    // Closing the descriptor released the lock, so the same fresh run now gets past it, clears the
    // folder and stops only at the missing script.
    std::string err;
    EXPECT_EQ(RunIn(user, "own", true, err), 2);
    EXPECT_NE(err.find("cannot read script"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(user / "prefs.db"));
}

// --fresh-user-dir never empties the games service's accounts, nor a folder inside them.
TEST_F(HoplarkProgramTest, FreshUserFolderIsRefusedOnTheGamesServiceAccounts) {
    // The accounts folder itself, one account and a folder within an account, so the check has to
    // cover any depth.
    for (const fs::path& folder : {accounts, accounts / "ana", accounts / "ana" / "HoplarkSave"}) {
        std::ofstream(folder / ".hoplark-user-dir").put('\n');  // even one that looks like a user folder
        std::string err;
        EXPECT_EQ(RunIn(folder, "own", true, err), 2) << folder;
        EXPECT_NE(err.find("games service's accounts folder"), std::string::npos) << err;
        EXPECT_TRUE(Saved("ana")) << folder;
        EXPECT_TRUE(Saved("user")) << folder;
    }
}
