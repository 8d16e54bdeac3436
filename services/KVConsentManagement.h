#pragma once
#include <functional>
#include <vector>

#include "services/KVConsentStatus.h"

// The game's side of the advert consent form. Callbacks arrive on the main thread.
class KVConsentManagement {
public:
    // True while the form is on screen; the back key and the idle-advert timer then do nothing.
    static inline bool ConsentFormShowing = false;

    static bool ShouldShowConsentForm() { return status == KVConsentStatus::Required; }
    // Starts loading the form; returns at once.
    static void LoadConsentForm() {}
    static void ShowConsentForm() {}
    static bool CanRequestAds() { return status == KVConsentStatus::NotRequired || status == KVConsentStatus::Obtained; }
    // Invoked once the consent state is known.
    static void AddListenerOnConsentLoaded(std::function<void(KVConsentStatus)> callback) {
        listeners.push_back(std::move(callback));
    }

    static void ResetForTests() {
        ConsentFormShowing = false;
        status = KVConsentStatus::Unknown;
        listeners.clear();
    }

private:
    static inline KVConsentStatus status = KVConsentStatus::Unknown;
    static inline std::vector<std::function<void(KVConsentStatus)>> listeners;
};
