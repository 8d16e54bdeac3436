#pragma once
#include "frontend/IMenu.h"

// The event-token shop; refreshes its content on every menu change.
class MenuSeasonalEvent : public IMenu {
public:
    void UpdateContent() {}
};
