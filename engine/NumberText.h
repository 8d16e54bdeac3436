#pragma once
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Numbers as en-GB text and back, whatever the C locale: "," groups thousands, "." marks decimals.
// Any thread.
class NumberText {
public:
    // format "N<d>" (d 0 .. 15; "N" alone is "N2"): grouped digits with d decimals, rounded half away
    // from zero, "-" before negatives ("N0" of 1234 is "1,234", "N2" of -0.125 is "-0.13"). A value that
    // rounds to zero has no sign. NaN and infinities give "NaN", "Infinity", "-Infinity". Another format
    // is logged and treated as "N0".
    static std::string Format(double value, std::string_view format = "N0");
    static std::string Format(long long value, std::string_view format = "N0");
    static std::string Format(unsigned long long value, std::string_view format = "N0");
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    static std::string Format(T value, std::string_view format = "N0") {
        if constexpr (std::is_signed_v<T>) {
            return Format(static_cast<long long>(value), format);
        } else {
            return Format(static_cast<unsigned long long>(value), format);
        }
    }

    // The whole text must be the number: an optional "-", digits (and for floats a "." part and an
    // exponent); no spaces, no "+", no grouping, no trailing characters. Out of range, NaN and
    // infinities are refused. Empty on refusal, not logged (the caller knows what the text was for).
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<long long> ParseLong(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
};
