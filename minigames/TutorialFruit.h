#pragma once
#include "engine/Rigidbody.h"
#include "minigames/SliceableObject.h"

// The start fruit: it stands still until cut, and its cut starts a game.
class TutorialFruit : public SliceableObject {
public:
    Ref<Rigidbody> fruitPart1;
    Ref<Rigidbody> fruitPart2;

    static constexpr float ExplosionForce = 200.0f;
    static constexpr float ExplosionRadius = 3.0f;
    static constexpr float UpwardsModifier = 0.15f;

    // Puts the whole fruit back with the stored points.
    void SetUp();
    // Marks the flight cut so the fruit never moves; shows the model, hides the halves.
    void SetUp(Vector3 start, Vector3 apex, Vector3 end) override;
    void OnSlice(Transform& blade) override;
    void OnEndCurve() override {}

    bool Sliced() const { return sliced; }

protected:
    // Its own latch: SetUp marks the flight cut to keep the fruit still, so wasCut cannot serve.
    bool CutLatched() const override { return sliced; }

private:
    bool sliced = false;
};
