#pragma once
#include <optional>
#include <vector>

#include "core/Characters.h"
#include "runner/VornCharacterAssetData.h"

// The registry of pet models: per pet, its entries by number (entry 0 is the title model).
class PetTitleCharacterManager {
public:
    // Indexed by Characters value, then by entry number.
    std::vector<std::vector<VornCharacterAssetData>> characters;

    // The pet's entry; an entry the pet lacks logs and gives entry 0; a pet beyond the registry
    // (or without entries) gives none.
    std::optional<VornCharacterAssetData> GetCharacter(Characters pet, int costume) const;
};
