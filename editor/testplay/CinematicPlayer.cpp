/*
 * Plays one timeline at a time and measures its end with a countdown instead of asking the
 * director. StartCinematic stores the length and the finish action, pause and resume change both
 * State and the director's speed, and Update counts down and finishes. A currentIndex of -1 makes
 * all of these but StartCinematic do nothing.
 */
#include "editor/testplay/CinematicPlayer.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TimelineAsset.h"
#include "engine/TimelineDirector.h"

namespace {
void ShowCamera(const Ref<GameObject>& camera, bool shown) {
    if (GameObject* go = camera.Get()) go->SetActive(shown);
}
}  // namespace

void CinematicPlayer::Awake() {
    Instance = this;
    State = CinematicState::Idle;
    ShowCamera(cineCam, false);
}

void CinematicPlayer::StartCinematic(int index, std::function<void()> finishAction) {
    // An index out of range and a reference whose director is gone both give null and take the
    // same early exit, which leaves the player's state untouched.
    TimelineDirector* director =
        index >= 0 && index < static_cast<int>(cinematics.size()) ? cinematics[static_cast<std::size_t>(index)].Get() : nullptr;
    if (!director) {
        Log::Warning("Cinematic " + std::to_string(index) + " has no director: finishing at once");
        if (finishAction) finishAction();
        return;
    }
    director->SetRootSpeed(1.0);
    director->Play();
    currentIndex = index;
    State = CinematicState::IsPlaying;
    ShowCamera(cineCam, true);
    onComplete = std::move(finishAction);
    // A director without an asset gets length 0, so the next Update finishes it.
    duration = director->asset() ? static_cast<float>(director->asset()->duration) : 0.0f;
}

void CinematicPlayer::PauseCinematic() {
    if (currentIndex < 0) return;
    State = CinematicState::IsPaused;
    // Speed 0 holds the timeline at its place, so resuming continues from there, while IsPaused
    // stops the countdown.
    if (TimelineDirector* director = cinematics[static_cast<std::size_t>(currentIndex)].Get()) director->SetRootSpeed(0.0);
}

void CinematicPlayer::ResumeCinematic() {
    if (currentIndex < 0) return;
    State = CinematicState::IsPlaying;
    if (TimelineDirector* director = cinematics[static_cast<std::size_t>(currentIndex)].Get()) director->SetRootSpeed(1.0);
}

void CinematicPlayer::StopCinematic() {
    if (currentIndex < 0) return;
    State = CinematicState::Idle;
    ShowCamera(cineCam, false);
    if (TimelineDirector* director = cinematics[static_cast<std::size_t>(currentIndex)].Get()) director->Stop();
}

void CinematicPlayer::Update() {
    if (currentIndex == -1) return;
    // With 0.03 s left and frames of 0.02 s, the first leaves 0.01 and the second goes below zero
    // and finishes.
    if (State == CinematicState::IsPlaying) duration -= Time::deltaTime();
    if (duration > 0.0f) return;
    State = CinematicState::Idle;
    currentIndex = -1;
    ShowCamera(cineCam, false);
    // Forget the action before running it: it may load another scene or start the next cut-scene.
    std::function<void()> finish = std::move(onComplete);
    // A moved-from function has an unspecified value, so it is cleared explicitly, and before the
    // call so that an action set by a new cut-scene survives.
    onComplete = nullptr;
    if (finish) finish();
}
