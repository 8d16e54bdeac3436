#pragma once
#include "events/AwardsPanel.h"
#include "frontend/IMenu.h"

// The missions screen with the weekly hunt and the awards.
class MenuMissions : public IMenu {
public:
    enum class Tab { Missions = 0, Weekly = 1, Awards = 2 };

    AwardsPanel awardPanel;
    // The tab the screen opens on.
    Tab CurrentMissionsTab = Tab::Missions;
};
