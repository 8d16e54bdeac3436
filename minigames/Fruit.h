#pragma once
#include "engine/Rigidbody.h"
#include "minigames/SliceableObject.h"
#include "minigames/FruitMinigameShotType.h"

// A flying fruit: a cut scores a point and leaves a splat and two falling halves; an uncut one that
// comes down costs a life.
class Fruit : public SliceableObject {
public:
    Ref<Rigidbody> fruitPart1;
    Ref<Rigidbody> fruitPart2;
    FruitMinigameShotType type = FruitMinigameShotType::Apple;

    static constexpr float HalfImpulse = 3.0f;

    void SetUp(Vector3 start, Vector3 apex, Vector3 end) override;
    void OnSlice(Transform& blade) override;
    void OnEndCurve() override;
};
