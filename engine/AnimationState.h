#pragma once
#include <string>

#include "engine/WrapMode.h"

// The playback state of one clip of a legacy Animation. time is seconds into the clip (it keeps
// growing on looping clips; normalizedTime is time / length); speed scales the frame delta, 0 holds
// the clip and a negative speed plays it backwards. Owned by its Animation; a pointer stays valid for
// the life of the component.
class AnimationState {
public:
    AnimationState(std::string name, float length, WrapMode mode)
        : wrapMode(mode), clipName(std::move(name)), clipLength(length) {}

    const std::string& name() const { return clipName; }
    float length() const { return clipLength; }
    float normalizedTime() const { return clipLength > 0.0f ? time / clipLength : 0.0f; }
    void SetNormalizedTime(float value) { time = value * clipLength; }

    float time = 0.0f;
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
    // 0..1: the blend weight, moved by cross-fades.
    float weight = 0.0f;
    // The clip is playing (or fading out).
    bool enabled = false;

private:
    friend class Animation;
    std::string clipName;
    float clipLength = 0.0f;
    float fadeTarget = 0.0f;  // weight the state moves toward
    float fadeRate = 0.0f;    // weight per second; 0 when not fading
    bool wrapped = false;     // the last advance passed the end of a loop cycle
};
