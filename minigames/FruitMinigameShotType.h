#pragma once
#include <optional>
#include <string_view>

// What one launch of the fruit game throws. The fruit kinds run from Apple to Perssimon.
enum class FruitMinigameShotType : int {
    AnyFruit = 0, FruitOrNothing = 1, FruitBombOrNothing = 2, Bomb = 3, BombOrNothing = 4,
    Apple = 5, Lemon = 6, Mango = 7, Pear = 8, Orange = 9, Pomelo = 10, Strawberry = 11, Perssimon = 12,
};

inline constexpr int FirstFruitKind = 5;
inline constexpr int LastFruitKind = 12;

inline bool IsFruitKind(FruitMinigameShotType type) {
    const int v = static_cast<int>(type);
    return v >= FirstFruitKind && v <= LastFruitKind;
}

std::string_view FruitShotTypeName(FruitMinigameShotType type);
std::optional<FruitMinigameShotType> FruitShotTypeFromName(std::string_view name);
