#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Material.h"
#include "engine/TestResets.h"

class GameObject;

// The editor's material cache: one material per texture and look (basic unlit, the
// semi-transparent ghost look, alpha-blended), made on first use and kept for the program run.
// Main thread.
class REMaterialManager {
public:
    static constexpr const char* BasicShader = "Editor/Unlit";
    static constexpr const char* SemiAlphaShader = "Editor/UnlitSemiAlpha";
    static constexpr const char* AlphaShader = "Editor/AlphaBlended";
    // Colour alpha of the semi-transparent look.
    static constexpr float SemiAlpha = 0.5f;

    static REMaterialManager& Instance();

    // Null for no texture; else the cached material of that texture for the look.
    Material* GetBasicMaterial(const std::string& texture);
    Material* GetSemiAlphaMaterial(const std::string& texture);
    Material* GetBasicAlphaMaterial(const std::string& texture);

    // Gives every mesh of `object` and its children, inactive ones included, the editor's look,
    // except meshes on an object with a particle system. With `alpha`, the material's shader
    // becomes the semi-transparent (and the colour half transparent) or the alpha-blended one;
    // without, a textured material becomes the basic unlit one and an untextured one is left
    // as it is.
    static void SetAllChildRenderersBasic(GameObject& object, bool alpha = false, bool semiTransparent = false);

    static void ResetForTests();

private:
    using Cache = std::map<std::string, std::unique_ptr<Material>>;
    Material* Get(Cache& cache, const std::string& texture, const char* shader);

    Cache m_MaterialList;
    Cache m_SemiAlphaMaterialList;
    Cache m_AlphaMaterialList;
};
HOPLARK_TEST_RESET(Game, REMaterialManager, &REMaterialManager::ResetForTests);
