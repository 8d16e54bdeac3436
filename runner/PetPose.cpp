#include "runner/PetPose.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {
constexpr float TwoPi = 6.2831853f;

// The object's first T when enabled. The one found last time is looked for again only once it is no
// longer active and enabled, so a frame with the usual enabled player walks no component list.
template <typename T>
T* EnabledPlayer(const GameObject& owner, Ref<T>& found) {
    T* player = found.Get();
    if (!player || !player->IsActiveAndEnabled()) {
        player = owner.GetComponent<T>();
        if (found.Get() != player) found = player;
    }
    return player && player->enabled() ? player : nullptr;
}
}  // namespace

PetPose::Players PetPose::Find() const {
    Animation* clips = EnabledPlayer(gameObject(), clipsFound);
    return {clips, clips ? nullptr : EnabledPlayer(gameObject(), animatorFound)};
}

PetPose::Pose PetPose::Current() const { return PoseOf(Find()); }

PetPose::Pose PetPose::PoseOf(Players players) const {
    if (Animation* clips = players.clips) {
        const auto playing = [&](PoseClip clip) { return poseClips.IsPlaying(*clips, clip); };
        if (playing(ClipSlide1) || playing(ClipSlide2) || playing(ClipSlide3)) return Pose::Crouch;
        if (playing(ClipCrash1)) return Pose::Flat;
        if (playing(ClipJump1) || playing(ClipJump2) || playing(ClipDrop)) return Pose::Stretch;
        if (playing(ClipRun) || playing(ClipBasket)) return Pose::Bob;
        // The photo booth's second and third poses.
        if (playing(ClipPose3)) return Pose::Stretch;
        if (playing(ClipPose4)) return Pose::Crouch;
        return Pose::Rest;
    }
    if (const Animator* animator = players.animator) {
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
        if (state.IsName("Sleep")) return Pose::Flat;
        if (state.IsName("Run") || state.IsName("DancingLoop")) return Pose::Bob;
        if (state.IsName("Jump") || state.IsName("JumpOut")) return Pose::Stretch;
        if (state.IsName("NeutralNeed")) return Pose::Nod;
        if (state.IsName("IdleLook")) return Pose::Look;
        if (state.IsName("IdleHop")) return Pose::Hop;
        if (state.IsName("Roll")) return Pose::Roll;
        return Pose::Breathe;
    }
    return Pose::Rest;
}

Vector3 PetPose::Offset(Pose pose, float seconds) {
    switch (pose) {
        case Pose::Bob: return {0.0f, 0.06f * std::fabs(std::sin(seconds * TwoPi / 0.6f)), 0.0f};  // two steps a run cycle
        case Pose::Flat: return {0.0f, -0.2f, 0.0f};
        case Pose::Hop: return {0.0f, 0.18f * std::fabs(std::sin(seconds * TwoPi / 1.2f)), 0.0f};  // two hops a clip
        case Pose::Nod: return {0.0f, 0.04f * std::fabs(std::sin(seconds * TwoPi / 0.75f)), 0.0f};
        case Pose::Roll: return {0.0f, 0.12f * std::sin(seconds * TwoPi / (2.0f * RollSeconds)), 0.0f};  // up off the floor
        default: return Vector3::zero();
    }
}

Quaternion PetPose::Turn(Pose pose, float seconds) {
    switch (pose) {
        // Head up and down, twice a need clip.
        case Pose::Nod: return Quaternion::AngleAxis(-18.0f * std::sin(seconds * TwoPi / 0.75f), Vector3::right());
        // Left and right about, once a clip.
        case Pose::Look: return Quaternion::AngleAxis(35.0f * std::sin(seconds * TwoPi / 2.0f), Vector3::up());
        // Once over on its side per roll.
        case Pose::Roll: return Quaternion::AngleAxis(360.0f * std::fmod(seconds, RollSeconds) / RollSeconds, Vector3::forward());
        default: return Quaternion::identity();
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

// The turn is about the figure's middle: the offset carries the middle back to where it stood.
void PetPose::Apply(Vector3 offset, Vector3 factor, Quaternion turn) {
    Transform& t = transform();
    const Vector3 s = t.localScale;
    const Vector3 base{s.x / scaled.x, s.y / scaled.y, s.z / scaled.z};
    // The game's own rotation: as kept while the object still carries what was written here, so no
    // rounding piles up frame after frame; taken anew when the game has turned the object since.
    const Quaternion now = t.localRotation;
    const bool untouched = now.x == written.x && now.y == written.y && now.z == written.z && now.w == written.w;
    if (!untouched) rest = now * turned.Inverse();
    const Vector3 middle{0.0f, BodyCentre * base.y * factor.y, 0.0f};
    const Vector3 pivot = rest * (middle - turn * middle);
    t.localPosition = t.localPosition - applied + offset + pivot;
    t.localScale = {base.x * factor.x, base.y * factor.y, base.z * factor.z};
    t.localRotation = rest * turn;
    written = t.localRotation;
    applied = offset + pivot;
    scaled = factor;
    turned = turn;
}

float PetPose::PoseSeconds(Players players) {
    if (players.clips) return Time::time();
    if (const Animator* animator = players.animator) {
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
        return state.normalizedTime * state.length;
    }
    return Time::time();
}

void PetPose::LateUpdate() {
    const Players players = Find();
    const Pose pose = PoseOf(players);
    const float now = PoseSeconds(players);
    Apply(Offset(pose, now), Factor(pose, now), Turn(pose, now));
}

void PetPose::OnDisable() { Apply(Vector3::zero(), Vector3::one(), Quaternion::identity()); }
