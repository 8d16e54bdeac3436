#pragma once
#include <optional>
#include <utility>

#include "engine/Component.h"
#include "engine/TestResets.h"
#include "events/ChallengeType.h"

// The per-run challenge of the scene "Main": drawn at every run start while challenges are on and
// the petting tutorial is done, counted by the runner, never stored. Main thread.
class ChallengeManager : public Component {
public:
    class Challenge {
    public:
        // Type, level 1 to 4, progress 0 and the goal of that type and level.
        void CreateChallenge(ChallengeType challengeType, int challengeLevel);
        // Rises without a cap; reaching the goal sets TempData::hasCompletedChallenge.
        void AddProgress(int amount);
        static int GoalFor(ChallengeType challengeType, int challengeLevel);

        ChallengeType type = ChallengeType::CollectPowerups;
        int level = 1;
        int goal = 1;
        int progress = 0;
    };

    // Set while a challenge manager exists (the scene "Main" is loaded).
    static inline Ref<ChallengeManager> instance;

    ChallengeManager();
    ~ChallengeManager() override;

    static void SetUpChallenge();
    // Adds progress when a challenge of that kind was drawn and challenges are on; nothing otherwise.
    static void UpdateChallenge(ChallengeType type, int amount);

    Challenge currentChallenge;
    // Set by the first draw, never cleared.
    bool hasCreatedChallenge = false;

    // A test aid: the next draw takes this type and level instead of random ones, once.
    static inline std::optional<std::pair<ChallengeType, int>> nextDraw;
};
HOPLARK_TEST_RESET(Game, ChallengeManager, [] { ChallengeManager::nextDraw.reset(); });
