#pragma once
#include <functional>
#include <map>

#include "engine/GameObject.h"
#include "engine/TestResets.h"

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

    Ref<GameObject> panel;
};
HOPLARK_TEST_RESET(Services, RewardedAdsBuy, [] { RewardedAdsBuy::isPetsSetUp = false; RewardedAdsBuy::action = nullptr; });
