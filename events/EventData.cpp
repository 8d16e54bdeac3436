#include "events/EventData.h"

// The event calendar comes with the live-events issue; until then no event runs.
void EventData::OnStart() {
    if (onStartRan) return;
    onStartRan = true;
}

std::optional<std::string> EventData::TokenModelAddress() const {
    if (currentEvent == SeasonalEvent::None) return std::nullopt;
    auto it = eventModels.find(currentEvent);
    return it == eventModels.end() ? std::string() : it->second;
}
