/*
 * Turns the scene tree into a flat list of primitives for a renderer. Collect walks each loaded
 * scene from its roots, multiplying local transforms on the way down, and SortForDrawing then
 * reorders that list for blending. Items keep a pointer to their object, not a copy.
 */
#include "engine/RenderList.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace {
// A material's "_Color" tints the shape's own colour, as a stand-in texture.
Color DrawnColour(const MeshShape& mesh) {
    const Material* material = mesh.material;
    // Without a material or the property, the shape's own colour is used unchanged.
    if (!material || !material->HasProperty(MeshShape::ColorProperty)) return mesh.color;
    const Vector4 tint = material->GetVector(MeshShape::ColorProperty);
    return {mesh.color.r * tint.x, mesh.color.g * tint.y, mesh.color.b * tint.z, mesh.color.a * tint.w};
}

void Walk(const GameObject& go, const Matrix4x4& parentWorld, const Camera* camera, std::vector<RenderItem>& out) {
    // An inactive object ends the walk here, which hides its whole subtree.
    if (!go.activeSelf()) return;
    const Transform& t = go.GetTransform();
    const Matrix4x4 world = parentWorld * Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
    // A shape that is disabled, empty or on a layer the camera skips adds no item, but its
    // children are still visited.
    if (auto* mesh = go.GetComponent<MeshShape>();
        mesh && mesh->enabled() && mesh->shape != PrimitiveShape::Empty && (!camera || camera->Draws(go.layer))) {
        Vector3 size = mesh->size;
        // A plane has no thickness, so its y size is ignored and the matrix is not flattened by a
        // zero.
        if (mesh->shape == PrimitiveShape::Plane) size.y = 1.0f;
        // Centre and size apply to this item alone; children get `world` without them.
        out.push_back({mesh->shape, world * Matrix4x4::TRS(mesh->center, Quaternion::identity(), size), DrawnColour(*mesh),
                       go.layer, &go});
    }
    const int count = t.childCount();
    for (int i = 0; i < count; ++i) Walk(t.GetChild(i)->gameObject(), world, camera, out);
}

void WalkScene(const Scene* scene, const Camera* camera, std::vector<RenderItem>& out) {
    if (!scene || !scene->isLoaded()) return;
    for (const GameObject* root : scene->GetRootGameObjects()) Walk(*root, Matrix4x4::identity(), camera, out);
}
}  // namespace

void RenderList::Collect(const Camera* camera, std::vector<RenderItem>& out) {
    out.clear();
    for (const Scene* scene : SceneManager::GetLoadedScenes()) WalkScene(scene, camera, out);
    WalkScene(SceneManager::PersistentScene(), camera, out);
}

std::size_t RenderList::SortForDrawing(std::vector<RenderItem>& items, Vector3 eye) {
    // Alphas 1, 0.5, 1 become 1, 1, 0.5 and the result is 2.
    auto split = std::stable_partition(items.begin(), items.end(), [](const RenderItem& i) { return i.color.a >= 1.0f; });
    auto distance = [eye](const RenderItem& i) {
        // The translation column, which is the shape's centre in world space.
        const Vector3 at{i.world.m[0][3], i.world.m[1][3], i.world.m[2][3]};
        // Squared distance gives the same order without a square root.
        return (at - eye).SqrMagnitude();
    };
    std::stable_sort(split, items.end(), [&](const RenderItem& a, const RenderItem& b) { return distance(a) > distance(b); });
    return static_cast<std::size_t>(split - items.begin());
}
