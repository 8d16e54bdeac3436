#pragma once
#include "frontend/IMenu.h"

// The minigame promotion pop-up.
class MenuMinigamePopUps : public IMenu {};
