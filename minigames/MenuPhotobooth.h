#pragma once
#include "frontend/IMenu.h"

// The photo booth.
class MenuPhotobooth : public IMenu {};
