#pragma once

// The native features manager (the maker's plugin layer: notifications, rating page, device queries).
// Start-up creates it once, first; nothing depends on what it returns.
class KVNativeManager {
public:
    // Later calls do nothing.
    static void Create() { created = true; }
    static bool IsCreated() { return created; }
    static void ResetForTests() { created = false; }

private:
    static inline bool created = false;
};
