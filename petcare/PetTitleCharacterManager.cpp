/*
 * Builds a table of model paths, one row per pet and three entries per row, and answers lookups by
 * pet and entry number. Standard fills one shared table on first use, and GetCharacter only reads
 * it. Row order and column order are the lookup keys, so both must stay in step with the
 * Characters values and the slot constants.
 */
#include "petcare/PetTitleCharacterManager.h"

#include <string>

#include "core/GameConstants.h"
#include "core/KVDebug.h"

void PetTitleCharacterManager::Initialize() {
    if (!characters.empty()) return;
    using P = GameConstants::VornBikeCharacterPrefabPaths;
    struct Row {
        std::string_view title, care, pose;  // an empty care model: the house shows the Labrador
    };
    // A row's place is its pet's number, so a row inserted in the middle shifts all the pets after
    // it. More rows than CharacterCount do not compile; fewer leave the last ones with empty
    // paths.
    const Row rows[CharacterCount] = {
        {P::LabradorTitle, P::LabradorPetCare, P::LabradorPose},
        {P::WhiteKittenTitle, P::WhiteCatPetCare, P::WhiteKittenPose},
        {P::BlackKittenTitle, P::BlackCatPetCare, P::BlackKittenPose},
        {P::GingerKittenTitle, P::OrangeCatPetCare, P::GingerKittenPose},
        {P::HuskyTitle, P::HuskyPetCare, P::HuskyPose},
        {P::PugTitle, P::PugPetCare, P::PugPose},
        {P::RabbitTitle, P::RabbitPetCare, P::RabbitPose},
        {P::DachshundTitle, P::DachshundPetCare, P::DachshundPose},
        {P::ReindeerTitle, {}, P::ReindeerPose},
        {P::UnicornTitle, {}, P::UnicornPose},
        {P::DonkeyTitle, {}, P::DonkeyPose},
        {P::PigletTitle, {}, P::PigletPose},
        {P::DucklingTitle, P::DuckPetCare, P::DucklingPose},
        {P::LambTitle, {}, P::LambPose},
        {P::LionTitle, P::LionPetCare, P::LionPose},
        {P::XmasCatTitle, P::XmasCatPetCare, P::XmasCatPose},
        {P::ElfCatTitle, P::ElfCatPetCare, P::ElfCatPose},
        {P::LionessTitle, P::LionessPetCare, P::LionessPose},
        {P::LoveHeartCatTitle, P::LoveHeartCatPetCare, P::LoveHeartCatPose},
        {P::EasterDucklingTitle, P::EasterDuckPetCare, P::EasterDucklingPose},
        {P::EasterRabbitTitle, P::EasterRabbitPetCare, P::EasterRabbitPose},
        {P::DalmatianTitle, P::DalmatianPetCare, P::DalmationPose},
        {P::SpottedPigTitle, {}, P::SpottedPigPose},
        {P::YellowLambTitle, {}, P::YellowLambPose},
        {P::ZebraTitle, {}, P::ZebraPose},
    };
    characters.reserve(CharacterCount);
    // The push order makes title entry 0, care entry 1 and pose entry 2. The views are copied into
    // strings here.
    for (const Row& row : rows)
        characters.push_back({{std::string(row.title)}, {std::string(row.care)}, {std::string(row.pose)}});
}

const PetTitleCharacterManager& PetTitleCharacterManager::Standard() {
    // The lambda fills a modifiable object first, since the registry itself is const. A
    // function-local static is initialised once, even with several threads calling.
    static const PetTitleCharacterManager registry = [] {
        PetTitleCharacterManager built;
        built.Initialize();
        return built;
    }();
    return registry;
}

// For example, row 8 has no care model: entry 1 gives none, while entry 3 is out of range, logs a
// warning and gives the title model.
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
    const VornCharacterAssetData& entry = entries[static_cast<std::size_t>(costume)];
    if (entry.path.empty()) return std::nullopt;  // an empty slot
    return entry;
}
