#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/PreferenceStore.h"
#include "engine/TestResets.h"

// The game's access point to the device preference store. The program installs the SQLite store at
// start-up (UseDeviceStore); until then, and after ResetForTests, a fresh in-memory store serves, so
// tests never touch the disk unless they ask to. Main thread only.
class PlayerPrefs {
public:
    // Replaces the store; the old one is destroyed (the SQLite store saves what is pending). A null
    // store closes the current one and the next use gets a fresh in-memory store.
    static void SetStore(std::unique_ptr<PreferenceStore> store);
    // Opens "<folder>/prefs.db" (Device::PersistentDataPath() when folder is empty) and installs it.
    static void UseDeviceStore(const std::filesystem::path& folder = {});
    static PreferenceStore& Current();
    // Installs `replacement` for a while and hands back the store it replaces, kept alive (not
    // saved, not closed) so the caller can give it back with a second swap.
    static std::unique_ptr<PreferenceStore> SwapStore(std::unique_ptr<PreferenceStore> replacement);
    // Writes every entry of `from` into `to`, with its type; entries only in `to` stay.
    static void CopyEntries(const PreferenceStore& from, PreferenceStore& to);

    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static bool Save() { return Current().Save(); }
    static void SaveInBackground(Tasks& workers, std::function<void(bool)> done) {
        Current().SaveInBackground(workers, std::move(done));
    }

    // A fresh in-memory store.
    static void ResetForTests();

private:
    static std::unique_ptr<PreferenceStore>& Slot();
};
HOPLARK_TEST_RESET(Engine, PlayerPrefs, &PlayerPrefs::ResetForTests);
