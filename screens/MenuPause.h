#pragma once
#include "frontend/IMenu.h"

// The pause menu of a run.
class MenuPause : public IMenu {};
