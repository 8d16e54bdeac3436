#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TestResets.h"

// The flight of a picked-up event token into the run's counter. One flight at a time: a token picked
// up during a flight starts none (the runner still counts it). Main thread.
class SeasonalEventEffect : public Component {
public:
    static inline Ref<SeasonalEventEffect> Instance;
    static inline bool isAnimationFinished = true;
    // Seconds of game time from the pickup to the counter.
    static constexpr float FlightSeconds = 0.6f;

    SeasonalEventEffect() { Instance = this; }
    ~SeasonalEventEffect() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // Called by the runner for every event token picked up.
    void ShowEventEffect();
    // Ends the flight: the counter counts it. Also called by a screen shown while a flight is under way.
    void TokenCollected();
    // Colours the flight for the current event.
    void SetParticleColor();
    // Flights started, for checks.
    int flights = 0;

    static void ResetStatics() { isAnimationFinished = true; }

protected:
    void Update() override;

private:
    float remaining = 0.0f;
};
HOPLARK_TEST_RESET(Game, SeasonalEventEffect, &SeasonalEventEffect::ResetStatics);
