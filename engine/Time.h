#pragma once
#include "engine/TestResets.h"

// Frame time, set by Engine::Step at the start of each frame. Seconds throughout.
class Time {
public:
    // Scaled by timeScale and capped by maximumDeltaTime.
    static float deltaTime() { return delta; }
    static float unscaledDeltaTime() { return unscaledDelta; }
    // Scaled time since the engine started.
    static float time() { return static_cast<float>(scaledTime); }
    static float unscaledTime() { return static_cast<float>(unscaledTotal); }
    // Real seconds since start-up, not capped or scaled.
    static float realtimeSinceStartup() { return static_cast<float>(realTotal); }
    static double realtimeSinceStartupAsDouble() { return realTotal; }
    static double timeAsDouble() { return scaledTime; }
    static double unscaledTimeAsDouble() { return unscaledTotal; }
    static int frameCount() { return frames; }

    static float timeScale() { return scale; }
    static void SetTimeScale(float value) { scale = value < 0.0f ? 0.0f : value; }
    static int targetFrameRate() { return targetRate; }
    static void SetTargetFrameRate(int value) { targetRate = value; }
    static float maximumDeltaTime() { return maxDelta; }
    static void SetMaximumDeltaTime(float value) { maxDelta = value; }
    // The fixed step of physics-rate work; positive.
    static float fixedDeltaTime() { return fixedDelta; }
    static void SetFixedDeltaTime(float value) { fixedDelta = value > 0.0f ? value : fixedDelta; }

    // While held (a full-screen advert is up), frames still run but game time does not advance: both
    // deltas are 0; real time goes on.
    static void SetHeld(bool value) { held = value; }
    static bool Held() { return held; }

    static void ResetForTests();

private:
    friend class Engine;
    static void Advance(float realDelta);

    static inline float delta = 0.0f;
    static inline float unscaledDelta = 0.0f;
    static inline double scaledTime = 0.0;
    static inline double unscaledTotal = 0.0;
    static inline double realTotal = 0.0;
    static inline int frames = 0;
    static inline bool held = false;
    static inline float scale = 1.0f;
    static inline int targetRate = -1;
    static inline float maxDelta = 1.0f / 3.0f;
    static inline float fixedDelta = 0.02f;
};
HOPLARK_TEST_RESET(Engine, Time, &Time::ResetForTests);
