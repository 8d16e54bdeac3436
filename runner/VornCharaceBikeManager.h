#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"
#include "runner/VornCharacterAssetData.h"

// The runner's pet-model table: for each pet, in Characters order, slot 0 the model on foot and slot 1
// the model riding in the mine cart.
class VornCharaceBikeManager : public Component {
public:
    static constexpr int OnFoot = 0;
    static constexpr int InCart = 1;

    // Builds the table when it does not exist yet; runs when the component is created.
    void Initialize();
    // The entry of that pet and slot; null when the pet index is outside the table or the slot is
    // neither 0 nor 1.
    const VornCharacterAssetData* GetCharacter(int petIndex, int slot) const;

    std::vector<std::array<VornCharacterAssetData, 2>> characterAssetData;

protected:
    void Awake() override { Initialize(); }
};
