/*
 * Moves high scores between the songs, the in-memory save data and one file on disk. Loading
 * replaces the save data only after a successful decode, then passes the scores to the songs;
 * saving updates the save data first and encodes all of it. Background saves share one
 * process-wide queue, emptied by a single drain at a time, so files land in the order they were
 * queued. Synchronous reads, writes and deletes first wait for that queue, which keeps an older
 * queued snapshot from landing after them.
 */
#include "minigames/rhythm/SaveManager.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TestResets.h"
#include "engine/WholeFile.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/HighScoreFile.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/Toolbox.h"
#include "services/KVNativeUtilsManager.h"

namespace Scoring {
namespace {

// High-score files handed to a worker, written in the order they were asked for. Any thread.
struct BackgroundWrites {
    // Guards queued and draining; it is not held during a file write, so queuing a save does not
    // wait for the disk.
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::pair<std::filesystem::path, std::string>> queued;
    bool draining = false;  // a drain is queued or running

    // The local static is built on first use, and C++ makes that initialization thread-safe.
    static BackgroundWrites& Get() {
        static BackgroundWrites writes;
        return writes;
    }
    // Expects draining to be set by the caller. An entry leaves the queue before the lock is
    // released, and the queue is checked again after the write, so saves added meanwhile are
    // picked up. A failed write is logged and not retried.
    void Drain() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!queued.empty()) {
            auto [path, bytes] = std::move(queued.front());
            queued.erase(queued.begin());
            lock.unlock();
            if (!WholeFile::Write(path, bytes)) Log::Error("High-score file could not be written: " + path.string());
            lock.lock();
        }
        // Cleared under the same lock that found the queue empty: a save queued later sees false
        // and starts a new drain, so no entry is stranded.
        draining = false;
        idle.notify_all();
    }
    // Waits on the flag rather than on an empty queue, because the last entry has already left the
    // queue while its file is still being written.
    void WaitIdle() {
        std::unique_lock<std::mutex> lock(mutex);
        idle.wait(lock, [this] { return !draining; });
    }
};

// Drains once: on the worker, or where the task is dropped without running (the engine shut down).
struct DrainTask {
    bool ran = false;
    void Run() {
        ran = true;
        BackgroundWrites::Get().Drain();
    }
    // A dropped task must still drain: otherwise draining would stay true, later saves would only
    // queue up, and WaitIdle would block forever.
    ~DrainTask() {
        if (!ran) BackgroundWrites::Get().Drain();
    }
};

}  // namespace

void SaveManager::Awake() { Toolbox::Set(this, 0); }

void SaveManager::Start() {
    if (!m_RhythmDirector) m_RhythmDirector = Toolbox::Peek<RhythmDirector>(0);
    if (!m_ScoreManager) m_ScoreManager = Toolbox::Peek<ScoreManager>(0);
    if (m_SaveOnNewHighScore && m_ScoreManager) {
        // Remembers the manager actually connected to, since the public pointer can be reassigned
        // before OnDestroy disconnects.
        subscribedScores = m_ScoreManager;
        highScoreConnection = m_ScoreManager->OnNewHighScore.Connect([this](BeatscrollAsset* song) {
            if (song) SaveSongInBackground(*song);
        });
    }
    if (m_LoadOnStart) LoadSaveData();
}

void SaveManager::OnDestroy() {
    if (ScoreManager* scores = subscribedScores.Get()) scores->OnNewHighScore.Disconnect(highScoreConnection);
    Toolbox::Remove(this, 0);
}

// An accepted name has no dot or path separator, so it stays a single file name inside the save
// folder.
bool SaveManager::IsValidSaveFileName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void SaveManager::SetSaveFileName(std::string_view name) {
    if (IsValidSaveFileName(name)) {
        m_SaveFileName = std::string(name);
        return;
    }
    Log::Warning("High-score file name refused (letters, digits, '_' and '-' only, at most 64): using \"Save\"");
    m_SaveFileName = "Save";
}

std::filesystem::path SaveManager::GetSaveFolderPath() const { return Device::PersistentDataPath(); }

std::filesystem::path SaveManager::GetSaveFilePath() const { return GetSaveFolderPath() / (m_SaveFileName + ".save"); }

void SaveManager::PrintSaveFolderPath() const { Log::Info(GetSaveFolderPath().string()); }

bool SaveManager::LoadSaveData() {
    // LoadInternal dereferences m_Songs, so this check has to come before it.
    if (!m_Songs) return false;
    return LoadInternal();
}

bool SaveManager::LoadInternal() {
    bool present = false;
    std::optional<SaveData> loaded = GetSaveFromDisk(present);
    if (!loaded) return false;
    m_SaveData = std::move(*loaded);
    m_SaveData.LoadSongSave(*m_Songs);
    return true;
}

// Both failures return an empty result; present tells them apart: false when no file was found,
// true when one was found but could not be read or decoded.
std::optional<SaveData> SaveManager::GetSaveFromDisk(bool& present) {
    WaitForBackgroundWrites();
    const std::filesystem::path path = GetSaveFilePath();
    std::error_code ec;
    present = std::filesystem::exists(path, ec);
    if (!present) return std::nullopt;
    std::optional<std::string> bytes = WholeFile::Read(path, MaxFileBytes);
    // The reason reported when the read itself fails, as Decode is then not called.
    std::string error = "the file could not be read or is too large";
    std::optional<SaveData> data;
    if (bytes) data = HighScoreFile::Decode(*bytes, error);
    if (!data) SetAside(path, error);
    return data;
}

// Takes the first free number: with .corrupt-1 and .corrupt-2 present, the file becomes
// .corrupt-3. When the rename fails or 1 to 999 are all taken, the file stays where it is and only
// an error is logged.
void SaveManager::SetAside(const std::filesystem::path& path, const std::string& reason) const {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        if (ec) break;
        Log::Error("High-score file unreadable (" + reason + "): set aside as " + aside.string());
        return;
    }
    Log::Error("High-score file unreadable (" + reason + ") and could not be set aside: " + path.string());
}

bool SaveManager::SaveSong(const BeatscrollAsset& song) {
    m_SaveData.SaveSong(song);
    return SaveToDiskInternal();
}

void SaveManager::SaveSongInBackground(const BeatscrollAsset& song) {
    m_SaveData.SaveSong(song);
    BackgroundWrites& writes = BackgroundWrites::Get();
    {
        std::lock_guard<std::mutex> lock(writes.mutex);
        // Encoded here on the calling thread, so the worker holds its own bytes and m_SaveData can
        // change before the write happens.
        writes.queued.emplace_back(GetSaveFilePath(), HighScoreFile::Encode(m_SaveData));
        // The pending drain looks at the queue again before it finishes, so it writes this entry
        // too.
        if (writes.draining) return;
        writes.draining = true;
    }
    Engine* engine = Engine::Current();
    if (!engine) {
        writes.Drain();
        return;
    }
    // Copies of the lambda share one task, so the destructor's fallback is decided once, when the
    // last copy is gone.
    engine->Workers().Run<bool>([task = std::make_shared<DrainTask>()] {
        task->Run();
        return true;
    }, {});
}

void SaveManager::WaitForBackgroundWrites() { BackgroundWrites::Get().WaitIdle(); }
// The queue empties itself; a test's writes land before the next test starts.
HOPLARK_TEST_RESET(Game, RhythmHighScoreWrites, &SaveManager::WaitForBackgroundWrites);

bool SaveManager::SaveAllSongsToFile() {
    if (!m_Songs) return false;
    m_SaveData.SaveSongs(*m_Songs);
    return SaveToDiskInternal();
}

// Resets the songs in memory only; the save data and the file keep the old scores until a later
// save.
void SaveManager::ResetAllSongHighScores() {
    if (!m_Songs) return;
    for (BeatscrollAsset* song : *m_Songs)
        if (song) song->m_HighScore = ScoreData();
}

void SaveManager::DeleteFromDisk() {
    // A write still queued could otherwise recreate the file after its removal.
    WaitForBackgroundWrites();
    std::error_code ec;
    std::filesystem::remove(GetSaveFilePath(), ec);
}

// The result reflects the main file alone; a debug copy that cannot be written does not turn it
// into a failure.
bool SaveManager::SaveToDiskInternal() {
    WaitForBackgroundWrites();
    const std::filesystem::path path = GetSaveFilePath();
    if (!WholeFile::Write(path, HighScoreFile::Encode(m_SaveData))) return false;
    if (m_DebugJsonCopy && KVNativeUtilsManager::IsInHouseDevBuild()) {
        std::filesystem::path copy = path;
        copy += ".json";
        if (WholeFile::Write(copy, HighScoreFile::ToJson(m_SaveData, true)))
            Log::Info("You are making a Debug Json Copy of the save file at the path: " + copy.string());
    }
    return true;
}

}  // namespace Scoring
