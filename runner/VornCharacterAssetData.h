#pragma once
#include <string>

// One pet model entry: its asset address, loaded through the asset pool.
class VornCharacterAssetData {
public:
    std::string path;
};
