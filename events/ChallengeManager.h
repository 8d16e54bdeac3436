#pragma once
#include "engine/Component.h"
#include "events/ChallengeType.h"

// The per-run challenge of the scene "Main". Main thread.
class ChallengeManager : public Component {
public:
    // Set while a challenge manager exists (the scene "Main" is loaded).
    static inline Ref<ChallengeManager> instance;

    ChallengeManager();
    ~ChallengeManager() override;

    // Creates the run challenge when the petting tutorial is done and challenges are on.
    static void SetUpChallenge();
    // Adds progress when a challenge of that kind has been created and challenges are enabled;
    // reaching the goal sets TempData::hasCompletedChallenge. Nothing otherwise.
    static void UpdateChallenge(ChallengeType type, int amount);

    bool created = false;
    ChallengeType challengeType = ChallengeType::CollectPowerups;
    // Goal level 1 to 4 and the amount it asks for.
    int goalLevel = 1;
    int goal = 0;
    int progress = 0;
};
