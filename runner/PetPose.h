#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// Makes a primitive pet's clip readable without art: on the object holding the pet's clip player (a
// legacy Animation or an Animator), late in each frame it bobs the figure while it runs, crouches it
// while it slides, stretches it in a jump, lays it flat after a crash or asleep and lets it breathe
// when idle. It moves the object by an offset and scales it by a factor of its own, taking back the
// previous frame's, so what the game sets on the object stays. Time is the scaled game clock.
class PetPose : public Component {
public:
    enum class Pose { Rest, Bob, Crouch, Stretch, Flat, Breathe };
    // What the clip playing now asks for.
    Pose Current() const;
    // The offset and the scale factor of a pose at a time in seconds.
    static Vector3 Offset(Pose pose, float seconds);
    static Vector3 Factor(Pose pose, float seconds);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(Vector3 offset, Vector3 factor);
    Vector3 applied = Vector3::zero();
    Vector3 scaled = Vector3::one();
};
