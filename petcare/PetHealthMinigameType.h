#pragma once

// The pet's illnesses and their treatments; also the index of each first-aid item and treatment panel.
enum class PetHealthMinigameType {
    EyeInfection = 0,
    Cold = 1,
    EarInfection = 2,
    Temperature = 3,
    Teeth = 4,
    Fleas = 5,
    None = 6,
};

inline constexpr int PetHealthMinigameCount = 6;

// Names as analytics and the script hooks write them; "None" for None and anything outside the range.
inline const char* PetHealthMinigameName(PetHealthMinigameType type) {
    constexpr const char* names[] = {"EyeInfection", "Cold", "EarInfection", "Temperature", "Teeth", "Fleas"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < PetHealthMinigameCount ? names[i] : "None";
}
