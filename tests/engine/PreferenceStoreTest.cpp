/*
 * Runs one contract over an in-memory store and an SQLite store, then tests the latter against
 * damaged files, power cuts and saves made on a worker thread. Writes wait as pending entries
 * until Save, SaveInBackground or the destructor puts them in the file, so nested scopes close a
 * store before its file is damaged, checked or reopened. Raw sqlite3 connections plant rows of the
 * wrong kind, and small helpers overwrite pages or bytes. A background save hands its batch to a
 * Tasks worker, and its answer arrives when the MainThreadQueue is drained.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FaultInjectingVfs.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/Tasks.h"
#include "tests/support/TestFolder.h"

namespace {
// Names the folder after the running test, so it can be called only while a test runs.
// Parameterized tests have slashes in their names, which would make nested folders and are turned
// into underscores. Leftovers of an earlier run are removed first.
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

// Returns "ok" for a sound database and otherwise the first problem SQLite lists, or "cannot open"
// when the check could not even start. The file is opened for reading only, so the check does not
// repair or create anything.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into the string before the
            // statement is finalized.
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    // SQLite hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return result;
}

using StoreFactory = std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)>;

struct StoreKind {
    const char* name;
    StoreFactory make;
};
// The test framework finds this by the type of its argument and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        folder = FreshFolder();
        store = GetParam().make(folder);
    }
    void TearDown() override {
        // The store goes before its folder, because the SQLite store still writes pending values
        // to its file when it is destroyed.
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
    // Quotes and a piece of SQL in the value would break a statement put together from text, so
    // this passes only if the value is handed over as data.
    store->SetString("name", "Pip \"the\" pup; DROP TABLE prefs; --");
    EXPECT_EQ(store->GetInt("coins", 0), -42);
    EXPECT_FLOAT_EQ(store->GetFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Pip \"the\" pup; DROP TABLE prefs; --");
    EXPECT_TRUE(store->HasKey("coins"));
}

TEST_P(PreferenceStoreContract, WrongTypeReadsTheDefault) {
    store->SetInt("k", 3);
    // A read with another type gives the default and does not convert: the stored 3 is not
    // returned as 3.0.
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
    // Deleting a key that was never set must change nothing and must not fail.
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    // What follows shows the order of operations being kept: the wipe removes b, which was written
    // before it, and spares c, which was written after it, also once both have gone through a
    // save.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("c", 3);  // a write after DeleteAll stays
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("c"), 3);
    EXPECT_FALSE(store->HasKey("b"));
}

TEST_P(PreferenceStoreContract, ForEachEntryListsWhatIsStoredWithItsType) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.5f);
    store->SetString("c", "three");
    store->SetInt("gone", 4);
    store->DeleteKey("gone");
    std::string seen;
    store->ForEachEntry([&seen](std::string_view key, const PreferenceValue& value) {
        // The index tells which type the value holds: 0 for an int, 1 for a float, 2 for a string.
        // The deleted key must not be listed at all.
        seen += std::string(key) + ":" + std::to_string(value.index()) + " ";
    });
    EXPECT_EQ(seen, "a:0 b:1 c:2 ");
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
    // The write-ahead log and its shared memory file go together with the database, since a log
    // left behind could be taken as belonging to the next file of that name. Removing a file that
    // is not there is no error.
    void RemoveDatabaseFiles() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }
    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(SqlitePreferenceStoreTest, SavedValuesSurviveReopenWithTheirTypes) {
    // The length is given because the second byte is zero and would otherwise end the text after
    // one character. The last two bytes are not valid UTF-8, so the value must be kept as bytes.
    const std::string binary("a\0b\xff\xfe", 5);
    {
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetFloat("third", 1.0f / 3.0f);
        // SQLite stores a NaN bound as a number as NULL, so it takes extra care in the store for
        // this value to come back as NaN and not as a missing entry.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetString("empty", "");
        store.SetString("binary", binary);
        store.SetString(binary, "key with a zero byte");
        store.SetInt("deleted", 1);
        ASSERT_TRUE(store.Save());
        // The row is already in the file from the save above, so this delete has to reach the file
        // too and not merely cancel a pending write.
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
        // Nothing is saved by hand in this scope. Both writes are still pending when it ends, so
        // the values read next come from the save in the destructor.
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
    // The journal mode is recorded in the file itself, so a second, plain connection sees what the
    // store chose.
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
    // The capture has to exist before the store, because the damage is found and logged while the
    // store is being opened.
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(log.Contains("moved to"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt-1"));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST_F(SqlitePreferenceStoreTest, BadRowsAreSkippedWithALogLine) {
    { SqlitePreferenceStore store(file); }
    // The store was opened and closed first so that the table exists. Rows planted through a raw
    // connection get around the checks the store makes on its own writes.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The columns are key, type and value, with type 0 for an int. 9999999999 is above the int
    // limit of 2147483647, 'abc' is not a number, and 9 is no known type. Each bad row costs
    // itself alone, so 'good' still reads as 5.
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
    // Without a file the store still works for the session. Save has to answer false so that the
    // caller knows nothing was kept.
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_FALSE(store.Save());
    EXPECT_GE(log.CountLevel(LogLevel::Error), 2u);
}

namespace {
constexpr int kScriptedKeys = 24;
// 24 values of 200 characters come to about 4800 bytes, more than one page of 4096, so a save has
// to write several pages and can be cut off between them. The generation at the end tells old text
// from new.
std::string ScriptedText(int k, int generation) { return std::string(200, static_cast<char>('a' + k % 26)) + std::to_string(generation); }

// All values follow from the generation number, so after a reopen the counter alone says what each
// other key must hold. A mix of two generations shows up as a mismatch.
void WriteGeneration(SqlitePreferenceStore& store, int generation) {
    for (int k = 0; k < kScriptedKeys; ++k) store.SetString("text" + std::to_string(k), ScriptedText(k, generation));
    store.SetFloat("half", static_cast<float>(generation) * 0.5f);
    store.SetInt("counter", generation);
}
}  // namespace

// One scripted save, with the power failing at each of its write boundaries in turn, then once after it
// returned. The reopened file must pass SQLite's integrity check and hold the old generation or the new
// one whole; a save that returned true must be there.
TEST_F(SqlitePreferenceStoreTest, SaveIsAllOrNothingAndDurableAtEveryWriteBoundary) {
    // The number of write boundaries is not known beforehand, so the loop has no limit. It ends at
    // the first pass in which the save finishes before the failure point is reached.
    for (std::size_t boundary = 0;; ++boundary) {
        RemoveDatabaseFiles();
        {
            SqlitePreferenceStore store(file);
            WriteGeneration(store, 1);
            ASSERT_TRUE(store.Save());
        }
        bool saved = false;
        bool failedInSave = false;
        {
            LogCapture quiet;  // the failed writes log errors by design
            // Created after generation 1 is safely in the file and destroyed after the inner
            // store, so that store does all its work, closing included, through the failing file
            // layer.
            FaultInjectingVfs vfs;
            {
                SqlitePreferenceStore store(file);
                ASSERT_TRUE(store.IsOpen());
                WriteGeneration(store, 2);
                // Set after the opening, so it is the save that runs into the failure and not the
                // opening.
                vfs.FailAt(boundary);
                saved = store.Save();
                // Read before PowerCut, so it tells whether the failure struck during the save
                // itself. The cut then comes while the store is still open, which keeps its
                // destructor from completing the save after all.
                failedInSave = vfs.Dead();
                vfs.PowerCut();
            }
        }
        ASSERT_EQ(IntegrityCheck(file), "ok") << "power cut at boundary " << boundary;
        SqlitePreferenceStore store(file);
        const int counter = store.GetInt("counter", -1);
        // Either generation is right when the save did not report success. The old one must be
        // whole, and so must the new one if its commit got through before the failure.
        ASSERT_TRUE(counter == 1 || counter == 2) << "boundary " << boundary << ": counter " << counter;
        if (saved) {
            EXPECT_EQ(counter, 2) << "a save reported durable was lost, boundary " << boundary;
        }
        EXPECT_FLOAT_EQ(store.GetFloat("half"), static_cast<float>(counter) * 0.5f) << "boundary " << boundary;
        for (int k = 0; k < kScriptedKeys; ++k) {
            ASSERT_EQ(store.GetString("text" + std::to_string(k)), ScriptedText(k, counter))
                << "a partial save, boundary " << boundary << ", key " << k;
        }
        if (!failedInSave) {
            EXPECT_TRUE(saved);
            // If the failing file layer were never reached, the very first pass would end the loop
            // and nothing would have been tested. This check catches that.
            EXPECT_GT(boundary, 0u);
            break;
        }
    }
}

// Stored floats outside the float range are refused, not converted.
TEST_F(SqlitePreferenceStoreTest, StoredDoubleOutsideTheFloatRangeIsRefused) {
    { SqlitePreferenceStore store(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Type 1 is a float. SQLite keeps doubles, and 1e300 is far above the float limit of about
    // 3.4e38; converting such a value is undefined in C++, so it has to be refused before the
    // conversion.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('huge', 1, 1e300), ('tiny', 1, -1e300), ('fine', 1, 2.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_FALSE(store.HasKey("tiny"));
    EXPECT_FLOAT_EQ(store.GetFloat("fine"), 2.5f);
    EXPECT_TRUE(log.Contains("'huge'"));
}

namespace {
// Overwrites one page of the file (1-based page numbers) with garbage.
void DamagePage(const std::filesystem::path& path, int page, int pageSize) {
    // Opened for reading as well as writing, because opening for writing alone would empty the
    // file. Page 3 of 4096 bytes, for example, starts at byte 8192.
    std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
    const std::string garbage(static_cast<std::size_t>(pageSize), '\x5a');
    io.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

int PageCount(const std::filesystem::path& path) {
    return static_cast<int>(std::filesystem::file_size(path) / 4096);
}
}  // namespace

// A database damaged in the middle: moved aside with its log, numbered, and every row that still reads
// comes back, including one committed only to the write-ahead log.
TEST_F(SqlitePreferenceStoreTest, CorruptDatabaseIsKeptWithItsLogAndItsReadableRowsRecovered) {
    // 400 values of 300 bytes make 120000 bytes, or about 30 pages, so one damaged page in the
    // middle leaves most rows on other pages.
    constexpr int kRows = 400;
    {
        SqlitePreferenceStore store(file);
        for (int i = 0; i < kRows; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "k%03d", i);
            store.SetString(key, std::string(300, 'v'));
        }
        ASSERT_TRUE(store.Save());
    }
    const int pages = PageCount(file);
    ASSERT_GT(pages, 20);
    // A commit that lives only in the write-ahead log: copy the files while its writer keeps them open.
    const auto copyFolder = folder / "copy";
    std::filesystem::create_directories(copyFolder);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Turning the automatic checkpoint off keeps this commit in the log and out of the main
        // file.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT INTO prefs VALUES ('zzNewest', 0, 77)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        for (const char* suffix : {"", "-wal"}) {
            std::filesystem::copy_file(file.string() + suffix, (copyFolder / "prefs.db").string() + suffix);
        }
        // Closing comes after the copying: the last connection to close moves the log into the
        // database and deletes it, and the copy would then have no separate log to recover from.
        sqlite3_close(db);
    }
    const auto damaged = SqlitePreferenceStore::FileIn(copyFolder);
    DamagePage(damaged, pages / 2, 4096);

    LogCapture log;
    {
        SqlitePreferenceStore store(damaged);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(log.Contains("moved to " + damaged.string() + ".corrupt-1"));
        EXPECT_TRUE(std::filesystem::exists(damaged.string() + ".corrupt-1"));
        // The log moves along with the database under the same number. Without it the copy kept
        // aside would lack the newest commit.
        EXPECT_TRUE(std::filesystem::exists(damaged.string() + ".corrupt-1-wal"));
        EXPECT_EQ(store.GetInt("zzNewest", -1), 77);
        int recovered = 0;
        for (int i = 0; i < kRows; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "k%03d", i);
            recovered += store.HasKey(key) ? 1 : 0;
        }
        // A damaged page costs the rows under it, not the rest.
        EXPECT_GT(recovered, kRows / 2);
        // Some rows must be missing, or the damaged page was not one that held rows and the test
        // showed nothing.
        EXPECT_LT(recovered, kRows);
    }
    EXPECT_EQ(IntegrityCheck(damaged), "ok");
    {
        SqlitePreferenceStore reopened(damaged);
        EXPECT_EQ(reopened.GetInt("zzNewest", -1), 77);  // the recovered rows were saved
    }
    // A second corruption gets the next number and leaves the first copy alone.
    const auto firstCopy = std::filesystem::file_size(damaged.string() + ".corrupt-1");
    // The rebuilt database and its companions go, while the first numbered copy stays, so the next
    // number has to be found by looking at what exists.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(damaged.string() + suffix);
    {
        std::ofstream out(damaged, std::ios::binary);
        out << std::string(8192, 'x');
    }
    SqlitePreferenceStore again(damaged);
    EXPECT_TRUE(again.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(damaged.string() + ".corrupt-2"));
    EXPECT_EQ(std::filesystem::file_size(damaged.string() + ".corrupt-1"), firstCopy);
}

namespace {
// Replaces every occurrence of `from` in the file with `to` (same length).
void ReplaceBytes(const std::filesystem::path& path, const std::string& from, const std::string& to) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The search goes on after the text just written, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
}  // namespace

// A damaged store, found at its open or at the first save: the file is moved aside once with one
// line and the store goes on in a fresh file holding every value it had, so later saves and the next
// launch keep the session.
TEST_F(SqlitePreferenceStoreTest, ADamagedStoreIsMovedAsideOnceAndTheSessionKept) {
    // One way of damaging a saved store. The row count decides how many pages there are to lose:
    // 200 rows of 200 bytes fill about ten, while 3 rows fit on one.
    struct Case {
        const char* name;
        int rows;  // beside Coins, 200 bytes each
        std::function<void(const std::filesystem::path&)> damage;
        bool rowsStillRead = false;  // the damage leaves the rows written before it readable
    };
    const Case cases[] = {
        {"cut to one page and a byte", 200, [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 4097); }},
        {"small store cut to one page and a byte", 3,
         [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 4097); }},
        {"schema text damaged", 3, [](const std::filesystem::path& f) { ReplaceBytes(f, " value)", " valux)"); }, true},
        {"table page damaged", 3, [](const std::filesystem::path& f) { DamagePage(f, 2, 4096); }},
    };
    for (const Case& c : cases) {
        // Clears the whole folder, including numbered copies of the case before.
        // RemoveDatabaseFiles would leave those, and the check for number 1 would then look at an
        // old copy.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        {
            SqlitePreferenceStore store(file);
            for (int i = 0; i < c.rows; ++i) store.SetString("k" + std::to_string(i), std::string(200, 'v'));
            store.SetInt("Coins", 40);
            ASSERT_TRUE(store.Save()) << c.name;
        }
        c.damage(file);
        LogCapture log;
        {
            SqlitePreferenceStore store(file);
            store.SetInt("Coins", 41);
            EXPECT_TRUE(store.Save()) << c.name;
            // The second save shows that the store has settled in the fresh file: it must succeed
            // without moving anything aside again, which the count of one log line confirms.
            store.SetInt("Coins", 42);
            EXPECT_TRUE(store.Save()) << c.name;
            EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt-1")) << c.name;
            EXPECT_EQ(log.Count("moved to"), 1u) << c.name;
        }
        EXPECT_EQ(IntegrityCheck(file), "ok") << c.name;
        SqlitePreferenceStore reopened(file);
        // 42 is the last value of the damaged session, so it was saved to the replacement file and
        // not to the one moved aside.
        EXPECT_EQ(reopened.GetInt("Coins", -1), 42) << c.name;
        if (c.rowsStillRead) {
            EXPECT_EQ(reopened.GetString("k0"), std::string(200, 'v')) << c.name;
        }
    }
}

// A store of 0 or 1 byte was written before (every saved store holds a page at least): its values are
// lost, and that is logged, not taken for a new player in silence.
TEST_F(SqlitePreferenceStoreTest, AStoreOfAByteOrNoneIsLoggedAsLost) {
    // SQLite takes an empty file for a new database and opens it without complaint, so the loss
    // has to be noticed by looking at the file itself.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}}) {
        RemoveDatabaseFiles();
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << std::string(size, 'S');
        }
        LogCapture log;
        SqlitePreferenceStore store(file);
        EXPECT_TRUE(store.IsOpen()) << size;
        EXPECT_TRUE(log.Contains("its saved values are lost")) << size;
        store.SetInt("Coins", 3);
        EXPECT_TRUE(store.Save()) << size;
    }
}

TEST(PlayerPrefsTest, ForwardsToTheInstalledStore) {
    PlayerPrefs::ResetForTests();
    PlayerPrefs::SetInt("a", 1);
    auto owned = std::make_unique<MemoryPreferenceStore>();
    // Handing over the unique_ptr does not move the object, so this pointer stays good for as long
    // as PlayerPrefs keeps the store. It is not used after the reset below.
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
    // Installing the store a second time makes it read the file again, so the 9 comes from the
    // disk and not from memory.
    PlayerPrefs::UseDeviceStore();  // reopen
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 9);
    // The store is let go before the folder is removed, so that its file is closed by then and not
    // written again.
    PlayerPrefs::ResetForTests();
    Device::ResetForTests();
    std::filesystem::remove_all(folder);
}

// A worker held busy, so that work handed to the pool waits in its queue until Release.
class HeldWorker {
public:
    // The worker shares the state, so it may still be waking when the holder is gone.
    explicit HeldWorker(Tasks& tasks) : state(std::make_shared<State>()) {
        // The task holds its own share of the state, which keeps the mutex alive while it wakes.
        // The wait tests a flag, so a Release that comes before the worker even starts is not
        // missed.
        tasks.Run<bool>([state = state] {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->wake.wait(lock, [&state] { return state->released; });
            return true;
        }, nullptr);
    }
    // Releases on each way out of the scope, a failed assertion included. Otherwise the worker
    // would wait forever, and so would whoever waits for the pool to become idle.
    ~HeldWorker() { Release(); }
    void Release() {
        {
            // The flag changes under the lock. A worker that has just tested it and is about to
            // sleep could otherwise miss the notification. Releasing twice does no harm.
            std::lock_guard<std::mutex> lock(state->mutex);
            state->released = true;
        }
        state->wake.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        bool released = false;
    };
    std::shared_ptr<State> state;
};

TEST_F(SqlitePreferenceStoreTest, ABackgroundSaveLandsInOrderWithTheSavesAroundIt) {
    struct Case {
        const char* name;
        bool workerReachesIt;  // the batch is written by the worker before the next Save, or taken by it
        bool deleteAllAfter;
        bool taskFails;        // the batch's task never runs
        bool answerFirst;      // its answer comes before the next Save
    };
    const Case cases[] = {
        {"written by the worker", true, false, false, false},
        {"written by the worker, answered first", true, false, false, true},
        {"taken by the next save", false, false, false, false},
        {"taken after a delete-all", false, true, false, false},
        {"its task never ran, answered first", true, false, true, true},
        {"its task never ran, taken by the next save", true, false, true, false},
    };
    for (const Case& c : cases) {
        RemoveDatabaseFiles();
        // Declared before the pool and so destroyed after it, which gives the worker a queue to
        // post answers to until it has ended. With one worker, a single held task blocks all later
        // ones.
        MainThreadQueue queue;
        Tasks tasks(1, queue);
        std::vector<bool> answers;
        {
            SqlitePreferenceStore store(file);
            store.SetInt("kept", 1);
            store.SetInt("overwritten", 1);
            {
                // Lives until the end of this block, past the Save. In the cases where it exists
                // the worker cannot touch the batch first, so Save has to take it over.
                std::optional<HeldWorker> held;
                if (!c.workerReachesIt) held.emplace(tasks);
                if (c.taskFails) tasks.FailNextTasksForTests(1);
                store.SaveInBackground(tasks, [&answers](bool saved) { answers.push_back(saved); });
                // Pending goes to zero as soon as the batch is handed over, before anything is
                // known to be on the disk.
                EXPECT_EQ(store.PendingCount(), 0u) << c.name;  // the batch took them
                if (c.workerReachesIt) tasks.WaitIdle();
                if (c.answerFirst) queue.Drain();
                if (c.deleteAllAfter) store.DeleteAll();
                // A newer write to a key that is also in the batch. The batch's 1 must not land
                // after this 2, whoever writes it and whenever the worker wakes.
                store.SetInt("overwritten", 2);
                store.SetInt("later", 3);
                ASSERT_TRUE(store.Save()) << c.name;
            }
            tasks.WaitIdle();
            queue.Drain();
            // One answer per background save, no matter who wrote the batch. In the held cases the
            // worker wakes after the batch was taken and must neither write it again nor answer
            // twice.
            ASSERT_EQ(answers.size(), 1u) << c.name;
            // Whether the batch's writes were on the disk when the answer came.
            EXPECT_EQ(answers[0], !(c.taskFails && c.answerFirst)) << c.name;
        }
        EXPECT_EQ(IntegrityCheck(file), "ok") << c.name;
        SqlitePreferenceStore reopened(file);
        // Kept was in the batch that came before the wipe, so it has to be gone even when the
        // batch is written late.
        EXPECT_EQ(reopened.HasKey("kept"), !c.deleteAllAfter) << c.name;
        EXPECT_EQ(reopened.GetInt("overwritten"), 2) << c.name;
        EXPECT_EQ(reopened.GetInt("later"), 3) << c.name;
    }
}

// A key written again after a save reuses the node of its saved write: each round's value, a delete
// and a change of type all land as written, through background and plain saves alike.
TEST_F(SqlitePreferenceStoreTest, KeysWrittenAgainAfterEachSaveLandWithTheirLatestValues) {
    RemoveDatabaseFiles();
    MainThreadQueue queue;
    Tasks tasks(1, queue);
    // Long enough to need its own memory in common string implementations, so a saved key that is
    // reused wrongly is more likely to show.
    const std::string longKey = "a key longer than a short string holds";
    {
        SqlitePreferenceStore store(file);
        for (int round = 0; round < 6; ++round) {
            store.SetInt(longKey, round);
            store.SetFloat("food", static_cast<float>(round) * 0.5f);
            if (round == 3) store.DeleteKey("food");
            // Rounds 0, 2 and 4 save in the background, and 1, 3 and 5 save directly. Food is
            // deleted in round 3, after two saves have stored it, and written again in round 4, so
            // a delete must not stick to the key.
            if (round % 2 == 0) {
                store.SaveInBackground(tasks, nullptr);
                tasks.WaitIdle();
                queue.Drain();
            } else {
                ASSERT_TRUE(store.Save()) << round;
            }
            EXPECT_EQ(store.PendingCount(), 0u) << round;
        }
        // Changes the type from float to string and leaves the saving to the destructor, so the
        // reopened store has to find text and no trace of the number.
        store.SetString("food", "text now");
    }
    SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt(longKey), 5);
    EXPECT_EQ(reopened.GetString("food"), "text now");
}

// The store closing with a batch no worker reached writes it itself; the worker then leaves it alone.
TEST_F(SqlitePreferenceStoreTest, ClosingWithABackgroundSaveQueuedWritesIt) {
    MainThreadQueue queue;
    Tasks tasks(1, queue);
    bool answered = false;
    {
        // Holds the only worker while the store is created, saved and destroyed, so the destructor
        // is the one that finds the batch unwritten.
        HeldWorker held(tasks);
        {
            SqlitePreferenceStore store(file);
            store.SetString("mark", "abc");
            // The callback touches nothing but a local that outlives the store. It has to, because
            // the answer is delivered by the drain below, after the store is gone.
            store.SaveInBackground(tasks, [&answered](bool saved) { answered = saved; });
        }
        held.Release();
        // Lets the late worker come upon the finished batch before the file is read again, so a
        // second write by it would show in the checks.
        tasks.WaitIdle();
    }
    queue.Drain();
    EXPECT_TRUE(answered);
    SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("mark"), "abc");
}
