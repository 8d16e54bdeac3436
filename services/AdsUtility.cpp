#include "services/AdsUtility.h"

#include "core/KVDebug.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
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
    KVAdMobManager::CreationStatus = true;
    KVAdMobManager::Interstitial::IsReady = ProfileInterstitialReady();
    KVDebug::Log("AdsUtility:: SetUpAds()");
}

bool AdsUtility::ProfileInterstitialReady() {
    const nlohmann::json& section = ServicesProfile::Section("adverts");
    auto it = section.find("interstitialReady");
    if (it == section.end()) return true;
    if (it->is_boolean()) return it->get<bool>();
    Log::Warning("services profile: adverts.interstitialReady is not true or false, using true");
    return true;
}

void AdsUtility::ShowInterstitial() {
    if (TempData::adShowing) return;
    ++interstitialsRequested;
}
