/*
 * Turns an opened pinata into one line of save text and back. Format writes five parts split by
 * semicolons: the kind, three cards as name and value, and the granted count. Parse accepts
 * exactly that shape and otherwise gives no record.
 */
#include "minigames/OpenedPinataRecord.h"

#include <charconv>
#include <vector>

#include "core/RemoteConfigParser.h"
#include "engine/Log.h"

namespace {
// The whole text must be one number in the range: "10x", "+5", an empty text and an overflowing
// number all give nothing.
std::optional<int> Whole(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}
}  // namespace

std::string OpenedPinataRecord::Format() const {
    std::string text = RemoteConfigParser::PinataTypeName(type);
    for (const auto& [reward, value] : cards) text += std::string(";") + RemoteConfigParser::PinataRewardName(reward) + " " + std::to_string(value);
    return text + ";" + std::to_string(granted);
}

std::optional<OpenedPinataRecord> OpenedPinataRecord::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto fail = [&] {
        Log::Warning("OpenedPinataRecord: unreadable opened pinata \"" + std::string(text) + "\", dropped");
        return std::nullopt;
    };
    const std::vector<std::string_view> parts = RemoteConfigParser::Split(text, ';');
    if (parts.size() != 5) return fail();
    OpenedPinataRecord record;
    const auto kind = RemoteConfigParser::GetPinataTypeFromName(parts[0]);
    // A count of 3 is refused, as no card would then be owed.
    const auto granted = Whole(parts[4], 0, 2);
    if (!kind || !granted) return fail();
    record.type = *kind;
    record.granted = *granted;
    // Card i sits in part i + 1, after the kind. One bad card drops the whole record, so no
    // half-filled one is returned.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<std::string_view> card = RemoteConfigParser::Split(parts[i + 1], ' ');
        const auto reward = card.size() == 2 ? RemoteConfigParser::GetRewardTypeFromName(card[0]) : std::nullopt;
        const auto value = card.size() == 2 ? Whole(card[1], 0, 1'000'000'000) : std::nullopt;
        if (!reward || !value) return fail();
        record.cards[i] = {*reward, *value};
    }
    return record;
}
