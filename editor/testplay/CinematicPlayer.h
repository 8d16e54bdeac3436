#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class TimelineDirector;

enum class CinematicState { Idle = 0, IsPlaying = 1, IsPaused = 2 };

// Plays the test scene's cut-scenes (the dog-show finish) and runs a finish action when one has played
// its length. One per test scene. Main thread; the remaining time counts down by the scaled frame delta.
class CinematicPlayer : public Component {
public:
    static inline Ref<CinematicPlayer> Instance;

    CinematicPlayer() { Instance = this; }
    ~CinematicPlayer() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    std::vector<Ref<TimelineDirector>> cinematics;
    // The director playing, -1 for none.
    int currentIndex = -1;
    // Seconds left of the current cut-scene.
    float duration = 0.0f;
    CinematicState State = CinematicState::Idle;
    // The cut-scene's camera, shown only while one plays.
    Ref<GameObject> cineCam;
    std::function<void()> onComplete;

    // Plays director `index` and keeps the finish action. An index with no director runs the finish
    // action at once: a missing cut-scene must not leave the pet waiting on the finish.
    void StartCinematic(int index, std::function<void()> finishAction);
    void PauseCinematic();
    void ResumeCinematic();
    // Stops the director and hides the camera; the index, time left and finish action stay.
    void StopCinematic();

protected:
    void Awake() override;
    void Update() override;
};
