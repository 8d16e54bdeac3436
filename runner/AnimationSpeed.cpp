/*
 * Rewrites clip speeds in place, with `prevSpeed` as the memory of what each clip should run at.
 * Start collects the states and puts the component on the controller's static list, whose
 * per-frame pass then calls its operations. The tutorial update scales from `prevSpeed` rather
 * than from the current speed, so repeating it every frame doesn't compound.
 */
#include "runner/AnimationSpeed.h"

#include <algorithm>

#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "runner/AnimationSpeedController.h"

AnimationSpeed::~AnimationSpeed() { Unregister(); }

void AnimationSpeed::Start() {
    if (!m_Animation) m_Animation = gameObject().GetComponent<Animation>();
    animationStates.clear();
    if (m_Animation) {
        for (std::size_t i = 0; i < m_Animation->GetClipCount(); ++i) {
            animationStates.push_back({false, m_Animation->GetStateAt(i), 0.0f});
        }
    }
    auto& list = AnimationSpeedController::AnimationPauseList;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void AnimationSpeed::OnDestroy() { Unregister(); }

void AnimationSpeed::Unregister() { std::erase(AnimationSpeedController::AnimationPauseList, this); }

void AnimationSpeed::PauseAnimations() {
    for (InternalAnimationStates& s : animationStates) {
        if (s.animationPaused) continue;
        s.animationPaused = true;
        // While the tutorial slows the clip, its current speed is already scaled: with 1 kept and
        // a tutorial speed of 0.5 it reads 0.5, and keeping that would scale it twice.
        if (TempData::tutorialSpeed == 1.0f) s.prevSpeed = s.state->speed;
        s.state->speed = 0.0f;
    }
}

void AnimationSpeed::ResumeAnimations() {
    for (InternalAnimationStates& s : animationStates) {
        if (!s.animationPaused) continue;
        s.animationPaused = false;
        s.state->speed = s.prevSpeed;
    }
}

void AnimationSpeed::SlowMoAnimations() {
    for (InternalAnimationStates& s : animationStates) {
        // Kept for a paused clip too, so resuming picks up the new multiplier.
        s.prevSpeed = TempData::updateTimeMultiplier;
        if (!s.animationPaused && s.state->speed != 0.0f) s.state->speed = s.prevSpeed;
    }
}

void AnimationSpeed::UpdateTutorialSpeed() {
    for (InternalAnimationStates& s : animationStates) s.state->speed = s.prevSpeed * TempData::tutorialSpeed;
}

void AnimationSpeed::UpdateNormalSpeed() {
    for (InternalAnimationStates& s : animationStates) {
        if (s.prevSpeed != 0.0f) {
            s.state->speed = s.prevSpeed;
        } else {
            s.prevSpeed = s.state->speed;
        }
    }
}
