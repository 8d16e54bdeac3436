#include "engine/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/Tasks.h"

namespace {
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// A prepared statement finalised on scope exit.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc == SQLITE_OK && stmt; }
    sqlite3_stmt* get() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_ERROR;
};

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Every store the game writes holds one page at least: a smaller file is what is left of one.
constexpr std::uintmax_t kSmallestWrittenStore = 512;
}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path) : file(std::move(path)) {
    if (!Open()) {
        Log::Error("PreferenceStore: cannot open " + file.string() + ", keeping preferences in memory only");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db) Save();  // also takes a batch no worker has reached
    Close();
}

void SqlitePreferenceStore::Close() {
    if (db) sqlite3_close(db);
    db = nullptr;
}

namespace {
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

// The database and its journal files move together: the write-ahead log can hold the newest commits.
void MoveDatabase(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec) {
    std::filesystem::rename(from, to, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code sideEc;
        if (std::filesystem::exists(WithSuffix(from, suffix), sideEc)) {
            std::filesystem::rename(WithSuffix(from, suffix), WithSuffix(to, suffix), sideEc);
        }
    }
}

void RemoveDatabase(const std::filesystem::path& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(WithSuffix(path, suffix), ec);
}

// "<file>.corrupt-N" with the first N not taken, so an earlier copy is never overwritten.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = WithSuffix(file, (".corrupt-" + std::to_string(n)).c_str());
        if (!std::filesystem::exists(candidate, ec) && !std::filesystem::exists(WithSuffix(candidate, "-wal"), ec)) {
            return candidate;
        }
    }
}
}  // namespace

bool SqlitePreferenceStore::Open() {
    std::error_code ec;
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
    if (std::filesystem::is_regular_file(file, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (!ec && size < kSmallestWrittenStore) {
            // SQLite would take it for a new, empty store; it is a store cut short.
            const std::filesystem::path aside = FreeAsideName(file);
            Log::Error("PreferenceStore: " + file.string() + " holds " + std::to_string(size) +
                       " bytes, its saved values are lost; kept as " + aside.string() + ", starting a new store");
            MoveDatabase(file, aside, ec);
            if (ec) RemoveDatabase(file);
        }
    }
    std::filesystem::path recoverFrom;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 2000);
            rc = sqlite3_exec(db,
                              "PRAGMA journal_mode=WAL;"
                              "PRAGMA synchronous=FULL;"
                              "CREATE TABLE IF NOT EXISTS prefs ("
                              " key TEXT PRIMARY KEY NOT NULL,"
                              " type INTEGER NOT NULL,"
                              " value) WITHOUT ROWID;",
                              nullptr, nullptr, nullptr);
            bool schemaDamaged = false;
            if (rc == SQLITE_OK && LoadAll(schemaDamaged)) {
                if (!recoverFrom.empty()) RecoverFrom(recoverFrom);
                return true;
            }
            if (rc == SQLITE_OK) rc = schemaDamaged ? SQLITE_CORRUPT : sqlite3_extended_errcode(db);
        }
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // No checkpoint into a damaged file: the write-ahead log goes aside as it is.
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        values.clear();
        if (attempt > 0 || !IsCorruption(rc)) {
            Log::Error("PreferenceStore: " + file.string() + ": " + message);
            return false;
        }
        // An unreadable file is kept for inspection, with its journal files, and replaced by a fresh
        // store that gets every row that still reads.
        recoverFrom = FreeAsideName(file);
        Log::Error("PreferenceStore: " + file.string() + " is not a readable database (" + message +
                   "), moved to " + recoverFrom.string());
        MoveDatabase(file, recoverFrom, ec);
        if (ec) {
            Log::Error("PreferenceStore: cannot move " + file.string() + " aside: " + ec.message());
            return false;
        }
    }
    return false;
}

std::optional<std::pair<std::string, PreferenceValue>> SqlitePreferenceStore::ReadRow(sqlite3_stmt* s) const {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    int type = sqlite3_column_int(s, 1);
    int storage = sqlite3_column_type(s, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (v >= INT_MIN && v <= INT_MAX) return std::pair{std::move(key), PreferenceValue{static_cast<int>(v)}};
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        // Converting a finite double outside the float range is undefined: such a row is refused.
        const double v = sqlite3_column_double(s, 2);
        constexpr double limit = std::numeric_limits<float>::max();
        if (!std::isfinite(v) || (v >= -limit && v <= limit)) {
            return std::pair{std::move(key), PreferenceValue{static_cast<float>(v)}};
        }
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        return std::pair{std::move(key), PreferenceValue{std::numeric_limits<float>::quiet_NaN()}};
    } else if (type == kTypeText && storage == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        return std::pair{std::move(key),
                         PreferenceValue{std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)))}};
    }
    Log::Warning("PreferenceStore: " + file.string() + ": key '" + key + "' has a bad type or value, ignored");
    return std::nullopt;
}

bool SqlitePreferenceStore::LoadAll(bool& schemaDamaged) {
    Statement select(db, "SELECT key, type, value FROM prefs");
    if (!select.ok()) {
        // The statement is fixed: failing to prepare it means the stored schema is not ours.
        schemaDamaged = (sqlite3_errcode(db) & 0xff) == SQLITE_ERROR;
        return false;
    }
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (auto row = ReadRow(s)) values.insert_or_assign(std::move(row->first), std::move(row->second));
    }
    return rc == SQLITE_DONE;
}

void SqlitePreferenceStore::RecoverFrom(const std::filesystem::path& aside) {
    // Read from a scratch copy, so the copy kept for inspection stays as it was found.
    const std::filesystem::path scratch = WithSuffix(aside, ".recovering");
    RemoveDatabase(scratch);
    std::error_code ec;
    std::filesystem::copy_file(aside, scratch, ec);
    if (!ec && std::filesystem::exists(WithSuffix(aside, "-wal"), ec)) {
        std::filesystem::copy_file(WithSuffix(aside, "-wal"), WithSuffix(scratch, "-wal"), ec);
    }
    std::size_t recovered = 0;
    std::size_t failures = 0;
    sqlite3* old = nullptr;
    if (!ec && sqlite3_open_v2(scratch.c_str(), &old, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        // One row per statement step, by key from both ends, so a damaged page costs only the rows on it.
        std::set<std::string, std::less<>> seen;
        struct Pass {
            const char* first;
            const char* next;
        };
        constexpr Pass passes[] = {
            // Columns by position: a damaged column name in the schema leaves the rows readable.
            {"SELECT * FROM prefs ORDER BY key LIMIT 1", "SELECT * FROM prefs WHERE key > ?1 ORDER BY key LIMIT 1"},
            {"SELECT * FROM prefs ORDER BY key DESC LIMIT 1", "SELECT * FROM prefs WHERE key < ?1 ORDER BY key DESC LIMIT 1"},
        };
        for (const Pass& pass : passes) {
            std::optional<std::string> after;
            for (;;) {
                Statement step(old, after ? pass.next : pass.first);
                if (!step.ok()) {
                    ++failures;
                    break;
                }
                if (after) sqlite3_bind_text(step.get(), 1, after->data(), static_cast<int>(after->size()), SQLITE_TRANSIENT);
                const int rc = sqlite3_step(step.get());
                if (rc != SQLITE_ROW) {
                    if (rc != SQLITE_DONE) ++failures;
                    break;
                }
                const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(step.get(), 0));
                std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(step.get(), 0)));
                if (!seen.insert(key).second) break;  // met the rows read from the other end
                if (auto row = ReadRow(step.get())) {
                    Put(row->first, std::move(row->second));
                    ++recovered;
                }
                after = std::move(key);
            }
        }
    } else {
        ++failures;
    }
    sqlite3_close(old);
    RemoveDatabase(scratch);
    Log::Warning("PreferenceStore: recovered " + std::to_string(recovered) + " values from " + aside.string() +
                 (failures > 0 ? ", the rest could not be read" : ""));
    if (recovered > 0) Save();
}

void SqlitePreferenceStore::Put(std::string_view key, PreferenceValue value) {
    // Keys already held are assigned in place, building no key string.
    if (auto it = values.find(key); it != values.end()) it->second = value;
    else values.emplace(std::string(key), value);
    if (auto it = pending.find(key); it != pending.end()) {
        it->second = std::move(value);
        return;
    }
    auto written = recycled.find(key);
    if (written == recycled.end() && background) {
        // The last background batch, once written, gives its nodes back before the next save asks; a
        // worker still writing it is not waited for.
        std::unique_lock<std::mutex> lock(background->mutex, std::try_to_lock);
        if (lock.owns_lock() && background->state == Batch::State::Written && background->saved) {
            recycled.merge(background->writes);
            written = recycled.find(key);
        }
    }
    if (written != recycled.end()) {
        // A key written before moves its node back: a value written again after each save allocates nothing.
        auto node = recycled.extract(written);
        node.mapped() = std::move(value);
        pending.insert(std::move(node));
    } else {
        pending.emplace(std::string(key), std::move(value));
    }
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
void SqlitePreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    pending.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePreferenceStore::DeleteAll() {
    values.clear();
    pending.clear();
    clearPending = true;
}

bool SqlitePreferenceStore::Save() {
    std::shared_ptr<Batch> batch = std::move(background);
    if (!batch) return SaveNow();
    std::lock_guard<std::mutex> lock(batch->mutex);  // waits for a worker that is writing it
    if (batch->state == Batch::State::Written && batch->saved) return SaveNow();
    const bool taken = batch->state == Batch::State::Queued;
    batch->state = Batch::State::Taken;
    // Not written (yet, or it failed): its writes go first, under the newer ones. A DeleteAll since
    // wiped them anyway.
    if (!clearPending) {
        for (auto& [key, value] : batch->writes) pending.try_emplace(key, std::move(value));
        clearPending = batch->clear;
    }
    const bool saved = SaveNow();
    if (taken) batch->saved = saved;
    return saved;
}

void SqlitePreferenceStore::SaveInBackground(Tasks& workers, std::function<void(bool)> done) {
    bool unfinished = false;
    if (background) {
        std::lock_guard<std::mutex> lock(background->mutex);
        unfinished = !(background->state == Batch::State::Written && background->saved);
        if (!unfinished) recycled.merge(background->writes);
    }
    // One batch at a time; a failed one (perhaps a damaged file) is retried in place.
    if (unfinished || !db || PendingCount() == 0) {
        const bool saved = Save();
        if (done) done(saved);
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->writes = std::move(pending);
    batch->clear = clearPending;
    pending.clear();
    clearPending = false;
    background = batch;
    // The work reads only the connection, which nothing else uses while the batch is Queued.
    workers.Run<bool>(
        [this, batch] {
            std::lock_guard<std::mutex> lock(batch->mutex);
            if (batch->state != Batch::State::Queued) return batch->saved;
            bool damaged = false;
            batch->saved = WriteBatch(batch->writes, batch->clear, damaged);
            batch->state = Batch::State::Written;
            return batch->saved;
        },
        [batch, done = std::move(done)](TaskResult<bool>) {
            bool saved = false;
            {
                std::lock_guard<std::mutex> lock(batch->mutex);
                saved = batch->saved;
            }
            if (done) done(saved);
        });
}

bool SqlitePreferenceStore::SaveNow() {
    if (PendingCount() == 0) return db != nullptr;
    if (!db) {
        Log::Error("PreferenceStore: not saved, " + file.string() + " is not open");
        return false;
    }
    bool damaged = false;
    if (Write(damaged)) return true;
    if (!damaged || !ReplaceDamagedFile()) return false;
    return Write(damaged);
}

bool SqlitePreferenceStore::ReplaceDamagedFile() {
    const std::string message = sqlite3_errmsg(db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    const std::filesystem::path aside = FreeAsideName(file);
    std::error_code ec;
    MoveDatabase(file, aside, ec);
    if (ec) {
        Log::Error("PreferenceStore: " + file.string() + " is damaged (" + message + ") and cannot be moved aside: " +
                   ec.message());
        Open();
        return false;
    }
    Log::Error("PreferenceStore: " + file.string() + " failed a save as damaged (" + message + "), moved to " +
               aside.string() + ", continuing in a fresh store");
    // Every value the store holds (all that read at its open, and the writes since) goes to the new file.
    auto held = std::move(values);
    values.clear();
    pending.clear();
    clearPending = false;
    if (!Open()) {
        values = std::move(held);
        return false;
    }
    for (auto& [key, value] : held) Put(key, std::move(value));
    return true;
}

bool SqlitePreferenceStore::Write(bool& damaged) {
    if (!WriteBatch(pending, clearPending, damaged)) return false;
    recycled.merge(pending);
    pending.clear();
    clearPending = false;
    return true;
}

bool SqlitePreferenceStore::WriteBatch(const Writes& writes, bool clear, bool& damaged) {
    auto fail = [&](const char* step) {
        const int rc = sqlite3_extended_errcode(db);
        // A fixed statement that does not prepare meets a schema that is not ours.
        damaged = IsCorruption(rc) || (std::string_view(step) == "prepare" && (rc & 0xff) == SQLITE_ERROR);
        Log::Error(std::string("PreferenceStore: save failed (") + step + ") in " + file.string() + ": " +
                   sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    if (clear && sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("delete all");
    }
    Statement upsert(db,
                     "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.ok() || !remove.ok()) return fail("prepare");
    for (const auto& [key, value] : writes) {
        sqlite3_stmt* s = value ? upsert.get() : remove.get();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(s, 2, kTypeInt);
                sqlite3_bind_int(s, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(s, 2, kTypeFloat);
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_int(s, 2, kTypeText);
                sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) return fail("write");
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
    return true;
}
