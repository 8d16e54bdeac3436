/*
 * Keeps a list of clip states and moves their times and blend weights forward once per Advance.
 * Play, CrossFade and the queue only set a state's enabled flag, weight, fade target and fade
 * rate; Advance then does the stepping, halts clips that ended or faded out, and finally starts
 * queued clips. States are never removed from the list, so the raw pointers in the queue stay
 * good.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/AnimationSystem.h"
#include "engine/ClipLibrary.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
// Frame times add up in float; a clip counts as ended within a tenth of a millisecond of its end.
constexpr float kEndTolerance = 1e-4f;

// Rewinds to 0 even for a clip that runs backwards; Play and StartFade choose the proper starting
// end when they enable it again. The fade target and rate are left for them to set as well.
void Halt(AnimationState& s) {
    s.enabled = false;
    s.time = 0.0f;
    s.weight = 0.0f;
}
}  // namespace

AnimationState& Animation::AddClip(std::string_view name, float length, WrapMode mode) {
    // Updating in place keeps the clip's current time and weight, and pointers to the state remain
    // valid.
    if (AnimationState* existing = GetState(name)) {
        existing->clipLength = std::max(0.0f, length);
        existing->wrapMode = mode;
        return *existing;
    }
    states.push_back(std::make_unique<AnimationState>(std::string(name), std::max(0.0f, length), mode));
    return *states.back();
}

AnimationState* Animation::GetStateAt(std::size_t index) const {
    return index < states.size() ? states[index].get() : nullptr;
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& s : states) {
        if (s->clipName == name) return s.get();
    }
    return nullptr;
}

AnimationState* Animation::Find(std::string_view name, const char* operation) const {
    AnimationState* s = GetState(name);
    if (!s) {
        Log::Warning("Animation: " + std::string(operation) + " '" + std::string(name) + "' on '" +
                     gameObject().GetName() + "': no such clip");
    }
    return s;
}

// The clip's own mode wins, then the component's, and Once applies when both are Default.
WrapMode Animation::ModeOf(const AnimationState& state) const {
    WrapMode mode = state.wrapMode == WrapMode::Default ? wrapMode : state.wrapMode;
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

bool Animation::Play() {
    if (clip.empty()) return false;
    return Play(clip);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = Find(name, "Play");
    if (!target) return false;
    for (const auto& s : states) {
        if (s.get() != target) Halt(*s);
    }
    // A clip that is still enabled keeps its time. Otherwise a 2 second clip at speed -1 starts at
    // time 2 and runs down to 0.
    if (!target->enabled) {
        target->time = target->speed < 0.0f ? target->clipLength : 0.0f;
        target->wrapped = false;
    }
    target->enabled = true;
    target->weight = 1.0f;
    target->fadeTarget = 1.0f;
    target->fadeRate = 0.0f;
    return true;
}

void Animation::StartFade(AnimationState& target, float fadeLength) {
    // A zero length would divide by zero below, so it becomes a hard switch through Play.
    if (fadeLength <= 0.0f) {
        Play(target.clipName);
        return;
    }
    if (!target.enabled) {
        target.enabled = true;
        target.time = target.speed < 0.0f ? target.clipLength : 0.0f;
        target.weight = 0.0f;
        target.wrapped = false;
    }
    target.fadeTarget = 1.0f;
    // The rate starts from the present weight so the blend takes fadeLength whatever that weight
    // is: from 0.25 over 0.3 seconds it is 2.5 per second.
    target.fadeRate = (1.0f - target.weight) / fadeLength;
    for (const auto& s : states) {
        if (s.get() == &target || !s->enabled) continue;
        s->fadeTarget = 0.0f;
        s->fadeRate = s->weight / fadeLength;
        // A clip at weight 0 gets a rate of 0, which Advance skips, so it would stay enabled; it
        // is halted here instead.
        if (s->fadeRate <= 0.0f) Halt(*s);
    }
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = Find(name, "CrossFade");
    if (!target) return false;
    StartFade(*target, fadeLength);
    return true;
}

bool Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode mode) {
    AnimationState* target = Find(name, "CrossFadeQueued");
    if (!target) return false;
    // With entries already waiting, a new one goes behind them even if nothing plays, which keeps
    // the order of the calls.
    if (mode == QueueMode::PlayNow || (queue.empty() && !isPlaying())) {
        StartFade(*target, fadeLength);
    } else {
        queue.push_back({target, std::max(0.0f, fadeLength)});
    }
    return true;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states.begin(), states.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = Find(name, "Rewind")) s->time = s->speed < 0.0f ? s->clipLength : 0.0f;
}

void Animation::Rewind() {
    for (const auto& s : states) s->time = s->speed < 0.0f ? s->clipLength : 0.0f;
}

void Animation::Stop(std::string_view name) {
    AnimationState* s = Find(name, "Stop");
    if (!s) return;
    Halt(*s);
    s->fadeRate = 0.0f;
    std::erase_if(queue, [s](const QueuedPlay& q) { return q.state == s; });
}

void Animation::Stop() {
    for (const auto& s : states) {
        Halt(*s);
        s->fadeRate = 0.0f;
    }
    queue.clear();
}

bool Animation::OthersComplete(float fadeLength) const {
    for (const auto& s : states) {
        if (!s->enabled || s->fadeTarget <= 0.0f) continue;  // stopped or already fading out
        // A paused or backward clip never counts as nearly done; the queue waits until it is
        // stopped, ends or starts fading out.
        if (s->speed <= 0.0f || s->clipLength <= 0.0f) return false;
        float left = 0.0f;
        switch (ModeOf(*s)) {
            case WrapMode::Loop:
            case WrapMode::PingPong:
                // A long frame can jump over the last stretch of a cycle, so having crossed the
                // boundary in this frame counts as being at its end.
                if (s->wrapped) continue;
                // Looping times keep growing, hence the remainder: length 2 at time 3.5 leaves
                // 0.5. The tolerance matches the one used for the wrapped flag.
                left = s->clipLength - std::fmod(s->time + kEndTolerance, s->clipLength) + kEndTolerance;
                break;
            default: left = s->clipLength - s->time; break;
        }
        // Dividing by speed turns clip time into game time: 0.5 left at speed 2 is 0.25 seconds,
        // which fits a fade of 0.3.
        if (left / s->speed > fadeLength + kEndTolerance) return false;
    }
    return true;
}

void Animation::Advance(float seconds) {
    for (const auto& sp : states) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        float before = s.time;
        s.time += seconds * s.speed;
        WrapMode mode = ModeOf(s);
        // Set for this frame only, when the count of whole cycles goes up: with length 2, moving
        // from 1.9 to 2.1 takes it from 0 to 1.
        s.wrapped = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && s.clipLength > 0.0f &&
                    std::floor((s.time + kEndTolerance) / s.clipLength) >
                        std::floor((before + kEndTolerance) / s.clipLength);
        if (mode == WrapMode::Once) {
            bool ended = s.speed >= 0.0f ? s.time >= s.clipLength - kEndTolerance : s.time <= kEndTolerance;
            // At speed 0 a clip is held where it is, even at its end, and stays enabled.
            if (ended && s.speed != 0.0f) {
                Halt(s);
                continue;
            }
        } else if (mode == WrapMode::ClampForever) {
            s.time = std::clamp(s.time, 0.0f, s.clipLength);
        }
        if (s.fadeRate > 0.0f) {
            // The min and max land the weight exactly on the target, which the equality test below
            // relies on.
            s.weight = s.fadeTarget > s.weight ? std::min(s.fadeTarget, s.weight + s.fadeRate * seconds)
                                               : std::max(s.fadeTarget, s.weight - s.fadeRate * seconds);
            if (s.weight == s.fadeTarget) s.fadeRate = 0.0f;
            if (s.weight <= 0.0f && s.fadeTarget <= 0.0f) Halt(s);
        }
    }
    // Runs after the clips have moved, so a clip started here first advances in the next call.
    // Each start is checked against the following entry, so several may start in one frame if
    // their fades are long enough.
    while (!queue.empty() && OthersComplete(queue.front().fadeLength)) {
        // Copied because the erase destroys the front entry.
        QueuedPlay next = queue.front();
        queue.erase(queue.begin());
        StartFade(*next.state, next.fadeLength);
    }
}

void Animation::Awake() {
    if (const ClipLibrary* library = gameObject().GetComponent<ClipLibrary>()) {
        for (const auto& [name, info] : library->clips) AddClip(name, info.length, info.wrapMode);
    }
}

void Animation::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        system = &engine->Animations();
        system->Add(this);
    }
    // Clips left enabled by a disable carry on instead of restarting, and HasClip avoids the
    // warning Play would log for an unknown name.
    if (playAutomatically && !clip.empty() && !isPlaying() && HasClip(clip)) Play(clip);
}

void Animation::OnDisable() {
    if (system) system->Remove(this);
    system = nullptr;
}

Animation::~Animation() {
    // OnDisable clears the pointer, so this removes the component only if it is destroyed while
    // still registered.
    if (system) system->Remove(this);
}
