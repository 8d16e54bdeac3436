#pragma once
#include "frontend/MiniGameMenu.h"

// A treatment minigame of the first-aid cabinet.
class FleaMinigame : public MiniGameMenu {};
