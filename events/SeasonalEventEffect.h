#pragma once
#include "engine/Component.h"
#include "engine/TestResets.h"

// The current live event's flying-token effect; may be absent.
class SeasonalEventEffect : public Component {
public:
    static inline Ref<SeasonalEventEffect> Instance;
    // No token flight is under way.
    static inline bool isAnimationFinished = true;

    SeasonalEventEffect() { Instance = this; }
    ~SeasonalEventEffect() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // Plays the effect when the previous one has finished and the effect exists.
    void ShowEventEffect() {}
    // Ends the flight under way; the run's token counter that would count it is not built yet.
    void TokenCollected() { isAnimationFinished = true; }
};
HOPLARK_TEST_RESET(Game, SeasonalEventEffect, [] { SeasonalEventEffect::isAnimationFinished = true; });
