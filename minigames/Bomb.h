#pragma once
#include "engine/ParticleSystem.h"
#include "minigames/SliceableObject.h"

// A flying bomb: a cut stops it where it is and ends the game; an uncut one costs nothing.
class Bomb : public SliceableObject {
public:
    Ref<ParticleSystem> explosion;

    // The flight parameter a cut bomb jumps to: it then vanishes when the parameter passes 1.5.
    static constexpr float CutTime = 0.55f;

    void SetUp(Vector3 start, Vector3 apex, Vector3 end) override;
    void OnSlice(Transform& blade) override;
    void OnEndCurve() override;
};
