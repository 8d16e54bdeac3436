#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Prefab.h"

// The loader state of one engine: templates held per address, the load latency and injected
// failures. Owned by Engine; reached through Assets. Main thread only.
class AssetCache {
public:
    // Frames until a load completes: 0 inside Assets::LoadAsync, n > 0 at the start of the n-th
    // Engine::Step after the call. A load of a held address always completes inside the call.
    int latencyFrames = 1;

    // The next count loads of the address fail (the error names the injection).
    void FailNextLoads(std::string_view address, int count);
    // True (and one injected failure used up) when this load must fail.
    bool TakeFailure(std::string_view address);

    // A successful load holds its template once; Release gives one hold back.
    void Hold(std::string_view address, const Prefab& prefab);
    // False when the address is not held.
    bool Release(std::string_view address);
    int HeldCount(std::string_view address) const;
    // The held template, or null.
    const Prefab* Held(std::string_view address) const;

private:
    struct Entry {
        Prefab prefab;
        int holds = 0;
    };
    std::map<std::string, Entry, std::less<>> held;
    std::map<std::string, int, std::less<>> failures;
};
