#include "petcare/PetTitleCharacterManager.h"

#include <string>

#include "core/KVDebug.h"

std::optional<VornCharacterAssetData> PetTitleCharacterManager::GetCharacter(Characters pet, int costume) const {
    int index = static_cast<int>(pet);
    if (index < 0 || index >= static_cast<int>(characters.size())) return std::nullopt;
    const auto& entries = characters[static_cast<std::size_t>(index)];
    if (entries.empty()) return std::nullopt;
    if (costume < 0 || costume >= static_cast<int>(entries.size())) {
        KVDebug::LogWarning("Costume num " + std::to_string(costume) + " for pet " + std::to_string(index) +
                            " isn't set. Defaulting to 0!");
        return entries.front();
    }
    return entries[static_cast<std::size_t>(costume)];
}
