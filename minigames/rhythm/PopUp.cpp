/*
 * Copies the template, then overwrites the copy's position and rotation, so the template's own
 * placement does not carry over.
 */
#include "minigames/rhythm/PopUp.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"

GameObject* PopUp::Pop(Vector3 position, const Prefab& prefab) {
    GameObject* copy = GameObject::Instantiate(prefab);
    if (copy) {
        copy->GetTransform().SetPosition(position);
        copy->GetTransform().SetRotation(Quaternion::identity());
    }
    return copy;
}
