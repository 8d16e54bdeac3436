#pragma once
#include "frontend/IMenu.h"

// The options screen; its sound-effects switch mutes the course obstacles' sounds.
class MenuOptions : public IMenu {};
