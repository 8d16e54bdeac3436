#include "runner/PetPose.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {
constexpr float TwoPi = 6.2831853f;
}  // namespace

PetPose::Pose PetPose::Current() const {
    if (const Animation* clips = gameObject().GetComponent<Animation>(); clips && clips->enabled()) {
        for (const char* clip : {"slide1", "slide2", "slide3"})
            if (clips->IsPlaying(clip)) return Pose::Crouch;
        if (clips->IsPlaying("crash1")) return Pose::Flat;
        for (const char* clip : {"jump1", "jump2", "drop"})
            if (clips->IsPlaying(clip)) return Pose::Stretch;
        if (clips->IsPlaying("run") || clips->IsPlaying("basket")) return Pose::Bob;
        // The photo booth's second and third poses.
        if (clips->IsPlaying("Pose3")) return Pose::Stretch;
        if (clips->IsPlaying("Pose4")) return Pose::Crouch;
        return Pose::Rest;
    }
    if (const Animator* animator = gameObject().GetComponent<Animator>(); animator && animator->enabled()) {
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
        if (state.IsName("Sleep")) return Pose::Flat;
        if (state.IsName("Run") || state.IsName("DancingLoop")) return Pose::Bob;
        if (state.IsName("Jump") || state.IsName("JumpOut")) return Pose::Stretch;
        return Pose::Breathe;
    }
    return Pose::Rest;
}

Vector3 PetPose::Offset(Pose pose, float seconds) {
    switch (pose) {
        case Pose::Bob: return {0.0f, 0.06f * std::fabs(std::sin(seconds * TwoPi / 0.6f)), 0.0f};  // two steps a run cycle
        case Pose::Flat: return {0.0f, -0.2f, 0.0f};
        default: return Vector3::zero();
    }
}

Vector3 PetPose::Factor(Pose pose, float seconds) {
    switch (pose) {
        case Pose::Crouch: return {1.15f, 0.55f, 1.15f};
        case Pose::Stretch: return {0.92f, 1.12f, 1.05f};
        case Pose::Flat: return {1.3f, 0.45f, 1.1f};
        case Pose::Breathe: {
            const float b = 1.0f + 0.03f * std::sin(seconds * TwoPi / 2.0f);
            return {1.0f, b, 1.0f};
        }
        default: return Vector3::one();
    }
}

void PetPose::Apply(Vector3 offset, Vector3 factor) {
    Transform& t = transform();
    t.localPosition = t.localPosition - applied + offset;
    const Vector3 s = t.localScale;
    t.localScale = {s.x / scaled.x * factor.x, s.y / scaled.y * factor.y, s.z / scaled.z * factor.z};
    applied = offset;
    scaled = factor;
}

void PetPose::LateUpdate() {
    const Pose pose = Current();
    const float now = Time::time();
    Apply(Offset(pose, now), Factor(pose, now));
}

void PetPose::OnDisable() { Apply(Vector3::zero(), Vector3::one()); }
