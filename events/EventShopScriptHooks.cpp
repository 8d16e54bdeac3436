/*
 * Takes text snapshots of the event shop and of the run's token counter, and lets script lines
 * print or check them. ShopFields and CounterFields each read the live menus, save data and effect
 * objects into a map from field name to text, with a fallback text where an object is absent.
 * Describe turns such a map into one printed line, while Expect compares a single entry with the
 * words of a script line. Register ties both to the names event-shop and run-tokens, and the
 * fields are read afresh at each use.
 */
#include "events/EventShopScriptHooks.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/Characters.h"
#include "core/SaveData.h"
#include "engine/Image.h"
#include "engine/ScriptHooks.h"
#include "events/EventParticleEffectData.h"
#include "events/MenuSeasonalEvent.h"
#include "events/SeasonalEventEffect.h"
#include "frontend/NMenuManager.h"
#include "minigames/PhotoboothPoses.h"

namespace {
// Indexed by character id, so the order must follow the ids, and each id below CharacterCount
// needs a name here.
constexpr const char* PetNames[] = {"Labrador", "WhiteKitten", "BlackKitten", "GingerKitten", "Husky", "Pug", "Rabbit",
                                    "Dachshund", "Reindeer", "Unicorn", "Donkey", "Piglet", "Duckling", "Lamb", "Lion",
                                    "XmasCat", "ElfCat", "Lioness", "LoveHeartCat", "EasterDuckling", "EasterRabbit",
                                    "Dalmatian", "SpottedPig", "YellowLamb", "Zebra"};

MenuSeasonalEvent* Shop() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuSeasonalEvent.Get() : nullptr;
}

std::string Join(const std::vector<std::string>& parts) {
    if (parts.empty()) return "none";
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// The map iterates in name order, so the line lists fields alphabetically and not in the order
// they were set: run-tokens gives counter, flights, flying, then window.
std::string Describe(const char* title, const std::map<std::string, std::string>& fields) {
    std::string out = title;
    bool first = true;
    for (const auto& [name, value] : fields) {
        out += (first ? " " : ", ") + name + " " + value;
        first = false;
    }
    return out;
}

// The returned check yields nullopt on a match and otherwise a text that tells what was found. It
// keeps the usage pointer and calls fields again at each check, so usage must outlive the
// registration, as string literals do.
ScriptHooks::Expectation Expect(const char* usage, std::map<std::string, std::string> (*fields)()) {
    return [usage, fields](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() < 2) return ScriptHooks::BadWords(usage);
        std::string wanted;
        // Joins the words after the field name with single spaces, so a value that contains spaces
        // can still be matched.
        for (std::size_t i = 1; i < args.size(); ++i) wanted += (i > 1 ? " " : "") + args[i];
        const auto f = fields();
        auto it = f.find(args[0]);
        if (it == f.end()) return ScriptHooks::BadWords(std::string(usage) + ": no field '" + args[0] + "'");
        if (it->second == wanted) return std::nullopt;
        return args[0] + " " + it->second;
    };
}
}  // namespace

std::map<std::string, std::string> EventShopScriptHooks::ShopFields() {
    std::map<std::string, std::string> f;
    f["tokens"] = std::to_string(SaveData::SeasonalEventTokensCollected());
    MenuSeasonalEvent* shop = Shop();
    f["layout"] = !shop ? "none" : MenuSeasonalEvent::FixedDateLayout() ? "fixed" : "hunt";
    std::vector<std::string> owned, poses;
    for (int pet : {MenuSeasonalEvent::bestCharacterId, MenuSeasonalEvent::secondCharacterId}) {
        // Ids outside the range are dropped before they can index PetNames.
        if (pet < 0 || pet >= CharacterCount) continue;
        if (SaveData::IsPetUnlocked(pet)) owned.emplace_back(PetNames[pet]);
        // Poses are tested apart from ownership, so a pet can be listed here without being in
        // owned. Pug with both open gives "Pug:2,Pug:3".
        for (int pose : {2, 3})
            if (PhotoboothPoses::IsOpen(pet, pose)) poses.push_back(std::string(PetNames[pet]) + ":" + std::to_string(pose));
    }
    f["owned"] = Join(owned);
    f["pose"] = Join(poses);
    const ScrollRect* scroll = shop ? shop->scrollRectEvents.Get() : nullptr;
    // Anything above 0.01 reads as top, including a list stopped halfway.
    f["scroll"] = !scroll ? "none" : scroll->verticalNormalizedPosition() <= 0.01f ? "bottom" : "top";
    const RectTransform* lower = shop ? shop->lowerPanels.Get() : nullptr;
    // Distance from the panels' start, rounded to whole units: a start of -300 and a present y of
    // -420.4 give -120.
    f["shift"] = lower ? std::to_string(static_cast<int>(std::lround(lower->anchoredPosition().y - shop->LowerStart().y))) : "0";
    // The header picture the calendar's skin put on the shop.
    const Image* header = shop ? shop->backgroundImage.Get() : nullptr;
    f["header"] = header && !header->sprite.empty() ? header->sprite : "none";
    f["pass"] = !shop ? "none" : shop->PassClaimOpen() ? "open" : (shop->playPassPanel && shop->playPassPanel->activeSelf()) ? "waiting" : "hidden";
    return f;
}

std::map<std::string, std::string> EventShopScriptHooks::CounterFields() {
    std::map<std::string, std::string> f;
    const EventParticleEffectData* counter = EventParticleEffectData::Instance.Get();
    f["counter"] = counter ? std::to_string(counter->tokensCollected) : "none";
    f["flying"] = SeasonalEventEffect::isAnimationFinished ? "no" : "yes";
    const SeasonalEventEffect* flight = SeasonalEventEffect::Instance.Get();
    f["flights"] = flight ? std::to_string(flight->flights) : "0";
    const bool event = counter && counter->eventWindow && counter->eventWindow->activeSelf();
    const bool shield = counter && counter->shieldWindow && counter->shieldWindow->activeSelf();
    // The event window wins if both are active.
    f["window"] = event ? "event" : shield ? "shield" : "none";
    return f;
}

void EventShopScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("event-shop", [] { return Describe("event-shop:", ShopFields()); });
    ScriptHooks::RegisterPrinter("run-tokens", [] { return Describe("run-tokens:", CounterFields()); });
    ScriptHooks::RegisterExpectation("event-shop", Expect("expect event-shop FIELD VALUE", &ShopFields));
    ScriptHooks::RegisterExpectation("run-tokens", Expect("expect run-tokens FIELD VALUE", &CounterFields));
}
