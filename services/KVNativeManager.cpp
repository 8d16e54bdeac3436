/*
 * Marks the facade as created and turns rating requests into recorded store links.
 */
#include "services/KVNativeManager.h"

#include "core/KVDebug.h"
#include "engine/Log.h"

void KVNativeManager::Create() {
    KVDebug::Log("KVNativeManager:: Create");
    created = true;
}

void KVNativeManager::OpenStoreToRate() {
    // The flag affects the log line alone; the page is recorded either way.
    if (verboseLogging) Log::Info("KVNativeManager:: Opening Store to rate");
    storePages.push_back(std::string("market://details?id=") + PackageId);
}
