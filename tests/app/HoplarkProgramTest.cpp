#include "app/HoplarkProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "services/ServicesProfile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {
// --fresh-user-dir with a script that does not exist: the program prepares the folders and stops
// before booting, so what is left on disk is the preparation alone.
class HoplarkProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolder::NewPath("program");
        user = root / "user";
        data = root / "data";
        accounts = root / "hoplark-games-service";
        fs::remove_all(root);
        fs::create_directories(user);
        std::ofstream(user / ".hoplark-user-dir").put('\n');
        std::ofstream(user / "prefs.db") << "old";
        // Profiles of a device with its own account and of one sharing the account "ana".
        fs::create_directories(data / "services");
        std::ofstream(data / "services" / "own.json") << R"({"gamesService": {"supported": true}})";
        std::ofstream(data / "services" / "shared.json") << R"({"gamesService": {"account": "ana"}})";
        for (const char* account : {"user", "ana"}) {
            fs::create_directories(accounts / account / "HoplarkSave");
            std::ofstream(accounts / account / "HoplarkSave" / "v1.bin") << "old";
        }
    }
    void TearDown() override {
        ServicesProfile::ResetForTests();
        fs::remove_all(root);
    }
    int Run(const std::string& profile, bool fresh) {
        std::vector<std::string> args = {"--headless", "--script", (root / "missing.txt").string(), "--data",
                                         data.string(), "--user-dir", user.string(), "--profile", profile};
        if (fresh) args.push_back("--fresh-user-dir");
        std::string error;
        std::optional<CommandLine> options = CommandLine::Parse(args, error);
        EXPECT_TRUE(options) << error;
        std::ostringstream out, err;
        int code = HoplarkProgram(*options).Run(out, err);
        EXPECT_NE(err.str().find("cannot read script"), std::string::npos) << err.str();
        return code;
    }
    bool Saved(const char* account) const { return fs::exists(accounts / account / "HoplarkSave" / "v1.bin"); }

    fs::path root;
    fs::path user, data, accounts;
};
}  // namespace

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
        SetUp();
        EXPECT_EQ(Run(c.profile, c.fresh), 2);
        EXPECT_EQ(fs::exists(user / "prefs.db"), c.userFilesLeft) << c.profile << " " << c.fresh;
        EXPECT_EQ(Saved("user"), c.ownAccountLeft) << c.profile << " " << c.fresh;
        EXPECT_TRUE(Saved("ana")) << c.profile << " " << c.fresh;
        EXPECT_TRUE(fs::exists(user / ".hoplark-user-dir"));
    }
}

// A script path that is a folder or a device that never ends stops the program before it boots, with
// exit 2 and the reason.
TEST_F(HoplarkProgramTest, AScriptThatCannotBeReadWholeIsAnErrorNamingWhy) {
    const std::pair<std::string, const char*> cases[] = {
        {root.string(), "it is a folder"},
        {"/dev/zero", "longer than 1048576 bytes"},
    };
    for (const auto& [script, reason] : cases) {
        std::string error;
        std::optional<CommandLine> options = CommandLine::Parse(
            {"--headless", "--script", script, "--data", data.string(), "--user-dir", user.string()}, error);
        ASSERT_TRUE(options) << error;
        std::ostringstream out, err;
        EXPECT_EQ(HoplarkProgram(*options).Run(out, err), 2) << script;
        EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("booted"), std::string::npos) << out.str();
    }
}
