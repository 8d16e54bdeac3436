#pragma once
#include <string>
#include <vector>

#include "engine/TestResets.h"

// The native-features facade; created once, first thing at start-up. The phone's side is a local
// stand-in that records the store pages asked for and opens nothing. Main thread.
class KVNativeManager {
public:
    // The application's id in the store.
    static constexpr const char* PackageId = "com.hoplark.pets";

    static void Create();
    static bool IsCreated() { return created; }
    // Asks for the application's page in the store: "market://details?id=" and the package id.
    static void OpenStoreToRate();
    static const std::vector<std::string>& StorePagesOpened() { return storePages; }
    // The native library's verbose logging.
    static inline bool verboseLogging = true;

    static void ResetForTests() {
        created = false;
        storePages.clear();
    }

private:
    static inline bool created = false;
    static inline std::vector<std::string> storePages;
};
HOPLARK_TEST_RESET(Services, KVNativeManager, &KVNativeManager::ResetForTests);
