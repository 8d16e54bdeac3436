#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/PreferenceStore.h"
#include "engine/PreferenceValue.h"

struct sqlite3;
struct sqlite3_stmt;

// The device preference store: one SQLite file (WAL journal, full sync), one table of
// key -> type + value. Every value is read into memory when the store opens; writes are buffered in
// memory and written by Save in one transaction, so a Save is all or nothing and, once it returns true,
// survives the process being killed or the power failing. The destructor saves what is pending.
// A file that is not a readable database is moved aside with its journal files ("<file>.corrupt-N",
// the first N free) with one log line, and a fresh one is made holding every row of the copy that still
// reads; so is a file whose schema is not the store's, and a file under one page (what is left of a
// store cut short, logged as lost). A save that finds the file damaged moves it aside the same way and
// goes on in a fresh file holding every value the store has. When no file can be opened at all the
// store keeps working in memory and every Save returns false. Main thread only; SaveInBackground
// commits on a worker, one batch at a time, and a Save while it is unfinished writes it first.
class SqlitePreferenceStore : public PreferenceStore {
public:
    explicit SqlitePreferenceStore(std::filesystem::path file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // "prefs.db" in the folder (normally Device::PersistentDataPath()).
    static std::filesystem::path FileIn(const std::filesystem::path& folder) { return folder / "prefs.db"; }

    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void ForEachEntry(const std::function<void(std::string_view, const PreferenceValue&)>& visit) const override {
        for (const auto& [key, value] : values) visit(key, value);
    }
    bool Save() override;
    void SaveInBackground(Tasks& workers, std::function<void(bool)> done) override;

    bool IsOpen() const { return db != nullptr; }
    const std::filesystem::path& File() const { return file; }
    // Writes waiting for the next Save.
    std::size_t PendingCount() const { return pending.size() + (clearPending ? 1 : 0); }

private:
    using Writes = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;
    // Writes handed to a worker. Its mutex guards the connection while the batch is unfinished: the
    // worker writes under it, and a Save takes a batch the worker has not reached yet (Taken), so the
    // worker leaves the store alone from then on.
    struct Batch {
        enum class State { Queued, Written, Taken };
        std::mutex mutex;
        Writes writes;
        bool clear = false;
        State state = State::Queued;
        bool saved = false;
    };

    bool Open();
    bool LoadAll(bool& schemaDamaged);
    // One transaction of every pending write; `damaged` when it failed on a damaged file.
    bool Write(bool& damaged);
    // One transaction of these writes (after deleting every row when `clear`); changes no member.
    bool WriteBatch(const Writes& writes, bool clear, bool& damaged);
    // Save's work once no batch is unfinished.
    bool SaveNow();
    // Moves the damaged file aside and reopens fresh, holding every value; false when that failed.
    bool ReplaceDamagedFile();
    // One row of "key, type, value"; empty (logged) when its type or value is bad.
    std::optional<std::pair<std::string, PreferenceValue>> ReadRow(sqlite3_stmt* s) const;
    void RecoverFrom(const std::filesystem::path& aside);
    void Close();
    void Put(std::string_view key, PreferenceValue value);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::map<std::string, PreferenceValue, std::less<>> values;
    // Key -> value to write, or empty to delete; applied after the clear when clearPending.
    Writes pending;
    // Nodes of writes already saved, kept for the next write of the same key (their values unused).
    Writes recycled;
    bool clearPending = false;
    std::shared_ptr<Batch> background;  // the last batch handed to a worker

};
