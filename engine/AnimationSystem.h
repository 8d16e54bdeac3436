#pragma once
#include <cstddef>
#include <vector>

class Animation;
class Animator;

// The engine's animation clock: every enabled Animation and Animator registers itself while it is
// enabled, and Engine::Step advances them once per frame by the scaled frame delta, after Update and
// the routines. Animator callbacks may enable, disable or destroy animations during the pass: a
// component enabled during it first advances in the next frame, one disabled is not advanced again.
class AnimationSystem {
public:
    void Add(Animation* animation);
    void Remove(Animation* animation);
    void Add(Animator* animator);
    void Remove(Animator* animator);

    void Advance(float seconds);

    std::size_t Count() const { return liveAnimations + liveAnimators; }

private:
    std::vector<Animation*> animations;
    std::vector<Animator*> animators;
    std::size_t liveAnimations = 0;
    std::size_t liveAnimators = 0;
    bool advancing = false;
};
