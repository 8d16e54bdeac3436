#include "engine/PlayerPrefs.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"

std::unique_ptr<PreferenceStore>& PlayerPrefs::Slot() {
    // The store saves (and may log) when it is destroyed at exit: make sure the log outlives it by
    // setting the log up first, since statics are destroyed in reverse order.
    static const bool logReady = (Log::MinimumLevel(), true);
    (void)logReady;
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

void PlayerPrefs::SetStore(std::unique_ptr<PreferenceStore> store) { Slot() = std::move(store); }

void PlayerPrefs::UseDeviceStore(const std::filesystem::path& folder) {
    std::filesystem::path where = folder.empty() ? Device::PersistentDataPath() : folder;
    // Close the old store first: it may be the same file.
    Slot().reset();
    Slot() = std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::FileIn(where));
}

PreferenceStore& PlayerPrefs::Current() {
    auto& store = Slot();
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    return *store;
}

void PlayerPrefs::ResetForTests() { Slot() = std::make_unique<MemoryPreferenceStore>(); }
