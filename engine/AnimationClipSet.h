#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Object.h"

// A fixed list of clip names resolved to one Animation's clip states once, so a frame asks after a clip
// by its index in the list instead of by name. Resolved again when asked about another Animation or
// after clips were added. Main thread only.
template <std::size_t N>
class AnimationClipSet {
public:
    explicit AnimationClipSet(const std::array<std::string_view, N>& clipNames) : names(clipNames) {}

    // Clip `index` of the list on the animation; null when it has no such clip.
    AnimationState* State(Animation& animation, std::size_t index) {
        if (rig.Get() != &animation || clipCount != animation.GetClipCount()) Resolve(animation);
        return states[index];
    }
    // As Animation::IsPlaying.
    bool IsPlaying(Animation& animation, std::size_t index) {
        const AnimationState* s = State(animation, index);
        return s && s->enabled;
    }

private:
    void Resolve(Animation& animation) {
        rig = &animation;
        clipCount = animation.GetClipCount();
        for (std::size_t i = 0; i < N; ++i) states[i] = animation.GetState(names[i]);
    }

    std::array<std::string_view, N> names;
    Ref<Animation> rig;
    std::size_t clipCount = 0;
    std::array<AnimationState*, N> states{};
};
