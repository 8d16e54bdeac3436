/*
 * Walks two lists of raw pointers once per frame, animations before animators. Components may come
 * and go during a walk, so an addition is appended past the count taken before that walk, and a
 * removal only nulls its slot. The nulls are squeezed out after both walks, while the live
 * counters follow the real membership throughout.
 */
#include "engine/AnimationSystem.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Animator.h"

namespace {
template <typename T>
void AddTo(std::vector<T*>& list, std::size_t& live, T* item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    list.push_back(item);
    ++live;
}

template <typename T>
void RemoveFrom(std::vector<T*>& list, std::size_t& live, T* item, bool advancing) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    --live;
    // Erasing here would shift later entries under the running index, and one of them would miss
    // its frame.
    if (advancing) {
        *it = nullptr;  // compacted after the pass
    } else {
        list.erase(it);
    }
}
}  // namespace

void AnimationSystem::Add(Animation* animation) { AddTo(animations, liveAnimations, animation); }
void AnimationSystem::Remove(Animation* animation) { RemoveFrom(animations, liveAnimations, animation, advancing); }
void AnimationSystem::Add(Animator* animator) { AddTo(animators, liveAnimators, animator); }
void AnimationSystem::Remove(Animator* animator) { RemoveFrom(animators, liveAnimators, animator, advancing); }

void AnimationSystem::Advance(float seconds) {
    advancing = true;
    std::size_t count = animations.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animation* a = animations[i]) a->Advance(seconds);
    }
    count = animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* a = animators[i]) a->Advance(seconds);
    }
    advancing = false;
    // The size differs from the live count exactly when nulled slots remain, so frames without
    // removals skip the scan.
    if (animations.size() != liveAnimations) std::erase(animations, nullptr);
    if (animators.size() != liveAnimators) std::erase(animators, nullptr);
}
