/*
 * Turns one setting's value into the readings that the parsers use. A value from the service goes
 * through the service's own conversions and sets fromService. A built-in default is first written
 * out as text, and the form of that text decides which single reading it gets.
 */
#include "core/RemoteConfigDataFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

RemoteConfigDataFile::RemoteConfigDataFile(const RemoteConfigValue& value) : fromService(true) {
    BooleanValue = value.AsBool().value_or(false);
    DoubleValue = value.AsDouble().value_or(0.0);
    LongValue = value.AsLong().value_or(0);
    StringValue = value.data;
    rawText = value.data;
    // rawText was copied above, so only StringValue loses its quotes: "5,8" in quotes reads as 5,8
    // here.
    StringValue.erase(std::remove(StringValue.begin(), StringValue.end(), '"'), StringValue.end());
}

std::string RemoteConfigDataFile::DefaultText(const RemoteConfigDefault& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<float>(value));
    return std::string(buffer.data(), result.ptr);
}

RemoteConfigDataFile::RemoteConfigDataFile(const RemoteConfigDefault& value) {
    std::string text = DefaultText(value);
    rawText = text;
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true" || lower == "false") {
        BooleanValue = lower == "true";
        return;
    }
    // No default is a double (floats are 32-bit), so the double reading never applies here.
    std::int64_t whole = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, whole);
    // The number must span the whole text: 12,20 stops at the comma and stays text, and a float of
    // 100000 is written 1e+05, so it stays text too.
    if (!text.empty() && ec == std::errc() && ptr == end) {
        LongValue = whole;
        return;
    }
    StringValue = text;
}
