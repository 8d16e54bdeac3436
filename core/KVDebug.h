#pragma once
#include <string_view>

#include "engine/TestResets.h"

// The game's debug log gate. Lines reach the engine log only in the in-house development build
// (BuildKind::IsInHouseDevBuild) and only after InitialiseDebugLogs has confirmed it; every other
// build writes nothing, errors included. Service messages start with their class name and "::".
// Main thread; isDevBuild is written once at start-up and only read afterwards.
class KVDebug {
public:
    static inline bool isDevBuild = false;

    // Called once at start-up.
    static void InitialiseDebugLogs();

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    static void ResetForTests() { isDevBuild = false; }
};
HOPLARK_TEST_RESET(Game, KVDebug, &KVDebug::ResetForTests);
