#pragma once
#include "engine/TestResets.h"

// The native-features manager; created once, first thing at start-up.
class KVNativeManager {
public:
    static void Create() { created = true; }
    static bool IsCreated() { return created; }
    static void ResetForTests() { created = false; }

private:
    static inline bool created = false;
};
HOPLARK_TEST_RESET(Services, KVNativeManager, &KVNativeManager::ResetForTests);
