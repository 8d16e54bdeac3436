#pragma once
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

// The two halves of a cut fruit.
namespace FruitHalves {
// Hides both halves and stops them.
void Hide(Rigidbody* part1, Rigidbody* part2);
// Shows both halves at `at`, each turned so its up axis points from the blade to the half.
void ShowAt(Rigidbody* part1, Rigidbody* part2, Vector3 at, Vector3 bladePosition);
}  // namespace FruitHalves
