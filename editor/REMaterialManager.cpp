/*
 * Hands out one material per texture name from three separate maps, one map per shader, and
 * restyles the meshes of an existing object tree. The three getters share one lookup and differ
 * only in the map and shader they pass. The restyling does not use the maps but edits the material
 * a mesh already holds.
 */
#include "editor/REMaterialManager.h"

#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"

REMaterialManager& REMaterialManager::Instance() {
    static REMaterialManager manager;
    return manager;
}

Material* REMaterialManager::Get(Cache& cache, const std::string& texture, const char* shader) {
    if (texture.empty()) return nullptr;
    // A new texture inserts an empty slot, filled below; later calls return the same pointer until
    // the map is cleared.
    std::unique_ptr<Material>& held = cache[texture];
    if (!held) {
        held = std::make_unique<Material>();
        held->name = texture;
        held->shader = shader;
        held->mainTexture = texture;
    }
    return held.get();
}

Material* REMaterialManager::GetBasicMaterial(const std::string& texture) {
    return Get(m_MaterialList, texture, BasicShader);
}
Material* REMaterialManager::GetSemiAlphaMaterial(const std::string& texture) {
    return Get(m_SemiAlphaMaterialList, texture, SemiAlphaShader);
}
Material* REMaterialManager::GetBasicAlphaMaterial(const std::string& texture) {
    return Get(m_AlphaMaterialList, texture, AlphaShader);
}

void REMaterialManager::SetAllChildRenderersBasic(GameObject& object, bool alpha, bool semiTransparent) {
    for (MeshShape* mesh : object.GetComponentsInChildren<MeshShape>(true)) {
        if (mesh->gameObject().GetComponent<ParticleSystem>()) continue;
        if (alpha && semiTransparent) mesh->color.a = SemiAlpha;
        Material* material = mesh->material;
        if (!material) continue;
        if (alpha) {
            // The shader is set on the material itself, so other meshes sharing it change look as
            // well.
            material->shader = semiTransparent ? SemiAlphaShader : AlphaShader;
        } else if (!material->mainTexture.empty()) {
            material->shader = BasicShader;
        }
    }
}

void REMaterialManager::ResetForTests() {
    REMaterialManager& manager = Instance();
    manager.m_MaterialList.clear();
    manager.m_SemiAlphaMaterialList.clear();
    manager.m_AlphaMaterialList.clear();
}
