#pragma once

// The native-features manager; created once, first thing at start-up.
class KVNativeManager {
public:
    static void Create() { created = true; }
    static bool IsCreated() { return created; }

private:
    static inline bool created = false;
};
