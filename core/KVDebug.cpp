#include "core/KVDebug.h"

#include "engine/Log.h"
#include "services/KVNativeUtilsManager.h"

void KVDebug::InitialiseDebugLogs() { isDevBuild = KVNativeUtilsManager::IsInHouseDevBuild(); }

#ifdef HOPLARK_DEV_BUILD
void KVDebug::Log(std::string_view message) {
    if (isDevBuild) ::Log::Info(message);
}
void KVDebug::LogWarning(std::string_view message) {
    if (isDevBuild) ::Log::Warning(message);
}
void KVDebug::LogError(std::string_view message) {
    if (isDevBuild) ::Log::Error(message);
}
#else
// Store builds: the gate stays shut whatever isDevBuild says.
void KVDebug::Log(std::string_view) {}
void KVDebug::LogWarning(std::string_view) {}
void KVDebug::LogError(std::string_view) {}
#endif
