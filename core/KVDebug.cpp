/*
 * Forwards messages to the engine log through a gate tested on each call, so a change of
 * isDevBuild takes effect at once.
 */
#include "core/KVDebug.h"

#include "engine/Log.h"
#include "platform/BuildKind.h"

void KVDebug::InitialiseDebugLogs() { isDevBuild = BuildKind::IsInHouseDevBuild(); }

namespace {
// Store builds: the gate stays shut whatever isDevBuild says.
bool Open() { return KVDebug::isDevBuild && BuildKind::IsInHouseDevBuild(); }
}  // namespace

void KVDebug::Log(std::string_view message) {
    if (Open()) ::Log::Info(message);
}
void KVDebug::LogWarning(std::string_view message) {
    if (Open()) ::Log::Warning(message);
}
// Errors pass the same gate: with it shut, a failure reported only here leaves no log entry.
void KVDebug::LogError(std::string_view message) {
    if (Open()) ::Log::Error(message);
}
