/*
 * Hides a fruit's two halves, or shows them at the cut, skipping a half that is null.
 */
#include "minigames/FruitHalves.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"

namespace FruitHalves {
void Hide(Rigidbody* part1, Rigidbody* part2) {
    for (Rigidbody* part : {part1, part2}) {
        if (!part) continue;
        // Otherwise the next cut's impulse would add to the speed of the last fall.
        part->velocity = Vector3::zero();
        part->gameObject().SetActive(false);
    }
}

void ShowAt(Rigidbody* part1, Rigidbody* part2, Vector3 at, Vector3 bladePosition) {
    for (Rigidbody* part : {part1, part2}) {
        if (!part) continue;
        part->gameObject().SetActive(true);
        Transform& t = part->transform();
        t.SetPosition(at);
        Vector3 up = at - bladePosition;
        // With the blade within 0.0001 units there is no direction, so the half keeps its old
        // rotation.
        if (up.SqrMagnitude() < 1e-8f) continue;
        Vector3 axis = Vector3::Cross(Vector3::up(), up);
        // Straight up or down gives a zero cross product; any level axis then serves.
        if (axis.SqrMagnitude() < 1e-8f) axis = Vector3::right();
        t.SetRotation(Quaternion::AngleAxis(Vector3::Angle(Vector3::up(), up), axis));
    }
}
}  // namespace FruitHalves
