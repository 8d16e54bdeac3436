#pragma once
#include "events/AwardsPanel.h"

// The missions screen with the weekly hunt and the awards.
class MenuMissions {
public:
    AwardsPanel awardPanel;
};
