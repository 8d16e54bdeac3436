/*
 * Looks up texts in a table loaded lazily for the current culture and fills their named variables.
 * Get and Has both go through Table, which reads the culture's file when none has been tried yet;
 * FormatText finds the braces and hands each body to Expand. The culture, its table and the keys
 * already reported share one static state without a lock, and a change of culture drops the table
 * and the reports together.
 */
#include "engine/Localization.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/Log.h"
#include "engine/TextResources.h"

namespace {
struct Tables {
    std::string culture = "en-GB";
    // No value means the file has not been tried; an empty map means it was tried and gave
    // nothing, so it is not read again.
    std::optional<std::map<std::string, std::string, std::less<>>> strings;
    std::set<std::string, std::less<>> reportedMissing;
};

Tables& State() {
    static Tables tables;
    return tables;
}

// The name becomes part of a file path in Table, so dots and slashes must not pass: "en-GB" does,
// "../x" does not.
bool ValidCulture(std::string_view culture) {
    if (culture.empty() || culture.size() > 16) return false;
    for (char c : culture) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

const std::map<std::string, std::string, std::less<>>& Table() {
    Tables& state = State();
    if (state.strings) return *state.strings;
    // Set before the load, so every early return below leaves an empty table and a missing or
    // malformed file is read and reported once, not on each lookup.
    state.strings.emplace();
    std::string file = "strings/" + state.culture + ".json";
    auto text = TextResources::Load(file);
    if (!text) return *state.strings;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Localization: " + file + " is not a JSON object of texts, no strings loaded");
        return *state.strings;
    }
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            Log::Error("Localization: " + file + ": key '" + key + "' is not a text, skipped");
            continue;
        }
        (*state.strings)[key] = value.get<std::string>();
    }
    return *state.strings;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

const std::string* Find(const Localization::Arguments& arguments, std::string_view name) {
    for (const auto& [argName, value] : arguments) {
        if (argName == name) return &value;
    }
    return nullptr;
}

// The text of one variable's body ("name" or "name:plural:one|other"), or empty to leave it as it stands.
std::optional<std::string> Expand(std::string_view body, const Localization::Arguments& arguments) {
    // For the body "n:plural:coin|coins", nameEnd is 1 and forms is "coin|coins" with the bar at
    // 4: the argument "1" gives "coin", "2" gives "coins".
    std::size_t nameEnd = 0;
    while (nameEnd < body.size() && IsNameChar(body[nameEnd])) ++nameEnd;
    if (nameEnd == 0) return std::nullopt;
    const std::string* value = Find(arguments, body.substr(0, nameEnd));
    if (!value) return std::nullopt;
    if (nameEnd == body.size()) return *value;
    constexpr std::string_view plural = ":plural:";
    std::string_view rest = body.substr(nameEnd);
    if (rest.substr(0, plural.size()) != plural) return std::nullopt;
    std::string_view forms = rest.substr(plural.size());
    std::size_t bar = forms.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    // Arguments are texts, so this compares spelling: "01" or "1.0" takes the second form. That
    // form runs to the end of the body, further bars included.
    bool one = *value == "1";
    return std::string(one ? forms.substr(0, bar) : forms.substr(bar + 1));
}
}  // namespace

const std::string& Localization::Culture() { return State().culture; }

void Localization::SetCulture(std::string_view culture) {
    if (!ValidCulture(culture)) {
        Log::Error("Localization: culture '" + std::string(culture) + "' refused");
        return;
    }
    // Keeps a table already loaded, and the record of reported keys with it, when the culture is
    // set again to the same name.
    if (culture == State().culture && State().strings) return;
    State().culture = std::string(culture);
    State().strings.reset();
    State().reportedMissing.clear();
}

std::string Localization::Get(std::string_view key) {
    const auto& table = Table();
    auto it = table.find(key);
    if (it != table.end()) return it->second;
    auto& reported = State().reportedMissing;
    if (reported.find(key) == reported.end()) {
        reported.emplace(key);
        Log::Warning("Localization: no text for key '" + std::string(key) + "' in " + State().culture);
    }
    return std::string(key);
}

// Unlike Get, a missing key is neither logged nor remembered as reported, though the call may load
// the table.
bool Localization::Has(std::string_view key) {
    const auto& table = Table();
    return table.find(key) != table.end();
}

std::string Localization::Format(std::string_view key, const Arguments& arguments) {
    return FormatText(Get(key), arguments);
}

std::string Localization::FormatText(std::string_view text, const Arguments& arguments) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        // A "{" inside the braces starts a new candidate: "{{name}" keeps the first brace as text.
        std::size_t inner = text.find('{', open + 1);
        // With "{{name}", open is 0, inner 1 and close 6: the first brace is copied out and the
        // scan resumes at 1, where "{name}" is a whole variable.
        if (inner != std::string_view::npos && inner < close) {
            out.append(text.substr(i, inner - i));
            i = inner;
            continue;
        }
        out.append(text.substr(i, open - i));
        // The expansion goes straight to the output and is not scanned again, so braces inside an
        // argument stay as text.
        if (auto expanded = Expand(text.substr(open + 1, close - open - 1), arguments)) {
            out += *expanded;
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        i = close + 1;
    }
    // Copies what follows the last variable, including a "{" that is never closed. When the text
    // ends with a variable, i equals its size and this adds nothing.
    out.append(text.substr(i));
    return out;
}

void Localization::ResetForTests() { State() = Tables{}; }
