#include "services/AdsUtility.h"

#include "core/KVDebug.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "services/KVAdMobManager.h"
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
    KVDebug::Log("AdsUtility:: SetUpAds()");
}
