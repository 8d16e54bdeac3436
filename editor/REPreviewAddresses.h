#pragma once
#include <string>
#include <string_view>

#include "runner/PowerUpType.h"

// The template addresses of the editor's previews: the pickup model per power-up type (the
// editor's own table; the runner picks what it spawns by its own rule) and the coin models.
struct REPreviewAddresses {
    static constexpr std::string_view PickupFolder = "Assets/AdressableResources/Powerups/Hoplark/";
    static constexpr std::string_view TemplateExtension = ".prefab";
    // Every coin of a coin set or coin curve.
    static constexpr std::string_view CoinTemplate = "Assets/AdressableResources/Powerups/Hoplark/Coin.prefab";
    // A single coin.
    static constexpr std::string_view SingleCoin = "Editor/mesh_pickup_coin";

    static std::string_view PickupModelName(PowerUpType type) {
        switch (type) {
            case PowerUpType::Invincibility: return "Invincibility";
            case PowerUpType::Magnet: return "Magnet2";
            case PowerUpType::ScoreMultiplier: return "Double Score";
            case PowerUpType::DoubleJump: return "Sprint";
            case PowerUpType::SeasonalEvent: return "DogStarBurst";
            case PowerUpType::CupContestPaw: return "PawTokenStarBurst";
            case PowerUpType::DailyTaskLetter: return "PetTag";
            default: return "GiftBox";
        }
    }
    static std::string PickupModel(PowerUpType type) {
        return std::string(PickupFolder) + std::string(PickupModelName(type)) + std::string(TemplateExtension);
    }
};
