#pragma once
#include "engine/AnimationClipSet.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

class Animator;

// Makes a primitive pet's clip readable without art: on the object holding the pet's clip player (a
// legacy Animation or an Animator), late in each frame it bobs the figure while it runs, crouches it
// while it slides, stretches it in a jump, lays it flat after a crash or asleep and lets it breathe
// when idle; the house pet's states also nod in a need, look about, hop and roll over. It moves the
// object by an offset, turns it and scales it by a factor of its own, taking back the previous
// frame's, so what the game sets on the object stays. Time is the scaled game clock; an animator's
// poses follow its state's own time, so a roll turns once over its clip.
class PetPose : public Component {
public:
    enum class Pose { Rest, Bob, Crouch, Stretch, Flat, Breathe, Nod, Look, Hop, Roll };
    // The length of one roll over, seconds: the roll clip's.
    static constexpr float RollSeconds = 1.6f;
    // Height of the figure's middle above its object, before scaling: the roll turns about it.
    static constexpr float BodyCentre = 0.44f;
    // What the clip playing now asks for.
    Pose Current() const;
    // The offset, the scale factor and the turn of a pose at a time in seconds.
    static Vector3 Offset(Pose pose, float seconds);
    static Vector3 Factor(Pose pose, float seconds);
    static Quaternion Turn(Pose pose, float seconds);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // The clips each frame asks after, by their index in `poseClips`.
    enum PoseClip : std::size_t { ClipSlide1, ClipSlide2, ClipSlide3, ClipCrash1, ClipJump1, ClipJump2, ClipDrop, ClipRun,
                                  ClipBasket, ClipPose3, ClipPose4, PoseClipCount };

    // What drives the pose: the object's first legacy clip player when enabled, else its first
    // animator when enabled, else neither.
    struct Players {
        Animation* clips;
        const Animator* animator;
    };
    Players Find() const;
    Pose PoseOf(Players players) const;
    // The time a pose is at: the animator state's, else the game clock.
    static float PoseSeconds(Players players);
    void Apply(Vector3 offset, Vector3 factor, Quaternion turn);
    Vector3 applied = Vector3::zero();
    Vector3 scaled = Vector3::one();
    Quaternion turned = Quaternion::identity();
    Quaternion rest = Quaternion::identity();
    Quaternion written{0, 0, 0, 0};  // none yet
    // The players found last time, and the clip states of the one found.
    mutable Ref<Animation> clipsFound;
    mutable Ref<Animator> animatorFound;
    mutable AnimationClipSet<PoseClipCount> poseClips{
        {"slide1", "slide2", "slide3", "crash1", "jump1", "jump2", "drop", "run", "basket", "Pose3", "Pose4"}};
};
