#include "events/EventData.h"

#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"

// The event calendar comes with the live-events issue; until then no event runs.
void EventData::OnStart() {
    if (onStartRan) return;
    onStartRan = true;
    SceneManager::DontDestroyOnLoad(&gameObject());
}

void EventData::Update() { TempData::cachedNow = Clock::UtcNow(); }

std::optional<std::string> EventData::TokenModelAddress() const {
    if (currentEvent == SeasonalEvent::None) return std::nullopt;
    auto it = eventModels.find(currentEvent);
    return it == eventModels.end() ? std::string() : it->second;
}

void EventData::SetEventIcon(Image* image) {
    if (!image) return;
    bool known = false;
    for (const Ref<Image>& kept : iconImages) known = known || kept.Get() == image;
    if (!known) iconImages.emplace_back(image);
    PutEventIcon(*image);
}

void EventData::ApplyEventIcons() {
    std::erase_if(iconImages, [](const Ref<Image>& image) { return !image; });
    for (const Ref<Image>& image : iconImages) PutEventIcon(*image.Get());
}

void EventData::PutEventIcon(Image& image) const {
    if (currentEvent == SeasonalEvent::None) return;
    auto it = eventIcons.find(currentEvent);
    if (it != eventIcons.end()) image.sprite = it->second;
}
