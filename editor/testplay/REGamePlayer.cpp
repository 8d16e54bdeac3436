#include "editor/testplay/REGamePlayer.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "events/Mission.h"

// The pet animation driver's jump call joins here once the animation driver exists.
void REGamePlayer::ApplyJumpForce(bool doubleJump, float jumpModifier) {
    jumpVelocity = std::max(jumpVelocity, jumpModifier * GameConstants::GameplayConstants::PlayerJumpForce);
    isSliding = false;
    if (doubleJump) return;
    Mission::AddProgressToMissions(MissionType::Jumps, 1.0f);
    if (SaveData::CurrentCharacter() == static_cast<int>(Characters::Rabbit)) {
        Mission::AddProgressToMissions(MissionType::JumpsRabbit, 1.0f);
    }
}
