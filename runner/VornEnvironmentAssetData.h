#pragma once
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "core/records/EnCellTheme.h"

// One tile model of an art set: its asset path, which is the pool key and the load address.
class VornEnvironmentAssetData {
public:
    EnCellTheme Theme = EnCellTheme::City;
    std::string Path;
    // A loaded model; the tables never fill it, the asset pool does the loading.
    Ref<GameObject> objectData;

    // Models come from the asset pool, so loading an entry loads nothing.
    void Load() {}
    void Unload() { objectData.Reset(); }
};
