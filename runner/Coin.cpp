#include "runner/Coin.h"

#include "engine/Transform.h"

void Coin::Activate(Vector3 at, GameObject* carrier, int spinIndex) {
    parentObject = carrier;
    startPos = position = at;
    isActive = true;
    rotationOffset = rotationOffsetMult * static_cast<float>(spinIndex);
    rotationOffsetQuaternion = Quaternion::Euler(0.0f, 0.0f, rotationOffset);
    isParented = carrier != nullptr;
    if (carrier) position = carrier->GetTransform().GetPosition() + startPos;
    transform().SetPosition(position);
}

void Coin::UpdateCoin(Quaternion spin) {
    const Quaternion q = spin * rotationOffsetQuaternion;
    if (isParented && !pulledByMagnet)
        if (GameObject* carrier = parentObject.Get()) position = carrier->GetTransform().GetPosition() + startPos;
    transform().SetPosition(position);
    transform().SetRotation(rotaionDefault() * q);
}

void Coin::UpdatePosition(Vector3 at, bool byMagnet) {
    if (byMagnet) pulledByMagnet = true;
    position = at;
}

void Coin::Deactivate() {
    pulledByMagnet = false;
    isActive = false;
    position = offset;
    transform().SetPosition(position);
}
