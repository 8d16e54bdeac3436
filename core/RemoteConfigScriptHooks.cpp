/*
 * Gives headless scripts a printer and an expectation, both named "rewards", over the same state:
 * the set-up flag in RemoteConfigData and the static tables of the pinata and gift-box screens.
 * DescribeRewards turns that state into one line, which also serves as the message of a failed
 * expectation.
 */
#include "core/RemoteConfigScriptHooks.h"

#include <optional>
#include <vector>

#include "core/RemoteConfigData.h"
#include "engine/ScriptHooks.h"
#include "minigames/MenuPinataMinigame.h"
#include "screens/MenuGiftBox.h"

namespace {
// Every pinata kind and gift-box rarity the reward configuration must give.
constexpr std::size_t PinataKinds = 3;
constexpr std::size_t GiftBoxRarities = 5;
}  // namespace

std::string RemoteConfigScriptHooks::DescribeRewards() {
    const auto& pinatas = MenuPinataMinigame::allPinataData;
    std::string cards;
    for (const auto& [kind, data] : pinatas) {
        // The text is empty only before the first kind, so kinds with 4, 5 and 6 cards give "4, 5,
        // 6".
        cards += (cards.empty() ? "" : ", ") + std::to_string(data.allCardsAndRewards.size());
    }
    return "set up " + std::string(RemoteConfigData::hasSetpUpRewardConfig() ? "yes" : "no") + ", pinata kinds " +
           std::to_string(pinatas.size()) + (cards.empty() ? "" : " (cards " + cards + ")") + ", gift-box rarities " +
           std::to_string(MenuGiftBox::giftBoxaData.allRaritiesAndDrops.size());
}

void RemoteConfigScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("rewards", &DescribeRewards);
    ScriptHooks::RegisterExpectation("rewards", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 1 || args[0] != "loaded") return "an unknown state (rewards loaded)";
        const bool loaded = RemoteConfigData::hasSetpUpRewardConfig() &&
                            MenuPinataMinigame::allPinataData.size() == PinataKinds &&
                            MenuGiftBox::giftBoxaData.allRaritiesAndDrops.size() == GiftBoxRarities;
        // An empty optional means the expectation holds; returned text is the reason it does not.
        if (loaded) return std::nullopt;
        return DescribeRewards();
    });
}
