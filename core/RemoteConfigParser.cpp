/*
 * Turns the texts of remote settings into checked values, whole or not at all: a reader returns
 * the finished value, or nothing with the reason in error, worded to follow the setting's name.
 * Flat settings come in as a RemoteConfigDataFile, are cut by Split and go through the strict
 * number readers. JSON settings go through Root, after which Member picks out the parts and RealOf
 * or JsonWhole judges them. Apart from one constant null, nothing is kept between calls, and a
 * table being built is local to its call, so a failure halfway leaves no partial result behind.
 */
#include "core/RemoteConfigParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"

namespace {
using Json = nlohmann::json;

// Strips spaces and tabs only; a line break stays and makes the number readers refuse the text.
// The result is a view into the caller's text, so it must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}


// Decimal integer in 64 bits, blanks around it allowed. from_chars takes no plus sign, so " 12 "
// gives 12 while "+12" and an empty text give nothing.
std::optional<std::int64_t> ParseWhole(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // ptr must reach the end, or "12abc" and "3.7" would pass as 12 and 3. A number too big for 64
    // bits comes back in ec as out of range.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Point as decimal mark whatever the C locale; NaN and infinities refused.
std::optional<double> ParseReal(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads words such as "inf" and "nan" without an error, hence the separate
    // finite test. Without it a NaN would slip through the range test in RoundedList, where both
    // comparisons are false for NaN.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Callers test with this before casting to int; 3000000000 fits the 64-bit reading but would not
// survive the cast.
bool FitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Keeps error texts short: a longer value is cut to its first 40 bytes and marked with three dots.
std::string Quote(std::string_view text) {
    constexpr std::size_t shown = 40;
    std::string out(text.substr(0, shown));
    if (text.size() > shown) out += "...";
    return "'" + out + "'";
}

// A JSON number, or a text holding one; finite.
std::optional<double> JsonReal(const Json& value) {
    if (value.is_number()) {
        double real = value.get<double>();
        if (std::isfinite(real)) return real;
        return std::nullopt;
    }
    if (value.is_string()) return ParseReal(value.get_ref<const std::string&>());
    return std::nullopt;
}

// A JSON integer, or a text holding one; within int.
std::optional<int> JsonWhole(const Json& value) {
    std::optional<std::int64_t> whole;
    if (value.is_number_integer()) {
        // A JSON integer may be unsigned and above the 64-bit signed maximum; converting it would
        // change its value, possibly into one that then passes FitsInt. Such a number is dropped
        // before the conversion.
        whole = value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                    ? std::nullopt
                    : std::optional<std::int64_t>(value.get<std::int64_t>());
    } else if (value.is_string()) {
        whole = ParseWhole(value.get_ref<const std::string&>());
    }
    // A fraction never got a reading above, so 7 and "7" are accepted but 7.0 is not. The int
    // range is tested last, for numbers and texts alike.
    if (!whole || !FitsInt(*whole)) return std::nullopt;
    return static_cast<int>(*whole);
}

constexpr double Invalid = std::numeric_limits<double>::quiet_NaN();

// The member as a finite number (a JSON number, or a text holding one unless numberOnly); NaN when
// missing or invalid, so every range test below also refuses it.
double RealOf(const Json* value, bool numberOnly) {
    // numberOnly decides whether a quoted number counts: the speed setting passes true and refuses
    // "5", the reward chances pass false and accept it.
    if (!value || (numberOnly && !value->is_number())) return Invalid;
    return JsonReal(*value).value_or(Invalid);
}

// A null to read in place of a missing member; by reference, so no member is ever copied.
const Json& NoValue() {
    static const Json none;
    return none;
}

// Gives null for a missing member and also when the parent is not an object, so a stray number in
// an array of entries is reported as lacking its members. A member that is present but holds a
// JSON null gives a pointer, so callers still check its type. The pointer leads into the parsed
// tree and is valid only as long as that tree.
const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The remote JSON settings nest at most 7 levels ("RewardConfig": Pinatas, Cards, Rewards); a little
// room is left for members the game does not read.
constexpr int MaxSettingDepth = 10;

// The setting's root object, or nothing with the reason.
std::optional<Json> Root(std::string_view json, std::string& error) {
    std::string reason;
    std::optional<Json> root = BoundedJson::Parse(json, MaxSettingDepth, reason);
    if (!root) {
        error = "is not a JSON object: " + reason;
        return std::nullopt;
    }
    // Valid JSON can still be an array or a bare number; the readers look up named members, so any
    // root but an object is refused here with its type in the reason.
    if (!root->is_object()) {
        error = std::string("is not a JSON object but ") + root->type_name();
        return std::nullopt;
    }
    return root;
}

// Appends the entries of one Rewards array to out; the caller picks the name table through
// typeFromName, so pinatas and gift boxes share the same checks. It stops at the first bad entry
// with out already partly filled, so the caller must then discard the whole table. path is the
// place in the JSON used in errors, such as Pinatas[0].Cards[1].Rewards, to which the entry's
// index is added.
template <typename Reward, typename Type>
bool ReadRewards(const Json& rewards, const std::string& path, std::optional<Type> (*typeFromName)(std::string_view),
                 std::vector<Reward>& out, std::string& error) {
    if (!rewards.is_array() || rewards.empty()) {
        error = path + " is not a non-empty array";
        return false;
    }
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        std::string at = path + "[" + std::to_string(k) + "]";
        const Json* type = Member(rewards[k], "Type");
        const Json* chance = Member(rewards[k], "Chance");
        const Json* value = Member(rewards[k], "Value");
        std::optional<Type> kind = type && type->is_string() ? typeFromName(type->get_ref<const std::string&>()) : std::nullopt;
        if (!kind) {
            error = at + ".Type is missing or not a known reward type";
            return false;
        }
        double weight = RealOf(chance, false);
        // The range is written as a negated "inside" test on purpose: a missing chance is NaN, for
        // which every comparison is false, so the negation refuses it. Turned into "weight < 0 ||
        // weight > max" it would let NaN into the table. The upper bound keeps the cast to float
        // in range. Zero is allowed.
        if (!(weight >= 0.0 && weight <= std::numeric_limits<float>::max())) {
            error = at + ".Chance is missing, not a finite number or negative";
            return false;
        }
        std::optional<int> amount = value ? JsonWhole(*value) : std::nullopt;
        if (!amount || *amount < 0) {
            error = at + ".Value is missing, not a whole number or negative";
            return false;
        }
        out.push_back(Reward{*kind, static_cast<float>(weight), *amount});
    }
    return true;
}
}  // namespace

// A default already holds its boolean. A served text is converted again from StringValue, which
// has lost its double quotes, so a value sent as "true" with quotes is still read; the conversion
// made when the file was built saw the quotes.
std::optional<bool> RemoteConfigParser::Switch(const RemoteConfigDataFile& file, std::string& error) {
    if (!file.fromService) return file.BooleanValue;
    std::optional<bool> flag = RemoteConfigValue{std::string(Trim(file.StringValue)), RemoteConfigValueSource::Remote}.AsBool();
    // A blank text is refused here whatever AsBool makes of it, so that the caller falls back
    // instead of taking an empty value for a setting.
    if (!flag || Trim(file.StringValue).empty()) {
        error = "is not a boolean: " + Quote(file.StringValue);
        return std::nullopt;
    }
    return flag;
}

// Both bounds are inclusive. A default brings its LongValue, which is 0 when the default did not
// read as an integer, and it has to pass the same range test as a served text.
std::optional<int> RemoteConfigParser::Number(const RemoteConfigDataFile& file, int minimum, int maximum, std::string& error) {
    std::optional<std::int64_t> whole = file.fromService ? ParseWhole(file.StringValue) : std::optional<std::int64_t>(file.LongValue);
    if (!whole) {
        error = "is not a whole number: " + Quote(file.StringValue);
        return std::nullopt;
    }
    // The comparison is made in 64 bits, before the cast: 5000000000 is reported as out of range
    // instead of being cut down to some int inside it.
    if (*whole < minimum || *whole > maximum) {
        error = "is out of range [" + std::to_string(minimum) + ", " + std::to_string(maximum) + "]: " + std::to_string(*whole);
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

// Reads "5, 10,20" as 5, 10, 20. One bad entry refuses the whole list, since dropping it would
// shift the later entries to other positions. An empty text or a trailing comma yields an empty
// part, which is no number, so both are refused even when minCount is 0.
std::optional<std::vector<int>> RemoteConfigParser::IntegerList(const RemoteConfigDataFile& file, std::size_t minCount,
                                                                bool allowNegative, std::string& error) {
    std::vector<int> out;
    for (std::string_view part : Split(file.StringValue, ',')) {
        std::optional<std::int64_t> whole = ParseWhole(part);
        if (!whole || !FitsInt(*whole)) {
            error = "has an entry that is not a whole number: " + Quote(file.StringValue);
            return std::nullopt;
        }
        if (!allowNegative && *whole < 0) {
            error = "has a negative entry: " + Quote(file.StringValue);
            return std::nullopt;
        }
        out.push_back(static_cast<int>(*whole));
    }
    if (out.size() < minCount) {
        error = "has " + std::to_string(out.size()) + " entries, needs at least " + std::to_string(minCount);
        return std::nullopt;
    }
    return out;
}

// Like IntegerList, but takes fractions and rounds them: "2.5,3.5,99.6" gives 2, 4, 100. Negative
// values are refused in every case.
std::optional<std::vector<int>> RemoteConfigParser::RoundedList(const RemoteConfigDataFile& file, std::size_t minCount,
                                                                std::string& error) {
    std::vector<int> out;
    for (std::string_view part : Split(file.StringValue, ',')) {
        std::optional<double> real = ParseReal(part);
        if (!real) {
            error = "has an entry that is not a finite number: " + Quote(file.StringValue);
            return std::nullopt;
        }
        // nearbyint rounds halves to the even neighbour in the default rounding mode.
        double rounded = std::nearbyint(*real);
        // The test looks at the rounded value, so -0.4 is accepted as 0 while -0.6 becomes -1 and
        // is refused. It has to precede the cast, which is undefined for a double outside the
        // range of int.
        if (rounded < 0.0 || rounded > std::numeric_limits<int>::max()) {
            error = "has a negative or too large entry: " + Quote(file.StringValue);
            return std::nullopt;
        }
        out.push_back(static_cast<int>(rounded));
    }
    if (out.size() < minCount) {
        error = "has " + std::to_string(out.size()) + " entries, needs at least " + std::to_string(minCount);
        return std::nullopt;
    }
    return out;
}

// Reads a flat list as code, amount, code, amount. With codeCount 20 and skipping on, "2,10,99,5"
// gives the single pair (2, 10) and skipped 1; with skipping off the code 99 refuses the setting.
// When every code is unknown and skipped, the result is an empty list, not a failure.
std::optional<std::vector<std::pair<int, int>>> RemoteConfigParser::Pairs(const RemoteConfigDataFile& file, int codeCount,
                                                                          bool skipUnknownCodes, int& skipped,
                                                                          std::string& error) {
    skipped = 0;
    // Negatives are let through here so that the loop can treat them by position: a negative code
    // counts as unknown, a negative amount is an error.
    std::optional<std::vector<int>> entries = IntegerList(file, 2, true, error);
    if (!entries) return std::nullopt;
    if (entries->size() % 2 != 0) {
        error = "has an odd number of entries: " + Quote(file.StringValue);
        return std::nullopt;
    }
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i < entries->size(); i += 2) {
        int code = (*entries)[i];
        int amount = (*entries)[i + 1];
        // Tested before the code, so a negative amount refuses the setting even in a pair that
        // would have been skipped.
        if (amount < 0) {
            error = "has a negative amount: " + Quote(file.StringValue);
            return std::nullopt;
        }
        if (code < 0 || code >= codeCount) {
            if (!skipUnknownCodes) {
                error = "has an unknown code " + std::to_string(code);
                return std::nullopt;
            }
            ++skipped;
            continue;
        }
        out.emplace_back(code, amount);
    }
    return out;
}

// Reads "9:30,18:05" as (9, 30) and (18, 5), on a 24-hour clock: 24:00 is refused. The order of
// the text is kept and repeats are not removed.
std::optional<std::vector<std::pair<int, int>>> RemoteConfigParser::Times(const RemoteConfigDataFile& file, std::size_t minCount,
                                                                          std::string& error) {
    std::vector<std::pair<int, int>> out;
    for (std::string_view part : Split(file.StringValue, ',')) {
        std::vector<std::string_view> fields = Split(part, ':');
        // The field count is tested first because fields[1] exists only for a part with a colon;
        // "9" and "9:30:00" both end up as errors.
        std::optional<std::int64_t> hour = fields.size() == 2 ? ParseWhole(fields[0]) : std::nullopt;
        std::optional<std::int64_t> minute = fields.size() == 2 ? ParseWhole(fields[1]) : std::nullopt;
        if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
            error = "has an entry that is not a time h:m: " + Quote(file.StringValue);
            return std::nullopt;
        }
        out.emplace_back(static_cast<int>(*hour), static_cast<int>(*minute));
    }
    if (out.size() < minCount) {
        error = "has " + std::to_string(out.size()) + " entries, needs at least " + std::to_string(minCount);
        return std::nullopt;
    }
    return out;
}

// Judges only the entry asked for: in "5,x,7" index 2 gives 7 although entry 1 is no number. An
// index past the end is an error, not a default.
std::optional<int> RemoteConfigParser::ListEntry(const RemoteConfigDataFile& file, std::size_t index, std::string& error) {
    std::vector<std::string_view> parts = Split(file.StringValue, ',');
    std::optional<std::int64_t> whole = index < parts.size() ? ParseWhole(parts[index]) : std::nullopt;
    if (!whole || *whole < 0 || !FitsInt(*whole)) {
        error = "entry " + std::to_string(index) + " is missing, not a whole number or negative: " + Quote(file.StringValue);
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

std::optional<RemoteConfigParser::SpeedIncreaseSetting> RemoteConfigParser::SpeedIncrease(std::string_view json, std::string& error) {
    std::optional<Json> parsed = Root(json, error);
    if (!parsed) return std::nullopt;
    // root and the pointers taken from it lead into parsed, which must stay alive until the values
    // have been copied out.
    const Json& root = *parsed;
    const Json* starting = Member(root, "starting");
    const Json* max = Member(root, "max");
    const Json* steps = Member(root, "steps");
    double start = RealOf(starting, true);
    double top = RealOf(max, true);
    if (!(start > 0.0 && start <= 1000.0)) {
        error = "member starting is missing or not a number in (0, 1000]";
        return std::nullopt;
    }
    // max may equal starting. This test relies on the one above having already refused a missing
    // or bad starting value.
    if (!(top >= start && top <= 1000.0)) {
        error = "member max is missing, below starting or above 1000";
        return std::nullopt;
    }
    if (!steps || !steps->is_array() || steps->empty()) {
        error = "member steps is missing or not a non-empty array";
        return std::nullopt;
    }
    SpeedIncreaseSetting out{static_cast<float>(start), static_cast<float>(top), {}};
    for (std::size_t i = 0; i < steps->size(); ++i) {
        const Json* time = Member((*steps)[i], "time");
        const Json* increase = Member((*steps)[i], "increase");
        double at = RealOf(time, true);
        double amount = RealOf(increase, true);
        // One negated test covers both members, so a NaN from either refuses the step. The steps
        // keep the order of the array; their times are not compared with each other.
        if (!(at >= 0.0 && at <= 1.0e7 && amount >= 0.0 && amount <= 1000.0)) {
            error = "member steps[" + std::to_string(i) + "] lacks a time >= 0 or an increase >= 0";
            return std::nullopt;
        }
        out.steps.push_back({static_cast<float>(at), static_cast<float>(amount)});
    }
    return out;
}

std::optional<RemoteConfigParser::IAPOfferSetting> RemoteConfigParser::IAPOffer(std::string_view json, std::string& error) {
    std::optional<Json> parsed = Root(json, error);
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    const Json* enabled = Member(root, "enabled");
    const Json* frequency = Member(root, "frequency");
    if (!enabled || !frequency) {
        error = "lacks the member enabled or frequency";
        return std::nullopt;
    }
    std::optional<bool> flag;
    if (enabled->is_boolean()) flag = enabled->get<bool>();
    if (enabled->is_string()) {
        std::optional<bool> text = RemoteConfigValue{enabled->get<std::string>(), RemoteConfigValueSource::Remote}.AsBool();
        std::string lower = enabled->get<std::string>();
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // AsBool may take more words than these two, so its result counts only when the text is
        // true or false in any case. Any other text leaves flag empty and is refused below.
        if (lower == "true" || lower == "false") flag = text;
    }
    if (!flag) {
        error = "member enabled is not true or false";
        return std::nullopt;
    }
    // Takes 7 or "7"; zero is allowed, so users of the frequency must be ready for it.
    std::optional<int> every = JsonWhole(*frequency);
    if (!every || *every < 0) {
        error = "member frequency is not a whole number >= 0";
        return std::nullopt;
    }
    return IAPOfferSetting{*flag, *every};
}

// Builds the pinata tables first, then the gift box, and returns them only if both are complete.
// Members it does not look up are ignored.
std::optional<RemoteConfigParser::RewardConfigTables> RemoteConfigParser::RewardConfig(std::string_view json, std::string& error) {
    std::optional<Json> parsed = Root(json, error);
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    RewardConfigTables tables;

    const Json* pinatas = Member(root, "Pinatas");
    if (!pinatas || !pinatas->is_array()) {
        error = "member Pinatas is not an array";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < pinatas->size(); ++i) {
        std::string at = "Pinatas[" + std::to_string(i) + "]";
        const Json& entry = (*pinatas)[i];
        const Json* name = Member(entry, "Name");
        std::optional<PinataType> kind = name && name->is_string() ? GetPinataTypeFromName(name->get_ref<const std::string&>()) : std::nullopt;
        if (!kind) {
            error = at + ".Name is missing or not a pinata type";
            return std::nullopt;
        }
        // A repeat is refused because the emplace at the end of the loop would silently keep the
        // first entry and drop the second.
        if (tables.allPinataData.count(*kind)) {
            error = at + ".Name repeats an earlier pinata";
            return std::nullopt;
        }
        const Json* cards = Member(entry, "Cards");
        if (!cards || !cards->is_array() || cards->empty()) {
            error = at + ".Cards is not a non-empty array";
            return std::nullopt;
        }
        PinataData data;
        for (std::size_t j = 0; j < cards->size(); ++j) {
            std::string cardAt = at + ".Cards[" + std::to_string(j) + "].Rewards";
            const Json* rewards = Member((*cards)[j], "Rewards");
            // Cards are keyed by their position in the array from 0, so reordering them in the
            // JSON changes which rewards belong to which key. The lookup creates the empty list
            // that ReadRewards fills.
            auto& list = data.allCardsAndRewards[static_cast<int>(j)];
            if (!ReadRewards<PinataData::PinataRewardData, PinataRewardType>(rewards ? *rewards : NoValue(), cardAt,
                                                                             &GetRewardTypeFromName, list, error)) {
                return std::nullopt;
            }
        }
        tables.allPinataData.emplace(*kind, std::move(data));
    }
    // An empty Pinatas array passes the loop above without an error; it is refused here, as is one
    // listing only Free and Regular.
    for (PinataType kind : {PinataType::Free, PinataType::Regular, PinataType::Premium}) {
        if (!tables.allPinataData.count(kind)) {
            error = "member Pinatas lacks a pinata type";
            return std::nullopt;
        }
    }

    const Json* box = Member(root, "Box");
    const Json* chances = box ? Member(*box, "Chances") : nullptr;
    const Json* withTokens = chances ? Member(*chances, "Tokens") : nullptr;
    const Json* withoutTokens = chances ? Member(*chances, "NoTokens") : nullptr;
    const Json* rarities = box ? Member(*box, "RewardTypes") : nullptr;
    // The loop below dereferences both pointers for each rarity, so they are settled once here. A
    // missing Box or Chances also arrives here as null.
    if (!withTokens || !withTokens->is_object() || !withoutTokens || !withoutTokens->is_object()) {
        error = "member Box.Chances lacks the objects Tokens and NoTokens";
        return std::nullopt;
    }
    if (!rarities || !rarities->is_array()) {
        error = "member Box.RewardTypes is not an array";
        return std::nullopt;
    }
    GiftBoxaData& giftBox = tables.giftBoxaData;
    for (std::size_t i = 0; i < rarities->size(); ++i) {
        std::string at = "Box.RewardTypes[" + std::to_string(i) + "]";
        const Json& entry = (*rarities)[i];
        const Json* name = Member(entry, "Name");
        std::optional<GiftBoxRarityType> rarity =
            name && name->is_string() ? GetGiftBoxRarityTypeFromName(name->get_ref<const std::string&>()) : std::nullopt;
        if (!rarity) {
            error = at + ".Name is missing or not a gift-box rarity";
            return std::nullopt;
        }
        if (giftBox.allRaritiesAndDrops.count(*rarity)) {
            error = at + ".Name repeats an earlier rarity";
            return std::nullopt;
        }
        // The rarity's own name is the key into both chance objects: an entry named Rare needs
        // Box.Chances.Tokens.Rare and Box.Chances.NoTokens.Rare.
        const char* rarityName = GiftBoxRarityName(*rarity);
        const Json* tokens = Member(*withTokens, rarityName);
        const Json* noTokens = Member(*withoutTokens, rarityName);
        double chanceTokens = RealOf(tokens, false);
        double chanceNoTokens = RealOf(noTokens, false);
        if (!(chanceTokens >= 0.0 && chanceTokens <= 100.0 && chanceNoTokens >= 0.0 && chanceNoTokens <= 100.0)) {
            error = std::string("member Box.Chances lacks a percentage in [0, 100] for ") + rarityName;
            return std::nullopt;
        }
        const Json* rewards = Member(entry, "Rewards");
        // This lookup inserts the rarity, so the test for a repeat has to come before it.
        auto& list = giftBox.allRaritiesAndDrops[*rarity];
        if (!ReadRewards<GiftBoxaData::GiftBoxRewardData, GiftBoxRewardType>(rewards ? *rewards : NoValue(), at + ".Rewards",
                                                                             &GetGiftBoxRewardTypeFromName, list, error)) {
            return std::nullopt;
        }
        giftBox.chancesForRarities[*rarity] = {static_cast<float>(chanceTokens), static_cast<float>(chanceNoTokens)};
    }
    // Keys are unique and come from the five known names, so five of them means that none is
    // missing. A sixth rarity needs this count changed along with the name list.
    if (giftBox.allRaritiesAndDrops.size() != 5) {
        error = "member Box.RewardTypes lacks a gift-box rarity";
        return std::nullopt;
    }
    return tables;
}

// Always gives at least one part: "" gives one empty part and "a,,b" gives "a", "", "b". Empty
// parts are kept so that positions hold and the readers can refuse them. The parts are views into
// text, which the caller must keep alive.
std::vector<std::string_view> RemoteConfigParser::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

const char* RemoteConfigParser::PinataTypeName(PinataType type) {
    switch (type) {
        case PinataType::Free: return "Free";
        case PinataType::Regular: return "Regular";
        case PinataType::Premium: return "Premium";
    }
    return "Free";
}

// The "?" after the switch covers a value outside the enum; GetRewardTypeFromName does not accept
// it, so it cannot be read back as a reward.
const char* RemoteConfigParser::PinataRewardName(PinataRewardType type) {
    switch (type) {
        case PinataRewardType::Gems: return "Gems";
        case PinataRewardType::Hammer: return "Hammer";
        case PinataRewardType::Coins: return "Coins";
        case PinataRewardType::Cosmetics: return "Cosmetics";
        case PinataRewardType::Background: return "Background";
    }
    return "?";
}

// Exact match, case included and without trimming: "free" or "Free " is unknown and makes
// RewardConfig refuse the setting.
std::optional<PinataType> RemoteConfigParser::GetPinataTypeFromName(std::string_view name) {
    if (name == "Free") return PinataType::Free;
    if (name == "Regular") return PinataType::Regular;
    if (name == "Premium") return PinataType::Premium;
    return std::nullopt;
}

std::optional<PinataRewardType> RemoteConfigParser::GetRewardTypeFromName(std::string_view name) {
    if (name == "Gems") return PinataRewardType::Gems;
    if (name == "Hammer") return PinataRewardType::Hammer;
    if (name == "Coins") return PinataRewardType::Coins;
    if (name == "Cosmetics") return PinataRewardType::Cosmetics;
    if (name == "Background") return PinataRewardType::Background;
    return std::nullopt;
}

// Compares with GiftBoxRarityName instead of repeating the texts, so reading and writing a rarity
// cannot drift apart. A new rarity must be added to this list as well, or its name stays unknown.
std::optional<GiftBoxRarityType> RemoteConfigParser::GetGiftBoxRarityTypeFromName(std::string_view name) {
    for (GiftBoxRarityType rarity : {GiftBoxRarityType::Common, GiftBoxRarityType::CommonAlt, GiftBoxRarityType::Special,
                                     GiftBoxRarityType::Rare, GiftBoxRarityType::Jackpot}) {
        if (name == GiftBoxRarityName(rarity)) return rarity;
    }
    return std::nullopt;
}

std::optional<GiftBoxRewardType> RemoteConfigParser::GetGiftBoxRewardTypeFromName(std::string_view name) {
    if (name == "Token") return GiftBoxRewardType::Token;
    if (name == "Coins") return GiftBoxRewardType::Coins;
    if (name == "Shield") return GiftBoxRewardType::Shield;
    if (name == "Gems") return GiftBoxRewardType::Gems;
    if (name == "Boost") return GiftBoxRewardType::Boost;
    return std::nullopt;
}

// These texts are part of the JSON format, as entry names and as keys of the chances; changing one
// makes existing settings fail.
const char* RemoteConfigParser::GiftBoxRarityName(GiftBoxRarityType rarity) {
    switch (rarity) {
        case GiftBoxRarityType::Common: return "Common";
        case GiftBoxRarityType::CommonAlt: return "CommonAlt";
        case GiftBoxRarityType::Special: return "Special";
        case GiftBoxRarityType::Rare: return "Rare";
        case GiftBoxRarityType::Jackpot: return "Jackpot";
    }
    return "Common";
}
