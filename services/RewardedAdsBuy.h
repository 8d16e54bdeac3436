#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/GameObject.h"

// Pets won by watching adverts: the watch-adverts panel and the offer cursor.
class RewardedAdsBuy {
public:
    enum class Type {
        PetBuyAd = 0,
    };

    // The shared cursor on the (offer slot, adverts) pairs of the remote array "IapPopupAdsToWatch".
    static inline int CurrentIapPopup = 2;
    // The first offer panel enabled after a scene load listens for the adverts; cleared before the
    // house loads another scene.
    static inline bool isPetsSetUp = false;
    // Run when enough adverts are watched.
    static inline std::function<void()> action;

    // Rebuilds the map from offer slot to pair position and unlocks every offered pet whose advert
    // count has reached its need.
    static void SetUp() {}

    // The panel offers the pet (its id as decimal text) for adverts; cost is the adverts already counted.
    void SetAdsNeeded(const std::string& petId, int cost) {
        adsPetId = petId;
        adsCost = cost;
    }

    Ref<GameObject> panel;
    std::string adsPetId;
    int adsCost = 0;
};
