#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "services/RewardedAdsBuy.h"
#include "services/RewardedVideoType.h"

// The wait spinner in front of every rewarded advert, one component of the persistent scene.
// Main thread.
//
// Until the advert service exists the advert is a stand-in that answers as the services profile's
// section "adverts" says:
//   "rewarded": "complete" (default: watched to the end), "fail" (not available) or "never" (no answer),
//   "answerFrames": frames until the answer (default 2).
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
    // Raised with the purpose when the advert could not be shown or was left early.
    Signal<RewardedVideoType> RewardedAdFailed;
};
