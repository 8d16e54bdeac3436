#include "engine/PlayerPrefs.h"

#include <string>
#include <variant>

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

std::unique_ptr<PreferenceStore> PlayerPrefs::SwapStore(std::unique_ptr<PreferenceStore> replacement) {
    Current();  // a store to hand back even before the first use
    std::unique_ptr<PreferenceStore> taken = std::move(Slot());
    Slot() = std::move(replacement);
    return taken;
}

void PlayerPrefs::CopyEntries(const PreferenceStore& from, PreferenceStore& to) {
    from.ForEachEntry([&to](std::string_view key, const PreferenceValue& value) {
        if (const int* i = std::get_if<int>(&value))
            to.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            to.SetFloat(key, *f);
        else if (const std::string* s = std::get_if<std::string>(&value))
            to.SetString(key, *s);
    });
}

void PlayerPrefs::ResetForTests() { Slot() = std::make_unique<MemoryPreferenceStore>(); }
