#include "events/EventData.h"

#include "core/Characters.h"
#include "core/GameConstants.h"
#include "core/KVDebug.h"
#include "core/RemoteConfigData.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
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

SeasonalEvent EventData::GetCharacterEvent(int petId) const {
    switch (static_cast<Characters>(petId)) {
        case Characters::XmasCat:
        case Characters::ElfCat: return SeasonalEvent::Christmas;
        case Characters::Lioness: return currentEvent == SeasonalEvent::Valentine ? SeasonalEvent::Valentine : SeasonalEvent::Lioness;
        case Characters::LoveHeartCat: return SeasonalEvent::Valentine;
        case Characters::EasterDuckling:
        case Characters::EasterRabbit: return SeasonalEvent::Easter;
        case Characters::Dalmatian: return SeasonalEvent::Dog;
        case Characters::SpottedPig: return SeasonalEvent::Pig;
        case Characters::YellowLamb: return SeasonalEvent::Lamb;
        case Characters::Zebra: return SeasonalEvent::Zebra;
        default: return SeasonalEvent::None;
    }
}

namespace {
int Entry(const std::vector<int>& list, std::size_t index, int factor) {
    return index < list.size() ? list[index] * factor : 0;
}
}  // namespace

int EventData::GetCurrentEventPetCost(int petId) {
    const std::vector<int>& prices = RemoteConfigData::EventCharactersPrices();
    const std::vector<int>& days = RemoteConfigData::EventDuration();
    // A hunt pet costs 100 tokens for each day of its hunt.
    switch (static_cast<Characters>(petId)) {
        case Characters::XmasCat: return Entry(prices, 0, 1);
        case Characters::ElfCat: return Entry(prices, 1, 1);
        case Characters::Lioness: return Entry(days, 3, 100);
        case Characters::LoveHeartCat: return Entry(prices, 3, 1);
        case Characters::EasterDuckling: return Entry(prices, 4, 1);
        case Characters::EasterRabbit: return Entry(prices, 5, 1);
        case Characters::Dalmatian: return Entry(days, 1, 100);
        case Characters::SpottedPig: return Entry(days, 0, 100);
        case Characters::YellowLamb: return Entry(days, 2, 100);
        case Characters::Zebra: return Entry(days, 4, 100);
        default: return 1250;
    }
}

std::string EventData::GetCurrentEventPetCostText(int petId) {
    if (Device::Reachability() == InternetReachability::NotReachable)
        return Localization::Get(GameConstants::LocalizationKeys::unlock);
    if (petId < static_cast<int>(Characters::XmasCat) || petId > static_cast<int>(Characters::Zebra)) {
        KVDebug::LogError("Pet Cost is being called on the wrong pet!");
        return "Unlock";
    }
    return std::to_string(GetCurrentEventPetCost(petId));
}
