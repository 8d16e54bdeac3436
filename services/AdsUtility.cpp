#include "services/AdsUtility.h"

#include <algorithm>

#include "core/KVDebug.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "frontend/GameAudioController.h"
#include "services/AgeVerification.h"
#include "services/FirebaseManager.h"
#include "services/KVConsentManagement.h"
#include "services/KVAdMobManager.h"
#include "services/ServicesProfile.h"
#include "services/KVBillingManager.h"
#include "services/PlayPassSetup.h"

void AdsUtility::CheckPlayPass() {
    // The pass only when the store itself returned product 0 at no price: a missing or short list,
    // whose entries keep a raw price of 0, never gives it. Only the store fills the currency code.
    const auto& products = KVBillingManager::Products;
    const bool pass = !products.empty() && !products.front().currencyCode.empty() && products.front().rawPrice <= 0.0f;
    if (pass) {
        TempData::showNoIAPs = true;
        TempData::HasPlayPassOrSub = true;
    } else {
        TempData::HasPlayPassOrSub = SaveData::OwnsSubscription();
    }
    checkedPlayPass = true;
    PlayPassSetup::hasChecked = true;
}

void AdsUtility::CheckSavedSubscription() {
    TempData::HasPlayPassOrSub = SaveData::OwnsSubscription() && SaveData::SubscriptionExpiry() > TempData::cachedNow;
}

void AdsUtility::SetUpAds() {
    if (!TempData::NotPlayPassOrPcUser()) return;
    if (!KVConsentManagement::CanRequestAds()) {
        KVDebug::Log("AdsUtility:: no advert consent, adverts not set up");
        return;
    }
    // The adapters are given the consent with the layer; an unknown age counts as under age, which asks
    // for child-directed, non-personalised adverts.
    const bool childDirected = AgeVerification::IsUnderage();
    LocalAdverts::Create(!childDirected, childDirected);
    KVDebug::Log(std::string("Show Personal Ads Consent Status = ") + KVConsentStatusName(consentStatus));
    if (listenersAdded) return;
    listenersAdded = true;
    openingConnection = LocalAdverts::AdvertOpening().Connect([] {
        if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseMusic();
    });
    closingConnection = LocalAdverts::AdvertClosing().Connect([this] { ResetAdAndMusic(); });
    paidConnection = LocalAdverts::PaidImpression().Connect(
        [this](const KVPaidAdImpressionData& data) { OnPaidAdImpression(data); });
}

void AdsUtility::OnDestroy() {
    if (!listenersAdded) return;
    LocalAdverts::AdvertOpening().Disconnect(openingConnection);
    LocalAdverts::AdvertClosing().Disconnect(closingConnection);
    LocalAdverts::PaidImpression().Disconnect(paidConnection);
    listenersAdded = false;
}

void AdsUtility::OnPaidAdImpression(const KVPaidAdImpressionData& data) {
    std::string unit = data.adUnitId;
    std::replace(unit.begin(), unit.end(), '-', '_');
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogPaidEvent(data.valueMicros, data.value, data.currency, data.precision, unit, data.adSource);
}

void AdsUtility::ResetAdAndMusic() {
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->ResumeMusic();
    TempData::adShowing = false;
    interstitialShownAt = -1.0;
}

void AdsUtility::ShowInterstitial() {
    if (TempData::adShowing) return;
    ++interstitialsRequested;
    TempData::adShowing = true;
    TempData::timeSinceLastInterstitisal = 0.0f;
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseMusic();
    StartRoutine(InterstitialRequest());
}

Routine AdsUtility::InterstitialRequest() {
    co_await NextFrame();
    co_await EndOfFrame();
    ++TempData::iapOfferCounter;
    if (SaveData::PurchasedIAP() || !TempData::NotPlayPassOrPcUser() || !KVAdMobManager::IsCreated() ||
        !KVAdMobManager::Interstitial::IsReady) {
        ResetAdAndMusic();
        co_return;
    }
    // adShowing stays set until the layer reports the close (or the watchdog ends the request).
    interstitialShownAt = Time::realtimeSinceStartupAsDouble();
    LocalAdverts::ShowInterstitial();
}

void AdsUtility::Update() {
    if (interstitialShownAt < 0.0) return;
    if (!TempData::adShowing) {
        interstitialShownAt = -1.0;
        return;
    }
    // A close that never comes would hold adShowing, and with it every later advert, for good.
    const double now = Time::realtimeSinceStartupAsDouble();
    const double closedAt = LocalAdverts::LastClosedAt();
    const bool leftScreen = !LocalAdverts::FullScreenOpen() && Device::HasFocus() && closedAt >= interstitialShownAt;
    if ((leftScreen && now - closedAt >= CloseGraceSeconds) || now - interstitialShownAt >= InterstitialWatchdogSeconds) {
        Log::Warning("AdsUtility: the interstitial's close never came; the request is ended");
        ResetAdAndMusic();
    }
}
