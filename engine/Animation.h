#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationState.h"
#include "engine/Component.h"
#include "engine/WrapMode.h"

class AnimationSystem;

enum class QueueMode { CompleteOthers, PlayNow };

// Legacy clip animation: named clips with their own time, speed, wrap mode and blend weight, played
// one at a time or cross-faded. Clips come from the object's ClipLibrary when the component is added
// next to one (an asset template with "animation": "legacy"), or through AddClip. Headless there is
// no pose; the clip times are what callers and tests read.
//
// Time: the engine's AnimationSystem advances every enabled Animation once per frame by the scaled
// frame delta, after Update and the routines and before LateUpdate, so a clip played in an Update has
// moved by that frame's delta when LateUpdate runs. A non-looping clip of length L at speed s ends
// (stops and rewinds) in the frame its time reaches L / s. Main thread only.
class Animation : public Component {
public:
    ~Animation() override;

    // Wrap mode of the clips whose own mode is Default.
    WrapMode wrapMode = WrapMode::Default;
    // The clip played when the component is enabled and nothing plays yet (empty: none).
    std::string clip;
    bool playAutomatically = true;

    // Adds a clip, or updates the length and wrap mode of one of that name.
    AnimationState& AddClip(std::string_view name, float length, WrapMode mode = WrapMode::Default);
    bool HasClip(std::string_view name) const { return GetState(name) != nullptr; }
    std::size_t GetClipCount() const { return states.size(); }
    // Clips in the order they were added; null past the end.
    AnimationState* GetStateAt(std::size_t index) const;
    // Null when there is no clip of that name.
    AnimationState* GetState(std::string_view name) const;

    // Starts the clip at full weight and stops every other one. A clip already playing goes on from
    // where it is. False (logged) when there is no such clip.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    // Blends into the clip over fadeLength seconds while every other clip fades out and then stops.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Starts the clip once the clips playing now are done (CompleteOthers: each within fadeLength of
    // the end of its clip or loop cycle), or at once (PlayNow), by a cross-fade of fadeLength.
    bool CrossFadeQueued(std::string_view name, float fadeLength = 0.3f, QueueMode mode = QueueMode::CompleteOthers);
    bool PlayQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers) {
        return CrossFadeQueued(name, 0.0f, mode);
    }

    // The clip is playing, fading in or fading out.
    bool IsPlaying(std::string_view name) const;
    // Any clip plays.
    bool isPlaying() const;

    void Rewind(std::string_view name);
    void Rewind();
    // Stops and rewinds the clip (and forgets it in the queue).
    void Stop(std::string_view name);
    void Stop();
    // Applies the clips at their current times. Headless there is no pose, so it changes nothing.
    void Sample() {}

    // Moves every playing clip by seconds of game time; the engine calls it once per frame.
    void Advance(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct QueuedPlay {
        AnimationState* state;
        float fadeLength;
    };

    AnimationState* Find(std::string_view name, const char* operation) const;
    WrapMode ModeOf(const AnimationState& state) const;
    void StartFade(AnimationState& target, float fadeLength);
    bool OthersComplete(float fadeLength) const;

    std::vector<std::unique_ptr<AnimationState>> states;
    std::vector<QueuedPlay> queue;
    AnimationSystem* system = nullptr;  // the engine's, while enabled
};
