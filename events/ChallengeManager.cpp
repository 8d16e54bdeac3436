/*
 * Draws a challenge of random kind and level, counts progress towards its goal and raises a flag
 * in TempData once the goal is reached. SetUpChallenge has to come first: UpdateChallenge drops
 * amounts until a draw has been made, and amounts of another kind than the drawn one. Both work
 * through the static instance and do nothing without it.
 */
#include "events/ChallengeManager.h"

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Random.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuPlay.h"

namespace {
void RedrawBanner() {
    if (NMenuManager* menus = NMenuManager::Manager.Get(); menus && menus->menuPlay) menus->menuPlay->UpdateChallenge();
}
}  // namespace

ChallengeManager::ChallengeManager() { instance = this; }

ChallengeManager::~ChallengeManager() {
    // A newer manager may have taken the reference over in its constructor, so only the current
    // holder clears it.
    if (instance.Get() == this) instance.Reset();
}

// Level 3, for example, asks for 600 of Distance, 150 coins, 5 jumps or ducks, or 3 powerups.
int ChallengeManager::Challenge::GoalFor(ChallengeType challengeType, int challengeLevel) {
    switch (challengeType) {
        case ChallengeType::CollectPowerups: return challengeLevel;
        case ChallengeType::Distance: return 200 * challengeLevel;
        case ChallengeType::CollectCoins: return 50 * challengeLevel;
        case ChallengeType::JumpObstacles:
        case ChallengeType::DuckObstacles: return challengeLevel + 2;
    }
    return challengeLevel;
}

void ChallengeManager::Challenge::CreateChallenge(ChallengeType challengeType, int challengeLevel) {
    type = challengeType;
    level = challengeLevel;
    progress = 0;
    goal = GoalFor(challengeType, challengeLevel);
}

void ChallengeManager::Challenge::AddProgress(int amount) {
    progress += amount;
    RedrawBanner();
    if (progress >= goal) TempData::hasCompletedChallenge = true;
}

void ChallengeManager::SetUpChallenge() {
    ChallengeManager* manager = instance.Get();
    if (!manager || !SaveData::CompletedPettingTutorial() || !RemoteConfigData::UseChallenges()) return;
    manager->hasCreatedChallenge = true;
    ChallengeType type;
    int level;
    if (nextDraw) {
        type = nextDraw->first;
        level = nextDraw->second;
        nextDraw.reset();
    } else {
        // The upper bound is exclusive: kinds 0 to 4, levels 1 to 4. A sixth kind needs a larger
        // bound here.
        type = static_cast<ChallengeType>(Random::Range(0, 5));
        level = Random::Range(1, 5);
    }
    manager->currentChallenge.CreateChallenge(type, level);
    RedrawBanner();
}

void ChallengeManager::UpdateChallenge(ChallengeType type, int amount) {
    ChallengeManager* manager = instance.Get();
    if (!manager || !manager->hasCreatedChallenge || manager->currentChallenge.type != type || !RemoteConfigData::UseChallenges())
        return;
    manager->currentChallenge.AddProgress(amount);
}
