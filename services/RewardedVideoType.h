/*
 * Numbers the uses of a rewarded advert and turns a number into its name by position in a table,
 * so the values must run from 0 without gaps, in the table's order.
 */
#pragma once
#include <cstddef>
#include <iterator>

// One value per use of a rewarded advert; each listener acts only on its own values.
enum class RewardedVideoType {
    StandardGiftBox = 0,
    MegaGiftBox = 1,
    FreeCoins = 2,
    FreeGems = 3,
    Resurrection = 4,
    FreeGiftBox = 5,
    DoubleCoins = 6,
    FreePinata = 7,
    RegPinataSkip = 8,
    HouseUpgrade = 9,
    PetBuyAd = 10,
    DoublePinataPrize = 11,
    EventCollectable = 12,
    GiftboxRewarded = 13,
    HousePaidUpgrade = 14,
    EOLPetPoints = 15,
    ClaimPetPoints = 16,
    MultiplierMinigame = 17,
    DailyRewardRewarded = 18,
    GallowinSkipRewarded = 19,
    GallowinDoubleUpRewarded = 20,
    DecorationUnlock = 21,
    NotEnoughCurrency = 22,
    MissionSkipAd = 23,
    FreebieReset = 24,
    RindcutterRevive = 25,
    GallowinRevive = 26,
};

// The value's name, as the rewarded-advert event reports it.
inline const char* RewardedVideoTypeName(RewardedVideoType type) {
    // Entry n names value n: HouseUpgrade is 9 and reads names[9]. A value added at the end of the
    // enum alone reports "Unknown"; one inserted midway in only one of the lists shifts the names
    // after it.
    static constexpr const char* names[] = {
        "StandardGiftBox",
        "MegaGiftBox",
        "FreeCoins",
        "FreeGems",
        "Resurrection",
        "FreeGiftBox",
        "DoubleCoins",
        "FreePinata",
        "RegPinataSkip",
        "HouseUpgrade",
        "PetBuyAd",
        "DoublePinataPrize",
        "EventCollectable",
        "GiftboxRewarded",
        "HousePaidUpgrade",
        "EOLPetPoints",
        "ClaimPetPoints",
        "MultiplierMinigame",
        "DailyRewardRewarded",
        "GallowinSkipRewarded",
        "GallowinDoubleUpRewarded",
        "DecorationUnlock",
        "NotEnoughCurrency",
        "MissionSkipAd",
        "FreebieReset",
        "RindcutterRevive",
        "GallowinRevive"};
    // The unsigned cast turns a negative value into a huge index, so one comparison covers both
    // ends: -1 and 27 both give "Unknown".
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(names) ? names[index] : "Unknown";
}
