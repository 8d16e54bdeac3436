/*
 * Binds each developer button to a direct change of the saved currencies, pets or cloud save.
 */
#include "screens/GeneralOptions.h"

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "engine/Button.h"

namespace {
constexpr int PetCount = 25;
}  // namespace

// Saturation keeps a total near the int limit from wrapping to a negative balance.
void GeneralOptions::AddCoins(int amount) { SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), amount)); }
void GeneralOptions::AddGems(int amount) { SaveData::SetGems(SaturatingInt::Add(SaveData::Gems(), amount)); }

void GeneralOptions::Init(MenuDeveloperOptions&) {
    Bind(addCoins1, [] { AddCoins(1); });
    Bind(addCoins100, [] { AddCoins(100); });
    Bind(addCoins10000, [] { AddCoins(10000); });
    Bind(clearCoins, [] { SaveData::SetCoins(0); });
    Bind(addGems1, [] { AddGems(1); });
    Bind(addGems100, [] { AddGems(100); });
    Bind(addGems10000, [] { AddGems(10000); });
    Bind(clearGems, [] { SaveData::SetGems(0); });
    // Covers ids 0 to 24, so PetCount must grow with the pet list.
    Bind(unlockAllPets, [] {
        for (int pet = 0; pet < PetCount; ++pet) SaveData::UnlockPetById(pet);
    });
    Bind(deleteCloudSave, [] { SaveData::DeleteCloudSave(SaveData::CloudSaveName); });
}
