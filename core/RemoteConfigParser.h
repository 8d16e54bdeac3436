#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RemoteConfigDataFile.h"
#include "core/records/PinataData.h"
#include "core/records/PinataRewardType.h"
#include "core/records/PinataType.h"
#include "core/records/GiftBoxaData.h"
#include "core/records/SpeedIncreaseStep.h"

// The one parsing layer for remote-configuration values. Every reader validates types and ranges
// (no NaN or infinity, no negative prices, chances or amounts, no odd pair lists, no unknown names)
// and returns nothing with the reason in `error` instead of a half-read value; the caller falls back
// to the built-in default. Nothing here throws or logs, so it is safe on a worker thread.
class RemoteConfigParser {
public:
    struct SpeedIncreaseSetting {
        float starting = 0.0f;
        float max = 0.0f;
        std::vector<SpeedIncreaseStep> steps;
    };
    struct IAPOfferSetting {
        bool enabled = false;
        int frequency = 7;
    };
    struct RewardConfigTables {
        std::map<PinataType, PinataData> allPinataData;
        GiftBoxaData giftBoxaData;
        bool operator==(const RewardConfigTables&) const = default;
    };

    // A switch: a served text must read as a boolean.
    static std::optional<bool> Switch(const RemoteConfigDataFile& file, std::string& error);
    // A whole number in [minimum, maximum].
    static std::optional<int> Number(const RemoteConfigDataFile& file, int minimum, int maximum, std::string& error);
    // Comma-separated whole numbers (blanks around each allowed), at least minCount of them.
    static std::optional<std::vector<int>> IntegerList(const RemoteConfigDataFile& file, std::size_t minCount,
                                                       bool allowNegative, std::string& error);
    // Comma-separated numbers, each rounded to the nearest integer (halves to even), none negative.
    static std::optional<std::vector<int>> RoundedList(const RemoteConfigDataFile& file, std::size_t minCount, std::string& error);
    // Pairs (code, amount) with codes in [0, codeCount) and amounts >= 0; an odd list fails. With
    // skipUnknownCodes a pair with another code is left out (counted in skipped) instead of failing.
    static std::optional<std::vector<std::pair<int, int>>> Pairs(const RemoteConfigDataFile& file, int codeCount,
                                                                 bool skipUnknownCodes, int& skipped, std::string& error);
    // "h:m" entries, hours 0-23 and minutes 0-59.
    static std::optional<std::vector<std::pair<int, int>>> Times(const RemoteConfigDataFile& file, std::size_t minCount,
                                                                 std::string& error);
    // Entry `index` of a comma-separated list as a whole number >= 0.
    static std::optional<int> ListEntry(const RemoteConfigDataFile& file, std::size_t index, std::string& error);

    static std::optional<SpeedIncreaseSetting> SpeedIncrease(std::string_view json, std::string& error);
    // Nothing when a member is missing or of the wrong type.
    static std::optional<IAPOfferSetting> IAPOffer(std::string_view json, std::string& error);
    static std::optional<RewardConfigTables> RewardConfig(std::string_view json, std::string& error);

    // The enumeration value whose name equals the text exactly.
    static std::optional<PinataType> GetPinataTypeFromName(std::string_view name);
    // The names the readers above take, as a record or a report writes them.
    static const char* PinataTypeName(PinataType type);
    static const char* PinataRewardName(PinataRewardType type);
    // The parts of `text` between separators, empty parts kept.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    static std::optional<PinataRewardType> GetRewardTypeFromName(std::string_view name);
    static std::optional<GiftBoxRarityType> GetGiftBoxRarityTypeFromName(std::string_view name);
    static std::optional<GiftBoxRewardType> GetGiftBoxRewardTypeFromName(std::string_view name);
    static const char* GiftBoxRarityName(GiftBoxRarityType rarity);
};
