#pragma once
#include "engine/Component.h"

// A particle effect on an object. Headless nothing is drawn; the effect keeps its time so that
// "the burst is over after its duration" holds. Time advances in Update by the scaled frame delta.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;  // seconds of one cycle
    bool loop = false;

    // Starts the effect from its beginning.
    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    // Emits count particles at once, playing or not; headless only the count is kept.
    void Emit(int count) { emitted += count > 0 ? count : 0; }
    long long EmittedCount() const { return emitted; }
    float time() const { return elapsed; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    bool playing = false;
    float elapsed = 0.0f;
    long long emitted = 0;
};
