#include "services/LoadingIndicator.h"

#include "core/TempData.h"

// The advert service comes with the adverts issue; until then no rewarded advert plays.
void LoadingIndicator::Show(RewardedVideoType, RewardedAdsBuy::Type, std::string*) {
    if (TempData::adShowing) return;
}
