#include "events/EventData.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

// The event calendar comes with the live-events issue; until then no event runs.
void EventData::OnStart() {
    if (onStartRan) return;
    onStartRan = true;
    SceneManager::DontDestroyOnLoad(&gameObject());
}

std::optional<std::string> EventData::TokenModelAddress() const {
    if (currentEvent == SeasonalEvent::None) return std::nullopt;
    auto it = eventModels.find(currentEvent);
    return it == eventModels.end() ? std::string() : it->second;
}
