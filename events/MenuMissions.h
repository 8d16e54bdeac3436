#pragma once
#include "frontend/IMenu.h"

// Missions with the weekly hunt and the awards.
class MenuMissions : public IMenu {};
