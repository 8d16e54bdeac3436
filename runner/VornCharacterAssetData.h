#pragma once
#include <string>

// One pet model entry: its asset address, loaded through the asset pool.
class VornCharacterAssetData {
public:
    std::string path;

    // Entries never hold a loaded model (models live in the pool), so this is always false.
    bool IsLoaded() const { return false; }
};
