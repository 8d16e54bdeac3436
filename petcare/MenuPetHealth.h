#pragma once
#include "frontend/IMenu.h"

// The first-aid cabinet; its panel is one of those that select the house camera.
class MenuPetHealth : public IMenu {};
