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

    // Fills the registry with every pet's title, house and photo-booth models; nothing when it has entries.
    void Initialize();
    // The registry of the game's own models, built once.
    static const PetTitleCharacterManager& Standard();
    // Slots of a pet's entries.
    static constexpr int TitleSlot = 0, CareSlot = 1, PhotoboothSlot = 2;

    // The pet's entry; an entry the pet lacks logs and gives entry 0; a pet beyond the registry
    // (or without entries) gives none.
    std::optional<VornCharacterAssetData> GetCharacter(Characters pet, int costume) const;
};
