/*
 * Holds callbacks by name, plus one tap handler and one touch locator, for a script player to look
 * up and run. Registering a name again replaces its callback. A failed expectation and a script
 * error both come back as text, so BadWords also stores the reason in shared state. The player has
 * to call TakeBadWords after an expectation to tell the two apart.
 */
#include "engine/ScriptHooks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

void ScriptHooks::RegisterPrinter(const std::string& name, Printer printer, bool partOfState) {
    printers[name] = Entry{std::move(printer), partOfState};
}

void ScriptHooks::RegisterExpectation(const std::string& kind, Expectation expectation) {
    expectations[kind] = std::move(expectation);
}

void ScriptHooks::RegisterCall(const std::string& name, Call call) { calls[name] = std::move(call); }

const ScriptHooks::Call* ScriptHooks::FindCall(const std::string& name) {
    auto it = calls.find(name);
    // Points into the map, whose nodes stay put when other names are added; ResetForTests ends the
    // pointer's life.
    return it == calls.end() ? nullptr : &it->second;
}

void ScriptHooks::SetTapHandler(TapHandler handler) { tapHandler = std::move(handler); }

void ScriptHooks::SetTouchLocator(TouchLocator locator) { touchLocator = std::move(locator); }

const ScriptHooks::Printer* ScriptHooks::FindPrinter(const std::string& name) {
    auto it = printers.find(name);
    return it == printers.end() ? nullptr : &it->second.printer;
}

std::vector<std::string> ScriptHooks::StatePrinters() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : printers) {
        // The map iterates in name order, so the state prints in the same order whatever order the
        // subsystems registered in.
        if (entry.partOfState) out.push_back(name);
    }
    return out;
}

std::vector<std::string> ScriptHooks::PrinterNames() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : printers) out.push_back(name);
    return out;
}

const ScriptHooks::Expectation* ScriptHooks::FindExpectation(const std::string& kind) {
    auto it = expectations.find(kind);
    return it == expectations.end() ? nullptr : &it->second;
}

const ScriptHooks::TapHandler& ScriptHooks::GetTapHandler() { return tapHandler; }

const ScriptHooks::TouchLocator& ScriptHooks::GetTouchLocator() { return touchLocator; }

void ScriptHooks::ResetForTests() {
    printers.clear();
    expectations.clear();
    calls.clear();
    tapHandler = nullptr;
    touchLocator = nullptr;
    badWords.reset();
}

std::string ScriptHooks::BadWords(std::string why) {
    badWords = why;
    return why;
}

// Reading also clears the reason, so it can't be blamed on a later expectation.
std::optional<std::string> ScriptHooks::TakeBadWords() { return std::exchange(badWords, std::nullopt); }

std::optional<std::string> ScriptHooks::CheckAtLeast(const std::string& field, std::optional<float> value,
                                                     const std::string& wanted) {
    float want = 0.0f;
    auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), want);
    // The end test refuses "12x", which parses as 12 and stops at the x. The finite test is needed
    // because from_chars accepts "inf" and "nan".
    if (error != std::errc() || end != wanted.data() + wanted.size() || !std::isfinite(want)) {
        return BadWords("not a finite number: " + wanted);
    }
    // Comes after the number check, so a malformed number is a script error even when there is no
    // value.
    if (!value) return "no number '" + field + "'";
    // A NaN value fails this comparison and is reported as text below.
    if (*value >= want) return std::nullopt;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(*value));
    return field + " " + shown;
}
