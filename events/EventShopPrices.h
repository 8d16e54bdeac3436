#pragma once
#include <cstddef>
#include <vector>

#include "core/RemoteConfigData.h"

// The event shop's prices and amounts from the remote item lists; an entry a shorter list lacks takes
// its default. Token prices unless said otherwise.
namespace EventShopPrices {
inline int At(const std::vector<int>& list, std::size_t index, int fallback) { return index < list.size() ? list[index] : fallback; }
inline int EventPinataCost() { return At(RemoteConfigData::EventItemsPrices(), 0, 300); }
inline int EventSuperBoostCost() { return At(RemoteConfigData::EventItemsPrices(), 1, 70); }
inline int EventStackOfCoinsCost() { return At(RemoteConfigData::EventItemsPrices(), 2, 30); }
inline int EventSmallCoinsCost() { return At(RemoteConfigData::EventItemsPrices(), 3, 10); }
// Gems.
inline int EventStackOfCollectablesCost() { return At(RemoteConfigData::EventItemsPrices(), 4, 40); }
// Gems.
inline int EventSmallCollectablesCost() { return At(RemoteConfigData::EventItemsPrices(), 5, 5); }
inline int EventPose1Cost() { return At(RemoteConfigData::EventItemsPrices(), 6, 250); }
inline int EventPose2Cost() { return At(RemoteConfigData::EventItemsPrices(), 7, 350); }
// Coins.
inline int EventStackOfCoinsEarned() { return At(RemoteConfigData::EventItemsEarned(), 0, 1000); }
// Coins.
inline int EventSmallCoinsEarned() { return At(RemoteConfigData::EventItemsEarned(), 1, 300); }
inline int EventStackOfCollectablesEarned() { return At(RemoteConfigData::EventItemsEarned(), 2, 500); }
inline int EventSmallCollectablesEarned() { return At(RemoteConfigData::EventItemsEarned(), 3, 50); }
}  // namespace EventShopPrices
