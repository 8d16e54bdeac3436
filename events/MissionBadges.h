#pragma once
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// The rank badges: a picture per rank, or the "more coming soon" picture for ranks without one.
class MissionBadges : public Component {
public:
    struct Badge {
        std::vector<int> LevelsShownAt;
        Ref<GameObject> BadgeIcon;
    };
    static inline Ref<MissionBadges> Instance;

    std::vector<Badge> AllBadges;
    Ref<GameObject> MoreComingSoon;
    std::map<int, Ref<GameObject>> BadgeToLevel;

    GameObject* GetBadgeAtLevel(int level) const;

protected:
    void Awake() override { Instance = this; }
    // Maps every rank a badge lists to its picture.
    void Start() override;
};
