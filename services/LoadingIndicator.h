#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "services/RewardedAdsBuy.h"
#include "services/RewardedVideoType.h"

// The wait spinner in front of every rewarded advert, one component of the persistent scene.
// Main thread.
class LoadingIndicator : public Component {
public:
    static inline Ref<LoadingIndicator> instance;

    LoadingIndicator() { instance = this; }
    ~LoadingIndicator() override {
        if (instance.Get() == this) instance.Reset();
    }

    // Shows the spinner and plays a rewarded advert of that type; nothing while an advert shows.
    static void Show(RewardedVideoType type, RewardedAdsBuy::Type buyType = RewardedAdsBuy::Type::PetBuyAd,
                     std::string* label = nullptr);

    // Raised with the purpose when a rewarded advert has been watched to the end.
    Signal<RewardedVideoType> RewardedAdComplete;
};
