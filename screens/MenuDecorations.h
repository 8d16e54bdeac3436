#pragma once
#include "frontend/IMenu.h"

// The room decorations screen; its panel selects the house camera.
class MenuDecorations : public IMenu {};
