#pragma once
#include "events/AwardsPanel.h"
#include "frontend/IMenu.h"

// The missions screen with the weekly hunt and the awards.
class MenuMissions : public IMenu {
public:
    AwardsPanel awardPanel;
};
