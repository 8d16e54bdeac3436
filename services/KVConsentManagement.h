#pragma once
#include <functional>
#include <vector>

#include "services/KVConsentStatus.h"

// The advert-consent form. The local stand-in reads the services profile section "consent":
//   "required": true when this user must answer the form (default false),
//   "answerFrames": frames until the consent state is known after LoadConsentForm (default 2),
//   "formFrames": frames the user takes to answer a shown form (default 30).
// Callbacks arrive on the main thread.
class KVConsentManagement {
public:
    // True while the form is on screen; false once the user has answered.
    static inline bool ConsentFormShowing = false;

    // Starts loading the form; returns at once. The consent listeners hear the state once known.
    static void LoadConsentForm();
    static bool ShouldShowConsentForm();
    static void ShowConsentForm();
    static bool CanRequestAds();
    static KVConsentStatus Status() { return status; }
    // Invoked once the consent state is known (at once when it already is).
    static void AddListenerOnConsentLoaded(std::function<void(KVConsentStatus)> callback);

    static void ResetForTests();

private:
    static void ReadProfile();
    static void Publish(KVConsentStatus value);

    static inline bool profileRead = false;
    static inline bool required = false;
    static inline int answerFrames = 2;
    static inline int formFrames = 30;
    static inline bool known = false;
    static inline KVConsentStatus status = KVConsentStatus::Unknown;
    static inline std::vector<std::function<void(KVConsentStatus)>> listeners;
};
