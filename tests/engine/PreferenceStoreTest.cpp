#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/SqlitePreferenceStore.h"
#include "tests/support/TestFolder.h"

namespace {
std::filesystem::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    auto folder = TestFolder::NewPath(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

using StoreFactory = std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)>;

struct StoreKind {
    const char* name;
    StoreFactory make;
};
void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        folder = FreshFolder();
        store = GetParam().make(folder);
    }
    void TearDown() override {
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<PreferenceStore> store;
};
}  // namespace

TEST_P(PreferenceStoreContract, TypedValuesAndDefaults) {
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetString("name", "none"), "none");

    store->SetInt("coins", -42);
    store->SetFloat("volume", 0.25f);
    store->SetString("name", "Pip \"the\" pup; DROP TABLE prefs; --");
    EXPECT_EQ(store->GetInt("coins", 0), -42);
    EXPECT_FLOAT_EQ(store->GetFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Pip \"the\" pup; DROP TABLE prefs; --");
    EXPECT_TRUE(store->HasKey("coins"));
}

TEST_P(PreferenceStoreContract, WrongTypeReadsTheDefault) {
    store->SetInt("k", 3);
    EXPECT_FLOAT_EQ(store->GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    // A set of another type replaces the value and its type.
    store->SetString("k", "text");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "text");
}

TEST_P(PreferenceStoreContract, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("c", 3);  // a write after DeleteAll stays
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("c"), 3);
    EXPECT_FALSE(store->HasKey("b"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<PreferenceStore> {
                                    return std::make_unique<MemoryPreferenceStore>();
                                }},
                      StoreKind{"Sqlite", [](const std::filesystem::path& folder) -> std::unique_ptr<PreferenceStore> {
                                    return std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::FileIn(folder));
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshFolder();
        file = SqlitePreferenceStore::FileIn(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(SqlitePreferenceStoreTest, SavedValuesSurviveReopenWithTheirTypes) {
    const std::string binary("a\0b\xff\xfe", 5);
    {
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetString("empty", "");
        store.SetString("binary", binary);
        store.SetString(binary, "key with a zero byte");
        store.SetInt("deleted", 1);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("deleted");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(IntegrityCheck(file), "ok");
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);  // exact round trip
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "d"), "");
    EXPECT_EQ(store.GetString("binary"), binary);
    EXPECT_EQ(store.GetString(binary), "key with a zero byte");
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_EQ(store.GetInt("third", -5), -5);  // the type is kept, not only the value
}

TEST_F(SqlitePreferenceStoreTest, DestructorSavesPendingWritesAndDeleteAllPersists) {
    {
        SqlitePreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        EXPECT_EQ(store.PendingCount(), 2u);
    }
    {
        SqlitePreferenceStore store(file);
        EXPECT_EQ(store.GetInt("a"), 1);
        store.DeleteAll();
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    SqlitePreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(SqlitePreferenceStoreTest, UsesWriteAheadLog) {
    SqlitePreferenceStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(SqlitePreferenceStoreTest, GarbageFileIsMovedAsideAndReplaced) {
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(8192, 'x');
    }
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(log.Contains("moved to"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST_F(SqlitePreferenceStoreTest, BadRowsAreSkippedWithALogLine) {
    { SqlitePreferenceStore store(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('good', 0, 5), ('tooBig', 0, 9999999999),"
                           " ('textAsInt', 0, 'abc'), ('oddType', 9, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("good"), 5);
    for (const char* key : {"tooBig", "textAsInt", "oddType"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(std::string("'") + key + "'")) << key;
    }
}

TEST_F(SqlitePreferenceStoreTest, UnopenableFileKeepsValuesInMemoryAndSaveFails) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_FALSE(store.IsOpen());
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_FALSE(store.Save());
    EXPECT_GE(log.CountLevel(LogLevel::Error), 2u);
}

// A child process writes and saves in a loop and reports each finished Save through a pipe; it is
// killed at a varying point. Every reported save must be in the reopened file, whole, and the file
// must pass SQLite's integrity check.
TEST_F(SqlitePreferenceStoreTest, SavedValuesSurviveSigkillMidWrite) {
    constexpr int kKeys = 24;
    int expected = 0;  // highest counter reported saved so far
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Log::SetSink([](const LogEntry&) {});
            SqlitePreferenceStore store(file);
            int counter = store.GetInt("counter");
            for (;;) {
                ++counter;
                for (int k = 0; k < kKeys; ++k) {
                    store.SetString("text" + std::to_string(k), std::string(200, 'a' + k % 26) + std::to_string(counter));
                }
                store.SetFloat("half", counter * 0.5f);
                store.SetInt("counter", counter);
                if (!store.Save()) ::_exit(3);
                if (::write(fds[1], &counter, sizeof counter) != sizeof counter) ::_exit(4);
            }
        }
        ::close(fds[1]);
        // Kill after a different number of reported saves each round, while the child carries on writing.
        int reportsWanted = 3 + round * 7;
        int reports = 0;
        int value = 0;
        while (reports < reportsWanted && ::read(fds[0], &value, sizeof value) == sizeof value) {
            expected = std::max(expected, value);
            ++reports;
        }
        ::kill(child, SIGKILL);
        while (::read(fds[0], &value, sizeof value) == sizeof value) expected = std::max(expected, value);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;

        ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << round;
        SqlitePreferenceStore store(file);
        int counter = store.GetInt("counter", -1);
        // The save after the last report may have committed before the kill.
        EXPECT_GE(counter, expected) << "round " << round;
        EXPECT_LE(counter, expected + 1) << "round " << round;
        EXPECT_FLOAT_EQ(store.GetFloat("half"), counter * 0.5f);
        for (int k = 0; k < kKeys; ++k) {
            EXPECT_EQ(store.GetString("text" + std::to_string(k)), std::string(200, 'a' + k % 26) + std::to_string(counter));
        }
        expected = counter;
    }
}

TEST(PlayerPrefsTest, ForwardsToTheInstalledStore) {
    PlayerPrefs::ResetForTests();
    PlayerPrefs::SetInt("a", 1);
    auto owned = std::make_unique<MemoryPreferenceStore>();
    MemoryPreferenceStore* memory = owned.get();
    PlayerPrefs::SetStore(std::move(owned));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetString("s", "v");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(memory->GetString("s"), "v");
    EXPECT_EQ(memory->SaveCount(), 1);
    PlayerPrefs::ResetForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST(PlayerPrefsTest, DeviceStoreLivesInThePersistentDataFolder) {
    auto folder = FreshFolder();
    Device::ResetForTests();
    Device::SetPersistentDataPath(folder / "user");
    PlayerPrefs::UseDeviceStore();
    PlayerPrefs::SetInt("a", 9);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(folder / "user" / "prefs.db"));
    PlayerPrefs::UseDeviceStore();  // reopen
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 9);
    PlayerPrefs::ResetForTests();
    Device::ResetForTests();
    std::filesystem::remove_all(folder);
}
