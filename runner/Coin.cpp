/*
 * Keeps a coin's world place in `position` and brings the transform in line with it on each
 * UpdateCoin. Activate sets it, a carrier or UpdatePosition moves it and Deactivate parks it; once
 * the magnet has the coin, its carrier no longer overwrites it.
 */
#include "runner/Coin.h"

#include <cstring>

#include "engine/Transform.h"

void Coin::Activate(Vector3 at, GameObject* carrier, int spinIndex) {
    parentObject = carrier;
    startPos = position = at;
    isActive = true;
    rotationOffset = rotationOffsetMult * static_cast<float>(spinIndex);
    rotationOffsetQuaternion = Quaternion::Euler(0.0f, 0.0f, rotationOffset);
    isParented = carrier != nullptr;
    // With a carrier at (10, 0, 50) and `at` of (1, 2, 0) the coin starts at (11, 2, 50).
    if (carrier) position = carrier->GetTransform().GetPosition() + startPos;
    transform().SetPosition(position);
}

void Coin::UpdateCoin(const Spin& frame) {
    const Quaternion q = frame.spin * rotationOffsetQuaternion;
    if (isParented && !pulledByMagnet)
        if (GameObject* carrier = parentObject.Get()) position = carrier->GetTransform().GetPosition() + startPos;
    Transform& t = transform();
    if (t.parent() != frame.parent || frame.parent == nullptr) {
        t.SetPosition(position);
        t.SetRotation(frame.standing * q);
        return;
    }
    // The same arithmetic as SetPosition and SetRotation, with the parent's part done once a frame.
    const auto same = [](Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; };
    // The local position is compared too, since CoinCircleGenerator writes it directly between
    // updates.
    if (placedUnder != frame.parentPose || !same(position, placedAt) || !same(t.localPosition, placedLocal)) {
        t.SetPosition(position);
        placedAt = position;
        placedLocal = t.localPosition;
        placedUnder = frame.parentPose;
    }
    t.localRotation = (frame.parentInverse * (frame.standing * q)).Normalized();
}

void Coin::UpdatePosition(Vector3 at, bool byMagnet) {
    if (byMagnet) pulledByMagnet = true;
    position = at;
}

void Coin::Deactivate() {
    // Left set, this would keep the coin from following its next carrier.
    pulledByMagnet = false;
    isActive = false;
    position = offset;
    transform().SetPosition(position);
}
