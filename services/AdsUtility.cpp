/*
 * Creates the advert layer once pass and consent permit it, then sequences interstitials and the
 * banner through routines and the layer's signals. TempData::adShowing is the shared gate:
 * ShowInterstitial sets it and ResetAdAndMusic clears it, whether the layer reports a close, a
 * request ends with nothing shown, or Update's watchdog gives up. ShowBanner stops the previous
 * banner routine before starting another, so two never compete over the banner.
 */
#include "services/AdsUtility.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/KVDebug.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AdAdjuster.h"
#include "services/AgeVerification.h"
#include "services/FacebookMediation.h"
#include "services/MintegralMediation.h"
#include "services/OrrinAdsMediation.h"
#include "services/FirebaseManager.h"
#include "services/KVConsentManagement.h"
#include "platform/KVAdMobManager.h"
#include "services/ServicesHost.h"
#include "platform/ServicesProfile.h"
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
        // A subscription sets only this flag; showNoIAPs is raised by the pass alone.
        TempData::HasPlayPassOrSub = SaveData::OwnsSubscription();
    }
    checkedPlayPass = true;
    PlayPassSetup::hasChecked = true;
}

void AdsUtility::CheckSavedSubscription() {
    // The comparison is strict, so an expiry equal to cachedNow has already ended. CheckPlayPass
    // overwrites this result without looking at the expiry.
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
    std::vector<std::unique_ptr<KVMediationAdapter>> adapters;
    adapters.push_back(std::make_unique<FacebookMediation>());
    adapters.push_back(std::make_unique<OrrinAdsMediation>());
    adapters.push_back(std::make_unique<MintegralMediation>());
    // The adapters move into the layer here, so the local vector must not be used after this call.
    LocalAdverts::Create(std::move(adapters), !childDirected, childDirected);
    KVDebug::Log(std::string("Show Personal Ads Consent Status = ") + KVConsentStatusName(consentStatus));
    // A repeated call creates the layer again but must not connect again: a second connection
    // would handle each signal twice and log each paid impression twice.
    if (listenersAdded) return;
    listenersAdded = true;
    paidUnit.reserve(48);
    openingConnection = LocalAdverts::AdvertOpening().Connect([] { ServicesHost::Current().PauseMusic(); });
    closingConnection = LocalAdverts::AdvertClosing().Connect([this] { ResetAdAndMusic(); });
    paidConnection = LocalAdverts::PaidImpression().Connect(
        [this](const KVPaidAdImpressionData& data) { OnPaidAdImpression(data); });
    bannerConnection = LocalAdverts::BannerLabel().Connect([this](bool visible) { CheckBanner(visible); });
}

void AdsUtility::UpdateConsent(KVConsentStatus status) {
    consentStatus = status;
    // With no layer there is nothing to apply the status to yet; SetUpAds asks KVConsentManagement
    // itself and does not decide by the status kept here.
    if (!KVAdMobManager::IsCreated()) return;
    const bool allowed = KVConsentManagement::AllowsAds(status);
    LocalAdverts::ApplyConsent(allowed, AgeVerification::IsUnderage());
    if (!allowed) {
        HideBanner();
        return;
    }
    // Consent given again: the screen on top gets the banner it asks for.
    ServicesHost::Current().ShowTopScreenBanner();
}

void AdsUtility::OnDestroy() {
    // Three of the four handlers capture this object, so they have to be disconnected before it
    // goes. If SetUpAds never connected them, the handles are still 0 and there is nothing to
    // undo.
    if (!listenersAdded) return;
    LocalAdverts::AdvertOpening().Disconnect(openingConnection);
    LocalAdverts::AdvertClosing().Disconnect(closingConnection);
    LocalAdverts::PaidImpression().Disconnect(paidConnection);
    LocalAdverts::BannerLabel().Disconnect(bannerConnection);
    listenersAdded = false;
}

void AdsUtility::OnPaidAdImpression(const KVPaidAdImpressionData& data) {
    paidUnit.assign(data.adUnitId);
    // An id such as "unit-a-1" is logged as "unit_a_1". The work is done in the member string so
    // that its storage serves the next impression too.
    std::replace(paidUnit.begin(), paidUnit.end(), '-', '_');
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogPaidEvent(data.valueMicros, data.value, data.currency, data.precision, paidUnit, data.adSource);
}

void AdsUtility::ResetAdAndMusic() {
    ServicesHost::Current().ResumeMusic();
    TempData::adShowing = false;
    // Disarms the watchdog: Update returns at once while this time is negative.
    interstitialShownAt = -1.0;
}

void AdsUtility::ShowInterstitial() {
    if (TempData::adShowing) return;
    ++interstitialsRequested;
    // Recorded before the banner is hidden, since afterwards the layer's flag could no longer tell
    // whether there was one to bring back.
    bannerShowingInterstitial = KVAdMobManager::Banner::IsBannerShowing;
    if (bannerShowingInterstitial) LocalAdverts::HideBanner();
    // Set before the routine starts, because the routine waits a frame first; a second call in the
    // meantime is refused at the top.
    TempData::adShowing = true;
    TempData::timeSinceLastInterstitisal = 0.0f;
    ServicesHost::Current().PauseMusic();
    StartRoutine(InterstitialRequest());
}

Routine AdsUtility::InterstitialRequest() {
    co_await NextFrame();
    co_await EndOfFrame();
    ++TempData::iapOfferCounter;
    // A frequency below 1 turns the offer off; without that test a frequency of 0 would be met by
    // any counter from 0 up.
    if (RemoteConfigData::IAPOfferEnabled && TempData::iapOfferCounter >= RemoteConfigData::IAPOfferFrequency &&
        RemoteConfigData::IAPOfferFrequency >= 1 && KVBillingManager::IsInitialized() && TempData::NotPlayPassOrPcUser() &&
        !SaveData::BoughtFashionPack() && !SaveData::WhiteKittenUnlocked()) {
        if (ServicesHost::Current().ShowFashionPackOffer()) {
            // Restarting at 1 shortens the next round: with a frequency of 4, the third request
            // after this offer brings the counter to 4 and the offer is due again. When the offer
            // could not be shown the counter is kept, so the next request tries again.
            TempData::iapOfferCounter = 1;
            ++offersShown;
            if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogPageView("IAPOffer");
            // adShowing stays set while the offer is up, so ShowInterstitial cannot start another
            // request over it.
            co_await NextFrame();
            while (ServicesHost::Current().FashionPackOfferShowing()) co_await NextFrame();
            co_await NextFrame();
            if (bannerShowingInterstitial) {
                bannerShowingInterstitial = false;
                ShowBanner();
            }
            ResetAdAndMusic();
            co_return;
        }
        Log::Warning("AdsUtility: no fashion-pack offer in this scene; an advert is shown instead");
    }
    // ShowInterstitial has already paused the music and set adShowing, so a request that shows
    // nothing must undo both here, or later requests would be refused.
    if (SaveData::PurchasedIAP() || !TempData::NotPlayPassOrPcUser() || !KVAdMobManager::IsCreated() ||
        !KVAdMobManager::Interstitial::IsReady) {
        ResetAdAndMusic();
        co_return;
    }
    // adShowing stays set until the layer reports the close (or the watchdog ends the request).
    interstitialShownAt = Time::realtimeSinceStartupAsDouble();
    // The start time is stored before this call, so a close reported during it can reset the time
    // to -1 without being overwritten afterwards.
    LocalAdverts::ShowInterstitial();
}

void AdsUtility::Update() {
    if (interstitialShownAt < 0.0) return;
    // The request was ended elsewhere, so the watchdog only disarms itself and does not touch the
    // music.
    if (!TempData::adShowing) {
        interstitialShownAt = -1.0;
        return;
    }
    // A close that never comes would hold adShowing, and with it every later advert, for good.
    const double now = Time::realtimeSinceStartupAsDouble();
    const double closedAt = LocalAdverts::LastClosedAt();
    // A close time older than the start belongs to an earlier advert and does not count.
    const bool leftScreen = !LocalAdverts::FullScreenOpen() && Device::HasFocus() && closedAt >= interstitialShownAt;
    // An interstitial shown at 100 s that left the screen at 130 s is ended at 131 s if adShowing
    // is still set; with no sign of closing it is ended at 220 s.
    if ((leftScreen && now - closedAt >= CloseGraceSeconds) || now - interstitialShownAt >= InterstitialWatchdogSeconds) {
        Log::Warning("AdsUtility: the interstitial's close never came; the request is ended");
        ResetAdAndMusic();
    }
}

bool AdsUtility::TopMenuWantsBanner() { return ServicesHost::Current().TopScreenWantsBanner(); }

void AdsUtility::ShowBanner() {
    if (bannerRoutine != 0) StopRoutine(bannerRoutine);
    bannerRoutine = StartRoutine(BannerRoutine());
}

void AdsUtility::HideBanner() {
    // Stopping the routine comes first: one still waiting out its frames could show the banner
    // again after it was hidden.
    if (bannerRoutine != 0) StopRoutine(bannerRoutine);
    bannerRoutine = 0;
    LocalAdverts::HideBanner();
}

Routine AdsUtility::BannerRoutine() {
    LocalAdverts::HideBanner();
    co_await NextFrame();
    while (KVAdMobManager::Banner::IsBannerShowing) co_await NextFrame();
    while (KVAdMobManager::Interstitial::IsOpen) co_await NextFrame();
    if (!KVAdMobManager::Banner::IsLoaded) co_return;
    co_await NextFrame();
    // The side is read after the waits, so a menu that changed isBannerTop in the meantime gets
    // its own side.
    const KVBannerPosition side = isBannerTop ? KVBannerPosition::Top : KVBannerPosition::Bottom;
    // Short-circuit order matters: the layer is asked to move the banner only when it is on the
    // wrong side, and a reload follows only if that move is refused.
    if (KVAdMobManager::Banner::Position != side && !LocalAdverts::SetBannerPosition(side)) {
        LocalAdverts::ReloadBanner();
        // A fresh routine replaces this one, which stops here.
        ShowBanner();
        co_return;
    }
    for (int i = 0; i < 3; ++i) co_await NextFrame();
    if (TopMenuWantsBanner()) LocalAdverts::ShowBanner();
}

void AdsUtility::CheckBanner(bool visible) {
    if (visible) AdAdjuster::bannerHeight = LocalAdverts::BannerRawHeight();
    // The labels follow isBannerTop, so a visible banner lights one of them and a hidden banner
    // turns both off.
    if (GameObject* icon = bannerAdIconBottom.Get()) icon->SetActive(visible && !isBannerTop);
    if (GameObject* icon = bannerAdIconTop.Get()) icon->SetActive(visible && isBannerTop);
}

void AdsUtility::StartDelayedBannerCheck() { StartRoutine(DelayedBannerCheck()); }

Routine AdsUtility::DelayedBannerCheck() {
    co_await NextFrame();
    co_await NextFrame();
    while (TempData::adShowing) co_await NextFrame();
    co_await RealSeconds(0.5f);
    // The member HideBanner is used rather than the layer's, so a banner routine still waiting is
    // stopped as well.
    if (!TopMenuWantsBanner()) HideBanner();
}
