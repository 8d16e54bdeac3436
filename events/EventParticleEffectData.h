#pragma once

// The live-event token display of a run.
class EventParticleEffectData {
public:
    // Set at every run start.
    static inline bool newRun = false;
};
