/*
 * Reports the state of the pinata vault, the bashing screen and the sticker collection as text,
 * and lets a script check it or seed the random source. Fields gathers the pinata values into one
 * map, which both the printer and the expectation read, so they always agree on names and wording.
 * The sticker commands read the current photo booth directly. Absent screens give placeholder
 * words instead of failing.
 */
#include "minigames/PinataScriptHooks.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/RemoteConfigParser.h"
#include "core/SaveData.h"
#include "engine/Random.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinata.h"
#include "minigames/MenuPinataMinigame.h"
#include "minigames/OpenedPinataRecord.h"
#include "minigames/PhotoBooth.h"

namespace {
const char* SlotName(MenuPinata::RegularPinataButtonToShow kind) {
    using K = MenuPinata::RegularPinataButtonToShow;
    switch (kind) {
        case K::OpenButton: return "open";
        case K::SingleOpenNow: return "open-now";
        case K::DoubleOpenNow: return "open-now-or-advert";
        case K::BuyButton: return "buy";
        case K::FreeButton: return "tutorial-free";
    }
    return "?";
}

// The position here is also the index into the booth's unlocked and locked lists and is cast to
// CosmeticType, so the order must follow that enum and there must be a name for each category
// counted.
constexpr const char* CategoryNames[] = {"hat", "glasses", "ribbon", "misc", "background"};

std::map<std::string, std::string> Fields() {
    std::map<std::string, std::string> f;
    f["stock"] = std::to_string(SaveData::Pinatas());
    // The mark alone is not enough: the counter must also have passed 2.
    f["badge"] = MenuPinata::ShowExclamationMark() && TempData::ctaPinataCounter > 2 ? "on" : "off";
    MenuPinata* vault = MenuPinata::Vault();
    f["free"] = !vault ? "none" : vault->FreeReady() ? "ready" : "waiting";
    // An empty start time is tested before readiness, so a slot with no timer running reads
    // "no-wait" rather than "ready". A missing vault reads the same.
    f["regular"] = !vault || SaveData::RegularPinataStart().empty() ? "no-wait" : vault->CanOpenRegularPinata() ? "ready" : "waiting";
    f["slot"] = vault ? SlotName(vault->showing) : "none";
    f["price"] = vault ? std::to_string(vault->regOpenNowGemsCost) : "0";
    NMenuManager* manager = NMenuManager::Manager.Get();
    const MenuPinataMinigame* game = manager ? manager->menuPinataMinigame.Get() : nullptr;
    f["hits"] = game ? std::to_string(game->hits) + "/" + std::to_string(static_cast<int>(game->pinataStartHealth)) : "none";
    std::string cards;
    // Cards are joined by a comma with no space after it, each as a name, a space and an amount.
    // Expected values must match this exactly.
    if (game)
        for (std::size_t i = 0; i < 3; ++i)
            cards += (i ? "," : "") + std::string(RemoteConfigParser::PinataRewardName(game->cardData[i].first)) + " " + std::to_string(game->cardData[i].second);
    f["cards"] = game ? cards : "none";
    f["doubled"] = game && game->doubled ? "yes" : "no";
    return f;
}
}  // namespace

std::string PinataScriptHooks::DescribePinata() {
    const auto f = Fields();
    std::string out = "pinata:";
    // The list fixes the printing order, which the map would make alphabetical. Each name must be
    // a key that Fields sets, since at() throws otherwise, and badge must stay last because it
    // ends the line without a comma.
    for (const char* name : {"stock", "free", "regular", "slot", "price", "hits", "cards", "doubled", "badge"})
        out += std::string(" ") + name + " " + f.at(name) + (std::string(name) == "badge" ? "" : ",");
    return out;
}

std::string PinataScriptHooks::DescribeStickers() {
    const PhotoBooth* booth = PhotoBooth::current.Get();
    if (!booth) return "stickers: no booth";
    std::string out = "stickers:";
    for (int i = 0; i < PhotoBooth::CategoryCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        out += std::string(i ? ";" : "") + " " + CategoryNames[i] + " " + std::to_string(booth->unlocked[k].size()) + " unlocked, " +
               std::to_string(booth->locked[k].size()) + " locked, stored " +
               std::to_string(PhotoBooth::StoredCount(static_cast<CosmeticType>(i)));
    }
    return out;
}

void PinataScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("pinata", &DescribePinata);
    ScriptHooks::RegisterPrinter("stickers", &DescribeStickers);
    ScriptHooks::RegisterCall("pinata", [](const std::vector<std::string>& words) -> ScriptHooks::CallReply {
        std::uint64_t seed = 0;
        if (words.size() == 2 && words[0] == "seed") {
            const char* end = words[1].data() + words[1].size();
            auto [ptr, ec] = std::from_chars(words[1].data(), end, seed);
            // The whole word must be a number: "12x" stops at the x and is rejected, as are a
            // minus sign and a value too big for 64 bits.
            if (ec == std::errc() && ptr == end) {
                Random::Seed(seed);
                return {"pinata: random source seeded with " + words[1]};
            }
        }
        return ScriptHooks::CallReply::Rejected("pinata: seed N");
    });
    ScriptHooks::RegisterExpectation("pinata", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() < 2) return ScriptHooks::BadWords("expect pinata FIELD VALUE");
        std::string wanted;
        // Some values contain spaces, so the remaining words are joined again: "a 1,b 2,c 3"
        // arrives as four words.
        for (std::size_t i = 1; i < args.size(); ++i) wanted += (i > 1 ? " " : "") + args[i];
        const auto f = Fields();
        auto it = f.find(args[0]);
        if (it == f.end()) return ScriptHooks::BadWords("expect pinata: no field '" + args[0] + "'");
        // No value means the expectation holds; otherwise the returned text tells what was found.
        if (it->second == wanted) return std::nullopt;
        return args[0] + " " + it->second;
    });
    ScriptHooks::RegisterExpectation("stickers", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 2) return ScriptHooks::BadWords("expect stickers CATEGORY N");
        int category = -1;
        for (int i = 0; i < PhotoBooth::CategoryCount; ++i)
            if (args[0] == CategoryNames[i]) category = i;
        if (category < 0) return ScriptHooks::BadWords("expect stickers: no category '" + args[0] + "'");
        const PhotoBooth* booth = PhotoBooth::current.Get();
        if (!booth) return std::string("no photo booth");
        const std::string have = std::to_string(booth->unlocked[static_cast<std::size_t>(category)].size());
        // Compared as text, so "03" does not match a count of 3.
        if (have == args[1]) return std::nullopt;
        return args[0] + " " + have + " unlocked";
    });
}
