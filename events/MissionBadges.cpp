#include "events/MissionBadges.h"

#include "engine/GameObject.h"

void MissionBadges::Start() {
    for (const Badge& badge : AllBadges)
        for (int level : badge.LevelsShownAt) BadgeToLevel[level] = badge.BadgeIcon;
}

GameObject* MissionBadges::GetBadgeAtLevel(int level) const {
    auto found = BadgeToLevel.find(level);
    return found != BadgeToLevel.end() && found->second ? found->second.Get() : MoreComingSoon.Get();
}
