#pragma once
#include "engine/TestResets.h"

// The live-event token display of a run.
class EventParticleEffectData {
public:
    // Set at every run start.
    static inline bool newRun = false;
};
HOPLARK_TEST_RESET(Game, EventParticleEffectData, [] { EventParticleEffectData::newRun = false; });
