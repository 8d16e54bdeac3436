/*
 * Runs a rewarded advert from request to a single outcome. Show opens a numbered request and
 * starts Wait, which gives the advert a short time to become ready and then hands it to the advert
 * layer along with the request's number. The answer returns through OnAdComplete or OnAdFailed,
 * while Update ends a request that stays unanswered. EndRequest clears the shared state before any
 * signal is raised, so a listener can ask for another advert straight away.
 */
#include "services/LoadingIndicator.h"

#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "services/AdsUtility.h"
#include "services/FirebaseManager.h"
#include "platform/KVAdMobManager.h"
#include "services/KVConsentManagement.h"
#include "platform/LocalAdverts.h"
#include "services/ServicesHost.h"

// The label is kept as a bare pointer and later given to the listeners, so the caller's string
// must outlive the request.
void LoadingIndicator::Show(RewardedVideoType type, RewardedAdsBuy::Type buyType, std::string* label) {
    if (TempData::adShowing) return;
    LoadingIndicator* spinner = instance.Get();
    if (!spinner) {
        Log::Warning("LoadingIndicator: no advert spinner in this scene; the rewarded advert is not shown");
        return;
    }
    if (spinner->openRequest != 0) return;
    spinner->videoType = type;
    spinner->rewardedAdsBuyType = buyType;
    spinner->adText = label;
    // Numbers start at 1, leaving 0 to mean no open request.
    spinner->openRequest = ++spinner->lastRequest;
    spinner->shownAt = -1.0;
    // Comes before the routine starts, because Wait may give up and hide the panel again.
    spinner->SetPanel(true);
    spinner->StartRoutine(spinner->Wait(spinner->openRequest));
}

void LoadingIndicator::SetPanel(bool shown) {
    panelShown = shown;
    if (GameObject* object = panel.Get()) object->SetActive(shown);
}

Routine LoadingIndicator::Wait(int id) {
    isButtonShown = true;
    if (Device::Reachability() == InternetReachability::NotReachable) {
        GiveUp();
        co_return;
    }
    if (!KVAdMobManager::IsCreated() && KVConsentManagement::CanRequestAds()) {
        if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->SetUpAds();
        ServicesHost::Current().AllowNavigation();
    }
    float timer = 0.0f;
    TempData::adShowing = true;
    // Ends when an advert is ready, when time runs out, or when the connection drops after the
    // advert manager was created. With frames of 0.4 seconds the timer reads 0.4, 0.8, 1.2, so it
    // stops after three frames.
    while (timer <= ReadyWaitSeconds &&
           (Device::Reachability() != InternetReachability::NotReachable || !KVAdMobManager::IsCreated()) &&
           !KVAdMobManager::Rewarded::IsReady) {
        timer += Time::deltaTime();
        co_await NextFrame();
        // The request may have ended during the frame. If request 4 ended and 5 is open, the
        // routine of 4 stops here and leaves 5 alone.
        if (openRequest != id) co_return;
    }
    isButtonShown = false;
    if (!KVAdMobManager::Rewarded::IsReady) {
        GiveUp();
        co_return;
    }
    if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->StartDelayedBannerCheck();
    // Set before the advert is handed over: an answer arriving inside that call resets it to -1,
    // and a later write would undo that.
    shownAt = Time::realtimeSinceStartupAsDouble();
    LocalAdverts::ShowRewarded(
        id,
        [](int answered) {
            // Looks the spinner up again instead of capturing it, so an answer that arrives after
            // the component is gone does nothing.
            if (LoadingIndicator* spinner = instance.Get()) spinner->OnAdComplete(answered);
        },
        [](int answered) {
            if (LoadingIndicator* spinner = instance.Get()) spinner->OnAdFailed(answered);
        });
    while (openRequest == id) co_await NextFrame();
}

void LoadingIndicator::EndRequest() {
    openRequest = 0;
    shownAt = -1.0;
    isButtonShown = false;
    TempData::adShowing = false;
    SetPanel(false);
    ServicesHost::Current().AllowNavigation();
}

void LoadingIndicator::GiveUp() {
    const RewardedVideoType type = videoType;
    EndRequest();
    ServicesHost::Current().ShowAdvertNotLoaded();
    RewardedAdFailed.Raise(type);
}

bool LoadingIndicator::AnswersOpenRequest(int id, const char* what) {
    if (id == openRequest) return true;
    ++ignoredAnswers;
    Log::Warning(std::string("LoadingIndicator: a ") + what + " came for request " + std::to_string(id) +
                 ", which has ended; ignored");
    return false;
}

void LoadingIndicator::OnAdComplete(int id) {
    if (!AnswersOpenRequest(id, "completion")) return;
    const RewardedVideoType type = videoType;
    const RewardedAdsBuy::Type buyType = rewardedAdsBuyType;
    std::string* label = adText;
    answeredRequest = id;
    EndRequest();
    // Cleared before the signals, because a listener may call Show and store a new label here.
    adText = nullptr;
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogRewardedAdEvent(RewardedVideoTypeName(type));
    if (label) RewardedAdComplete2.Raise(type, buyType, label);
    else RewardedAdComplete.Raise(type);
}

void LoadingIndicator::OnAdFailed(int id) {
    if (!AnswersOpenRequest(id, "failure")) return;
    const RewardedVideoType type = videoType;
    answeredRequest = id;
    EndRequest();
    adText = nullptr;
    RewardedAdFailed.Raise(type);
}

void LoadingIndicator::Update() {
    if (isButtonShown) {
        spinnerAngle += rotateSpeed * Time::deltaTime();
        // Takes off whole turns at once: a quarter-second frame at 3000 degrees per second turns 0
        // into 750, which becomes 30.
        if (spinnerAngle >= 360.0f || spinnerAngle <= -360.0f) spinnerAngle -= 360.0f * static_cast<int>(spinnerAngle / 360.0f);
    }
    if (openRequest == 0 || shownAt < 0.0) return;
    // An answer that never comes would hold adShowing, and with it every later advert, autosave and
    // notification scheduling, for good.
    const double now = Time::realtimeSinceStartupAsDouble();
    const double closedAt = LocalAdverts::LastClosedAt();
    // Comparing with shownAt keeps the closing of an earlier advert from counting. Shown at 50 and
    // closed at 80, a request fails at 81 if focus is back; with no close it fails at 170.
    const bool leftScreen = !LocalAdverts::FullScreenOpen() && Device::HasFocus() && closedAt >= shownAt;
    if ((leftScreen && now - closedAt >= AnswerGraceSeconds) || now - shownAt >= WatchdogSeconds) {
        Log::Warning("LoadingIndicator: request " + std::to_string(openRequest) +
                     " had no answer from the advert layer; ended as a failure");
        OnAdFailed(openRequest);
    }
}
