/*
 * Converts a value's text to a bool, a double or a 64-bit integer, giving nothing when the text as
 * a whole does not fit. Empty text is false as a bool but no value as a number.
 */
#include "platform/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {
std::string Lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

std::optional<bool> RemoteConfigValue::AsBool() const {
    std::string text = Lower(data);
    if (text == "1" || text == "true" || text == "t" || text == "yes" || text == "y" || text == "on") return true;
    if (text.empty() || text == "0" || text == "false" || text == "f" || text == "no" || text == "n" || text == "off") return false;
    return std::nullopt;
}

std::optional<double> RemoteConfigValue::AsDouble() const {
    if (data.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = data.data() + data.size();
    auto [ptr, ec] = std::from_chars(data.data(), end, value);
    // Stopping short of the end refuses "12px" and "1,5"; the finite test is needed because
    // from_chars itself accepts "inf" and "nan".
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> RemoteConfigValue::AsLong() const {
    if (data.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = data.data() + data.size();
    auto [ptr, ec] = std::from_chars(data.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
