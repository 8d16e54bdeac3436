#include "services/AdsUtility.h"

#include "core/KVDebug.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "services/KVAdMobManager.h"
#include "services/ServicesProfile.h"
#include "services/KVBillingManager.h"

void AdsUtility::CheckPlayPass() {
    if (KVBillingManager::Products.empty()) return;
    if (KVBillingManager::Products.front().rawPrice <= 0.0f) {
        TempData::showNoIAPs = true;
        TempData::HasPlayPassOrSub = true;
    } else {
        TempData::HasPlayPassOrSub = SaveData::OwnsSubscription();
    }
    checkedPlayPass = true;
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
