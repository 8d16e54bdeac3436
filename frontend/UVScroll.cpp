/*
 * Lets whatever moves the object also drive the material's offset.
 */
#include "frontend/UVScroll.h"

#include "engine/Material.h"
#include "engine/Transform.h"

void UVScroll::Update() {
    if (!material) return;
    Vector3 p = transform().localPosition;
    material->SetVector("_offset", {p.x, p.y, 0.0f, 0.0f});
}
