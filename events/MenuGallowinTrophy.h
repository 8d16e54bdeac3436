#pragma once
#include "frontend/IMenu.h"

// The dog-show trophy cabinet.
class MenuGallowinTrophy : public IMenu {};
