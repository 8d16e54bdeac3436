#pragma once
#include "frontend/IMenu.h"

// The revive offer; its panel selects the run camera and blocks the focus-loss pause.
class MenuResurrection : public IMenu {};
