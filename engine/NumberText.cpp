/*
 * Turns numbers into grouped decimal text and strictly parses plain text back, using to_chars and
 * from_chars so that the C locale has no effect. The Format overloads reduce a value to a sign,
 * integer digits and fraction digits, which Assemble joins; integers get a fraction of zeros,
 * doubles are rounded on their decimal text. The parsers accept a text only if the whole of it was
 * consumed.
 */
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/Log.h"

namespace {
// Decimals of an "N<d>" format, or -1.
int Decimals(std::string_view format) {
    if (format == "N" || format == "n") return 2;
    // At most two digits may follow the letter, which is enough for the limit of 15.
    if (format.size() < 2 || format.size() > 3 || (format[0] != 'N' && format[0] != 'n')) return -1;
    int d = 0;
    auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), d);
    // from_chars stops at the first character it cannot use, so the end check refuses "N2x"; it
    // also reads a minus sign, hence the test for d < 0.
    if (ec != std::errc() || end != format.data() + format.size() || d < 0 || d > 15) return -1;
    return d;
}

int DecimalsOrDefault(std::string_view format) {
    int d = Decimals(format);
    if (d < 0) {
        Log::Warning("NumberText: unknown number format '" + std::string(format) + "', using N0");
        return 0;
    }
    return d;
}

// digits: the integer part, no sign; fraction: exactly the decimals wanted.
std::string Assemble(bool negative, std::string_view digits, std::string_view fraction) {
    std::string out;
    // Tested on the digits after rounding, so -0.004 as "N2" arrives as "0" and "00" and gives
    // "0.00" without a sign.
    bool zero = digits.find_first_not_of('0') == std::string_view::npos &&
                fraction.find_first_not_of('0') == std::string_view::npos;
    if (negative && !zero) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: "1234567" gets one at i = 1 (6
        // left) and at i = 4 (3 left). The i > 0 test keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12x" parses without an error but stops early, while 3000000000 read
    // as an int is consumed whole and reports out of range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> ParseReal(std::string_view text) {
    // from_chars also reads "inf" and "nan", and would take a hexadecimal form under another flag;
    // only plain decimal text is a number here.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
    }
    // The loop lets "+" through because an exponent may carry it, as in "1e+5"; a leading one is
    // refused here.
    if (text.empty() || text[0] == '+') return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
}  // namespace

namespace {
std::string FormatWhole(bool negative, unsigned long long magnitude, std::string_view format) {
    int decimals = DecimalsOrDefault(format);
    // The largest unsigned long long has 20 digits, so to_chars cannot run out of room.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    (void)ec;
    return Assemble(negative, std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                    std::string(static_cast<std::size_t>(decimals), '0'));
}
}  // namespace

std::string NumberText::Format(long long value, std::string_view format) {
    bool negative = value < 0;
    // Magnitude as unsigned so the smallest long long has one too.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    return FormatWhole(negative, magnitude, format);
}

std::string NumberText::Format(unsigned long long value, std::string_view format) {
    return FormatWhole(false, value, format);
}

std::string NumberText::Format(double value, std::string_view format) {
    // Read before the NaN and infinity tests, so an unknown format is logged for those values too.
    int decimals = DecimalsOrDefault(format);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // signbit is also true for -0.0; Assemble drops that sign because all the digits are zero.
    bool negative = std::signbit(value);
    double magnitude = std::fabs(value);
    // Exact decimal digits well past the wanted ones (to_chars rounds correctly at the last), then
    // round half away from zero by hand at the wanted place. No double is close enough to a midpoint
    // for the extra digits to decide wrongly.
    constexpr int kGuard = 25;
    // The largest double has 309 integer digits; with the point and at most 15 + 25 decimals that
    // makes 350 characters.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed,
                                   decimals + kGuard);
    if (ec != std::errc()) return "NaN";
    std::string text(buffer, end);
    std::size_t point = text.find('.');
    std::string digits = text.substr(0, point);
    std::string fraction = text.substr(point + 1, static_cast<std::size_t>(decimals));
    // The first digit past the wanted ones decides: 0.125 as "N2" keeps "12", sees '5' and becomes
    // "13".
    bool roundUp = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp) {
        // Integer and fraction digits are joined so that a carry can run across the point.
        std::string all = digits + fraction;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i)] = '0';
            } else {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        // A carry out of the top digit needs a new leading 1: 9.996 as "N2" goes from "999" to
        // "000" to "1000", split again as "10" and "00".
        if (i < 0) all.insert(all.begin(), '1');
        digits = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
        fraction = all.substr(all.size() - static_cast<std::size_t>(decimals));
    }
    return Assemble(negative, digits, fraction);
}

std::optional<int> NumberText::ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<long long> NumberText::ParseLong(std::string_view text) { return ParseWhole<long long>(text); }
std::optional<float> NumberText::ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> NumberText::ParseDouble(std::string_view text) { return ParseReal<double>(text); }
