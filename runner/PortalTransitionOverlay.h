#pragma once
#include "frontend/IMenu.h"

// The full-screen portal fade; shown and hidden directly, never on the menu stack.
class PortalTransitionOverlay : public IMenu {};
