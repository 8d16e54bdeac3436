#include "engine/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/Log.h"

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
}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path) : file(std::move(path)) {
    if (!Open()) {
        Log::Error("PreferenceStore: cannot open " + file.string() + ", keeping preferences in memory only");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db && PendingCount() > 0) Save();
    Close();
}

void SqlitePreferenceStore::Close() {
    if (db) sqlite3_close(db);
    db = nullptr;
}

bool SqlitePreferenceStore::Open() {
    std::error_code ec;
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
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
            if (rc == SQLITE_OK && LoadAll()) return true;
            if (rc == SQLITE_OK) rc = sqlite3_extended_errcode(db);
        }
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        Close();
        values.clear();
        if (attempt > 0 || !IsCorruption(rc)) {
            Log::Error("PreferenceStore: " + file.string() + ": " + message);
            return false;
        }
        // An unreadable file is kept for inspection and replaced by an empty store.
        std::filesystem::path aside = file;
        aside += ".corrupt";
        Log::Error("PreferenceStore: " + file.string() + " is not a readable database (" + message +
                   "), moved to " + aside.string());
        std::filesystem::rename(file, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path side = file;
            side += suffix;
            std::filesystem::remove(side, ec);
        }
    }
    return false;
}

bool SqlitePreferenceStore::LoadAll() {
    Statement select(db, "SELECT key, type, value FROM prefs");
    if (!select.ok()) return false;
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        int type = sqlite3_column_int(s, 1);
        int storage = sqlite3_column_type(s, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                values.insert_or_assign(key, static_cast<int>(v));
                continue;
            }
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values.insert_or_assign(key, static_cast<float>(sqlite3_column_double(s, 2)));
            continue;
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            values.insert_or_assign(key, std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (type == kTypeText && storage == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values.insert_or_assign(
                key, std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
            continue;
        }
        Log::Warning("PreferenceStore: " + file.string() + ": key '" + key + "' has a bad type or value, ignored");
    }
    return rc == SQLITE_DONE;
}

void SqlitePreferenceStore::Put(std::string_view key, PreferenceValue value) {
    values.insert_or_assign(std::string(key), value);
    pending.insert_or_assign(std::string(key), std::move(value));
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
    if (PendingCount() == 0) return db != nullptr;
    if (!db) {
        Log::Error("PreferenceStore: not saved, " + file.string() + " is not open");
        return false;
    }
    auto fail = [&](const char* step) {
        Log::Error(std::string("PreferenceStore: save failed (") + step + ") in " + file.string() + ": " +
                   sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    if (clearPending && sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("delete all");
    }
    Statement upsert(db,
                     "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.ok() || !remove.ok()) return fail("prepare");
    for (const auto& [key, value] : pending) {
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
    pending.clear();
    clearPending = false;
    return true;
}
