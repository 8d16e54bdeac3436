#pragma once
#include <functional>
#include <vector>

#include "engine/TestResets.h"
#include "services/KVConsentStatus.h"

// The game's side of the advert consent form. Callbacks arrive on the main thread.
// The local stand-in reads the services profile section "consent":
//   "required": this user must answer the form (default false),
//   "answerFrames": frames until the consent state is known after LoadConsentForm (default 2),
//   "formFrames": frames the user takes to answer a shown form (default 30),
//   "formAnswer": how the user answers it: "accept" (default), "refuse", or "wait" (open until
//                 AnswerForm, the script's "call consent answer yes|no").
// A refused form leaves the status Required: no adverts are requested.
class KVConsentManagement {
public:
    // True while the form is on screen; the back key and the idle-advert timer then do nothing.
    static inline bool ConsentFormShowing = false;

    static bool ShouldShowConsentForm() { return status == KVConsentStatus::Required; }
    // Starts loading the form; returns at once. The consent listeners hear the state once known.
    static void LoadConsentForm();
    // Shows the form; ConsentFormShowing stays true until the user has answered.
    static void ShowConsentForm();
    static bool CanRequestAds() { return AllowsAds(status); }
    static bool AllowsAds(KVConsentStatus value) {
        return value == KVConsentStatus::NotRequired || value == KVConsentStatus::Obtained;
    }
    static KVConsentStatus Status() { return status; }
    // The player may reopen the privacy choices: consent applies to them.
    static bool CanUpdateConsentStatus() {
        return status == KVConsentStatus::Required || status == KVConsentStatus::Obtained;
    }
    // Answers the form on screen at once; false when none is open.
    static bool AnswerForm(bool accepted);
    // Invoked once the consent state is known (at once when it already is), and again at every answer
    // of the form after that, such as consent withdrawn or given again from the settings.
    static void AddListenerOnConsentLoaded(std::function<void(KVConsentStatus)> callback);

    static void ResetForTests() {
        ConsentFormShowing = false;
        status = KVConsentStatus::Unknown;
        known = false;
        listeners.clear();
        ++formGeneration;
    }

private:
    static void Publish(KVConsentStatus value);

    static inline KVConsentStatus status = KVConsentStatus::Unknown;
    static inline bool known = false;
    static inline int formGeneration = 0;  // a form answered early drops its scheduled answer
    static inline std::vector<std::function<void(KVConsentStatus)>> listeners;
};
HOPLARK_TEST_RESET(Services, KVConsentManagement, &KVConsentManagement::ResetForTests);
