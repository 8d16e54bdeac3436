#pragma once

// The event-token shop; refreshes its content on every menu change.
class MenuSeasonalEvent {
public:
    void UpdateContent() {}
};
