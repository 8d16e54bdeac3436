/*
 * Builds the asset paths of every pet, on foot and in the cart, from one list of base names, and
 * hands out entries by pet index and slot. The lookup returns null until Initialize has filled the
 * table.
 */
#include "runner/VornCharaceBikeManager.h"

#include <string>
#include <string_view>

#include "core/Characters.h"

namespace {
// Model base names in Characters order.
constexpr std::string_view kModelNames[CharacterCount] = {
    "Labrador", "WhiteCat",     "BlackCat",       "GingerCat",    "Husky",     "Pug",        "Rabbit",
    "Dachshund", "Reindeer",    "Unicorn",        "Donkey",       "Piglet",    "Duckling",   "Lamb",
    "Lion",      "XmasCat",     "ElfCat",         "Lioness",      "LoveHeartCat", "EasterDuckling",
    "EasterRabbit", "Dalmatian", "SpottedPig",    "YellowLamb",   "Zebra",
};
constexpr std::string_view kOnFootFolder = "Assets/AdressableResources/Characters/Pet/InGame/";
constexpr std::string_view kInCartFolder = "Assets/AdressableResources/Characters/Pet/Minecart/";
}  // namespace

// A filled table is left alone, so entry pointers already handed out stay valid when this runs
// again.
void VornCharaceBikeManager::Initialize() {
    if (!characterAssetData.empty()) return;
    characterAssetData.reserve(CharacterCount);
    for (std::string_view name : kModelNames) {
        std::array<VornCharacterAssetData, 2> pair;
        pair[OnFoot].path = std::string(kOnFootFolder) + std::string(name) + ".prefab";
        // Cart models carry a suffix as well as their own folder: pet 5 is "Pug.prefab" on foot
        // and "PugInCart.prefab" in the cart.
        pair[InCart].path = std::string(kInCartFolder) + std::string(name) + "InCart.prefab";
        characterAssetData.push_back(std::move(pair));
    }
}

const VornCharacterAssetData* VornCharaceBikeManager::GetCharacter(int petIndex, int slot) const {
    // The negative test must come first, because a negative index cast to size_t would become
    // huge.
    if (petIndex < 0 || static_cast<std::size_t>(petIndex) >= characterAssetData.size()) return nullptr;
    if (slot != OnFoot && slot != InCart) return nullptr;
    return &characterAssetData[static_cast<std::size_t>(petIndex)][static_cast<std::size_t>(slot)];
}
