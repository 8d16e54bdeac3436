#include "events/ChallengeManager.h"

#include "core/RemoteConfigData.h"
#include "core/TempData.h"

ChallengeManager::ChallengeManager() { instance = this; }

ChallengeManager::~ChallengeManager() {
    if (instance.Get() == this) instance.Reset();
}

// The challenge's kinds, goals and display come with the goals screens; until then no challenge
// is created.
void ChallengeManager::SetUpChallenge() {}

void ChallengeManager::UpdateChallenge(ChallengeType type, int amount) {
    ChallengeManager* manager = instance.Get();
    if (!manager || !manager->created || manager->challengeType != type || !RemoteConfigData::UseChallenges()) return;
    manager->progress += amount;
    if (manager->progress >= manager->goal) TempData::hasCompletedChallenge = true;
}
