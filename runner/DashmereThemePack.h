#pragma once
#include <memory>

#include "engine/Material.h"

// What a course theme brings besides its tiles: the sky drawn behind it.
struct DashmereThemePack {
    std::shared_ptr<Material> SkyboxMaterial;
};
