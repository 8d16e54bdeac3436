#pragma once
#include "frontend/IMenu.h"

// The developer panel of in-house builds.
class MenuDeveloperOptions : public IMenu {};
