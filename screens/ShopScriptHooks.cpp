/*
 * Lets test scripts print, check and steer the pet carousel, the shop and the live event. Register
 * ties words to the functions here: printers return a text of the current state, expectations
 * compare script words with that state, and the event call changes it. An expectation returns
 * nothing when it holds, the actual value when it does not, and a BadWords reply when its words
 * make no sense. Menus are looked up through the menu manager on each use, so a script running
 * without them gets an answer such as "no shop" instead of a crash.
 */
#include "screens/ShopScriptHooks.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/Characters.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/ScriptHooks.h"
#include "engine/ScrollRect.h"
#include "events/EventData.h"
#include "frontend/NMenuManager.h"
#include "frontend/SnapPageCarousel.h"
#include "screens/MenuCharacterSelect.h"
#include "screens/MenuStoreNew.h"
#include "services/PlayPassTimer.h"

namespace {
using Args = std::vector<std::string>;

// The position in this table is the pet id. If CharacterCount grows, a name has to be added,
// because entries left out would be null pointers and the lookups below would read them as text.
constexpr std::array<const char*, CharacterCount> PetNames = {
    "Labrador", "WhiteKitten", "BlackKitten", "GingerKitten", "Husky",        "Pug",            "Rabbit",
    "Dachshund", "Reindeer",   "Unicorn",     "Donkey",       "Piglet",       "Duckling",       "Lamb",
    "Lion",     "XmasCat",     "ElfCat",      "Lioness",      "LoveHeartCat", "EasterDuckling", "EasterRabbit",
    "Dalmatian", "SpottedPig", "YellowLamb",  "Zebra",
};

// The index is cast to SeasonalEvent when an event is started, so the order has to match that
// enum, with None at 0.
constexpr std::array<const char*, 9> EventNames = {"None", "Christmas", "Valentine", "Easter", "Dog", "Lamb", "Lioness", "Pig", "Zebra"};
constexpr std::array<const char*, 6> PackNames = {"Coins6K", "Coins40K", "Coins85K", "Coins175K", "Coins495K", "Coins1M"};
// Parallel to the shop's powerups; entry i names the panel whose cost text is read.
constexpr std::array<const char*, 4> UpgradeNames = {"Magnet", "DoubleJump", "DoubleScore", "CoinBoost"};

const char* YesNo(bool value) { return value ? "yes" : "no"; }

std::string PetName(int id) { return id >= 0 && id < CharacterCount ? PetNames[static_cast<std::size_t>(id)] : "none"; }

// Accepts a pet's name or its id: "GingerKitten" and "3" both give 3. A number has to fill the
// whole word and lie in range, so "3x" and "-1" give nothing.
std::optional<int> Pet(const std::string& word) {
    for (int i = 0; i < CharacterCount; ++i) {
        if (word == PetNames[static_cast<std::size_t>(i)]) return i;
    }
    int value = -1;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec == std::errc() && end == word.data() + word.size() && value >= 0 && value < CharacterCount) return value;
    return std::nullopt;
}

// Puts a text of several words back together with single spaces; when from is past the last word
// the result is empty.
std::string Join(const Args& args, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < args.size(); ++i) text += (i > from ? " " : "") + args[i];
    return text;
}

MenuCharacterSelect* Carousel() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuCharacterSelect.Get() : nullptr;
}

MenuStoreNew* Shop() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuStoreNew.Get() : nullptr;
}

std::string Text(const Ref<Label>& label) { return label ? label->text : std::string("-"); }

std::string SelectLabel(const MenuCharacterSelect& c) {
    // The carousel has a large and a small select button. The small one's text counts only while
    // that button is active, otherwise the large one's is taken.
    const bool small = c.selectCharButtonSmall && c.selectCharButtonSmall->gameObject().activeSelf();
    return small ? Text(c.selectCharButtonTextSmall) : Text(c.selectCharButtonText);
}

std::string SavedName(int id) {
    const std::vector<std::string> names = SaveData::CustomNames();
    // The id is checked against CharacterCount and not the list's length, so CustomNames has to
    // return an entry for every pet.
    return id >= 0 && id < CharacterCount ? names[static_cast<std::size_t>(id)] : std::string();
}

// A timer that is missing counts as "ready", the same as one that is not running.
std::string Timer(const Ref<PlayPassTimer>& timer) { return timer && timer->active ? "cooling" : "ready"; }

std::string Scroll(const MenuStoreNew& shop) {
    if (!shop.verticalScrollRect) return "-";
    char text[16];
    // Two fixed decimals, so a script has to write the top of the list as 1.00 and not as 1.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(shop.verticalScrollRect->verticalNormalizedPosition()));
    return text;
}

std::string CoinsOffer() {
    if (!TempData::dailyOfferChosen) return "none";
    // The cast turns a negative index into a huge one, so the single comparison below catches both
    // ends of the range.
    const auto index = static_cast<std::size_t>(TempData::currentCoinsOffer);
    return index < PackNames.size() ? PackNames[index] : "none";
}

std::optional<std::string> ExpectPet(const Args& args) {
    MenuCharacterSelect* c = Carousel();
    if (!c) return std::string("no pet carousel");
    if (args.empty()) return ScriptHooks::BadWords("expect pet shown|current|owned|name|price|label|can-page ...");
    const std::string& field = args[0];
    // Reads the second word as a pet; the branches test the result before using it, so a missing
    // or unknown pet ends as BadWords.
    auto pet = [&]() -> std::optional<int> { return args.size() >= 2 ? Pet(args[1]) : std::nullopt; };
    if (field == "shown" || field == "current") {
        if (args.size() != 2 || !pet()) return ScriptHooks::BadWords("expect pet " + field + " PET");
        // "shown" is the pet in view in the carousel, "current" the one stored in the save; the
        // two can differ while the player browses.
        const int have = field == "shown" ? c->prevCharSelected : SaveData::CurrentCharacter();
        if (have == *pet()) return std::nullopt;
        return field + " " + PetName(have) + "\n" + ShopScriptHooks::DescribeCarousel();
    }
    if (field == "owned") {
        if (args.size() != 3 || !pet() || (args[2] != "yes" && args[2] != "no")) return ScriptHooks::BadWords("expect pet owned PET yes|no");
        const std::string have = YesNo(SaveData::IsPetUnlocked(*pet()));
        if (have == args[2]) return std::nullopt;
        return "owned " + have;
    }
    if (field == "name") {
        // A name may contain spaces, so every word after the pet belongs to it: "name Pug Big Bob"
        // expects "Big Bob".
        if (args.size() < 3 || !pet()) return ScriptHooks::BadWords("expect pet name PET TEXT");
        std::string have = SavedName(*pet());
        // An empty name is written as "-", which gives the script a word to expect.
        if (have.empty()) have = "-";
        if (have == Join(args, 2)) return std::nullopt;
        return "name \"" + have + "\"";
    }
    // Both words read the same select button text, which is compared as a whole because it can
    // hold spaces.
    if (field == "price" || field == "label") {
        const std::string have = SelectLabel(*c);
        if (have == Join(args, 1)) return std::nullopt;
        return field + " \"" + have + "\"";
    }
    if (field == "can-page") {
        const std::string have = YesNo(c->canScrollCharacters);
        if (args.size() == 2 && args[1] == have) return std::nullopt;
        return "can-page " + have;
    }
    return ScriptHooks::BadWords("an unknown pet check '" + field + "'");
}

std::optional<std::string> ExpectShop(const Args& args) {
    MenuStoreNew* shop = Shop();
    if (!shop) return std::string("no shop");
    if (args.size() < 2) return ScriptHooks::BadWords("expect shop FIELD VALUE");
    const std::string& field = args[0];
    // Stays empty if no field below matches, which is how an unknown check is told from a failed
    // one.
    std::optional<std::string> have;
    if (field == "scroll") have = Scroll(*shop);
    if (field == "pages") have = std::to_string(shop->offerScrollRect ? shop->offerScrollRect->PageCount() : 0);
    if (field == "infinite") have = YesNo(shop->offerScrollRect && shop->offerScrollRect->infiniteScrolling);
    if (field == "offers")
        have = shop->offerScrollRect && shop->offerScrollRect->gameObject().activeSelf() ? "shown" : "hidden";
    if (field == "left-freebie") have = Timer(shop->leftFreebie);
    if (field == "right-freebie") have = Timer(shop->rightFreebie);
    if (field == "left-position") have = std::to_string(SaveData::CurrentLeftFreebie());
    if (field == "right-position") have = std::to_string(SaveData::CurrentRightFreebie());
    if (field == "coins-offer") have = CoinsOffer();
    // Handled apart because a cost such as "<sprite=1> 1,000" is two words, while the other fields
    // are compared with a single one. "upgrade Magnet MAX" holds once the magnet's row shows its
    // top level.
    if (field == "upgrade") {
        for (std::size_t i = 0; i < UpgradeNames.size(); ++i) {
            if (args[1] == UpgradeNames[i]) {
                const std::string cost = Text(shop->powerups[i].costTxt);
                if (cost == Join(args, 2)) return std::nullopt;
                return "upgrade " + args[1] + " \"" + cost + "\"";
            }
        }
        return ScriptHooks::BadWords("expect shop upgrade Magnet|DoubleJump|DoubleScore|CoinBoost TEXT");
    }
    if (!have) return ScriptHooks::BadWords("an unknown shop check '" + field + "'");
    // An extra word makes the check fail even if the first one matches.
    if (args.size() == 2 && args[1] == *have) return std::nullopt;
    // The failure text carries the whole shop state, so a log shows the surroundings of the wrong
    // value too.
    return field + " " + *have + "\n" + ShopScriptHooks::DescribeShop();
}

ScriptHooks::CallReply EventCall(const Args& words) {
    EventData* events = EventData::Instance.Get();
    if (!events) return ScriptHooks::CallReply::Rejected("event: no live-event manager");
    if (words.size() == 1 && words[0] == "stop") {
        EventData::EventActive = false;
        events->spendWindowOpen = false;
        events->currentEvent = SeasonalEvent::None;
        // The icons are applied last, after the flag and the event have changed, so they are set
        // from the new state.
        events->ApplyEventIcons();
        return {"event: none running"};
    }
    if (words.size() == 2 && words[0] == "run") {
        // Starting at 1 leaves out None, so "run None" is rejected like an unknown name; ending an
        // event is the work of "stop".
        for (std::size_t i = 1; i < EventNames.size(); ++i) {
            if (words[1] != EventNames[i]) continue;
            events->currentEvent = static_cast<SeasonalEvent>(i);
            EventData::EventActive = true;
            events->ApplyEventIcons();
            return {"event: " + words[1] + " running"};
        }
    }
    return ScriptHooks::CallReply::Rejected("event: unknown call (run Christmas|Valentine|Easter|Dog|Lamb|Lioness|Pig|Zebra, stop)");
}
}  // namespace

std::string ShopScriptHooks::DescribeCarousel() {
    MenuCharacterSelect* c = Carousel();
    if (!c) return "carousel: none";
    std::string order;
    for (const MenuCharacterSelect::Pet& pet : c->newCharIDSorted) order += (order.empty() ? "" : ",") + PetName(pet.id);
    std::string models;
    // One sign per model slot in order, so "++-" means that the third slot is empty.
    for (const Ref<GameObject>& model : c->models) models += model ? "+" : "-";
    const std::string field = c->inputField ? c->inputField->text : std::string("-");
    return "carousel: shown " + PetName(c->prevCharSelected) + " at " + std::to_string(c->IdCurrent) + ", current " +
           PetName(SaveData::CurrentCharacter()) + ", label \"" + SelectLabel(*c) + "\", name field \"" + field + "\", saved name \"" +
           SavedName(c->prevCharSelected) + "\", can-page " + YesNo(c->canScrollCharacters) + ", models " + models + "\norder " + order;
}

std::string ShopScriptHooks::DescribeShop() {
    MenuStoreNew* shop = Shop();
    if (!shop) return "shop: none";
    std::string upgrades;
    // The texts are quoted because a cost can contain spaces and commas, which also separate the
    // entries.
    for (std::size_t i = 0; i < UpgradeNames.size(); ++i)
        upgrades += std::string(i ? ", " : "") + UpgradeNames[i] + " \"" + Text(shop->powerups[i].costTxt) + "\"";
    return "shop: scroll " + Scroll(*shop) + ", pages " + std::to_string(shop->offerScrollRect ? shop->offerScrollRect->PageCount() : 0) +
           ", left freebie " + Timer(shop->leftFreebie) + " at " + std::to_string(SaveData::CurrentLeftFreebie()) + ", right freebie " +
           Timer(shop->rightFreebie) + " at " + std::to_string(SaveData::CurrentRightFreebie()) + ", coins offer " + CoinsOffer() +
           "\nupgrades " + upgrades;
}

void ShopScriptHooks::Register() {
    // Printers, expectations and calls are registered separately, so "shop" can name both a
    // printer and a check.
    ScriptHooks::RegisterPrinter("carousel", DescribeCarousel);
    ScriptHooks::RegisterPrinter("shop", DescribeShop);
    ScriptHooks::RegisterExpectation("pet", ExpectPet);
    ScriptHooks::RegisterExpectation("shop", ExpectShop);
    ScriptHooks::RegisterCall("event", EventCall);
}
