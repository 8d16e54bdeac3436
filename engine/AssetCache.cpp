/*
 * Counts holds and injected failures per address. An entry in either map exists only while its
 * count is above zero, so a failed lookup means none.
 */
#include "engine/AssetCache.h"

void AssetCache::FailNextLoads(std::string_view address, int count) {
    if (count <= 0) {
        if (auto it = failures.find(address); it != failures.end()) failures.erase(it);
        return;
    }
    // Replaces the pending count instead of adding to it: 2 and then 3 leaves 3.
    failures[std::string(address)] = count;
}

bool AssetCache::TakeFailure(std::string_view address) {
    auto it = failures.find(address);
    if (it == failures.end()) return false;
    if (--it->second <= 0) failures.erase(it);
    return true;
}

void AssetCache::Hold(std::string_view address, const Prefab& prefab) {
    auto it = held.find(address);
    // Only the first hold stores the prefab; later ones just raise the count.
    if (it == held.end()) it = held.emplace(std::string(address), Entry{prefab, 0}).first;
    ++it->second.holds;
}

bool AssetCache::Release(std::string_view address) {
    auto it = held.find(address);
    if (it == held.end()) return false;
    if (--it->second.holds <= 0) held.erase(it);
    return true;
}

int AssetCache::HeldCount(std::string_view address) const {
    auto it = held.find(address);
    return it == held.end() ? 0 : it->second.holds;
}

const Prefab* AssetCache::Held(std::string_view address) const {
    auto it = held.find(address);
    // Points into the map entry, so it is valid until the last hold is released.
    return it == held.end() ? nullptr : &it->second.prefab;
}
