/*
 * Decides whether an advert is due and, if so, asks for it and holds the calling routine until it
 * closes. Both parts share the clock in TempData, which the running scene must advance.
 */
#include "minigames/MinigameInterstitial.h"

#include "core/RemoteConfigData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AdsUtility.h"
#include "services/AmazonSwitcheroo.h"
#include "platform/KVAdMobManager.h"

namespace MinigameInterstitial {
bool Due() {
    return RemoteConfigData::InterstitialsEnabled() &&
           TempData::timeSinceLastInterstitisal > static_cast<float>(RemoteConfigData::TimeBetweenInterstitials());
}

Routine Run() {
    if (!Due()) {
        co_await NextFrame();
        co_return;
    }
    if (AmazonSwitcheroo::amazonSwitch != AmazonSwitchType::AMAZON_FREE) {
        float waited = 0.0f;
        // Ends early once an advert is ready, or when the device is offline and the advert layer
        // exists, since waiting longer would bring none.
        while (!KVAdMobManager::Interstitial::IsReady &&
               !(Device::Reachability() == InternetReachability::NotReachable && KVAdMobManager::IsCreated()) &&
               waited <= ReadyWait) {
            waited += TempData::deltaTime;
            co_await NextFrame();
        }
    }
    // Reset before asking, so the gap starts anew even if no advert opens.
    TempData::timeSinceLastInterstitisal = 0.0f;
    if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->ShowInterstitial();
    const float asked = Time::realtimeSinceStartup();
    // Gives the open flags a frame to be set before the loop reads them.
    co_await NextFrame();
    while (KVAdMobManager::Interstitial::IsOpen || TempData::adShowing) {
        if (Time::realtimeSinceStartup() - asked > OpenLimit) {
            Log::Warning("interstitial: still open after 120 s; the screen goes on");
            break;
        }
        co_await NextFrame();
    }
}
}  // namespace MinigameInterstitial
