/*
 * Turns a level text into a document and the document's members into typed values. A text passes
 * the size check and then the fast parser or the JSON library. The strict scalar readers get a
 * member's text through MemberText, with a 64-byte buffer on their own stack, and hand it to a
 * static conversion that knows nothing of the document. What goes wrong is recorded through Fail,
 * and from then on the strict readers return defaults without looking at the document. The lenient
 * readers neither record a failure nor stop for one.
 */
#include "runner/KVLevelReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/BoundedJson.h"

namespace {

// Narrows the view without copying, so the result is valid only as long as the caller's text.
// Blanks inside the text stay and make the number conversions refuse it.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Compares byte by byte through unsigned char, because std::tolower is undefined for the negative
// values a plain char may hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whether a plain decimal (no sign, already checked) that lies outside the range of a double is
// beyond 1 in size rather than below it: the place of its first non-zero digit plus the exponent.
bool BeyondOne(std::string_view text) {
    std::size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // The cap of one billion keeps a very long exponent from overflowing. from_chars has
        // already accepted the text, so what follows the sign is digits only.
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    std::size_t point = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, point);
    std::size_t firstWhole = whole.find_first_not_of('0');
    // Position of the first non-zero digit relative to the decimal point: 250 gives 3, 0.5 gives 0
    // and 0.004 gives -2. So 0.004e400 sums to 398 and is too large, while 250e-400 sums to -397
    // and is too small.
    long long place = 0;
    if (firstWhole != std::string_view::npos) {
        place = static_cast<long long>(whole.size() - firstWhole);
    } else if (point != std::string_view::npos) {
        std::string_view fraction = mantissa.substr(point + 1);
        std::size_t firstFraction = fraction.find_first_not_of('0');
        // A fraction of zeros only is placed at minus the exponent cap, so even the largest
        // exponent brings the sum to 0 and not above it.
        place = firstFraction == std::string_view::npos ? -1000000000LL : -static_cast<long long>(firstFraction);
    }
    return place + exponent > 0;
}

}  // namespace

KVLevelReader::KVLevelReader(std::string file_) : file(std::move(file_)) {}

void KVLevelReader::Fail(std::string element, std::string member, std::string_view text, std::string message) {
    if (error) return;
    error = LevelReadError{file, std::move(element), std::move(member), Excerpt(text), std::move(message)};
}

std::string KVLevelReader::Excerpt(std::string_view text) {
    constexpr std::size_t limit = 60;
    std::string out;
    // Control characters become '?', so a line break in the offending text cannot split the log
    // line. Up to 60 bytes are kept and the dots come on top.
    for (char c : text.substr(0, limit)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (text.size() > limit) out += "...";
    return out;
}

int KVLevelReader::NestingDepth(std::string_view text) { return BoundedJson::NestingDepth(text); }

bool KVLevelReader::ParseDocument(std::string_view text, nlohmann::json& document) {
    if (text.size() > MaxTextBytes) {
        Fail("", "", "", "text of " + std::to_string(text.size()) + " bytes is above the limit of " +
                             std::to_string(MaxTextBytes));
        return false;
    }
    // The scan comes before the library call, so a text nested too deeply is refused before a tree
    // is built for it.
    if (NestingDepth(text) > MaxDepth) {
        Fail("", "", "", "nesting deeper than " + std::to_string(MaxDepth) + " levels");
        return false;
    }
    return ParseWithLibrary(text, document);
}

bool KVLevelReader::ParseWithLibrary(std::string_view text, nlohmann::json& document) {
    // The JSON library reports syntax errors by exception; it is caught here, at the edge.
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts bytes from 1, and the test for 0 keeps the unsigned subtraction from
        // wrapping. The excerpt starts up to 20 bytes before the error and is at most 40 long: an
        // error at byte 101 shows offsets 80 to 119. The start is held to the text's size because
        // substr throws beyond it.
        std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        std::size_t from = at > 20 ? at - 20 : 0;
        Fail("", "", text.substr(std::min(from, text.size()), 40), "not valid JSON at byte " + std::to_string(e.byte));
        return false;
    } catch (const nlohmann::json::exception&) {
        // A number beyond the range of a double.
        Fail("", "", "", "not valid JSON: a number is out of range");
        return false;
    }
    if (!document.is_object()) {
        Fail("", "", "", "the document is not a JSON object");
        return false;
    }
    return true;
}

bool KVLevelReader::ParseDocument(std::string_view text, KVLevelDocument& document) {
    if (text.size() > MaxTextBytes) {
        Fail("", "", "", "text of " + std::to_string(text.size()) + " bytes is above the limit of " +
                             std::to_string(MaxTextBytes));
        return false;
    }
    // The walk bounds the nesting itself; the scan is needed only for a text it refused.
    if (document.ParseFast(text, MaxDepth)) {
        if (document.Root().IsObject()) return true;
        Fail("", "", "", "the document is not a JSON object");
        return false;
    }
    // Here the fast parser has refused the text. Excess depth is reported as such; otherwise the
    // library decides, and a text it accepts is adopted as the document, so a refusal by the fast
    // parser alone is not an error.
    if (NestingDepth(text) > MaxDepth) {
        Fail("", "", "", "nesting deeper than " + std::to_string(MaxDepth) + " levels");
        return false;
    }
    nlohmann::json parsed;
    if (!ParseWithLibrary(text, parsed)) return false;
    document.Adopt(std::move(parsed));
    return true;
}

std::optional<std::string> KVLevelReader::ScalarText(const nlohmann::json& node) {
    char buffer[64];
    switch (node.type()) {
    case nlohmann::json::value_t::null: return std::string();
    case nlohmann::json::value_t::string: return node.get_ref<const std::string&>();
    case nlohmann::json::value_t::boolean: return std::string(node.get<bool>() ? "true" : "false");
    case nlohmann::json::value_t::number_integer: {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, node.get<std::int64_t>());
        return std::string(buffer, r.ptr);
    }
    case nlohmann::json::value_t::number_unsigned: {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, node.get<std::uint64_t>());
        return std::string(buffer, r.ptr);
    }
    // A float is spelled anew in its shortest form, not copied from the source: 2.50 becomes "2.5"
    // and 2.0 becomes "2", which the whole-number reader then accepts.
    case nlohmann::json::value_t::number_float: {
        double v = node.get<double>();
        if (!std::isfinite(v)) return std::string(std::isnan(v) ? "nan" : "inf");
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, r.ptr);
    }
    // Arrays and objects give nullopt, which keeps them apart from null, whose text is empty.
    default: return std::nullopt;
    }
}

std::optional<std::string> KVLevelReader::ScalarText(KVLevelNode node) {
    char buffer[64];
    std::optional<std::string_view> text = node.ScalarText(buffer);
    if (!text) return std::nullopt;
    // The view may point into the local buffer, so the text is copied before the buffer goes away.
    return std::string(*text);
}

// Three outcomes must stay apart: nullopt means a failure is already recorded, empty text means
// the member is missing or has no content, and anything else is there to convert. The returned
// view may point into buffer, so the caller must keep the buffer alive and unchanged while it uses
// the text.
std::optional<std::string_view> KVLevelReader::MemberText(KVLevelNode object, const std::string& element,
                                                          std::string_view member, char (&buffer)[64]) {
    if (Failed()) return std::nullopt;
    KVLevelNode node = object.Find(member);
    if (!node) return std::string_view();
    std::optional<std::string_view> text = node.ScalarText(buffer);
    if (!text) Fail(element, std::string(member), node.Dump().substr(0, 60), "expected a value, found an array or object");
    return text;
}

KVLevelNode KVLevelReader::Array(KVLevelNode object, const std::string& element, std::string_view member) {
    if (Failed()) return {};
    KVLevelNode node = object.Find(member);
    if (!node || node.IsNull()) return {};
    if (!node.IsArray()) {
        Fail(element, std::string(member), node.Dump().substr(0, 60), "expected an array");
        return {};
    }
    return node;
}

KVLevelNode KVLevelReader::RequiredArray(KVLevelNode object, const std::string& element, std::string_view member) {
    if (Failed()) return {};
    KVLevelNode node = object.Find(member);
    if (!node || node.IsNull()) {
        Fail(element, std::string(member), node ? "null" : "", "missing array");
        return {};
    }
    // The member is known to be present and not null here, so Array has only its kind left to
    // check.
    return Array(object, element, member);
}

std::string KVLevelReader::Text(KVLevelNode object, const std::string& element, std::string_view member) {
    char buffer[64];
    return std::string(MemberText(object, element, member, buffer).value_or(std::string_view()));
}

// Integer, Boolean and Vector take the same steps. After a failure the default is returned without
// a new record; empty text takes whenEmpty if there is one; the rest must convert or fail. With
// whenEmpty = 1, "" gives 1, "2.5" gives 2.5, and "abc" records a failure and still returns 1.
// Text of blanks alone is not empty, so it fails even when a default exists.
float KVLevelReader::Decimal(KVLevelNode object, const std::string& element, std::string_view member,
                             std::optional<float> whenEmpty) {
    char buffer[64];
    std::optional<std::string_view> text = MemberText(object, element, member, buffer);
    if (!text) return whenEmpty.value_or(0.0f);
    if (text->empty() && whenEmpty) return *whenEmpty;
    if (auto value = ParseStrictDecimal(*text)) return *value;
    Fail(element, std::string(member), *text, text->empty() ? "missing number" : "not a decimal number");
    return whenEmpty.value_or(0.0f);
}

int KVLevelReader::Integer(KVLevelNode object, const std::string& element, std::string_view member,
                           std::optional<int> whenEmpty) {
    char buffer[64];
    std::optional<std::string_view> text = MemberText(object, element, member, buffer);
    if (!text) return whenEmpty.value_or(0);
    if (text->empty() && whenEmpty) return *whenEmpty;
    if (auto value = ParseStrictInteger(*text)) return *value;
    Fail(element, std::string(member), *text, text->empty() ? "missing whole number" : "not a whole number");
    return whenEmpty.value_or(0);
}

bool KVLevelReader::Boolean(KVLevelNode object, const std::string& element, std::string_view member,
                            std::optional<bool> whenEmpty) {
    char buffer[64];
    std::optional<std::string_view> text = MemberText(object, element, member, buffer);
    if (!text) return whenEmpty.value_or(false);
    if (text->empty() && whenEmpty) return *whenEmpty;
    if (auto value = ParseStrictBoolean(*text)) return *value;
    Fail(element, std::string(member), *text, text->empty() ? "missing truth value" : "not a truth value");
    return whenEmpty.value_or(false);
}

Vector3 KVLevelReader::Vector(KVLevelNode object, const std::string& element, std::string_view member,
                              std::optional<Vector3> whenEmpty) {
    char buffer[64];
    std::optional<std::string_view> text = MemberText(object, element, member, buffer);
    if (!text) return whenEmpty.value_or(Vector3{});
    if (text->empty() && whenEmpty) return *whenEmpty;
    if (auto value = ParseVector(*text)) return *value;
    Fail(element, std::string(member), *text, text->empty() ? "missing vector" : "not a vector x,y,z");
    return whenEmpty.value_or(Vector3{});
}

// Stops at the first bad element and returns the vectors before it, so a caller must ask Failed()
// before trusting the length. A missing or null array gives an empty list and no failure.
std::vector<Vector3> KVLevelReader::Vectors(KVLevelNode object, const std::string& element, std::string_view member) {
    std::vector<Vector3> out;
    KVLevelNode array = Array(object, element, member);
    if (!array) return out;
    out.reserve(array.Size());
    auto itemMember = [&](std::size_t i) { return std::string(member) + "[" + std::to_string(i) + "]"; };
    // One buffer serves all elements, since each view is converted before the next element can
    // overwrite it.
    char buffer[64];
    for (std::size_t i = 0; i < array.Size(); ++i) {
        std::optional<std::string_view> text = array[i].ScalarText(buffer);
        if (!text) {
            Fail(element, itemMember(i), array[i].Dump().substr(0, 60), "expected a vector x,y,z");
            return out;
        }
        std::optional<Vector3> v = ParseVector(*text);
        if (!v) {
            Fail(element, itemMember(i), *text, "not a vector x,y,z");
            return out;
        }
        out.push_back(*v);
    }
    return out;
}

// Bypasses MemberText, so an array, an object or a malformed number reads as 0 and leaves the
// error state alone. LenientInteger and LenientBoolean work the same way, with 0 and false.
float KVLevelReader::LenientNumber(KVLevelNode object, std::string_view member) const {
    KVLevelNode node = object.Find(member);
    if (!node) return 0.0f;
    char buffer[64];
    return ParseLenientNumber(node.ScalarText(buffer).value_or(std::string_view()));
}

int KVLevelReader::LenientInteger(KVLevelNode object, std::string_view member) const {
    KVLevelNode node = object.Find(member);
    if (!node) return 0;
    char buffer[64];
    return ParseLenientInteger(node.ScalarText(buffer).value_or(std::string_view()));
}

bool KVLevelReader::LenientBoolean(KVLevelNode object, std::string_view member) const {
    KVLevelNode node = object.Find(member);
    if (!node) return false;
    char buffer[64];
    return ParseLenientBoolean(node.ScalarText(buffer).value_or(std::string_view()));
}

std::optional<float> KVLevelReader::ParseStrictDecimal(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    // Only the characters of a plain decimal: from_chars would also take "inf", "nan" and hex.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    // from_chars accepts no leading '+', so the sign is taken off by hand and applied at the end.
    // A second sign, as in "+-5", is refused.
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Leftover characters mean the text is not one number: "1.2.3" stops after "1.2".
    if (ptr != text.data() + text.size()) return std::nullopt;
    // By this branch 1e-400 gives 0 and 1e400 gives nullopt.
    if (ec == std::errc::result_out_of_range) {
        // The value is left unset on either side of the range: underflow reads as zero, overflow is refused.
        if (!BeyondOne(text)) value = 0.0;
        else return std::nullopt;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // A value such as 1e39 fits a double but not a float; it is refused before the cast, whose
    // result would be undefined.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(negative ? -value : value);
}

// from_chars takes a '-' but no '+', so a plus is removed first and "+-5" is refused. "2.5" leaves
// characters over and "3000000000" exceeds an int, so both give nullopt.
std::optional<int> KVLevelReader::ParseStrictInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> KVLevelReader::ParseStrictBoolean(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

float KVLevelReader::ParseLenientNumber(std::string_view text) {
    return ParseStrictDecimal(text).value_or(0.0f);
}

int KVLevelReader::ParseLenientInteger(std::string_view text) {
    // 2147483520 is the largest float below 2^31, so values from there up become the int maximum
    // and the cast sees only what an int can hold. 7.9 gives 7 and -7.9 gives -7.
    float v = ParseLenientNumber(text);
    // Held inside the int range before the cut, so the conversion is always defined.
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool KVLevelReader::ParseLenientBoolean(std::string_view text) {
    if (text.empty()) return false;
    if (auto strict = ParseStrictBoolean(text)) return *strict;
    // Numbers get no special treatment: "0" is neither word and so reads as true.
    return true;
}

std::optional<Vector3> KVLevelReader::ParseVector(std::string_view text) {
    float parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t start = 0;
    // "1, 2,3" splits into "1", " 2" and "3", and the blank is trimmed by ParseStrictDecimal. An
    // empty part, as in "1,,3" or after a trailing comma, is no number and refuses the whole text.
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::optional<float> v = ParseStrictDecimal(part);
        if (!v) return std::nullopt;
        // Exactly three numbers: a longer vector is refused, not cut.
        if (count == 3) return std::nullopt;
        // count is at most 2 here, which keeps the write inside parts.
        parts[count] = *v;
        ++count;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count != 3) return std::nullopt;
    return Vector3{parts[0], parts[1], parts[2]};
}
