/*
 * Builds, attaches and tears down the preview models that objects on a tile show. Make hands back
 * an unparented model, Parent hangs it under a transform, and Destroy hides and frees it. No
 * reference is kept here between those calls, so the caller has to hold one.
 */
#include "editor/REPieceMesh.h"

#include <cstdio>

#include "core/KVDebug.h"
#include "editor/REMaterialManager.h"
#include "editor/REUtility.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

GameObject* REPieceMesh::Make(std::string_view address, Look look, const std::shared_ptr<REBaseInstance>& owner) {
    GameObject* mesh = Assets::InstantiateNow(address);
    if (!mesh) {
        KVDebug::Log("REPieceMesh: no template " + std::string(address));
        return nullptr;
    }
    switch (look) {
        case Look::Basic: REMaterialManager::SetAllChildRenderersBasic(*mesh, false, false); break;
        case Look::BasicAlpha: REMaterialManager::SetAllChildRenderersBasic(*mesh, true, false); break;
        case Look::SemiTransparent: REMaterialManager::SetAllChildRenderersBasic(*mesh, true, true); break;
    }
    // A model made without an owner gets neither colliders nor selectors.
    if (owner) {
        REUtility::ApplyMeshColliders(mesh);
        REUtility::ApplyMouseSelectors(mesh, owner);
    }
    return mesh;
}

bool REPieceMesh::Parent(GameObject* mesh, Transform* parent) {
    if (!mesh || !parent) return false;
    mesh->GetTransform().SetParent(parent, false);
    return true;
}

void REPieceMesh::Destroy(Ref<GameObject>& mesh) {
    if (GameObject* go = mesh.Get()) {
        // Out of sight and out of picking at once; the engine frees it at the end of the frame.
        go->SetActive(false);
        GameObject::Destroy(go);
    }
    // Runs even when the engine object has already gone, so the caller's reference is empty
    // afterwards either way.
    mesh.Reset();
}

std::string REPieceMesh::VectorText(Vector3 v) {
    // snprintf truncates what does not fit instead of overrunning. For example, 1.26, 0 and -3
    // give (1.3, 0.0, -3.0).
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

