#include "app/HoplarkProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "services/ServicesProfile.h"

namespace fs = std::filesystem;

namespace {
// --fresh-user-dir with a script that does not exist: the program prepares the folders and stops
// before booting, so what is left on disk is the preparation alone.
class HoplarkProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("hoplark-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
        std::string err;
        const int code = RunIn(user, profile, fresh, err);
        EXPECT_NE(err.find("cannot read script"), std::string::npos) << err;
        return code;
    }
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

// A second process on a folder in use refuses to start, and clears nothing of the first one's.
TEST_F(HoplarkProgramTest, AUserFolderInUseByAnotherProcessIsRefused) {
    ASSERT_EQ(Run("own", false), 2);  // makes the lock file
    const int held = ::open((user / ".hoplark-lock").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);  // as another running hoplark holds it
    for (bool fresh : {false, true}) {
        std::string err;
        EXPECT_EQ(RunIn(user, "own", fresh, err), 2);
        EXPECT_NE(err.find("another hoplark is running on the user folder"), std::string::npos) << err;
        EXPECT_TRUE(fs::exists(user / "prefs.db")) << fresh;
    }
    ::close(held);
    std::string err;
    EXPECT_EQ(RunIn(user, "own", true, err), 2);
    EXPECT_NE(err.find("cannot read script"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(user / "prefs.db"));
}

// --fresh-user-dir never empties the games service's accounts, nor a folder inside them.
TEST_F(HoplarkProgramTest, FreshUserFolderIsRefusedOnTheGamesServiceAccounts) {
    for (const fs::path& folder : {accounts, accounts / "ana", accounts / "ana" / "HoplarkSave"}) {
        std::ofstream(folder / ".hoplark-user-dir").put('\n');  // even one that looks like a user folder
        std::string err;
        EXPECT_EQ(RunIn(folder, "own", true, err), 2) << folder;
        EXPECT_NE(err.find("games service's accounts folder"), std::string::npos) << err;
        EXPECT_TRUE(Saved("ana")) << folder;
        EXPECT_TRUE(Saved("user")) << folder;
    }
}
