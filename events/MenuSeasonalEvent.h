#pragma once
#include "frontend/IMenu.h"

// The event-token shop.
class MenuSeasonalEvent : public IMenu {};
