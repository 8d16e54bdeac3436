#pragma once
#include <string>
#include <string_view>

#include "engine/Routine.h"

class GamePlayer;

// What follows the revive offer: the revive itself with its grace, or the end of the run with its
// saves, cloud upload and the post-run sequence up to the run-end screen. Held by the pet; routines
// run on the pet's run controller when there is one. Main thread only.
class PlayerResurrection {
public:
    // Seconds of grace after a revive in which nothing but a forced kill kills.
    static constexpr float GraceSeconds = 2.0f;
    // Seconds of frame time from accepting to running again.
    static constexpr float ReviveDelay = 0.5f;
    // Real seconds the post-run sequence waits for a running cloud save before going on with the
    // device's data.
    static constexpr float CloudSaveWaitSeconds = 10.0f;
    static constexpr float WipeSeconds = 0.3125f;
    // Seconds the sequence waits for an interstitial to be ready before asking for it anyway.
    static constexpr float InterstitialWaitSeconds = 1.0f;
    static constexpr float AdSetUpSeconds = 2.5f;

    explicit PlayerResurrection(GamePlayer& player) : player(player) {}

    // Accepts the revive: the pet runs again after ReviveDelay on a course rebuilt at the origin.
    void OnMenuResurrect();
    // True while the game is playing and neither a revive nor its grace runs.
    bool CanUseResurrect() const;
    // The grace countdown, once per frame of the pet update.
    void UpdateResurrectionTimers(float dt);
    // Finishes the run: counts, reports and saves it, then starts the post-run sequence.
    void SendToDeathMenu();
    // The end-of-level portal finishes the run.
    void PortalEnd();
    void ResetPlayerData();
    void SavePlayerData();
    void CleanupPlayerObjects();

    // True while the revive's wait or the post-run sequence runs.
    bool Reviving() const { return reviving; }
    bool PostRunRunning() const { return postRunRunning; }
    // The post-run sequence stopped waiting for the cloud save.
    bool CloudWaitGaveUp() const { return cloudWaitGaveUp; }

    // Halves away from zero, to two decimals.
    static double RoundToHundredths(double value);
    // The number as analytics texts carry it: at most two decimals, no trailing zeros.
    static std::string HundredthsText(float value);
    // A tile or segment name for analytics: blanks removed, '-' as '_'.
    static std::string AnalyticsName(std::string_view name);

private:
    Routine ReviveRoutine();
    Routine PostRunSequence();
    void ActivatePaidResurrection();
    void LogRunAnalytics() const;
    void StartOnHost(Routine routine);

    GamePlayer& player;
    bool reviving = false;
    bool postRunRunning = false;
    bool cloudWaitGaveUp = false;
};
