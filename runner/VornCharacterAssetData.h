#pragma once
#include <string>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "runner/PoolingManager.h"

// One pet model entry: its asset address, loaded through the asset pool.
class VornCharacterAssetData {
public:
    std::string path;

    // Entries never hold a loaded model (models live in the pool), so this is always false.
    bool IsLoaded() const { return false; }

    // An instance of the model at the origin, handed to the callback (at once when the pool holds a
    // free one). Return it with PoolingManager::DestroyAsset and the same path.
    PoolingManager::Request Load(PoolingManager::Callback callback) const {
        return PoolingManager::Create(path, Vector3::zero(), Quaternion::identity(), std::move(callback));
    }
};
