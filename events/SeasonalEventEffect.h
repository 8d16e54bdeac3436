#pragma once
#include "engine/Component.h"

// The current live event's particle effect; may be absent.
class SeasonalEventEffect : public Component {
public:
    static inline Ref<SeasonalEventEffect> Instance;

    SeasonalEventEffect() { Instance = this; }
    ~SeasonalEventEffect() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // Plays the effect when the previous one has finished and the effect exists.
    void ShowEventEffect() {}
};
